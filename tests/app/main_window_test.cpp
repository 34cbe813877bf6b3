// The window right after start, as the program builds it from its stored layout.

#include "tests/support/main_window.h"

#include "app/form1.h"
#include "platform/rtl/error_box_text.h"
#include "platform/window/application.h"
#include "platform/window/mouse_router.h"
#include "spectrum/calibration.h"
#include "spectrum/band_selection.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

// The logo's resource file, taken away (outside any namespace, as Qt's resource functions are).
static void RemoveLogoResource() { Q_CLEANUP_RESOURCE(bitmaps); }

using namespace orvanel;
using orvtest::ModalScript;

namespace {

TEST(MainWindow, StartsInItsInitialState)
{
    TForm1& form = orvtest::StartMainWindow();
    EXPECT_EQ(form.Widget()->windowTitle(), "Orvanel");
    EXPECT_EQ(vcl::Application->Title(), "Orvanel");
    EXPECT_EQ(form.picgraf->Title().Text().Count(), 1);
    EXPECT_EQ(form.picgraf->Title().Text()[0], "Spectre");
    EXPECT_EQ(form.Series1->Count(), 0);
    EXPECT_EQ(form.pic->Picture().Graphic(), nullptr);
    EXPECT_EQ(form.picorig->Picture().Graphic(), nullptr);
    EXPECT_EQ(form.select->Left(), 175);
    EXPECT_EQ(form.select->Top(), 356);
    EXPECT_EQ(form.select->Width(), 0);
    EXPECT_EQ(form.select->Height(), 0);
    EXPECT_FALSE(form.select->Widget()->isVisible());
    EXPECT_EQ(form.lig->Left(), 314);
    EXPECT_TRUE(form.lig->Widget()->isVisible());
    EXPECT_EQ(form.etiklamb->Caption(), "");
    EXPECT_EQ(form.Label1->Caption(), "Nom");
    EXPECT_TRUE(form.binning->Checked());
    // The casts give the list one element type; the controls are of different classes, and the
    // loop could not deduce a common one.
    for (vcl::TControl* hidden : {static_cast<vcl::TControl*>(form.Button1), static_cast<vcl::TControl*>(form.etiknoire),
                                  static_cast<vcl::TControl*>(form.etiknoirefix), static_cast<vcl::TControl*>(form.Label4),
                                  static_cast<vcl::TControl*>(form.Label5)}) {
        EXPECT_FALSE(hidden->Widget()->isVisible()) << hidden->Name().toStdString();
    }
    EXPECT_EQ(form.etiknoire->Caption(), "00");
    EXPECT_EQ(form.etiknoirefix->Caption(), "00");
    EXPECT_TRUE(firstline);
    EXPECT_TRUE(nocalib);
    EXPECT_EQ(blacklevel, 0.0f);
    // The window can be minimised and closed but not maximised.
    EXPECT_FALSE(form.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.Widget()->windowFlags() & Qt::WindowCloseButtonHint);
}

// Compares each control's own position and size with the layout's numbers, given as left, top,
// width and height.
TEST(MainWindow, ControlsLieWhereTheLayoutPutsThem)
{
    TForm1& form = orvtest::StartMainWindow();
    // The logo ends at 694 + 49 = 743 across and 410 + 49 = 459 down, so a window of at least 744
    // by 460 holds it whole.
    EXPECT_GE(form.Widget()->width(), 744);
    EXPECT_GE(form.Widget()->height(), 460);
    const struct {
        vcl::TControl* control;
        QRect bounds;
    } rows[] = {
        {form.comopen, {5, 418, 80, 30}},     {form.binning, {90, 420, 61, 28}},    {form.comxl, {152, 420, 22, 30}},
        {form.BitBtn1, {658, 419, 30, 30}},   {form.ScrollBox1, {-1, -1, 744, 407}}, {form.picgraf, {-11, -2, 3060, 322}},
        {form.pic, {19, 324, 3000, 30}},      {form.picorig, {19, 355, 3000, 30}},   {form.lig, {314, 324, 1, 61}},
        {form.Label2, {5, 325, 11, 28}},      {form.Label3, {5, 356, 11, 28}},      {form.Image1, {694, 410, 49, 49}},
    };
    for (const auto& row : rows) {
        const QRect stored(row.control->Left(), row.control->Top(), row.control->Width(), row.control->Height());
        EXPECT_EQ(stored, row.bounds) << row.control->Name().toStdString();
    }
    // The range ends at the chart's right edge: -11 + 3060 = 3049.
    EXPECT_EQ(form.ScrollBox1->HorzRange(), 3049);
    EXPECT_EQ(form.Label2->Widget()->toolTip(), "Spectre de travail");
    EXPECT_EQ(form.Label3->Widget()->toolTip(), "Spectre original");
    EXPECT_EQ(form.comopen->Caption(), "Ouvrir");
    EXPECT_EQ(form.BitBtn1->Caption(), "?");
}

TEST(MainWindow, LogoIsDrawnTransparentlyIntoTheImage)
{
    TForm1& form = orvtest::StartMainWindow();
    const vcl::TBitmap* picture = form.Image1->Picture().Bitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 49);
    EXPECT_EQ(picture->Height(), 49);
    // The pixels are read through a copy's canvas, which leaves the image's own picture untouched.
    vcl::TBitmap copy(*picture);
    // The logo fills the top-left 46 x 45; the three columns on its right and the four rows
    // below it stay white, the colour drawn transparently.
    EXPECT_EQ(copy.Canvas().Pixels(46, 10), vcl::clWhite);
    // Row 45 is the first below the logo, as column 46 above is the first to its right.
    EXPECT_EQ(copy.Canvas().Pixels(10, 45), vcl::clWhite);
    EXPECT_EQ(copy.Canvas().Pixels(48, 48), vcl::clWhite);
    EXPECT_NE(copy.Canvas().Pixels(23, 30), vcl::clWhite);

