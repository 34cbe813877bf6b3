#pragma once
// The chart's classes for stored layouts: TChart and TLineSeries.

namespace tee {

void RegisterChartComponentClasses();

}  // namespace tee
