// The wavelength calibration and its read-out, through real presses and moves on the chart with
// the dialogs answered as a user would.

#include "tests/support/decimal_separator.h"
#include "tests/support/main_window.h"

#include "spectrum/calibration.h"
#include "spectrum/calibration_law.h"

#include <QMessageBox>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

using namespace orvanel;
using orvtest::ModalScript;
using orvtest::ShownDialog;

namespace {

// A chart row inside the plot area, clear of the read-out label where the layout puts it.
constexpr int kRow = 100;

QPoint At(int x) { return {x, kRow}; }

// Asks the live chart, so a zoom changes the result. Unzoomed, pixel 131 gives (131 - 31) * 3000 /
// 2998, about 100.07.
double AxisAt(TForm1& form, int x) { return form.picgraf->BottomAxis().CalcPosPoint(x); }

void Press(TForm1& form, int x, Qt::MouseButton button) { orvtest::MouseClick(*form.picgraf, At(x), button); }
void RightPress(TForm1& form, int x) { Press(form, x, Qt::RightButton); }
void Move(TForm1& form, int x, int y = kRow) { orvtest::MouseMove(*form.picgraf, {x, y}); }

// The icon is left at its default for the two input dialogs. ExpectShown compares icons too, so a
// message box with the same texts would not match.
const ShownDialog kLine1{QStringLiteral("Etalonnage 1"), QStringLiteral("Entrez la longueur d'onde Lambda 1 (en nm)")};
const ShownDialog kLine2{QStringLiteral("Etalonnage 2"), QStringLiteral("Entrez la longueur d'onde Lambda 2 (en nm)")};
const ShownDialog kIdentical{QStringLiteral("Problème!"), QStringLiteral("Les deux raies étalon sont identiques..."),
                             QMessageBox::Warning};
// The box shows the text of the raised rtl::EOverflow with a full stop added.
const ShownDialog kOverflow{QStringLiteral("Orvanel"), QStringLiteral("Débordement en virgule flottante."),
                            QMessageBox::Critical};

// The refused text is quoted exactly as typed, so an empty field gives two adjacent quotes.
ShownDialog ConversionError(const QString& text)
{
    return {QStringLiteral("Orvanel"), "'" + text + "' n'est pas une valeur en virgule flottante correcte.",
            QMessageBox::Critical};
}

// Compares the dialogs in the order they opened. The size check comes first because the loop
// indexes both lists. Its ASSERT leaves only this helper, so the calling test goes on after a
// failure.
void ExpectShown(const std::vector<ShownDialog>& shown, const std::vector<ShownDialog>& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].title, expected[i].title) << "dialog " << i;
        EXPECT_EQ(shown[i].text, expected[i].text) << "dialog " << i;
        EXPECT_EQ(shown[i].icon, expected[i].icon) << "dialog " << i;
    }
}

// A calibration press at x whose dialog is answered with the text.
void GiveLine(TForm1& form, int x, const QString& text, const ShownDialog& expected)
{
    // The answer is queued before the press, because the dialog opens and closes while the press
    // is being handled. What was shown can be read only afterwards.
    ModalScript script;
    script.Then(ModalScript::Type(text));
    RightPress(form, x);
    ExpectShown(script.Shown(), {expected});
}

// Lines 1 and 2 at chart pixels 131 and 331 (columns about 100 and 300), 500 and 600 nm.
void Calibrate(TForm1& form)
{
    GiveLine(form, 131, QStringLiteral("500"), kLine1);
    GiveLine(form, 331, QStringLiteral("600"), kLine2);
    ASSERT_TRUE(firstline);
    ASSERT_FALSE(nocalib);
}

// The caption expected for the coefficients now in force. The axis value enters as an unrounded
// double, unlike the reference positions, which ReferencePosition first rounds to single.
QString ReadOutAt(TForm1& form, int x)
{
    return WavelengthCaption(WavelengthAt(AxisAt(form, x), slope, intercept));
}

// Accepted, Cancelled and Refused are right presses that open the dialog and differ in the answer.
// Left and Middle are presses that open no input dialog.
enum class PressKind { Accepted, Cancelled, Refused, Left, Middle };

// Bits naming the reference values a press overwrites. Position and wavelength have separate bits
// because a refused text leaves the new position stored beside the old wavelength.
enum Stored { kNothing = 0, kPos1 = 1, kLambda1 = 2, kPos2 = 4, kLambda2 = 8 };