    // The second half looks at the window as painted: where the bitmap is white, the window's face
    // colour must show through. The points at 47 lie in the right and bottom margins, and (23, 30)
    // lies on the logo itself.
    const QImage shown = form.Widget()->grab().toImage();
    const QColor face = form.Widget()->palette().color(QPalette::Window);
    const QPoint logo(form.Image1->Left(), form.Image1->Top());
    EXPECT_EQ(QColor(shown.pixel(logo + QPoint(47, 20))), face);
    EXPECT_EQ(QColor(shown.pixel(logo + QPoint(20, 47))), face);
    EXPECT_NE(QColor(shown.pixel(logo + QPoint(23, 30))), face);
}

TEST(MainWindow, ScrollingMovesTheChartTheStripsAndTheMarksTogether)
{
    TForm1& form = orvtest::StartMainWindow();
    QScrollBar* bar = form.ScrollBox1->Area().horizontalScrollBar();
    // With tracking on, the contents follow the bar while it is being dragged, not just when it is
    // let go.
    EXPECT_TRUE(bar->hasTracking());
    // Positions are mapped to the window because a control's Left does not change with scrolling,
    // as the last check shows.
    const auto shown = [&](vcl::TControl* control) { return control->Widget()->mapTo(form.Widget(), QPoint(0, 0)).x(); };
    vcl::TControl* moving[] = {form.picgraf, form.pic, form.picorig, form.lig, form.Label2, form.Label3};
    std::vector<int> before;
    for (vcl::TControl* control : moving)
        before.push_back(shown(control));
    // Moving the bar by 1000 from its start must shift every listed control by exactly 1000 to the
    // left, so the marks stay aligned with the chart's columns.
    bar->setValue(1000);
    for (std::size_t i = 0; i < std::size(moving); ++i)
        EXPECT_EQ(shown(moving[i]), before[i] - 1000) << moving[i]->Name().toStdString();
    // Scrolled to the far right, the chart's right edge meets the box's right edge.
    bar->setValue(bar->maximum());
    const QWidget* viewport = form.ScrollBox1->Area().viewport();
    const int chartRight = shown(form.picgraf) + form.picgraf->Width();
    EXPECT_EQ(chartRight, viewport->mapTo(form.Widget(), QPoint(viewport->width(), 0)).x());
    // Positions stay in the scrolled contents' coordinates.
    EXPECT_EQ(form.pic->Left(), 19);
}

