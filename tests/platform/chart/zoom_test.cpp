// Zooming the chart by dragging a rectangle with the left button, driven through the mouse
// entry points as the layer's router calls them.
#include "tests/platform/chart/spectrum_chart.h"

#include "platform/window/application.h"
#include "platform/window/modal.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using chart_test::SpectrumChart;
using vcl::TShiftState;

// A left-button drag from (x, y) by (dx, dy), with the modifier keys given.
void LeftDrag(tee::TChart& chart, int x, int y, int dx, int dy, std::uint8_t keys = 0)
{
    // The press and moves carry ssLeft, as the button is down, and the release does not. Negative
    // dx or dy drags to the left or up. The midpoint uses integer division, so 17 gives a first
    // move of 8.
    chart.MouseDown(vcl::mbLeft, TShiftState(keys | vcl::ssLeft), x, y);
    chart.MouseMove(TShiftState(keys | vcl::ssLeft), x + dx / 2, y + dy / 2);
    chart.MouseMove(TShiftState(keys | vcl::ssLeft), x + dx, y + dy);
    chart.MouseUp(vcl::mbLeft, TShiftState(keys), x + dx, y + dy);
}

// Without a title the plot area depends on the margins alone. 1% of 3060 rounds to 31 and 4% of
// 322 to 13, which gives 2998 pixels for 0..3000 across and 296 pixels for 0..99 down. The tests'
// worked numbers rest on these sizes.
struct ZoomFixture : ::testing::Test {
    SpectrumChart spectrum{false};  // plot area 31..3029 x 13..309
    tee::TChart& chart = *spectrum.chart;
    void SetUp() override { spectrum.AddProfile(); }  // left axis 0..99

    // Expects the scales as SetUp leaves them. It holds just while the series has the profile
    // alone, because the automatic left axis follows the data.
    void ExpectUnzoomedScales()
    {
        EXPECT_FALSE(chart.Zoomed());
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), 0);
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), 3000);
        EXPECT_FALSE(chart.BottomAxis().Automatic());
        EXPECT_TRUE(chart.LeftAxis().Automatic());
        EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), 0);
        EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), 99);
    }
};

// A drag counts when both sides exceed 16 pixels. Going right and down it zooms; going left, up or
// both it restores the unzoomed scales. With either side at 16 or less nothing changes, even if
// the other side is 100. The modifier keys make no difference.
TEST_F(ZoomFixture, DragRulesBySizeAndDirection)
{
    struct Case {
        bool zoomedBefore;
        int dx, dy;
        std::uint8_t keys;
        bool zoomedAfter;
        bool scalesKept;  // the axes are exactly as before the drag
    } cases[] = {
        {false, 17, 17, 0, true, false},
        {false, 17, 17, vcl::ssShift | vcl::ssCtrl | vcl::ssAlt, true, false},
        {false, 16, 100, 0, false, true},
        {false, 100, 16, 0, false, true},
        {false, -17, -17, 0, false, true},  // nothing to restore
        {true, 16, 100, 0, true, true},
        {true, -16, -100, 0, true, true},
        {true, -17, -17, 0, false, false},
        {true, 17, -17, 0, false, false},
        {true, -17, 17, vcl::ssCtrl, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoomedBefore << " " << c.dx << "," << c.dy);
        // Puts the chart back to the same start for the next case. On the first pass nothing is
        // zoomed, and the call has no effect.
        chart.UndoZoom();
        if (c.zoomedBefore) {
            LeftDrag(chart, 200, 60, 400, 150);
            ASSERT_TRUE(chart.Zoomed());
        }
        // Read after the preparing zoom, so scalesKept compares with the state just before the
        // tested drag.
        const double bottomMin = chart.BottomAxis().Minimum(), bottomMax = chart.BottomAxis().Maximum();
        const double leftMin = chart.LeftAxis().Minimum(), leftMax = chart.LeftAxis().Maximum();
        // From (1000, 150) the drags of 100 pixels stay inside the plot area, whose rows run from
        // 13 to 309.
        LeftDrag(chart, 1000, 150, c.dx, c.dy, c.keys);
        EXPECT_FALSE(chart.Zooming());
        EXPECT_EQ(chart.Zoomed(), c.zoomedAfter);
        // Compared exactly, with no tolerance: an ignored drag must not even recompute the scales.
        const bool kept = chart.BottomAxis().Minimum() == bottomMin && chart.BottomAxis().Maximum() == bottomMax
                          && chart.LeftAxis().Minimum() == leftMin && chart.LeftAxis().Maximum() == leftMax;
        EXPECT_EQ(kept, c.scalesKept);
        if (!c.zoomedAfter)
            ExpectUnzoomedScales();
    }
}

