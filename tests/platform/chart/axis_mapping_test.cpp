// The chart's plot area and the axes' value <-> pixel mapping.
#include "tests/platform/chart/spectrum_chart.h"

#include "platform/chart/chart_geometry.h"

#include <QFontMetrics>
#include <cmath>
#include <limits>
#include <vector>
#include <gtest/gtest.h>

namespace {

using chart_test::SpectrumChart;

// Checks the plot area of an untitled 3060 by 322 chart, with margins of 1% at the sides and 4% at
// top and bottom. Each margin is rounded first and then subtracted from the far edge. The axes
// take their pixel ends from this area: the bottom axis runs left to right, the left axis top to
// bottom.
TEST(ChartGeometry, MarginsOf3060By322)
{
    SpectrumChart untitled(false);
    const tee::TPlotArea area = untitled.chart->PlotArea();
    EXPECT_EQ(area.Left, 31);     // 1% of 3060 = 30.6
    EXPECT_EQ(area.Right, 3029);  // 3060 - 31
    EXPECT_EQ(area.Top, 13);      // 4% of 322 = 12.88
    EXPECT_EQ(area.Bottom, 309);  // 322 - 13
    EXPECT_EQ(untitled.chart->BottomAxis().IStartPos(), 31);
    EXPECT_EQ(untitled.chart->BottomAxis().IEndPos(), 3029);
    EXPECT_EQ(untitled.chart->LeftAxis().IStartPos(), 13);
    EXPECT_EQ(untitled.chart->LeftAxis().IEndPos(), 309);
}

TEST(ChartGeometry, TitleTakesItsTextHeightAboveThePlotArea)
{
    SpectrumChart titled;
    // Read from the widget's own font because text height depends on the fonts installed on the
    // machine.
    const int lineHeight = QFontMetrics(titled.chart->Widget()->font()).height();
    // With a height of 0 the next check would hold even if the title took no room.
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(titled.chart->PlotArea().Top, 13 + lineHeight);
    EXPECT_EQ(titled.chart->PlotArea().Bottom, 309);

    // An emptied title gives its room back, so the area follows the current text.
    titled.chart->Title().Text().Clear();
    EXPECT_EQ(titled.chart->PlotArea().Top, 13);
}

// 1% of 3050 is 30.5 and goes up to 31, while 1% of 3049 is 30.49 and goes down to 30. The result
// stays between 0 and the extent: 150% of 200 gives 200, and a negative extent or percentage gives
// 0.
TEST(ChartGeometry, MarginPixelsRoundToNearest)
{
    struct Case {
        int extent, percent, pixels;
    } cases[] = {{3060, 1, 31}, {322, 4, 13}, {3050, 1, 31}, {3049, 1, 30}, {100, 0, 0}, {0, 4, 0}, {-5, 4, 0},
                 {200, 150, 200}, {200, -3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tee::MarginPixels(c.extent, c.percent), c.pixels) << c.extent << " " << c.percent;
}

// Strip column c lies at content x = 19 + c, i.e. chart pixel c + 30 for a chart at x = -11.
TEST(BottomAxis, ValueUnderEachStripColumn)
{
    SpectrumChart chart;
    const tee::TChartAxis& axis = chart.chart->BottomAxis();
    // The axis maps 0 to 3000 onto pixels 31 to 3029, so a value is (pixel - 31) * 3000 / 2998.
    // Column 1500 is pixel 1530, hence 1499 * 3000 / 2998 = 1500. Columns outside the plot area
    // continue the same line: column 0 is pixel 30, one step below zero.
    struct Case {
        int column;
        double value;
    } cases[] = {{0, -3000.0 / 2998}, {1, 0}, {1500, 1500}, {2999, 3000}, {3000, 3000 + 3000.0 / 2998}, {-30, -31 * 3000.0 / 2998}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(axis.CalcPosPoint(c.column + 30), c.value) << "column " << c.column;
    EXPECT_NEAR(axis.CalcPosPoint(30), -1.0007, 1e-4);
}

TEST(BottomAxis, CalcPosValueIsTheRoundedInverse)
{
    SpectrumChart chart;
    const tee::TChartAxis& axis = chart.chart->BottomAxis();
    EXPECT_EQ(axis.CalcPosValue(0), 31);
    EXPECT_EQ(axis.CalcPosValue(1), 32);  // 31 + 2998 / 3000
    // 31 + 1500 * 2998 / 3000 = 31 + 1499.
    EXPECT_EQ(axis.CalcPosValue(1500), 1530);
    EXPECT_EQ(axis.CalcPosValue(3000), 3029);
    EXPECT_EQ(axis.CalcPosValue(-3000), 31 - 2998);
    // Going from pixel to value and back must return the same pixel; the rounding absorbs the
    // floating-point error of the two steps.
    for (int pixel : {31, 100, 1530, 2000, 3029})
        EXPECT_EQ(axis.CalcPosValue(axis.CalcPosPoint(pixel)), pixel);
    // Values far outside stay representable.
    EXPECT_LT(axis.CalcPosValue(-1e300), -1000000);
    // Converting a double beyond int's range is undefined in C++, so the result has to be bounded
    // first. The test asks for a large pixel on the correct side, not for an exact limit.
    EXPECT_GT(axis.CalcPosValue(1e300), 1000000);
}

// An axis without length would make the mapping divide by zero, so the answer is 0. Width 0 does
// this to the bottom axis, height 0 to the left one.
TEST(BottomAxis, NoLengthGivesZero)
{
    SpectrumChart chart;
    chart.chart->SetWidth(0);
    EXPECT_EQ(chart.chart->BottomAxis().CalcPosPoint(10), 0);
    chart.chart->SetBounds(0, 0, 3060, 0);
    EXPECT_EQ(chart.chart->LeftAxis().CalcPosPoint(10), 0);
}

TEST(LeftAxis, AutomaticSpansThePlottedValuesTopDown)
{
    // Untitled, so that the top of the axis stays at pixel 13.
    SpectrumChart chart(false);
    chart.AddProfile();  // y from 0 to 99
    const tee::TChartAxis& axis = chart.chart->LeftAxis();
    EXPECT_DOUBLE_EQ(axis.Minimum(), 0);
    EXPECT_DOUBLE_EQ(axis.Maximum(), 99);
    EXPECT_DOUBLE_EQ(axis.CalcPosPoint(13), 99);  // top
    EXPECT_DOUBLE_EQ(axis.CalcPosPoint(309), 0);  // bottom
    // Pixel 161 is 148 of the 296 pixels above the bottom, exactly half of 99.
    EXPECT_DOUBLE_EQ(axis.CalcPosPoint(161), 49.5);
    EXPECT_DOUBLE_EQ(axis.CalcPosPoint(309 + 296), -99);  // not clamped
    EXPECT_EQ(axis.CalcPosValue(99), 13);
    EXPECT_EQ(axis.CalcPosValue(0), 309);

    // The bottom axis stays as the layout fixed it.
    EXPECT_DOUBLE_EQ(chart.chart->BottomAxis().Minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.chart->BottomAxis().Maximum(), 3000);
}

TEST(LeftAxis, FollowsTheDataAsTheyChange)
{
    SpectrumChart chart;
    const tee::TChartAxis& axis = chart.chart->LeftAxis();
    // The span must never be zero, or the mapping would have nothing to divide by: a flat profile
    // at 7 is widened by 1 each way to 6 and 8, and no points at all gives -1 to 1. Infinities are
    // left out just as NaN is.
    struct Case {
        std::vector<double> ys;
        double minimum, maximum;
    } cases[] = {
        {{}, -1, 1},                    // no point
        {{7, 7, 7}, 6, 8},              // flat profile
        {{5, -2, 40}, -2, 40},
        {{3, std::nan(""), 9}, 3, 9},   // a value that is not a number is left out
        {{-std::numeric_limits<double>::infinity(), 4, 6}, 4, 6},
    };
    for (const Case& c : cases) {
        // The cases share one chart, so each also checks that the ends are worked out again after
        // the points of the previous case are gone.
        chart.series->Clear();
        double x = 1;
        for (double y : c.ys)
            chart.series->AddXY(x++, y, QString(), tee::clTeeColor);
        EXPECT_DOUBLE_EQ(axis.Minimum(), c.minimum) << c.ys.size();
        EXPECT_DOUBLE_EQ(axis.Maximum(), c.maximum) << c.ys.size();
    }
}

TEST(Axis, EndsThatAreNotFiniteAreRefused)
{
    SpectrumChart chart;
    tee::TChartAxis& axis = chart.chart->BottomAxis();
    EXPECT_THROW(axis.SetMinMax(0, std::numeric_limits<double>::infinity()), rtl::EInvalidOperation);
    EXPECT_THROW(axis.SetMinimum(std::nan("")), rtl::EInvalidOperation);
    // A refused call must leave both ends as they were, because a NaN or infinite end would spoil
    // every later conversion on the axis.
    EXPECT_DOUBLE_EQ(axis.Minimum(), 0);
    EXPECT_DOUBLE_EQ(axis.Maximum(), 3000);
}

}  // namespace
