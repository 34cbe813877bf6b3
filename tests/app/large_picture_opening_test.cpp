// Opening camera-sized pictures through the real "Ouvrir" button: the working copy and the
// profile are those of the plain algorithms, pixel by pixel, also when the next picture of the
// same size reuses the memory that the previous one left.

#include "tests/support/main_window.h"
#include "tests/support/picture_files.h"

#include "app/opening.h"
#include "spectrum/binning.h"
#include "spectrum/profile.h"

#include <gtest/gtest.h>
#include <vector>

using namespace orvanel;
using orvtest::ModalScript;
using orvtest::Rgb;

namespace {

// 3001 columns (every profile entry, and rows that need padding) by 1000 rows: 9 MB in 24 bits.
constexpr int kWidth = 3001;
constexpr int kHeight = 1000;

Rgb Colour(int column, int row, int round)
{
    const unsigned mix = unsigned(column) * 2654435761u ^ unsigned(row) * 40503u ^ unsigned(round) * 977u;
    return {std::uint8_t(mix >> 5), std::uint8_t(mix >> 13), std::uint8_t(mix >> 21)};
}

int Level(const Rgb& c) { return (c.red + c.green + c.blue) / 3; }

TEST(LargePictureOpening, WorkingCopyAndProfileAreThoseOfThePlainAlgorithms)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    for (int round = 0; round < 2; ++round) {
        const auto colour = [round](int column, int row) { return Colour(column, row, round); };
        const QString path = folder.Write(QStringLiteral("camera%1.bmp").arg(round), orvtest::Bitmap24File(kWidth, kHeight, colour));
        {
            ModalScript script;
            script.Then(ModalScript::ChooseFile(path));
            orvtest::MouseClick(*form.comopen, {40, 15});
        }
        ASSERT_EQ(picfile, path);

        const vcl::TBitmap* working = form.pic->Picture().Bitmap();
        ASSERT_NE(working, nullptr);
        ASSERT_EQ(working->Width(), kWidth);
        ASSERT_EQ(working->Height(), kHeight);
        std::vector<int> levels(std::size_t(kWidth) * kHeight);
        int wrong = 0;
        for (int row = 0; row < kHeight; ++row) {
            const std::uint8_t* pixel = working->ScanLine(row);
            for (int column = 0; column < kWidth; ++column, pixel += 3) {
                const int level = Level(colour(column, row));
                levels[std::size_t(row) * kWidth + column] = level;
                wrong += pixel[0] != level || pixel[1] != level || pixel[2] != level;
            }
        }
        EXPECT_EQ(wrong, 0) << "round " << round;

        std::vector<float> expected(kProfileEntries, 0.0f);
        BinBandPerPixel({0, kWidth, 0, kHeight},
                        [&](int column, int row) { return levels[std::size_t(row) * kWidth + column] * 65793; },
                        expected.data());
        EXPECT_EQ(std::vector<float>(std::begin(tab), std::end(tab)), expected) << "round " << round;
        ASSERT_EQ(form.Series1->Count(), 3000);
        EXPECT_EQ(form.Series1->YValue(2999), expected[3000]);
    }
}

}  // namespace