TEST_F(ZoomFixture, AxesTakeTheValuesUnderTheRectangle)
{
    // The values must be read before the drag, because the zoom changes what CalcPosPoint returns
    // for the same pixel.
    const double left = chart.BottomAxis().CalcPosPoint(331), right = chart.BottomAxis().CalcPosPoint(631);
    const double top = chart.LeftAxis().CalcPosPoint(50), bottom = chart.LeftAxis().CalcPosPoint(250);
    EXPECT_DOUBLE_EQ(left, 300 * 3000.0 / 2998);
    // Pixel 50 is 37 rows below the top edge at 13, and a row is worth 99/296, so the value is 99
    // - 12.375 = 86.625.
    EXPECT_DOUBLE_EQ(top, 99 - 37 * 99.0 / 296);

    LeftDrag(chart, 331, 50, 300, 200);
    ASSERT_TRUE(chart.Zoomed());
    // The zoom has to switch the automatic scaling off, or the left axis would go back to the
    // data's range.
    EXPECT_FALSE(chart.LeftAxis().Automatic());
    EXPECT_FALSE(chart.LeftAxis().AutomaticMinimum());
    EXPECT_FALSE(chart.LeftAxis().AutomaticMaximum());
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), left);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), right);
    // Screen rows grow downwards, so the rectangle's bottom edge gives the axis's minimum and its
    // top edge the maximum.
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), bottom);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), top);
    // The zoomed mapping: the plot area's edges now show the rectangle's values.
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosPoint(31), left);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosPoint(3029), right);
    // 1530 is halfway between the edges 31 and 3029, so it shows the middle of the zoomed range.
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosPoint(1530), (left + right) / 2);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().CalcPosPoint(13), top);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().CalcPosPoint(309), bottom);

    // A second zoom narrows the first; the restore still goes back to the unzoomed scales.
    const double left2 = chart.BottomAxis().CalcPosPoint(1030), right2 = chart.BottomAxis().CalcPosPoint(2030);
    LeftDrag(chart, 1030, 100, 1000, 100);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), left2);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), right2);
    EXPECT_GT(left2, left);
    EXPECT_LT(right2, right);

    // Up and to the left: a single drag undoes both zooms, since the scales kept for the restore
    // are those from before the first one.
    LeftDrag(chart, 2000, 200, -500, -100);
    ExpectUnzoomedScales();
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosPoint(1530), 1500);
}

TEST_F(ZoomFixture, RestoredLeftAxisFollowsDataAddedWhileZoomed)
{
    LeftDrag(chart, 331, 50, 300, 200);
    spectrum.series->AddXY(3001, 500, QString(), tee::clTeeColor);
    // The new point at 500 lies above the zoomed range, whose maximum stays at about 86.6.
    EXPECT_LT(chart.LeftAxis().Maximum(), 99);  // fixed by the zoom
    chart.UndoZoom();
    // The restore brings back the automatic setting and not a saved maximum of 99, so the point
    // added meanwhile counts.
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), 500);
}

TEST_F(ZoomFixture, RectangleFollowsThePointer)
{
    chart.MouseDown(vcl::mbLeft, TShiftState(vcl::ssLeft), 500, 200);
    ASSERT_TRUE(chart.Zooming());
    chart.MouseMove(TShiftState(vcl::ssLeft), 420, 100);
    // The pointer is now above and to the left of the press, and the rectangle is still given with
    // its top-left corner first.
    EXPECT_EQ(chart.ZoomRectangle(), QRect(QPoint(420, 100), QPoint(500, 200)));
    chart.MouseMove(TShiftState(vcl::ssLeft), 900, 300);
    EXPECT_EQ(chart.ZoomRectangle(), QRect(QPoint(500, 200), QPoint(900, 300)));
    // The release point, not the last move, decides.
    chart.MouseUp(vcl::mbLeft, TShiftState(), 510, 210);
    // The release is 10 by 10 pixels from the press, too small to zoom, although the last move was
    // 400 by 100 away.
    EXPECT_FALSE(chart.Zooming());
    EXPECT_FALSE(chart.Zoomed());
}

// The handlers see the state before the chart acts. The press handler runs before Zooming() turns
// true, and the release handler before the zoom or the restore is applied.
TEST_F(ZoomFixture, HandlersRunBeforeTheZoom)
{
    std::vector<std::string> calls;
    chart.OnMouseDown = [&](vcl::TObject* sender, vcl::TMouseButton, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, &chart);
        EXPECT_TRUE(shift.Contains(vcl::ssLeft));
        calls.push_back("down " + std::to_string(x) + "," + std::to_string(y) + (chart.Zooming() ? " zooming" : "")
                        + (chart.Zoomed() ? " zoomed" : ""));
    };
    chart.OnMouseUp = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) {
        calls.push_back(std::string("up") + (chart.Zoomed() ? " zoomed" : ""));
    };
    chart.MouseDown(vcl::mbLeft, TShiftState(vcl::ssLeft), 331, 50);
    calls.push_back(chart.Zooming() ? "zoom started" : "no zoom");
    chart.MouseUp(vcl::mbLeft, TShiftState(), 631, 250);
    calls.push_back(chart.Zoomed() ? "zoomed" : "not zoomed");
    // This drag restores the scales. Its release is logged as "up zoomed" because the zoom is
    // still in place when the handler runs.
    LeftDrag(chart, 631, 250, -100, -100);

    const std::vector<std::string> expected = {"down 331,50", "zoom started", "up", "zoomed", "down 631,250 zoomed",
                                               "up zoomed"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(chart.Zoomed());
}

