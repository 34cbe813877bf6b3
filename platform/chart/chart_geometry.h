#pragma once
// Where a chart's plot area lies inside the chart.
//
// The margins are percentages of the chart's width (left, right) and height (top, bottom), each
// rounded to the nearest pixel; the title's lines take room above the top margin. Left..Right and
// Top..Bottom are the plot area's first and last pixels, both inclusive: for a chart 3060 wide
// with 1% side margins, 31..3029.

namespace tee {

struct TChartMargins {
    int Left = 3;
    int Right = 3;
    int Top = 4;
    int Bottom = 4;
};

struct TPlotArea {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// percent% of extent (percent taken within 0..100), rounded to the nearest pixel; 0 for an
// extent without area.
int MarginPixels(int extent, int percent);
TPlotArea ComputePlotArea(int width, int height, const TChartMargins& margins, int titleHeight);

}  // namespace tee
