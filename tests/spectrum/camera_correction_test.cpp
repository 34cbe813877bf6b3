// The camera-correction command, run through the real window: its checks and boxes, the
// corrected curve, and the profile coming back on the next release over the working strip.

#include "tests/support/main_window.h"

#include "app/form1.h"
#include "spectrum/band_selection.h"
#include "spectrum/calibration.h"
#include "spectrum/camera_response.h"
#include "spectrum/profile.h"

#include <QMessageBox>
#include <cfloat>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace orvanel;
using orvtest::ModalScript;

namespace {

const QString kBlackLevelMissing = QStringLiteral("Il faut choisir une zone noire");
const QString kCalibrationMissing = QStringLiteral("L'étalonnage n'a pas été fait...");

using Points = std::vector<std::pair<double, double>>;

// Points compare with exact equality, so two of these snapshots match only if their count, order
// and every x and y agree.
Points PointsOf(const tee::TLineSeries& series)
{
    Points points;
    for (int i = 0; i < series.Count(); ++i)
        points.emplace_back(series.XValue(i), series.YValue(i));
    return points;
}

// A profile that differs from column to column, plotted as the window plots it.
void PlotSampleProfile(TForm1& form)
{
    // The bound is inclusive. Values run from 40 to 136 and start again every 97 columns, so
    // neighbours always differ; column 300 gets 300 % 97 + 40 = 49.
    for (int i = 0; i <= kLastProfileColumn; ++i)
        tab[i] = float(i % 97 + 40);
    form.plotprofile();
}

// Clicks the hidden button, answering each box with OK; returns the texts shown.
std::vector<QString> RunCorrection(TForm1& form, int boxes)
{
    // Must exist before the click, because the boxes open and are answered inside it. With no
    // answers queued, a box that does appear is recorded as a failure; on return the script's
    // destructor reports any that were expected but never came.
    ModalScript script;
    for (int i = 0; i < boxes; ++i)
        script.Then(ModalScript::PressOk());
    form.Button1->Click();
    std::vector<QString> texts;
    for (const orvtest::ShownDialog& shown : script.Shown()) {
        EXPECT_EQ(shown.title, "A faire...");
        EXPECT_EQ(shown.icon, QMessageBox::Information);
        texts.push_back(shown.text);
    }
    return texts;
}

TEST(CameraCorrection, BoxesForEachCombinationOfInputs)
{
    TForm1& form = orvtest::StartMainWindow();
    PlotSampleProfile(form);
    // Taken once, before the loop: a refused correction must leave the plotted profile exactly as
    // it was, row after row.
    const Points profile = PointsOf(*form.Series1);
    const struct {
        const char* name;
        float blacklevel, slope, intercept;
        std::vector<QString> boxes;
    } rows[] = {
        {"nothing picked", 0, 0, 0, {kBlackLevelMissing, kCalibrationMissing}},
        {"no black level, slope 0", 0, 0, 400, {kBlackLevelMissing, kCalibrationMissing}},
        {"no black level, intercept 0", 0, 0.5f, 0, {kBlackLevelMissing, kCalibrationMissing}},
        {"no black level, calibrated", 0, 0.5f, 400, {kBlackLevelMissing}},
        {"black level, intercept 0", 37, 0.5f, 0, {kCalibrationMissing}},
        {"black level, slope 0", 37, 0, 400, {kCalibrationMissing}},
        {"black level, negative zero slope", 37, -0.0f, 400, {kCalibrationMissing}},
        {"black level, nothing calibrated", 37, 0, 0, {kCalibrationMissing}},
    };
    for (const auto& row : rows) {
        // All three globals are set on every row, so none inherits a value from the row before.
        blacklevel = row.blacklevel;
        slope = row.slope;
        intercept = row.intercept;
        // The comparison also fixes the order, black level first. A zero in either slope or
        // intercept counts as not calibrated, and -0.0f compares equal to zero, so it does too.
        EXPECT_EQ(RunCorrection(form, int(row.boxes.size())), row.boxes) << row.name;
        EXPECT_EQ(PointsOf(*form.Series1), profile) << row.name;
    }
}

TEST(CameraCorrection, PlotsTheCorrectedCurveWithoutABox)
{
    TForm1& form = orvtest::StartMainWindow();
    PlotSampleProfile(form);
    blacklevel = 37;
    slope = 0.5f;
    intercept = 400;
    // Changed after plotting, so the chart still shows 49 here; the corrected curve has to read
    // the array and not the plotted points.
    tab[300] = 37;  // 550 nm, at the black level
    const QString title = form.picgraf->Title().Text()[0];

    EXPECT_TRUE(RunCorrection(form, 0).empty());

    // Columns 1 (400.5 nm) to 801 (800.5 nm) lie in the model's domain; 802 and beyond do not.
    ASSERT_EQ(form.Series1->Count(), 801);
    // The curve starts at column 1, so point i stands for column i + 1 and the x value is the
    // column number, not the wavelength.
    for (int i = 0; i < form.Series1->Count(); ++i) {
        ASSERT_EQ(form.Series1->XValue(i), i + 1);
        EXPECT_TRUE(form.Series1->Label(i).isEmpty());
        EXPECT_EQ(form.Series1->ValueColor(i), form.Series1->SeriesColor());
    }
    const struct {
        int column;
        double response;
    } columns[] = {{1, 0.2318}, {301, 1.0121}, {302, 1.1249}, {501, 0.7766}, {502, 0.8424}, {801, 0.4493}};
    // The pairs sit on either side of a change of range. Column 301 is 400 + 150.5 = 550.5 nm,
    // which rounds to the even 550, while column 302 is 551 nm; columns 501 and 502 do the same
    // around 650.
    for (const auto& c : columns) {
        const double y = form.Series1->YValue(c.column - 1);
        // Solves the correction for the response, which is then held against the table's four
        // decimals. The next check demands the exact value.
        EXPECT_NEAR((tab[c.column] - 37 + 20) / y, c.response, 0.00005) << "column " << c.column;
        EXPECT_EQ(y, CorrectedValue(tab[c.column], 37, CameraResponse(400 + 0.5f * c.column))) << "column " << c.column;
    }
    // Point 299 is column 300, where the level equals the black level: (37 - 37 + 20) / 1.0161 =
    // 19.683.
    EXPECT_NEAR(form.Series1->YValue(299), 19.683, 0.0005);

    // Nothing else changes.
    EXPECT_EQ(blacklevel, 37.0f);
    EXPECT_EQ(slope, 0.5f);
    EXPECT_EQ(intercept, 400.0f);
    EXPECT_EQ(tab[300], 37.0f);
    EXPECT_EQ(form.picgraf->Title().Text()[0], title);
    EXPECT_FALSE(form.Button1->Widget()->isVisible());
}

TEST(CameraCorrection, SameCurveTwiceThenTheProfileOnTheNextRelease)
{
    TForm1& form = orvtest::StartMainWindow();
    PlotSampleProfile(form);
    const Points profile = PointsOf(*form.Series1);
    blacklevel = 50;
    // Here the curve does not start at column 1: the first column in the domain is 38, at 390 +
    // 9.5 = 399.5 nm.
    slope = 0.25f;
    intercept = 390;
    RunCorrection(form, 0);
    const Points corrected = PointsOf(*form.Series1);
    ASSERT_FALSE(corrected.empty());
    // Correcting the points already corrected would give another curve, so equality shows that
    // each run starts again from the profile.
    RunCorrection(form, 0);
    EXPECT_EQ(PointsOf(*form.Series1), corrected);

    orvtest::MouseClick(*form.pic, {100, 10});
    EXPECT_EQ(PointsOf(*form.Series1), profile);
}

TEST(CameraCorrection, BlackLevelPickedOnTheStrip)
{
    TForm1& form = orvtest::StartMainWindow();
    slope = 0.5f;
    intercept = 400;
    // Before any picture the strip reads white: level 16777.215, above the empty profile.
    orvtest::MouseClick(*form.pic, {10, 10}, Qt::RightButton);
    // A black level still at zero would bring up a box in the next step, so the test stops here.
    ASSERT_NE(blacklevel, 0.0f);
    EXPECT_TRUE(RunCorrection(form, 0).empty());
    ASSERT_EQ(form.Series1->Count(), 801);
    // The profile is empty, so the numerator is 0 - 16777.215 + 20, and dividing by 1.0161 gives
    // about -16490. Negative values are plotted as they are.
    EXPECT_EQ(form.Series1->YValue(299), CorrectedValue(0, blacklevel, CameraResponse(550)));
    EXPECT_LT(form.Series1->YValue(299), 0);
}

TEST(CameraCorrection, LawsOutsideTheDomainClearTheChart)
{
    TForm1& form = orvtest::StartMainWindow();
    PlotSampleProfile(form);
    blacklevel = 37;
    const struct {
        const char* name;
        float slope, intercept;
        int points;
    } laws[] = {
        {"all columns in the infrared", 0.5f, 900, 0},
        {"steep, from the ultraviolet", 2, -2000, 201},
        {"beyond single range", FLT_MAX, FLT_MAX, 0},
        {"from far below", -FLT_MAX, 1, 0},
        {"tiny", FLT_MIN, FLT_MIN, 0},
    };
    // No slope or intercept is zero, so no box is due. The steep law gives 400 nm at column 1200
    // and 800 nm at column 1400, hence 201 points; the law after it must clear them all.
    for (const auto& law : laws) {
        slope = law.slope;
        intercept = law.intercept;
        EXPECT_TRUE(RunCorrection(form, 0).empty()) << law.name;
        EXPECT_EQ(form.Series1->Count(), law.points) << law.name;
    }
}

}  // namespace