// Answers modal dialogs by rejecting them, so ExecModal returns without a user. The destructor
// puts the previous answerer back, also when a failed ASSERT leaves the test early.
struct AnsweredModals {
    vcl::ModalAnswerer previous = vcl::SetModalAnswerer([](QDialog& dialog) { dialog.reject(); });
    ~AnsweredModals() { vcl::SetModalAnswerer(previous); }
};

// A modal box during the press handler means that the release may have gone elsewhere, so the
// chart must not start a drag afterwards. The handler still runs once for the press.
TEST_F(ZoomFixture, NoZoomStartsWhenThePressHandlerRanAModal)
{
    AnsweredModals answered;
    int presses = 0;
    chart.OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) {
        ++presses;
        QDialog box;
        vcl::ExecModal(box);
    };
    // The drag is 300 by 200 pixels, large enough to zoom if the press had started one.
    LeftDrag(chart, 331, 50, 300, 200);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(chart.Zoomed());

    // An error raised by the handler shows the error box: the same.
    chart.OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) {
        ++presses;
        throw rtl::EConvertError(QStringLiteral("'x' n'est pas une valeur en virgule flottante correcte"));
    };
    const int modalsBefore = vcl::ModalRunCount();
    LeftDrag(chart, 331, 50, 300, 200);
    EXPECT_EQ(presses, 2);
    // The exception does not leave MouseDown. It is reported in one error box, which runs as a
    // modal and is closed by the same answerer.
    EXPECT_EQ(vcl::ModalRunCount(), modalsBefore + 1);
    EXPECT_FALSE(chart.Zoomed());

    // A quiet handler lets the next press zoom.
    chart.OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) { ++presses; };
    LeftDrag(chart, 331, 50, 300, 200);
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(chart.Zoomed());
}

TEST_F(ZoomFixture, ModalInAMoveHandlerDropsTheRectangle)
{
    AnsweredModals answered;
    chart.MouseDown(vcl::mbLeft, TShiftState(vcl::ssLeft), 331, 50);
    ASSERT_TRUE(chart.Zooming());
    // Installed after the press, so the drag has already begun when the modal runs.
    chart.OnMouseMove = [&](vcl::TObject*, TShiftState, int, int) {
        QDialog box;
        vcl::ExecModal(box);
    };
    chart.MouseMove(TShiftState(vcl::ssLeft), 500, 200);
    EXPECT_FALSE(chart.Zooming());
    chart.MouseUp(vcl::mbLeft, TShiftState(), 631, 250);
    // The release is 300 by 200 pixels from the press, which would have zoomed had the rectangle
    // been kept.
    EXPECT_FALSE(chart.Zoomed());
}

TEST_F(ZoomFixture, OnlyALeftPressInsideThePlotAreaStartsAZoom)
{
    int handled = 0;
    chart.OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) { ++handled; };
    chart.OnMouseUp = [&](vcl::TObject*, vcl::TMouseButton, TShiftState, int, int) { ++handled; };

    // The right button: only the handlers run (no zoom, no panning).
    chart.MouseDown(vcl::mbRight, TShiftState(vcl::ssRight), 331, 50);
    EXPECT_FALSE(chart.Zooming());
    chart.MouseMove(TShiftState(vcl::ssRight), 631, 250);
    chart.MouseUp(vcl::mbRight, TShiftState(), 631, 250);
    // One call for the press and one for the release. A right drag of this size reaches the
    // handlers but leaves the scales alone.
    EXPECT_EQ(handled, 2);
    ExpectUnzoomedScales();

    // The edges belong to the plot area: 31 and 3029 across, 13 and 309 down start a zoom, and one
    // pixel further out does not.
    struct Press {
        int x, y;
        bool starts;
    } presses[] = {{31, 13, true}, {3029, 309, true}, {30, 100, false}, {3030, 100, false},
                   {500, 12, false}, {500, 310, false}, {-5, -5, false}};
    for (const Press& p : presses) {
        chart.MouseDown(vcl::mbLeft, TShiftState(vcl::ssLeft), p.x, p.y);
        EXPECT_EQ(chart.Zooming(), p.starts) << p.x << "," << p.y;
        // Releasing at the pressed point gives an empty rectangle, which ends the drag without
        // zooming and leaves the chart ready for the next press.
        chart.MouseUp(vcl::mbLeft, TShiftState(), p.x, p.y);
    }
    // A drag from outside changes nothing however large.
    LeftDrag(chart, 10, 100, 500, 150);
    // The press at x = 10 is left of the plot area, and where the drag goes afterwards does not
    // matter.
    ExpectUnzoomedScales();
    // Nor does a left drag on a chart that does not allow zooming.
    ASSERT_TRUE(chart.SetLayoutProperty(QStringLiteral("AllowZoom"), vcl::LayoutValue::Name(QStringLiteral("false"))));
    LeftDrag(chart, 331, 50, 300, 200);
    ExpectUnzoomedScales();
}

}  // namespace