struct Transition {
    bool firstline, nocalib;
    PressKind press;
    int stored;
    bool toFirstline, toNocalib;
    bool etalonRuns;
};

const char* NameOf(PressKind press)
{
    switch (press) {
    case PressKind::Accepted: return "accepted";
    case PressKind::Cancelled: return "cancelled";
    case PressKind::Refused: return "refused";
    case PressKind::Left: return "left press";
    case PressKind::Middle: return "middle press";
    }
    return "?";
}

TEST(CalibrationPress, FollowsTheTransitionTable)
{
    TForm1& form = orvtest::StartMainWindow();
    using P = PressKind;
    const Transition table[] = {
        {true, true, P::Accepted, kPos1 | kLambda1, false, true, false},
        {true, true, P::Cancelled, kNothing, true, true, false},
        {true, true, P::Left, kNothing, true, true, false},
        {true, true, P::Middle, kNothing, true, true, false},
        {true, true, P::Refused, kNothing, true, true, false},
        {false, true, P::Accepted, kPos2 | kLambda2, true, false, true},
        {false, false, P::Accepted, kPos2 | kLambda2, true, false, true},
        {false, true, P::Cancelled, kNothing, false, true, false},
        {false, false, P::Cancelled, kNothing, false, false, false},
        {false, true, P::Left, kNothing, false, true, false},
        {false, false, P::Middle, kNothing, false, false, false},
        {false, true, P::Refused, kNothing, false, true, false},
        {false, false, P::Refused, kNothing, false, false, false},
        {true, false, P::Accepted, kPos1 | kLambda1, false, false, false},
        {true, false, P::Cancelled, kNothing, true, false, true},
        {true, false, P::Left, kNothing, true, false, true},
        {true, false, P::Middle, kNothing, true, false, true},
        {true, false, P::Refused, kNothing, true, false, false},
    };
    constexpr int kX = 531;
    constexpr float kUnset = -7;  // a value that no computation from the references below gives
    const float pressed = ReferencePosition(AxisAt(form, kX));
    for (const Transition& row : table) {
        const std::string name = std::string("(") + (row.firstline ? "true" : "false") + ", " +
                                 (row.nocalib ? "true" : "false") + ") " + NameOf(row.press);
        firstline = row.firstline;
        nocalib = row.nocalib;
        pos1 = 10;
        lambda1 = 400;
        pos2 = 20;
        lambda2 = 410;
        slope = intercept = kUnset;

        ModalScript script;
        std::vector<ShownDialog> expected;
        const ShownDialog& asked = row.firstline ? kLine1 : kLine2;
        switch (row.press) {
        case P::Accepted:
            script.Then(ModalScript::Type(QStringLiteral("500")));
            expected = {asked};
            break;
        case P::Cancelled:
            script.Then(ModalScript::Cancel());
            expected = {asked};
            break;
        case P::Refused:
            script.Then(ModalScript::Type(QStringLiteral("abc"))).Then(ModalScript::PressOk());
            expected = {asked, ConversionError(QStringLiteral("abc"))};
            break;
        case P::Left:
        case P::Middle: break;
        }
        const Qt::MouseButton button = row.press == P::Left     ? Qt::LeftButton
                                       : row.press == P::Middle ? Qt::MiddleButton
                                                                : Qt::RightButton;
        Press(form, kX, button);

        ExpectShown(script.Shown(), expected);
        EXPECT_EQ(pos1, row.stored & kPos1 ? pressed : 10.0f) << name;
        EXPECT_EQ(lambda1, row.stored & kLambda1 ? 500.0f : 400.0f) << name;
        EXPECT_EQ(pos2, row.stored & kPos2 ? pressed : 20.0f) << name;
        EXPECT_EQ(lambda2, row.stored & kLambda2 ? 500.0f : 410.0f) << name;
        EXPECT_EQ(firstline, row.toFirstline) << name;
        EXPECT_EQ(nocalib, row.toNocalib) << name;
        if (row.etalonRuns) {
            EXPECT_EQ(slope, CalibrationSlope(pos1, lambda1, pos2, lambda2)) << name;
            EXPECT_EQ(intercept, CalibrationIntercept(pos1, lambda1, pos2, lambda2)) << name;
        } else {
            EXPECT_EQ(slope, kUnset) << name;
            EXPECT_EQ(intercept, kUnset) << name;
        }
    }
}

