/*
 * Works out the plot area by taking whole-pixel percentage margins off the chart's sides.
 */
#include "platform/chart/chart_geometry.h"

#include <cmath>

namespace tee {

int MarginPixels(int extent, int percent)
{
    if (extent <= 0)
        return 0;
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    return int(std::lround(double(extent) * double(percent) / 100.0));
}

TPlotArea ComputePlotArea(int width, int height, const TChartMargins& margins, int titleHeight)
{
    TPlotArea area;
    area.Left = MarginPixels(width, margins.Left);
    area.Right = width - MarginPixels(width, margins.Right);
    // With height 200, 4% margins and a 20-pixel title, Top is 8 + 20 = 28 and Bottom is 200 - 8 =
    // 192.
    area.Top = MarginPixels(height, margins.Top) + titleHeight;
    area.Bottom = height - MarginPixels(height, margins.Bottom);
    return area;
}

}  // namespace tee
