// The band selection, the black-level pick and the working strip's read-outs, from real mouse
// events on the real window.

#include "tests/support/decimal_separator.h"
#include "tests/support/main_window.h"

#include "app/opening.h"
#include "platform/graphics/metafile.h"
#include "spectrum/band_selection.h"
#include "spectrum/binning.h"
#include "spectrum/profile.h"

#include <QMessageBox>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace orvanel;
using orvtest::ModalScript;

namespace {

// A profile entry that no binning of these pictures writes.
constexpr float kUntouched = -7;

// The strip's test picture: grey (column + 7 × row) mod 256, so that every band has sums of its own.
constexpr int Level(int column, int row) { return (column + 7 * row) % 256; }
static_assert(Level(58, 10) == 128 && Level(187, 10) == 1 && Level(244, 20) == 128);

vcl::TBitmap GreyPicture(int width, int height)
{
    vcl::TBitmap picture(width, height, vcl::TPixelFormat::pf24bit);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* pixel = picture.ScanLine(row);
        for (int column = 0; column < width; ++column, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = std::uint8_t(Level(column, row));
    }
    return picture;
}

// The picture in the strip, with its size, as an opening leaves them.
void PutPicture(TForm1& form, const vcl::TBitmap& picture)
{
    form.pic->Picture().SetBitmap(picture);
    picwidth = picture.Width();
    picheight = picture.Height();
}

void MarkProfile() { std::fill(std::begin(tab), std::end(tab), kUntouched); }
std::vector<float> Profile() { return {std::begin(tab), std::end(tab)}; }
const std::vector<float> kMarkedProfile(kProfileEntries, kUntouched);

// The marked profile after binning one band of the picture.
std::vector<float> MarkedProfileWith(const vcl::TBitmap& picture, const Band& band)
{
    std::vector<float> profile = kMarkedProfile;
    vcl::TBitmap copy = picture;
    BinBand(band, copy, profile.data());
    return profile;
}

void ExpectChartShowsTheProfile(const TForm1& form)
{
    ASSERT_EQ(form.Series1->Count(), kLastProfileColumn);
    for (int column = 1; column <= kLastProfileColumn; ++column) {
        if (form.Series1->XValue(column - 1) != column || form.Series1->YValue(column - 1) != tab[column]) {
            ADD_FAILURE() << "the chart differs from the profile at column " << column;
            return;
        }
    }
}

struct Rectangle {
    int left, top, width, height;
};

// The rectangle `select` as it stands, in the strip's own pixels.
void ExpectRectangle(const TForm1& form, const Rectangle& expected)
{
    EXPECT_EQ(form.select->Left(), form.pic->Left() + expected.left);
    EXPECT_EQ(form.select->Top(), form.pic->Top() + expected.top);
    EXPECT_EQ(form.select->Width(), expected.width);
    EXPECT_EQ(form.select->Height(), expected.height);
}

// The rectangle of the layout, before any drag.
void ExpectRectangleAtStart(const TForm1& form)
{
    EXPECT_EQ(form.select->Left(), 175);
    EXPECT_EQ(form.select->Top(), 356);
    EXPECT_EQ(form.select->Width(), 0);
    EXPECT_EQ(form.select->Height(), 0);
}

class BandSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.binning->SetChecked(false);
        PutPicture(form, picture);
        MarkProfile();
    }

    TForm1& form = orvtest::StartMainWindow();
    const vcl::TBitmap picture = GreyPicture(3000, 30);
};

TEST_F(BandSelection, DragBinsThePixelsUnderTheRectangle)
{
    orvtest::MouseDrag(*form.pic, {10, 5}, {30, 15});
    EXPECT_EQ(orvanel::x1, 10);
    EXPECT_EQ(orvanel::y1, 5);
    ExpectRectangle(form, {10, 5, 20, 10});
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {10, 30, 5, 15}));
    // Column 10, rows 5 to 14: greys 45, 52, ... 108, summing 765; 765 × 65793 / 10000 = 5033.16.
    EXPECT_EQ(tab[10], 5033.0f);
    ExpectChartShowsTheProfile(form);
    // The last move's read-out: grey 135 at (30, 15), 135 × 65793 / 1000 = 8882.055.
    EXPECT_EQ(form.etiknoire->Caption(), "8882.0");
}

