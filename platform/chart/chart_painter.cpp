/*
 * Paints a chart in layers: background, title, series clipped to the plot area, and the zoom
 * rectangle on top. Each series is mapped from axis values to pixels, cut to the plot area one
 * segment at a time and gathered into polylines of a single colour. The chart is only read; the
 * painter carries the state that changes.
 */
#include "platform/chart/chart_painter.h"

#include "platform/chart/chart.h"
#include "platform/chart/line_series.h"
#include "platform/chart/segment_clip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace tee {
namespace {

void PaintBackground(const TChart& chart, QPainter& painter)
{
    const QRect whole(0, 0, chart.Width(), chart.Height());
    if (chart.GradientVisible()) {
        QLinearGradient gradient(0, 0, 0, chart.Height());
        gradient.setColorAt(0, vcl::ToQColor(chart.GradientStartColor()));
        gradient.setColorAt(1, vcl::ToQColor(chart.GradientEndColor()));
        painter.fillRect(whole, gradient);
    } else {
        painter.fillRect(whole, vcl::ToQColor(chart.Color()));
    }
}

// The lines one under the other, centred in the band above the plot area.
void PaintTitle(const TChart& chart, QPainter& painter, const TPlotArea& area)
{
    // The division below relies on a non-zero height meaning that there is at least one line.
    const int titleHeight = chart.TitleHeight();
    if (titleHeight == 0)
        return;
    const TChartTitle& title = chart.Title();
    const int lineHeight = titleHeight / title.Text().Count();
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (title.Alignment()) {
    case vcl::taLeftJustify: flags |= Qt::AlignLeft; break;
    case vcl::taRightJustify: flags |= Qt::AlignRight; break;
    case vcl::taCenter: flags |= Qt::AlignHCenter; break;
    }
    painter.setFont(chart.Widget()->font());
    painter.setPen(vcl::ToQColor(chart.Font().Color));
    // Half of the room that the title leaves goes above it: with area.Top 28 and a 20-pixel title,
    // the first line starts at 4.
    int top = (area.Top - titleHeight) / 2;
    for (const QString& line : title.Text().Lines()) {
        painter.drawText(QRect(area.Left, top, area.Right - area.Left + 1, lineHeight), flags, line);
        top += lineHeight;
    }
}

QPoint Rounded(const QPointF& point) { return QPoint(int(std::lround(point.x())), int(std::lround(point.y()))); }

// Grows one polyline while successive segments meet at the same pixel and share a colour, and
// flushes it whenever they do not. A series with a single point draws nothing.
void PaintSeries(const TLineSeries& series, QPainter& painter, const TChartAxis::Mapping& xMap,
                 const TChartAxis::Mapping& yMap, const ClipBox& box)
{
    QPolygon run;
    TColor runColor = 0;
    const auto flush = [&] {
        if (run.size() >= 2) {
            QPen pen(vcl::ToQColor(runColor), series.LineWidth());
            painter.setPen(pen);
            painter.drawPolyline(run);
        }
        run.clear();
    };
    const auto pixelOf = [&](int index) {
        return QPointF(xMap.PixelOf(series.XValue(index)), yMap.PixelOf(series.YValue(index)));
    };
    QPointF previous = series.Count() > 0 ? pixelOf(0) : QPointF();
    for (int i = 1; i < series.Count(); ++i) {
        const QPointF current = pixelOf(i);
        const QPointF from = previous;
        previous = current;
        ClippedSegment segment;
        // Finiteness is tested before clipping and rounding, which have no meaningful result for
        // NaN or infinity. A skipped segment ends the run, but previous has already moved on, so
        // the next segment still starts at the current point.
        if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(current.x())
            || !std::isfinite(current.y()) || !ClipSegment(from, current, box, segment)) {
            flush();
            continue;
        }
        const QPoint start = Rounded(segment.From);
        const QPoint end = Rounded(segment.To);
        // A segment takes the colour of the point it leads to, so the first point's colour is not
        // used.
        const TColor color = series.ValueColor(i);
        // FromMoved means that the line comes back into the box at a new place. On a mere colour
        // change the new run repeats the shared pixel, so no gap opens between the two polylines.
        if (run.isEmpty() || segment.FromMoved || color != runColor || run.last() != start) {
            flush();
            run << start;
            runColor = color;
        }
        run << end;
        // The line leaves the box here, so the next visible segment must not be joined to this
        // exit point.
        if (segment.ToMoved)
            flush();
    }
    flush();
}

void PaintZoomRectangle(const TChart& chart, QPainter& painter)
{
    if (!chart.Zooming())
        return;
    // Lifts any clip set on the painter, so that the rectangle is not cut by it; without a brush
    // the chart stays visible inside.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(chart.ZoomRectangle());
}

}  // namespace

void PaintChart(const TChart& chart, QPainter& painter)
{
    if (chart.Width() <= 0 || chart.Height() <= 0)
        return;
    PaintBackground(chart, painter);
    const TPlotArea area = chart.PlotArea();
    PaintTitle(chart, painter, area);
    // Large margins or a tall title can leave no plot area; the series are then skipped while the
    // other layers are still painted.
    if (area.Right > area.Left && area.Bottom > area.Top) {
        painter.save();
        painter.setClipRect(QRect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom)));
        // Reaches half a pixel past the inclusive edges: for 31..3029 the box runs from 30.5 to
        // 3029.5.
        const ClipBox box{area.Left - 0.5, area.Top - 0.5, area.Right + 0.5, area.Bottom + 0.5};
        const TChartAxis::Mapping xMap = chart.BottomAxis().CurrentMapping();
        const TChartAxis::Mapping yMap = chart.LeftAxis().CurrentMapping();
        for (int i = 0; i < chart.SeriesCount(); ++i)
            PaintSeries(*chart.Series(i), painter, xMap, yMap, box);
        painter.restore();
    }
    PaintZoomRectangle(chart, painter);
}

}  // namespace tee
