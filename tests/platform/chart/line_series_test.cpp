// A line series' points, and its link with its chart.
#include "tests/platform/chart/spectrum_chart.h"

#include <gtest/gtest.h>

namespace {

using chart_test::SpectrumChart;

// The fixture gives the series XValues.Order = loAscending, yet the points must not be sorted: the
// index that AddXY returns has to stay valid for the points added later.
TEST(LineSeries, AddXYAppendsInCallOrderAndClearRemovesAll)
{
    SpectrumChart chart;
    tee::TLineSeries& series = *chart.series;
    // Out of x order on purpose: points stay where they were added.
    const double xs[] = {5, 1, 3000, 2};
    const double ys[] = {10, -4, 0.5, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(series.AddXY(xs[i], ys[i], QString(), tee::clTeeColor), i);
    ASSERT_EQ(series.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(series.XValue(i), xs[i]);
        EXPECT_EQ(series.YValue(i), ys[i]);
    }
    series.Clear();
    EXPECT_EQ(series.Count(), 0);
    // Numbering restarts at 0 after Clear.
    EXPECT_EQ(series.AddXY(8, 9, QString(), tee::clTeeColor), 0);
    EXPECT_EQ(series.XValue(0), 8);
}

TEST(LineSeries, IndexOutsideThePointsRaises)
{
    SpectrumChart chart;
    chart.series->AddXY(1, 2, QString(), tee::clTeeColor);
    // With one point, 1 equals the count and is the first index past the end, and -1 is the
    // nearest one before the start.
    for (int index : {-1, 1, 1000}) {
        EXPECT_THROW(chart.series->XValue(index), rtl::EInvalidOperation) << index;
        EXPECT_THROW(chart.series->YValue(index), rtl::EInvalidOperation) << index;
    }
}

// clTeeColor is a marker and not a colour to paint. ValueColor replaces it with the series'
// colour, while a point added with a colour of its own keeps it.
TEST(LineSeries, TeeColorStandsForTheSeriesColour)
{
    SpectrumChart chart;
    EXPECT_EQ(tee::clTeeColor, 0x20000000);
    EXPECT_EQ(chart.series->SeriesColor(), vcl::clRed);
    chart.series->AddXY(1, 1, QString(), tee::clTeeColor);
    chart.series->AddXY(2, 1, QStringLiteral("b"), vcl::clBlue);
    EXPECT_EQ(chart.series->ValueColor(0), vcl::clRed);
    EXPECT_EQ(chart.series->ValueColor(1), vcl::clBlue);
    EXPECT_EQ(chart.series->Label(1), QStringLiteral("b"));
}

// Neither side owns the other, so whichever goes first has to break the link, or the survivor
// would hold a dangling pointer.
TEST(LineSeries, SeriesAndChartMayGoInEitherOrder)
{
    {
        SpectrumChart chart;
        chart.series.reset();
        EXPECT_EQ(chart.chart->SeriesCount(), 0);
        chart.chart->Widget()->grab();  // paints without the series
    }
    {
        SpectrumChart chart;
        chart.chart.reset();
        // The series is still alive and must have forgotten its chart. Adding a point then works
        // without a chart to notify.
        EXPECT_EQ(chart.series->ParentChart(), nullptr);
        chart.series->AddXY(1, 1, QString(), tee::clTeeColor);
        EXPECT_EQ(chart.series->Count(), 1);
    }
}

TEST(LineSeries, MovesBetweenCharts)
{
    SpectrumChart first;
    tee::TChart second;
    // Attaching a series to a new chart also takes it off the old one, so it is listed in one
    // chart at a time.
    first.series->SetParentChart(&second);
    EXPECT_EQ(first.chart->SeriesCount(), 0);
    ASSERT_EQ(second.SeriesCount(), 1);
    EXPECT_EQ(second.Series(0), first.series.get());
    // The same move started from the chart's side. It also leaves the series with the first chart
    // before second is destroyed.
    first.chart->AddSeries(first.series.get());
    EXPECT_EQ(second.SeriesCount(), 0);
    EXPECT_EQ(first.chart->SeriesCount(), 1);
}

}  // namespace