TEST_F(BandSelection, ClickWithoutDragMovesTheStartAndKeepsTheRectangle)
{
    // Before any drag the rectangle is 0 × 0: the band has no columns, and the chart is redrawn
    // with the profile as it was.
    orvtest::MouseClick(*form.pic, {40, 8});
    EXPECT_EQ(orvanel::x1, 40);
    EXPECT_EQ(orvanel::y1, 8);
    ExpectRectangleAtStart(form);
    EXPECT_EQ(Profile(), kMarkedProfile);
    ExpectChartShowsTheProfile(form);

    orvtest::MouseDrag(*form.pic, {10, 5}, {30, 15});
    MarkProfile();
    orvtest::MouseClick(*form.pic, {40, 8});
    EXPECT_EQ(orvanel::x1, 40);
    EXPECT_EQ(orvanel::y1, 8);
    ExpectRectangle(form, {10, 5, 20, 10});
    // The rectangle's old size at the new start.
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {40, 60, 8, 18}));
}

TEST_F(BandSelection, DragEndingLeftOfOrAboveItsStartStoresTheSizesAsTheyAre)
{
    struct Drag {
        const char* what;
        QPoint to;
        int width, height;
        bool zeroesTheColumns;  // else no entry changes
    };
    const QPoint from(100, 20);
    const Drag drags[] = {
        {"left and above", {90, 10}, -10, -10, false},
        {"left", {90, 25}, -10, 5, false},
        {"above", {110, 10}, 10, -10, true},
        {"on the start row", {110, 20}, 10, 0, false},
    };
    for (const Drag& drag : drags) {
        MarkProfile();
        orvtest::MouseDrag(*form.pic, from, drag.to);
        EXPECT_EQ(orvanel::x1, from.x()) << drag.what;
        EXPECT_EQ(orvanel::y1, from.y()) << drag.what;
        ExpectRectangle(form, {from.x(), from.y(), drag.width, drag.height});
        std::vector<float> expected = kMarkedProfile;
        if (drag.zeroesTheColumns)
            std::fill_n(expected.begin() + from.x(), drag.width, 0.0f);
        EXPECT_EQ(Profile(), expected) << drag.what;
        ExpectChartShowsTheProfile(form);
    }
}

TEST_F(BandSelection, RightPressDuringADragMovesTheStartPicksTheLevelAndRecomputesTwice)
{
    orvtest::MousePress(*form.pic, {10, 5}, Qt::LeftButton);
    orvtest::MouseMove(*form.pic, {30, 15});
    // On its way to the right press the pointer still stretches the rectangle.
    orvtest::MouseMove(*form.pic, {244, 20});
    ExpectRectangle(form, {10, 5, 234, 15});
    MarkProfile();

    orvtest::MousePress(*form.pic, {244, 20}, Qt::RightButton);
    EXPECT_EQ(orvanel::x1, 244);
    EXPECT_EQ(orvanel::y1, 20);
    EXPECT_EQ(blacklevel, 8421.50390625f);  // grey 128
    EXPECT_EQ(form.etiknoirefix->Caption(), "8422");
    ExpectRectangle(form, {10, 5, 234, 15});

    // The left press still holds the mouse: the right release reaches the strip and bins the
    // rectangle's size at the new start, rows past the picture included.
    orvtest::MouseRelease(*form.pic, {244, 20}, Qt::RightButton);
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {244, 478, 20, 35}));

    MarkProfile();
    orvtest::MouseMove(*form.pic, {254, 25});
    ExpectRectangle(form, {244, 20, 10, 5});
    orvtest::MouseRelease(*form.pic, {254, 25}, Qt::LeftButton);
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {244, 254, 20, 25}));
    ExpectChartShowsTheProfile(form);
}

TEST_F(BandSelection, LeftPressWithTheRightHeldTakesTheStartAndTheLevel)
{
    orvtest::MousePress(*form.pic, {187, 10}, Qt::RightButton);
    EXPECT_EQ(blacklevel, 65.792999267578125f);  // grey 1
    EXPECT_EQ(form.etiknoirefix->Caption(), "66");
    EXPECT_EQ(orvanel::x1, 0);
    EXPECT_EQ(orvanel::y1, 0);

    orvtest::MousePress(*form.pic, {58, 10}, Qt::LeftButton);
    EXPECT_EQ(orvanel::x1, 58);
    EXPECT_EQ(orvanel::y1, 10);
    EXPECT_EQ(blacklevel, 8421.50390625f);  // grey 128
    EXPECT_EQ(form.etiknoirefix->Caption(), "8422");
    orvtest::MouseRelease(*form.pic, {58, 10}, Qt::LeftButton);
    orvtest::MouseRelease(*form.pic, {58, 10}, Qt::RightButton);
}

