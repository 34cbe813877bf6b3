#pragma once
// Cutting a line segment to the part that lies inside a box, so that points far outside the
// plot area (a zoomed view) never reach the painter with huge coordinates.

#include <QPointF>

namespace tee {

struct ClipBox {
    double Left;
    double Top;
    double Right;
    double Bottom;
};

struct ClippedSegment {
    QPointF From;
    QPointF To;
    bool FromMoved = false;  // the start was outside and moved onto the box's edge
    bool ToMoved = false;
};

// The part of from..to inside the box (edges included); false when no part lies inside.
bool ClipSegment(QPointF from, QPointF to, const ClipBox& box, ClippedSegment& out);

}  // namespace tee