TEST(CalibrationPress, TwoRightPressesCalibrateAndAMoveReadsTheWavelength)
{
    TForm1& form = orvtest::StartMainWindow();
    EXPECT_EQ(form.etiklamb->Caption(), "");
    // Before any calibration slope and intercept are both 0, so a move reads 0.0 wherever it
    // lands.
    Move(form, 231);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 0.0");

    Calibrate(form);
    EXPECT_EQ(pos1, ReferencePosition(AxisAt(form, 131)));
    EXPECT_EQ(lambda1, 500.0f);
    EXPECT_EQ(pos2, ReferencePosition(AxisAt(form, 331)));
    EXPECT_EQ(lambda2, 600.0f);
    EXPECT_EQ(slope, CalibrationSlope(pos1, 500, pos2, 600));
    EXPECT_EQ(intercept, CalibrationIntercept(pos1, 500, pos2, 600));

    // Pixel 231 lies midway between the two lines, so it reads 550. The label sits 7 pixels right
    // of the mouse and 5 below it: 231 + 7 = 238 and 150 + 5 = 155. The marker line follows the
    // column only, offset by the chart's own left edge.
    Move(form, 231, 150);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 550.0");
    EXPECT_EQ(form.etiklamb->Left(), 238);
    EXPECT_EQ(form.etiklamb->Top(), 155);
    EXPECT_EQ(form.lig->Left(), form.picgraf->Left() + 231);
    EXPECT_EQ(form.lig->Top(), 324);
    EXPECT_EQ(form.lig->Height(), 61);

    // Left of the plot area: a negative axis value, the law extrapolated.
    Move(form, 20);
    ASSERT_LT(AxisAt(form, 20), 0);
    // 500 + (20 - 131) / 2 = 444.5.
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 444.5");
    EXPECT_EQ(form.etiklamb->Caption(), ReadOutAt(form, 20));
    EXPECT_EQ(form.lig->Left(), form.picgraf->Left() + 20);
}

TEST(CalibrationPress, DecimalCommaReadsTheLocalesFormOnly)
{
    const orvtest::DecimalSeparator comma(QLatin1Char(','));
    TForm1& form = orvtest::StartMainWindow();
    Move(form, 231);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 0,0");
    {
        ModalScript script;
        script.Then(ModalScript::Type(QStringLiteral("5.5"))).Then(ModalScript::PressOk());
        RightPress(form, 131);
        ExpectShown(script.Shown(), {kLine1, ConversionError(QStringLiteral("5.5"))});
        EXPECT_TRUE(firstline);
    }
    GiveLine(form, 131, QStringLiteral(" 5,5E2 "), kLine1);
    EXPECT_EQ(lambda1, 550.0f);
    GiveLine(form, 331, QStringLiteral("6,5e2"), kLine2);
    EXPECT_EQ(lambda2, 650.0f);
    Move(form, 231);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 600,0");
}

TEST(CalibrationPress, OkOnAnEmptyFieldStoresNothingAndAsksForTheSameLine)
{
    TForm1& form = orvtest::StartMainWindow();
    {
        ModalScript script;
        script.Then(ModalScript::Type(QString())).Then(ModalScript::PressOk());
        RightPress(form, 731);
        ExpectShown(script.Shown(), {kLine1, ConversionError(QString())});
    }
    EXPECT_EQ(pos1, 0.0f);
    EXPECT_EQ(lambda1, 0.0f);
    EXPECT_TRUE(firstline);
    EXPECT_TRUE(nocalib);
    GiveLine(form, 131, QStringLiteral("500"), kLine1);

    // The same for line 2.
    {
        ModalScript script;
        script.Then(ModalScript::Type(QString())).Then(ModalScript::PressOk());
        RightPress(form, 631);
        ExpectShown(script.Shown(), {kLine2, ConversionError(QString())});
    }
    EXPECT_EQ(pos2, 0.0f);
    EXPECT_EQ(lambda2, 0.0f);
    EXPECT_FALSE(firstline);
    EXPECT_EQ(slope, 0.0f);
    GiveLine(form, 331, QStringLiteral("600"), kLine2);
}