TEST_F(BandSelection, MiddlePressChangesNothingAndItsReleaseRecomputes)
{
    orvtest::MousePress(*form.pic, {58, 10}, Qt::MiddleButton);
    EXPECT_EQ(orvanel::x1, 0);
    EXPECT_EQ(orvanel::y1, 0);
    EXPECT_EQ(blacklevel, 0.0f);
    EXPECT_EQ(form.etiknoirefix->Caption(), "00");
    ExpectRectangleAtStart(form);
    EXPECT_EQ(form.Series1->Count(), 0);
    orvtest::MouseRelease(*form.pic, {58, 10}, Qt::MiddleButton);
    ExpectChartShowsTheProfile(form);
}

TEST_F(BandSelection, ModifierKeysChangeNothing)
{
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    orvtest::MousePress(*form.pic, {58, 10}, Qt::RightButton, keys);
    orvtest::MouseRelease(*form.pic, {58, 10}, Qt::RightButton, keys);
    EXPECT_EQ(blacklevel, 8421.50390625f);
    EXPECT_EQ(orvanel::x1, 0);

    orvtest::MousePress(*form.pic, {10, 5}, Qt::LeftButton, keys);
    EXPECT_EQ(orvanel::x1, 10);
    EXPECT_EQ(orvanel::y1, 5);
    EXPECT_EQ(blacklevel, 8421.50390625f);
    orvtest::MouseMove(*form.pic, {30, 15});
    orvtest::MouseRelease(*form.pic, {30, 15}, Qt::LeftButton, keys);
    ExpectRectangle(form, {10, 5, 20, 10});
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {10, 30, 5, 15}));
}

TEST_F(BandSelection, PressInsideTheRectangleReachesNoHandler)
{
    orvtest::MouseDrag(*form.pic, {10, 5}, {30, 15});  // columns 10 to 29, rows 5 to 14
    MarkProfile();
    const QString readout = form.etiknoire->Caption();
    // Both corners of the outline and a point inside.
    for (const QPoint point : {QPoint(10, 5), QPoint(29, 14), QPoint(20, 10)}) {
        orvtest::MouseClick(*form.pic, point, Qt::RightButton);
        // The left press holds the mouse for the rectangle: the strip sees neither the move
        // out of it nor the release there.
        orvtest::MousePress(*form.pic, point, Qt::LeftButton);
        orvtest::MouseMove(*form.pic, {100, 20});
        orvtest::MouseRelease(*form.pic, {100, 20}, Qt::LeftButton);
    }
    EXPECT_EQ(orvanel::x1, 10);
    EXPECT_EQ(orvanel::y1, 5);
    EXPECT_EQ(blacklevel, 0.0f);
    EXPECT_EQ(form.etiknoirefix->Caption(), "00");
    EXPECT_EQ(form.etiknoire->Caption(), readout);
    ExpectRectangle(form, {10, 5, 20, 10});
    EXPECT_EQ(Profile(), kMarkedProfile);
    EXPECT_NE(form.Series1->YValue(9), kUntouched);  // column 10: the chart was not redrawn

    // Just past the far corner the strip takes the press again.
    orvtest::MouseClick(*form.pic, {30, 15}, Qt::RightButton);
    EXPECT_EQ(blacklevel, 8882.0546875f);  // grey 135
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {10, 30, 5, 15}));
}

TEST_F(BandSelection, CheckedBoxWithAPictureOpenBinsTheWholePicture)
{
    form.binning->SetChecked(true);
    orvtest::MouseDrag(*form.pic, {10, 5}, {30, 15});
    ExpectRectangle(form, {10, 5, 20, 10});
    EXPECT_EQ(Profile(), MarkedProfileWith(picture, {0, 3000, 0, 30}));
    ExpectChartShowsTheProfile(form);
}

TEST(WorkingStrip, FirstMoveBeforeAnyPictureTurnsTheStripWhite)
{
    TForm1& form = orvtest::StartMainWindow();
    ASSERT_EQ(form.pic->Picture().Graphic(), nullptr);
    {
        const orvtest::DecimalSeparator comma(QLatin1Char(','));
        orvtest::MouseMove(*form.pic, {5, 5});
        EXPECT_EQ(form.etiknoire->Caption(), "16777,0");
    }
    const orvtest::DecimalSeparator point(QLatin1Char('.'));
    orvtest::MouseMove(*form.pic, {6, 5});
    EXPECT_EQ(form.etiknoire->Caption(), "16777.0");

    const vcl::TBitmap* blank = form.pic->Picture().Bitmap();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 3000);
    EXPECT_EQ(blank->Height(), 30);
    EXPECT_EQ(const_cast<vcl::TBitmap*>(blank)->Canvas().Pixels(2999, 29), 16777215);
}

struct WorkedValue {
    const char* what;
    QPoint point;
    float blackLevel;
    const char* blackLevelCaption;
    const char* readout;  // with '.' as the separator
};

