/*
 * Cuts a segment against the box's four edges in turn, giving up once nothing is left inside.
 */
#include "platform/chart/segment_clip.h"

namespace tee {

// Liang-Barsky: the segment is from + t * (to - from) for t in 0..1; each edge narrows t.
bool ClipSegment(QPointF from, QPointF to, const ClipBox& box, ClippedSegment& out)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    double enter = 0, leave = 1;
    const auto narrow = [&enter, &leave](double p, double q) {
        // The segment runs parallel to this edge, so it is either wholly on the inner side or
        // wholly outside.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        // A negative p means crossing inwards, which can only raise enter; a positive one can only
        // lower leave.
        if (p < 0) {
            if (t > leave)
                return false;
            if (t > enter)
                enter = t;
        } else {
            if (t < enter)
                return false;
            if (t < leave)
                leave = t;
        }
        return true;
    };
    // For x from -10 to 30 and a box from 0 to 20, dx is 40: the left edge gives enter = 10/40 =
    // 0.25, the right edge leave = 30/40 = 0.75.
    if (!narrow(-dx, from.x() - box.Left) || !narrow(dx, box.Right - from.x()) || !narrow(-dy, from.y() - box.Top)
        || !narrow(dy, box.Bottom - from.y()))
        return false;
    out.FromMoved = enter > 0;
    out.ToMoved = leave < 1;
    // Ends that did not move are copied exactly, so neighbouring segments still round to the same
    // pixel.
    out.From = out.FromMoved ? QPointF(from.x() + enter * dx, from.y() + enter * dy) : from;
    out.To = out.ToMoved ? QPointF(from.x() + leave * dx, from.y() + leave * dy) : to;
    return true;
}

}  // namespace tee