TEST(CalibrationPress, BothLinesAtOnePixelWarnAtEveryPressUntilANewLine1)
{
    TForm1& form = orvtest::StartMainWindow();
    {
        ModalScript script;
        // Three answers for two presses: the first press uses up 500, and the second uses 600 and
        // then the OK for the warning.
        script.Then(ModalScript::Type(QStringLiteral("500")))
            .Then(ModalScript::Type(QStringLiteral("600")))
            .Then(ModalScript::PressOk());
        RightPress(form, 500);
        RightPress(form, 500);
        ExpectShown(script.Shown(), {kLine1, kLine2, kIdentical});
    }
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(intercept, 0.0f);
    EXPECT_TRUE(firstline);
    EXPECT_FALSE(nocalib);

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::LeftButton}) {
        ModalScript script;
        script.Then(ModalScript::PressOk());
        Press(form, 300, button);
        ExpectShown(script.Shown(), {kIdentical});
        // The box took the mouse: no zoom rectangle was started.
        EXPECT_FALSE(form.picgraf->Zooming());
    }
    {
        ModalScript script;
        script.Then(ModalScript::Cancel()).Then(ModalScript::PressOk());
        RightPress(form, 300);
        ExpectShown(script.Shown(), {kLine1, kIdentical});
    }
    GiveLine(form, 300, QStringLiteral("700"), kLine1);
    {
        ModalScript script;  // no box any more
        Press(form, 300, Qt::LeftButton);
        EXPECT_TRUE(script.Shown().empty());
    }
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(intercept, 0.0f);
}

// A refused wavelength moves nothing: the presses after it, which recompute the law, give the
// same law from the same lines.
TEST(CalibrationPress, RefusedLine1AfterACalibrationMovesNothing)
{
    TForm1& form = orvtest::StartMainWindow();
    Calibrate(form);
    const float oldPos1 = pos1, oldPos2 = pos2;
    const float oldSlope = slope, oldIntercept = intercept;
    const auto expectUnchanged = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(pos1, oldPos1);
        EXPECT_EQ(lambda1, 500.0f);
        EXPECT_EQ(pos2, oldPos2);
        EXPECT_EQ(lambda2, 600.0f);
        EXPECT_EQ(slope, oldSlope);
        EXPECT_EQ(intercept, oldIntercept);
    };
    {
        ModalScript script;
        script.Then(ModalScript::Type(QStringLiteral("abc"))).Then(ModalScript::PressOk());
        RightPress(form, 531);
        ExpectShown(script.Shown(), {kLine1, ConversionError(QStringLiteral("abc"))});
    }
    expectUnchanged("the refused entry");

    Press(form, 400, Qt::LeftButton);
    expectUnchanged("a left press");
    {
        ModalScript script;
        script.Then(ModalScript::Cancel());
        RightPress(form, 531);
        ExpectShown(script.Shown(), {kLine1});
    }
    expectUnchanged("a cancelled line 1");
}

TEST(CalibrationPress, NewLine1KeepsTheEarlierLawUntilLine2)
{
    TForm1& form = orvtest::StartMainWindow();
    Calibrate(form);
    Move(form, 231);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 550.0");

    GiveLine(form, 531, QStringLiteral("400"), kLine1);
    Move(form, 231);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 550.0");

    GiveLine(form, 731, QStringLiteral("500"), kLine2);
    Move(form, 231);
    // 400 nm at pixel 531 and 500 at 731 make half a nanometre per pixel: 400 - 300 / 2 = 250.
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 250.0");
}

TEST(CalibrationPress, LeftPressWhileTheRightButtonIsHeldOpensTheDialog)
{
    TForm1& form = orvtest::StartMainWindow();
    ModalScript script;
    // One answer for each press: the right press is cancelled, then the left press made while the
    // right button is down gets its own dialog.
    script.Then(ModalScript::Cancel()).Then(ModalScript::Type(QStringLiteral("500")));
    orvtest::MousePress(*form.picgraf, At(131), Qt::RightButton);
    orvtest::MousePress(*form.picgraf, At(431), Qt::LeftButton);
    EXPECT_FALSE(form.picgraf->Zooming());
    orvtest::MouseRelease(*form.picgraf, At(431), Qt::LeftButton);
    orvtest::MouseRelease(*form.picgraf, At(431), Qt::RightButton);
    ExpectShown(script.Shown(), {kLine1, kLine1});
    // The position comes from the left press at 431, not from the cancelled one at 131.
    EXPECT_EQ(pos1, ReferencePosition(AxisAt(form, 431)));
    EXPECT_EQ(lambda1, 500.0f);
    EXPECT_FALSE(firstline);
}