class WorkedValues : public ::testing::TestWithParam<QChar> {};

TEST_P(WorkedValues, RightPressAndMoveShowThePixelUnderThePointer)
{
    TForm1& form = orvtest::StartMainWindow();
    const orvtest::DecimalSeparator separator(GetParam());
    // Four columns, grey 0, 1, 128 and 255, two rows high.
    const int greys[] = {0, 1, 128, 255};
    vcl::TBitmap picture(4, 2, vcl::TPixelFormat::pf24bit);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            std::fill_n(picture.ScanLine(row) + 3 * column, 3, std::uint8_t(greys[column]));
    }
    form.pic->Picture().SetBitmap(picture);

    const WorkedValue values[] = {
        {"grey 0", {0, 0}, 0.0f, "", "0.0"},
        {"grey 1", {1, 1}, 65.792999267578125f, "66", "66.0"},
        {"grey 128", {2, 0}, 8421.50390625f, "8422", "8422.0"},
        {"grey 255", {3, 1}, 16777.21484375f, "16777", "16777.0"},
        {"right of the picture", {10, 1}, -0.001f, "", "0.0"},
        {"grey 128 again", {2, 1}, 8421.50390625f, "8422", "8422.0"},
        {"below the picture", {2, 20}, -0.001f, "", "0.0"},
    };
    for (const WorkedValue& value : values) {
        orvtest::MouseMove(*form.pic, value.point);
        EXPECT_EQ(form.etiknoire->Caption(), QString::fromLatin1(value.readout).replace(QLatin1Char('.'), GetParam()))
            << value.what;
        orvtest::MousePress(*form.pic, value.point, Qt::RightButton);
        EXPECT_EQ(blacklevel, value.blackLevel) << value.what;
        EXPECT_EQ(form.etiknoirefix->Caption(), QString::fromLatin1(value.blackLevelCaption)) << value.what;
        orvtest::MouseRelease(*form.pic, value.point, Qt::RightButton);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, WorkedValues, ::testing::Values(QChar(u'.'), QChar(u',')),
                         [](const ::testing::TestParamInfo<QChar>& info) {
                             return info.param == QLatin1Char('.') ? "Point" : "Comma";
                         });

TEST(WorkingStrip, StripWithoutABitmapFailsAtEveryReadAfterWhatCameBefore)
{
    TForm1& form = orvtest::StartMainWindow();
    form.binning->SetChecked(false);
    // A failed opening leaves a picture of another kind in the strip.
    form.pic->Picture().SetGraphic(std::make_unique<vcl::TMetafile>());
    MarkProfile();

    ModalScript script;
    for (int i = 0; i < 6; ++i)
        script.Then(ModalScript::PressOk());

    // Every move reads the pixel under the pointer.
    orvtest::MouseMove(*form.pic, {40, 10});
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(form.etiknoire->Caption(), "00");

    // A right press: nothing picked.
    orvtest::MousePress(*form.pic, {40, 10}, Qt::RightButton);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(blacklevel, 0.0f);
    EXPECT_EQ(form.etiknoirefix->Caption(), "00");
    EXPECT_EQ(orvanel::x1, 0);

    // A left press with the right held: the start is set before the read fails.
    orvtest::MousePress(*form.pic, {40, 10}, Qt::LeftButton);
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(orvanel::x1, 40);
    EXPECT_EQ(orvanel::y1, 10);
    EXPECT_EQ(blacklevel, 0.0f);
    EXPECT_EQ(form.etiknoirefix->Caption(), "00");

    // A move with the left held: the rectangle is redrawn before the read fails.
    orvtest::MouseMove(*form.pic, {50, 18});
    ASSERT_EQ(script.Shown().size(), 4u);
    ExpectRectangle(form, {40, 10, 10, 8});
    EXPECT_EQ(form.etiknoire->Caption(), "00");

    // Both releases bin the band, whose first read fails: the profile stays and is not plotted.
    orvtest::MouseRelease(*form.pic, {50, 18}, Qt::LeftButton);
    orvtest::MouseRelease(*form.pic, {50, 18}, Qt::RightButton);
    ASSERT_EQ(script.Shown().size(), 6u);
    EXPECT_EQ(Profile(), kMarkedProfile);
    EXPECT_EQ(form.Series1->Count(), 0);

    for (const orvtest::ShownDialog& shown : script.Shown()) {
        EXPECT_EQ(shown.title, "Orvanel");
        EXPECT_EQ(shown.text, "Une image ne peut être modifiée que si elle contient un bitmap.");
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
    }
}

}  // namespace
