// The platform's mouse rules, from real mouse events on the real window.

#include "tests/support/main_window.h"

#include "platform/window/mouse_router.h"

#include <gtest/gtest.h>

using namespace orvanel;

namespace {

TEST(MouseRouting, LeftPressCapturesUntilTheLeftReleaseWhereverThePointerIs)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::MousePress(*form.pic, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(form.Router().Capture(), form.pic);
    orvtest::MouseMove(*form.pic, {-400, -300});
    orvtest::MouseRelease(*form.pic, {-400, -300}, Qt::LeftButton);
    EXPECT_EQ(form.Router().Capture(), nullptr);
    // The release reached the strip: the profile was binned and plotted.
    EXPECT_EQ(form.Series1->Count(), 3000);
}

TEST(MouseRouting, RightPressCapturesNothing)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::MousePress(*form.pic, {10, 10}, Qt::RightButton);
    EXPECT_EQ(form.Router().Capture(), nullptr);
    // Released over the chart: the strip does not see the release.
    orvtest::MouseRelease(*form.picgraf, {200, 200}, Qt::RightButton);
    EXPECT_EQ(form.Series1->Count(), 0);

    orvtest::MousePress(*form.pic, {10, 10}, Qt::RightButton);
    orvtest::MouseRelease(*form.pic, {12, 10}, Qt::RightButton);
    EXPECT_EQ(form.Series1->Count(), 3000);
}

TEST(MouseRouting, TheCursorLineTakesTheMouseWhereItLies)
{
    TForm1& form = orvtest::StartMainWindow();
    // The line stands at x = 314 of the scroll box's contents: column 295 of the strip.
    const QPoint onLine(form.lig->Left() - form.pic->Left(), 5);
    ASSERT_EQ(onLine.x(), 295);
    orvtest::MouseClick(*form.pic, onLine);
    EXPECT_EQ(form.Series1->Count(), 0);
    orvtest::MouseClick(*form.pic, onLine + QPoint(1, 0));
    EXPECT_EQ(form.Series1->Count(), 3000);
}

TEST(ChartOverStrips, AxisValueAtStripColumnIsThatColumn)
{
    TForm1& form = orvtest::StartMainWindow();
    // A strip column c and the chart pixel above it share the scroll box's x.
    const auto axisAtColumn = [&](int column) {
        const int x = form.pic->Left() + column - form.picgraf->Left();
        return form.picgraf->BottomAxis().CalcPosPoint(x);
    };
    for (int column : {0, 1, 2, 1500, 2999}) {
        EXPECT_DOUBLE_EQ(axisAtColumn(column), (column - 1) * 3000.0 / 2998.0) << "column " << column;
        EXPECT_NEAR(axisAtColumn(column), column, 1.0007) << "column " << column;
    }
}

struct ZoomDrag {
    QPoint delta;
    bool zoomedAfter;
};

TEST(ChartZoom, LeftDragsZoomInRestoreOrChangeNothing)
{
    TForm1& form = orvtest::StartMainWindow();
    std::vector<bool> zoomedAtPress;
    form.picgraf->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
        zoomedAtPress.push_back(form.picgraf->Zoomed());
    };
    const QPoint start(400, 150);
    const ZoomDrag drags[] = {
        {{16, 100}, false},   // not wide enough
        {{17, 17}, true},     // right and down: zoom in
        {{100, 16}, true},    // not high enough: the zoom stays
        {{-17, -17}, false},  // left and up: restore
        {{17, 17}, true},
        {{17, -17}, false},   // up: restore
    };
    for (const ZoomDrag& drag : drags) {
        orvtest::MouseDrag(*form.picgraf, start, start + drag.delta);
        EXPECT_EQ(form.picgraf->Zoomed(), drag.zoomedAfter) << drag.delta.x() << ", " << drag.delta.y();
    }
    // The handler ran at every press, before the chart's own handling of it.
    EXPECT_EQ(zoomedAtPress, (std::vector<bool>{false, false, true, true, false, true}));
    EXPECT_DOUBLE_EQ(form.picgraf->BottomAxis().Minimum(), 0.0);
    EXPECT_DOUBLE_EQ(form.picgraf->BottomAxis().Maximum(), 3000.0);
}

TEST(ChartZoom, ZoomedAxisGivesTheValuesUnderTheRectangle)
{
    TForm1& form = orvtest::StartMainWindow();
    tee::TChartAxis& axis = form.picgraf->BottomAxis();
    const double left = axis.CalcPosPoint(400);
    const double right = axis.CalcPosPoint(600);
    orvtest::MouseDrag(*form.picgraf, {400, 100}, {600, 200});
    ASSERT_TRUE(form.picgraf->Zoomed());
    EXPECT_NEAR(axis.Minimum(), left, 1e-9);
    EXPECT_NEAR(axis.Maximum(), right, 1e-9);
}

}  // namespace
