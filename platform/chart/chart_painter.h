#pragma once
// Drawing a chart: background, title, series and the zoom rectangle being dragged.

class QPainter;

namespace tee {

class TChart;

void PaintChart(const TChart& chart, QPainter& painter);

}  // namespace tee