TEST(CalibrationPress, AZoomedChartGivesTheZoomedAxisValues)
{
    TForm1& form = orvtest::StartMainWindow();
    const double unzoomed = AxisAt(form, 500);
    // No script is needed for the drag: before any calibration a left press opens no dialog.
    orvtest::MouseDrag(*form.picgraf, {400, 60}, {600, 200});
    ASSERT_TRUE(form.picgraf->Zoomed());
    ASSERT_NE(AxisAt(form, 500), unzoomed);

    GiveLine(form, 450, QStringLiteral("500"), kLine1);
    GiveLine(form, 550, QStringLiteral("600"), kLine2);
    EXPECT_EQ(pos1, ReferencePosition(AxisAt(form, 450)));
    EXPECT_EQ(pos2, ReferencePosition(AxisAt(form, 550)));
    Move(form, 500);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 550.0");
    Move(form, 700);
    EXPECT_EQ(form.etiklamb->Caption(), ReadOutAt(form, 700));
    // The axis stays linear when zoomed. 100 nm over the 100 pixels from 450 to 550 is 1 nm per
    // pixel, so pixel 700 reads 500 + 250.
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 750.0");
}

TEST(CalibrationLawRange, ASlopeBeyondSingleLeavesBothCoefficients)
{
    TForm1& form = orvtest::StartMainWindow();
    // Each wavelength fits a single by itself. Their difference, 6e38 over about one column, does
    // not, as the largest single is about 3.4e38.
    GiveLine(form, 31, QStringLiteral("-3e38"), kLine1);
    ModalScript script;
    script.Then(ModalScript::Type(QStringLiteral("3e38"))).Then(ModalScript::PressOk());
    RightPress(form, 32);
    ExpectShown(script.Shown(), {kLine2, kOverflow});
    EXPECT_EQ(lambda2, 3e38f);
    // The wavelength and both flags are stored before the law is computed, so they keep their new
    // values when the slope overflows.
    EXPECT_TRUE(firstline);
    EXPECT_FALSE(nocalib);
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(intercept, 0.0f);
}

TEST(CalibrationLawRange, AnInterceptBeyondSingleKeepsTheNewSlope)
{
    TForm1& form = orvtest::StartMainWindow();
    GiveLine(form, 131, QStringLiteral("3e38"), kLine1);
    ModalScript script;
    script.Then(ModalScript::Type(QStringLiteral("1e38"))).Then(ModalScript::PressOk());
    RightPress(form, 231);
    ExpectShown(script.Shown(), {kLine2, kOverflow});
    // The slope, about -2e36, fits and is stored first. The intercept would be 3e38 + 2e36 * 100,
    // about 5e38, so it overflows and keeps its earlier 0.
    EXPECT_EQ(slope, CalibrationSlope(pos1, 3e38f, pos2, 1e38f));
    EXPECT_NE(slope, 0.0f);
    EXPECT_EQ(intercept, 0.0f);
}

TEST(CalibrationLawRange, AWavelengthBeyondSingleIsRefused)
{
    TForm1& form = orvtest::StartMainWindow();
    ModalScript script;
    script.Then(ModalScript::Type(QStringLiteral("1e39"))).Then(ModalScript::PressOk());
    RightPress(form, 131);
    ExpectShown(script.Shown(), {kLine1, kOverflow});
    EXPECT_EQ(pos1, 0.0f);
    EXPECT_EQ(lambda1, 0.0f);
    EXPECT_TRUE(firstline);
}

TEST(ReadOut, AValueBeyondSingleMovesTheLabelOnly)
{
    TForm1& form = orvtest::StartMainWindow();
    // Axis value 0 at pixel 31, about 1 at pixel 32: the slope is just below 3e38.
    GiveLine(form, 31, QStringLiteral("0"), kLine1);
    GiveLine(form, 32, QStringLiteral("3e38"), kLine2);
    ASSERT_EQ(intercept, 0.0f);
    Move(form, 31);
    ASSERT_EQ(form.etiklamb->Caption(), "Lambda: 0.0");
    ASSERT_EQ(form.lig->Left(), form.picgraf->Left() + 31);

    ModalScript script;
    script.Then(ModalScript::PressOk());
    // The axis value is about 100 here, so the wavelength would be near 3e40.
    Move(form, 131, 80);
    ExpectShown(script.Shown(), {kOverflow});
    // The label is placed before the wavelength is computed, so it has moved to the mouse. Its
    // caption and the marker line are set afterwards and keep what the move to pixel 31 gave them.
    EXPECT_EQ(form.etiklamb->Left(), 138);
    EXPECT_EQ(form.etiklamb->Top(), 85);
    EXPECT_EQ(form.etiklamb->Caption(), "Lambda: 0.0");
    EXPECT_EQ(form.lig->Left(), form.picgraf->Left() + 31);
}

}  // namespace