TEST(MainWindow, NothingScrollsTheStripsVertically)
{
    TForm1& form = orvtest::StartMainWindow();
    QScrollArea& area = form.ScrollBox1->Area();
    QWidget* contents = area.widget();
    EXPECT_EQ(contents->height(), area.viewport()->height());
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 0);
    const auto turnWheel = [&](vcl::TControl& over, QPoint delta) {
        const QPoint local(20, 10);
        QWheelEvent wheel(local, over.Widget()->mapToGlobal(local), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over.Widget(), &wheel);
    };
    for (vcl::TControl* over : {static_cast<vcl::TControl*>(form.pic), static_cast<vcl::TControl*>(form.picorig)}) {
        turnWheel(*over, {0, -360});
        turnWheel(*over, {0, 360});
        turnWheel(*over, {0, -120});
        EXPECT_EQ(contents->y(), 0) << over->Name().toStdString();
    }
    // The keys that scroll a view, sent to the box itself.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(&area, key);
    EXPECT_EQ(contents->y(), 0);
}

// Walks the focus with the Tab key and compares the controls visited. The "?" button comes before
// "XL", although it lies further right, so the order is the layout's and not that of the
// positions.
TEST(MainWindow, TabOrderFollowsTheLayoutAndSkipsHiddenControls)
{
    TForm1& form = orvtest::StartMainWindow();
    // Qt reports a focus widget only while one of the program's windows is active.
    form.Widget()->activateWindow();
    form.comopen->Widget()->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        // The control is noted before the key is pressed, so the list begins with comopen, and
        // where the fourth Tab leads is not checked.
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected{form.comopen->Widget(), form.binning->Widget(), form.BitBtn1->Widget(), form.comxl->Widget()};
    EXPECT_EQ(visited, expected);
}

TEST(MainWindow, SpaceReturnAndEnterClickTheFocusedButton)
{
    TForm1& form = orvtest::StartMainWindow();
    form.Widget()->activateWindow();
    form.comopen->Widget()->setFocus();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        ModalScript script;
        script.Then(ModalScript::Cancel());
        QTest::keyClick(form.Widget()->windowHandle(), key, modifiers);
        ASSERT_EQ(script.Shown().size(), 1u) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(script.Shown()[0].title, "Ouvrir");
    }
}

TEST(MainWindow, AMaximiseReturnsAtOnceToTheNormalSize)
{
    TForm1& form = orvtest::StartMainWindow();
    QWidget& window = *form.Widget();
    const QSize normal = window.size();
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized() && window.size() == normal; }));
    EXPECT_EQ(window.size(), normal);
}

TEST(ErrorBox, ShowsTheMessageCaptionedWithTheTitle)
{
    orvtest::StartMainWindow();
    ModalScript script;
    script.Then(ModalScript::PressOk());
    // Dispatch takes the place of an event handler that throws: the exception ends in the error
    // box and does not reach the test.
    vcl::Dispatch([] { throw rtl::EInvalidGraphic(QStringLiteral("Image bitmap incorrecte")); });
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].title, "Orvanel");
    // The box adds the full stop; the exception's text has none.
    EXPECT_EQ(script.Shown()[0].text, "Image bitmap incorrecte.");
    EXPECT_EQ(script.Shown()[0].icon, QMessageBox::Critical);
}

TEST(ErrorBox, CancelsTheMouseCapture)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::MousePress(*form.pic, {10, 10}, Qt::LeftButton);
    // Checked while the button is down, since an empty capture after the error proves something
    // only if there was one before.
    EXPECT_EQ(form.Router().Capture(), form.pic);
    ModalScript script;
    script.Then(ModalScript::PressOk());
    vcl::Dispatch([] { throw rtl::EConvertError(QStringLiteral("x")); });
    EXPECT_EQ(form.Router().Capture(), nullptr);
    // The release pairs with the press above, so the button does not stay down after the test; by
    // now the strip no longer has the capture.
    orvtest::MouseRelease(*form.pic, {10, 10}, Qt::LeftButton);
}

TEST(MissingLogo, ShowsTheResourceErrorAndStillOpensTheWindow)
{
    // The resource has to go before the window is built, because the logo is loaded during the
    // start.
    RemoveLogoResource();
    // The script must also be ready before the start, since the error box opens within it and
    // waits for OK.
    ModalScript script;
    script.Then(ModalScript::PressOk());
    TForm1& form = orvtest::StartMainWindow();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "Ressource tolmera non trouvée.");
    EXPECT_TRUE(form.Widget()->isVisible());
    // The steps before the logo's ran; the logo's image got its blank picture only.
    EXPECT_TRUE(firstline);
    // The maximise button is already gone, so that step too came before the failing one.
    EXPECT_FALSE(form.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
