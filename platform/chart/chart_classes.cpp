/*
 * Ties the stored class names TChart and TLineSeries to their C++ types through the window
 * platform's component registration.
 */
#include "platform/chart/chart_classes.h"

#include "platform/chart/chart.h"
#include "platform/chart/line_series.h"
#include "platform/window/component_classes.h"

namespace tee {

void RegisterChartComponentClasses()
{
    vcl::RegisterComponentClass<TChart>(QStringLiteral("TChart"));
    vcl::RegisterComponentClass<TLineSeries>(QStringLiteral("TLineSeries"));
}

}  // namespace tee
