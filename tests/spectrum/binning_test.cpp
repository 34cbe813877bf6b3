// Binning a band into the profile: the sums, the division and the rounding, to the bit.

#include "spectrum/binning.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace orvanel;

namespace {

constexpr std::int32_t Grey(int level) { return level * 65793; }

// A 24-bit bitmap whose column c, row r holds grey(levels(c, r)).
template <class Levels>
vcl::TBitmap GreyBitmap(int width, int height, Levels levels)
{
    vcl::TBitmap bitmap(width, height, vcl::TPixelFormat::pf24bit);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* pixel = bitmap.ScanLine(row);
        for (int column = 0; column < width; ++column, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = std::uint8_t(levels(column, row));
    }
    return bitmap;
}

struct Profile {
    Profile() { entries.assign(kProfileEntries, -7.0f); }  // -7: never written
    std::vector<float> entries;
    float* data() { return entries.data(); }
};

TEST(ProfileEntry, DividesInExtendedPrecisionAndRoundsTiesToEven)
{
    EXPECT_EQ(ProfileEntry(16777215.0f, 1000), 16777.0f);  // 16777.215
    EXPECT_EQ(ProfileEntry(0.0f, 1000), 0.0f);
    EXPECT_EQ(ProfileEntry(32896500.0f, 13000), 2530.0f);  // exactly 2530.5: the even neighbour
    EXPECT_EQ(ProfileEntry(2500.0f, 1000), 2.0f);
    EXPECT_EQ(ProfileEntry(3500.0f, 1000), 4.0f);
    EXPECT_EQ(ProfileEntry(0.0f, -5000), 0.0f);  // a band of negative height
}

struct BandCase {
    const char* name;
    int width, height;
    std::function<int(int, int)> levels;
    Band band;
    int column;
    float expected;
};

TEST(BinBand, WorkedValues)
{
    const BandCase cases[] = {
        {"white, one row", 4, 1, [](int, int) { return 255; }, {0, 4, 0, 1}, 2, 16777},
        {"black, one row", 4, 1, [](int, int) { return 0; }, {0, 4, 0, 1}, 2, 0},
        // 2 x 250 and 11 x 0: the sum 32896500 over 13000 is 2530.5 exactly, which goes to 2530.
        {"13 rows, a tie", 3, 13, [](int, int row) { return row < 2 ? 250 : 0; }, {0, 3, 0, 13}, 1, 2530},
        // The single-precision running sum ends at 256987504, not 256987458: 12238, not 12237.
        {"21 rows of 186", 3, 21, [](int, int) { return 186; }, {0, 3, 0, 21}, 0, 12238},
        // Two rows of grey 93 make 12237498, 2447.4996 over 5000 rows' worth: the three rows
        // outside the picture, 1 each, take it to 2447.5002, which gives 2448, not 2447.
        {"rows above count 1 each", 3, 2, [](int, int) { return 93; }, {0, 3, -3, 2}, 0, 2448},
        {"rows below count 1 each", 3, 2, [](int, int) { return 93; }, {0, 3, 0, 5}, 2, 2448},
        // A column wholly outside gives 1 per row over 1000 per row, 0 after rounding: it is
        // written, not left as it was.
        {"all outside", 3, 2, [](int, int) { return 255; }, {10, 13, 5, 8}, 11, 0},
        {"negative height", 3, 2, [](int, int) { return 255; }, {0, 3, 2, 0}, 1, 0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::TBitmap bitmap = GreyBitmap(c.width, c.height, c.levels);
        Profile profile;
        BinBand(c.band, bitmap, profile.data());
        EXPECT_EQ(profile.entries[std::size_t(c.column)], c.expected);
    }
}

TEST(BinBand, WritesOnlyTheBandsColumnsInsideTheProfile)
{
    vcl::TBitmap bitmap = GreyBitmap(3200, 2, [](int, int) { return 255; });
    Profile profile;
    BinBand({-5, 3200, 0, 2}, bitmap, profile.data());
    EXPECT_EQ(profile.entries.front(), 16777.0f);
    EXPECT_EQ(profile.entries.back(), 16777.0f);  // column 3000: the profile's last entry
    EXPECT_EQ(profile.entries.size(), std::size_t(kProfileEntries));

    Profile narrow;
    BinBand({5, 8, 0, 2}, bitmap, narrow.data());
    EXPECT_EQ(narrow.entries[4], -7.0f);
    EXPECT_EQ(narrow.entries[5], 16777.0f);
    EXPECT_EQ(narrow.entries[7], 16777.0f);
    EXPECT_EQ(narrow.entries[8], -7.0f);
}

TEST(BinBand, BandsWithoutWorkTouchNothing)
{
    vcl::TBitmap bitmap = GreyBitmap(10, 10, [](int, int) { return 255; });
    const Band bands[] = {
        {5, 5, 0, 10},          // no columns
        {7, 3, 0, 10},          // ends left of its start
        {0, 10, 4, 4},          // zero height: no rows to average
        {3001, 3100, 0, 10},    // right of the profile
        {-20, 0, 0, 10},        // left of it
    };
    for (const Band& band : bands) {
        EXPECT_FALSE(BandHasWork(band));
        Profile profile;
        BinBand(band, bitmap, profile.data());
        EXPECT_EQ(profile.entries, Profile().entries);
    }
}

// The row pass against the plain per-pixel algorithm, for one band of one picture.
void ExpectRowPassEqualsPlain(const Band& band, vcl::TBitmap& bitmap)
{
    Profile fast, plain;
    BinBandRows(band, bitmap, fast.data());
    vcl::TCanvas& canvas = bitmap.Canvas();
    BinBandPerPixel(band, [&](int c, int r) { return canvas.Pixels(c, r); }, plain.data());
    EXPECT_EQ(fast.entries, plain.entries) << bitmap.Width() << " x " << bitmap.Height() << ", columns "
                                           << band.startColumn << " to " << band.endColumn << ", rows "
                                           << band.startRow << " to " << band.endRow;
}

TEST(BinBand, RowPassEqualsThePlainPerPixelAlgorithm)
{
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> level(0, 255);
    const QSize sizes[] = {{1, 1}, {7, 13}, {31, 21}, {257, 3}, {3001, 5}, {3003, 2}};
    for (const QSize& size : sizes) {
        std::vector<int> levels(std::size_t(size.width() * size.height()));
        for (int& value : levels)
            value = level(random);
        vcl::TBitmap bitmap = GreyBitmap(size.width(), size.height(), [&](int c, int r) {
            return levels[std::size_t(r * size.width() + c)];
        });
        // Colour pixels too: the packed value is not a multiple of 65793.
        bitmap.ScanLine(0)[0] = 17;
        const Band bands[] = {
            {0, size.width(), 0, size.height()},
            {-3, size.width() + 4, -2, size.height() + 3},
            {size.width() / 2, size.width() * 2, 1, size.height()},
            {1, 2, size.height() - 1, size.height() + 40},
            {size.width() + 2, size.width() + 9, 0, size.height()},  // right of the picture
        };
        for (const Band& band : bands) {
            if (!BandHasWork(band))
                continue;
            ExpectRowPassEqualsPlain(band, bitmap);
        }
    }
}

TEST(BinBand, RowPassEqualsThePlainAlgorithmOnColourPictures)
{
    // Every byte random, so that each channel's place in the packed value counts; widths around
    // the four-pixel steps of the row pass, and bands that start and end anywhere in a row.
    std::mt19937 random(7);
    for (const int width : {1, 2, 5, 6, 7, 8, 9, 10, 13, 64, 3001, 3005}) {
        vcl::TBitmap bitmap(width, 9, vcl::TPixelFormat::pf24bit);
        for (int row = 0; row < bitmap.Height(); ++row) {
            std::uint8_t* bytes = bitmap.ScanLine(row);
            for (int i = 0; i < 3 * width; ++i)
                bytes[i] = std::uint8_t(random());
        }
        for (int start = 0; start < std::min(width, 6); ++start) {
            for (const int end : {width, width - 1, width + 2, start + 1, start + 6}) {
                const Band band{start, end, 0, 9};
                if (!BandHasWork(band))
                    continue;
                ExpectRowPassEqualsPlain(band, bitmap);
            }
        }
    }
}

TEST(BinBand, OtherPixelFormatsAreReadPixelByPixel)
{
    vcl::TBitmap bitmap(3, 2, vcl::TPixelFormat::pf32bit);
    QImage image = bitmap.Image();
    image.fill(qRgb(255, 255, 255));
    bitmap.SetImage(image, vcl::TPixelFormat::pf32bit);
    Profile profile;
    BinBand({0, 3, 0, 2}, bitmap, profile.data());
    EXPECT_EQ(profile.entries[1], 16777.0f);
}

}  // namespace
