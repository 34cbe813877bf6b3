/*
 * Paints its chart whenever Qt asks, until Detach.
 */
#include "platform/chart/chart_widget.h"

#include "platform/chart/chart_painter.h"

#include <QPainter>

namespace tee {

ChartWidget::ChartWidget(const TChart& chart) : chart_(&chart)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt need not erase first, because PaintChart fills the chart's whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    if (!chart_)
        return;
    QPainter painter(this);
    PaintChart(*chart_, painter);
}

}  // namespace tee
