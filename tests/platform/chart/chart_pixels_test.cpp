// What the chart's widget paints, rendered on the offscreen platform.
#include "tests/platform/chart/spectrum_chart.h"

#include <QImage>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using chart_test::SpectrumChart;

// Format_RGB32 gives opaque pixels, so they can be compared directly with qRgb values, whatever
// format the grab produced.
QImage Render(tee::TChart& chart) { return chart.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The match is exact. A pixel blended with the background, as smoothing would give, does not count
// as red.
bool IsRed(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }

// Counts the line's pixels that escaped the plot area. It scans the whole image, so a leak into a
// margin or the title is found too.
int RedPixelsOutside(const QImage& image, const tee::TPlotArea& area)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area.Contains(x, y) && IsRed(image, x, y))
                ++count;
    return count;
}

TEST(ChartPixels, LineJoinsTheFirstAndLastPoints)
{
    SpectrumChart spectrum;
    tee::TChart& chart = *spectrum.chart;
    spectrum.series->AddXY(1, 0, QString(), tee::clTeeColor);
    spectrum.series->AddXY(3000, 100, QString(), tee::clTeeColor);
    const QImage image = Render(chart);
    ASSERT_EQ(image.size(), QSize(3060, 322));

    // The expected pixels come from the axes. The bottom axis spreads 0..3000 over pixels
    // 31..3029, so x = 1 falls at 31 + 2998/3000, which rounds to 32.
    const int x1 = chart.BottomAxis().CalcPosValue(1), y1 = chart.LeftAxis().CalcPosValue(0);
    const int x2 = chart.BottomAxis().CalcPosValue(3000), y2 = chart.LeftAxis().CalcPosValue(100);
    ASSERT_EQ(x1, 32);
    ASSERT_EQ(x2, 3029);
    ASSERT_EQ(y1, 309);
    // The left axis is automatic and spans 0..100 here, which puts the highest point on the top
    // edge. The title moves that edge down, so it is read from the chart.
    ASSERT_EQ(y2, chart.PlotArea().Top);
    EXPECT_TRUE(IsRed(image, x1, y1));
    EXPECT_TRUE(IsRed(image, x2, y2));
    // Nothing before the first point or after the last.
    for (int y = 0; y < 322; ++y) {
        // Column 31 lies inside the plot area but before the first point, so clipping alone would
        // not keep it free of red.
        EXPECT_FALSE(IsRed(image, x1 - 1, y)) << y;
        EXPECT_FALSE(IsRed(image, x2 + 1, y)) << y;
    }
    // One line, a pixel wide, on the straight path between them.
    for (int x = x1; x <= x2; ++x) {
        // The cast makes the whole product floating point. In integers the division would cut off
        // the fraction and shift the ideal path.
        const double ideal = y1 + double(x - x1) * (y2 - y1) / (x2 - x1);
        int reds = 0;
        for (int y = 0; y < 322; ++y) {
            if (IsRed(image, x, y)) {
                ++reds;
                EXPECT_LE(std::abs(y - ideal), 1.0) << x << "," << y;
            }
        }
        EXPECT_GE(reds, 1) << x;
        // The line rises by less than 300 rows over 2997 columns, so a column holds one pixel, or
        // two where the line steps to the next row.
        EXPECT_LE(reds, 2) << x;
    }
    // A white sheet around it.
    for (const QPoint& p : {QPoint(0, 0), QPoint(3059, 321), QPoint(31, 309), QPoint(1500, 320), QPoint(3040, 5)})
        EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

TEST(ChartPixels, TitleIsDrawnAtTheLeftAboveThePlotArea)
{
    SpectrumChart spectrum;
    const QImage image = Render(*spectrum.chart);
    const tee::TPlotArea area = spectrum.chart->PlotArea();
    // Starting at the image width makes the inkLeft check fail as well when nothing was drawn.
    int inkLeft = image.width(), inkCount = 0;
    for (int y = 0; y < area.Top; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                inkLeft = std::min(inkLeft, x);
                ++inkCount;
            }
    EXPECT_GT(inkCount, 0);
    EXPECT_GE(inkLeft, area.Left);
    // A left-justified title starts at the plot area's left edge. The ten pixels leave room for
    // the blank space before the first letter.
    EXPECT_LT(inkLeft, area.Left + 10);
}

TEST(ChartPixels, ZoomedLineStaysInsideThePlotArea)
{
    SpectrumChart spectrum;
    tee::TChart& chart = *spectrum.chart;
    spectrum.AddProfile();
    spectrum.series->AddXY(1e12, 50, QString(), tee::clTeeColor);  // far beyond the axis
    spectrum.series->AddXY(std::nan(""), 50, QString(), tee::clTeeColor);
    // On the zoomed axis a unit is about 15 pixels, so these points map far beyond the range of
    // int. Converting such a value, or a NaN, straight to int is undefined in C++.
    spectrum.series->AddXY(-1e300, 1e300, QString(), tee::clTeeColor);
    chart.BottomAxis().SetMinMax(1000, 1200);
    chart.LeftAxis().SetMinMax(20, 60);
    const QImage image = Render(chart);
    const tee::TPlotArea area = chart.PlotArea();
    EXPECT_EQ(RedPixelsOutside(image, area), 0);
    int inside = 0;
    for (int x = area.Left; x <= area.Right; ++x)
        for (int y = area.Top; y <= area.Bottom; ++y)
            inside += IsRed(image, x, y) ? 1 : 0;
    // Keeps the check above from passing on an empty picture. The profile is within 20..60 for x
    // in 1020..1060 and 1120..1160, about 600 columns for each ramp, so roughly 1200 red pixels
    // are expected.
    EXPECT_GT(inside, 1000);
    // The profile's points y = x mod 100 where they fall inside the view.
    for (const int x : {1030, 1045, 1150}) {
        const int px = chart.BottomAxis().CalcPosValue(x), py = chart.LeftAxis().CalcPosValue(x % 100);
        bool near = false;
        // One row of tolerance either way allows for rounding where the line passes through the
        // point.
        for (int dy = -1; dy <= 1; ++dy)
            near = near || IsRed(image, px, py + dy);
        EXPECT_TRUE(near) << x;
    }
}

TEST(ChartPixels, ZoomRectangleShowsWhileDragging)
{
    SpectrumChart spectrum;
    tee::TChart& chart = *spectrum.chart;
    chart.MouseDown(vcl::mbLeft, vcl::TShiftState(vcl::ssLeft), 400, 100);
    chart.MouseMove(vcl::TShiftState(vcl::ssLeft), 600, 200);
    const QImage dragging = Render(chart);
    int dark = 0;
    // Row 100 is the rectangle's top edge. More than 50 black pixels out of 201 is enough, so the
    // outline need not be solid.
    for (int x = 400; x <= 600; ++x)
        dark += dragging.pixel(x, 100) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(dark, 50);
    chart.MouseUp(vcl::mbLeft, vcl::TShiftState(), 600, 200);
    // The release ends the drag, and the next paint must no longer show the rectangle's corner.
    EXPECT_EQ(Render(chart).pixel(400, 100), qRgb(255, 255, 255));
}

}  // namespace
