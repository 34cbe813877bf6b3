// The platform's mouse rules, from real mouse events on the real window.

#include "tests/support/main_window.h"

#include "platform/window/mouse_router.h"
#include "spectrum/calibration.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvanel;
using orvtest::ModalScript;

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

// The strip has the mouse as it had at start: a move over it reads the pixel out and leaves the
// cursor line, a left press and release bin the profile, a right click picks the black level;
// no box opens (the script fails on one).
void ExpectTheStripHasTheMouse(TForm1& form)
{
    EXPECT_EQ(form.Router().Capture(), nullptr);
    const int cursorLine = form.lig->Left();
    form.etiknoire->SetCaption(QString());
    orvtest::MouseMove(*form.pic, {50, 10});
    EXPECT_EQ(form.etiknoire->Caption(), "16777.0");  // white
    EXPECT_EQ(form.lig->Left(), cursorLine);
    orvtest::MousePress(*form.pic, {50, 10}, Qt::LeftButton);
    EXPECT_EQ(form.Router().Capture(), form.pic);
    orvtest::MouseRelease(*form.pic, {60, 20}, Qt::LeftButton);
    EXPECT_EQ(form.Series1->Count(), 3000);
    orvtest::MouseClick(*form.pic, {200, 5}, Qt::RightButton);
    EXPECT_EQ(form.etiknoirefix->Caption(), "16777");
}

// A left press on the chart whose handler opens a box; the button is let go while the box is open,
// over the chart, where the box has taken the mouse.
TEST(MouseCapture, EndsWhenABoxOpensOnThePress)
{
    const struct {
        const char* name;
        bool rightHeld;
        const char* box;
    } rows[] = {
        {"both lines at one position", false, "Problème!"},
        {"a left press with the right button held", true, "Etalonnage 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TForm1& form = orvtest::StartMainWindow();
        const QPoint onChart(400, 150);
        const auto letGo = [&] { orvtest::MouseRelease(*form.picgraf, onChart, Qt::LeftButton); };
        ModalScript script;
        if (row.rightHeld) {
            // The right press asks for line 1 itself; the button stays down.
            script.Then(ModalScript::Cancel()).Then(ModalScript::After(letGo, ModalScript::Cancel()));
            orvtest::MousePress(*form.picgraf, onChart, Qt::RightButton);
        } else {
            firstline = true;
            nocalib = false;
            pos1 = pos2 = 500;
            script.Then(ModalScript::After(letGo, ModalScript::PressOk()));
        }
        orvtest::MousePress(*form.picgraf, onChart, Qt::LeftButton);
        ASSERT_FALSE(script.Shown().empty());
        EXPECT_EQ(script.Shown().back().title, row.box);
        EXPECT_FALSE(form.picgraf->Zooming());
        if (row.rightHeld)
            orvtest::MouseRelease(*form.picgraf, onChart, Qt::RightButton);
        ExpectTheStripHasTheMouse(form);
    }
}

TEST(MouseCapture, ABoxOpenedByTheKeyboardDropsTheZoomRectangle)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::MousePress(*form.picgraf, {400, 150}, Qt::LeftButton);
    orvtest::MouseMove(*form.picgraf, {500, 250});
    ASSERT_TRUE(form.picgraf->Zooming());
    ModalScript script;
    script.Then(ModalScript::After([&] { orvtest::MouseRelease(*form.picgraf, {600, 250}, Qt::LeftButton); },
                                   ModalScript::Cancel()));
    QTest::keyClick(form.comopen->Widget(), Qt::Key_Space);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_FALSE(form.picgraf->Zooming());
    orvtest::MouseMove(*form.picgraf, {700, 300});
    EXPECT_FALSE(form.picgraf->Zooming());
    EXPECT_FALSE(form.picgraf->Zoomed());
    ExpectTheStripHasTheMouse(form);
}

// A right or middle press off the routed controls captures nothing: the strip gets the moves and
// the release that land on it.
TEST(MouseCapture, APressOffTheRoutedControlsReleasedOverTheStripReachesIt)
{
    const struct {
        const char* name;
        Qt::MouseButton button;
        bool onButton;
    } rows[] = {
        {"right, bare form", Qt::RightButton, false},
        {"middle, bare form", Qt::MiddleButton, false},
        {"right, Ouvrir", Qt::RightButton, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TForm1& form = orvtest::StartMainWindow();
        vcl::TControl& start = row.onButton ? static_cast<vcl::TControl&>(*form.comopen) : *form.Label1;
        const QPoint from = row.onButton ? QPoint(40, 15) : QPoint(-100, -8);  // left of Label1: the form
        form.etiknoire->SetCaption(QString());
        orvtest::MousePress(start, from, row.button);
        orvtest::MouseMove(*form.pic, {50, 10});
        EXPECT_EQ(form.etiknoire->Caption(), "16777.0");  // white
        orvtest::MouseRelease(*form.pic, {50, 10}, row.button);
        EXPECT_EQ(form.Series1->Count(), 3000);
        // Qt's own grab ended with that release: the button takes its next click.
        ModalScript script;
        script.Then(ModalScript::Cancel());
        orvtest::MouseClick(*form.comopen, {40, 15});
        EXPECT_EQ(script.Shown().size(), 1u);
    }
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
