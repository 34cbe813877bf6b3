// Decoding whole pictures: TBitmap::Assign(jpeg) for each kind of JPEG file.
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/jpeg/jpeg_error.h"
#include "platform/jpeg/jpeg_image.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <gtest/gtest.h>

namespace jpeg {
namespace {

using testing::BgrAt;
using testing::GradientBgr;
using testing::GradientGrey;
using testing::MaxDifference;

// Loading and decoding are separate steps. Errors in the picture data can surface in Assign after
// LoadFromBytes has accepted the file.
vcl::TBitmap Decode(const QByteArray& file)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file);
    vcl::TBitmap bitmap;
    bitmap.Assign(jpeg);
    return bitmap;
}

// One way of writing the same picture. The name becomes part of the test's name, so it must hold
// just letters, digits or underscores.
struct ColourCase {
    const char* name;
    JpegWriteOptions options;
};

class ColourFile : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourFile, DecodesToTheEncodedBlueGreenRedBytes)
{
    // 61 is 3 * 16 + 13 and 37 is 2 * 16 + 5, so the last column and row of blocks are partly
    // filled and the decoder has to cut off the padding.
    constexpr int kWidth = 61, kHeight = 37;  // not multiples of the 16-pixel blocks
    const std::vector<std::uint8_t> pixels = GradientBgr(kWidth, kHeight);
    const QByteArray file = EncodeJpeg(pixels, kWidth, kHeight, JpegPixels::BGR, GetParam().options);

    const vcl::TBitmap bitmap = Decode(file);

    EXPECT_EQ(bitmap.PixelFormat(), vcl::TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_BGR888);
    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    // JPEG is lossy, so the bytes are compared within a tolerance.
    EXPECT_LE(MaxDifference(bitmap.Image(), pixels), 8);
    // The gradient's channels differ enough that a swapped byte order would be far off.
    const std::uint8_t* last = bitmap.ScanLine(kHeight - 1) + 3 * (kWidth - 1);
    EXPECT_NEAR(last[0], 210, 8);
    EXPECT_NEAR(last[1], 220, 8);
    EXPECT_NEAR(last[2], 40, 8);
}

// The options are positional. Compared with Baseline, Progressive turns on the second member and
// StoredAsRgb the third. The lambda replaces the numbers in the test names with the case names.
INSTANTIATE_TEST_SUITE_P(Kinds, ColourFile,
                         ::testing::Values(ColourCase{"Baseline", {95, false, false, false, true}},
                                           ColourCase{"Progressive", {95, true, false, false, true}},
                                           ColourCase{"StoredAsRgb", {95, false, true, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegDecode, GreyscaleFileGivesThreeEqualBytes)
{
    constexpr int kWidth = 50, kHeight = 30;
    const std::vector<std::uint8_t> grey = GradientGrey(kWidth, kHeight);
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // The options after the first two keep their defaults.
        const vcl::TBitmap bitmap = Decode(EncodeJpeg(grey, kWidth, kHeight, JpegPixels::Grey, {95, progressive}));
        ASSERT_EQ(bitmap.Width(), kWidth);
        ASSERT_EQ(bitmap.Height(), kHeight);
        int worst = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto bgr = BgrAt(bitmap.Image(), x, y);
                // The three bytes must be exactly equal, because they come from one grey sample.
                // The tolerance below covers just the loss against the encoded value.
                ASSERT_EQ(bgr[0], bgr[1]);
                ASSERT_EQ(bgr[1], bgr[2]);
                worst = std::max(worst, std::abs(bgr[0] - grey[std::size_t(y) * kWidth + x]));
            }
        }
        EXPECT_LE(worst, 6);
    }
}

// Inks from 0 (none) to 255 (full), and the colour that they make.
struct InkPatch {
    std::uint8_t c, m, y, k;
    int red, green, blue;
};

// A colour byte is (255 - ink) * (255 - k) / 255. For the last patch, c = 64 and k = 32 give red
// 191 * 223 / 255 = 167, m = 128 gives green 111 and y = 192 gives blue 55.
constexpr InkPatch kPatches[] = {
    {0, 0, 0, 0, 255, 255, 255},    {255, 0, 0, 0, 0, 255, 255},   {0, 255, 0, 0, 255, 0, 255},
    {0, 0, 255, 0, 255, 255, 0},    {0, 0, 0, 255, 0, 0, 0},       {128, 0, 0, 0, 127, 255, 255},
    {0, 0, 0, 128, 127, 127, 127},  {64, 128, 192, 32, 167, 111, 55},
};
// A patch fills whole 16-pixel blocks, so neighbouring colours do not bleed into it when the
// picture is compressed.
constexpr int kPatchSide = 16;

struct CmykCase {
    const char* name;
    bool inverted;  // the file stores 255 − ink, as Adobe's do
    JpegWriteOptions options;
};

class CmykFile : public ::testing::TestWithParam<CmykCase> {};

TEST_P(CmykFile, DecodesToTheColoursOfItsInks)
{
    constexpr int kCount = int(std::size(kPatches));
    // Eight patches side by side make a picture of 128 by 16 pixels.
    constexpr int kWidth = kCount * kPatchSide;
    std::vector<std::uint8_t> inks;
    for (int y = 0; y < kPatchSide; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const InkPatch& patch = kPatches[x / kPatchSide];
            // Four bytes a pixel in the order c, m, y, k. For an inverted file an ink of 64 is
            // passed to the encoder as 191, and the expected colours stay the same.
            for (const std::uint8_t ink : {patch.c, patch.m, patch.y, patch.k})
                inks.push_back(GetParam().inverted ? std::uint8_t(255 - ink) : ink);
        }
    }
    const QByteArray file = EncodeJpeg(inks, kWidth, kPatchSide, JpegPixels::CMYK, GetParam().options);

    const vcl::TBitmap bitmap = Decode(file);

    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.PixelFormat(), vcl::TPixelFormat::pf24bit);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        // Samples the middle of the patch, away from its borders: patch 2 is read at x = 40, y =
        // 8.
        const auto bgr = BgrAt(bitmap.Image(), i * kPatchSide + kPatchSide / 2, kPatchSide / 2);
        EXPECT_NEAR(bgr[2], kPatches[i].red, 6);
        EXPECT_NEAR(bgr[1], kPatches[i].green, 6);
        EXPECT_NEAR(bgr[0], kPatches[i].blue, 6);
    }
}

// The cases with inverted inks leave the fifth option on, and the plain one turns it off. The
// decoder must tell from the file itself whether to invert the inks.
INSTANTIATE_TEST_SUITE_P(Kinds, CmykFile,
                         ::testing::Values(CmykCase{"AdobeInverted", true, {95, false, false, false, true}},
                                           CmykCase{"AdobeInvertedProgressive", true, {95, true, false, false, true}},
                                           CmykCase{"AdobeYcck", true, {95, false, false, true, true}},
                                           CmykCase{"PlainWithoutAdobeMarker", false, {95, false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegDecode, TruncatedFileDecodesWithTheMissingRowsFilled)
{
    constexpr int kWidth = 64, kHeight = 64;
    const std::vector<std::uint8_t> pixels = GradientBgr(kWidth, kHeight);
    const QByteArray whole = EncodeJpeg(pixels, kWidth, kHeight, JpegPixels::BGR, {95});

    // The cut is measured from the start of the first scan, so the headers before it stay whole
    // and half of the compressed data is lost. Halving the file's total size could cut somewhere
    // else.
    const qsizetype scan = testing::ScanOffsets(whole).constFirst();

    const vcl::TBitmap bitmap = Decode(whole.left(scan + (whole.size() - scan) / 2));

    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    // The first eight rows come from the data that was kept. The copy has the full width, so its
    // rows line up with the first rows of pixels.
    const QImage top = bitmap.Image().copy(0, 0, kWidth, 8);
    EXPECT_LE(MaxDifference(top, pixels), 8);
    // libjpeg fills the blocks that have no data with zero coefficients: mid grey.
    for (const int value : BgrAt(bitmap.Image(), kWidth / 2, kHeight - 1))
        EXPECT_NEAR(value, 128, 2);
}

// Assign must finish decoding before it changes the bitmap, so that a failure on the way leaves
// the old picture in place.
TEST(JpegDecode, FailedAssignLeavesTheBitmapAsItWas)
{
    const QByteArray file = EncodeJpeg(GradientGrey(16, 16), 16, 16, JpegPixels::Grey, {90, true});
    TJPEGImage jpeg;
    // Loading stands outside the EXPECT_THROW: the file with too many scans is accepted here, and
    // the error is expected from the decoding.
    jpeg.LoadFromBytes(testing::WithLastScanRepeated(file, kMaxScans));
    // The size differs from the file's 16 by 16, so a bitmap resized before the failure would be
    // noticed.
    vcl::TBitmap bitmap(3, 2);

    EXPECT_THROW(bitmap.Assign(jpeg), rtl::EJPEG);

    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
}

TEST(JpegDecode, CloneDecodesTheSamePicture)
{
    const std::vector<std::uint8_t> pixels = GradientBgr(20, 10);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(pixels, 20, 10, JpegPixels::BGR));

    const std::unique_ptr<vcl::TGraphic> clone = jpeg.Clone();
    // Clone returns the base type, so the cast checks that the copy is still a JPEG image and was
    // not turned into another kind of graphic.
    ASSERT_NE(dynamic_cast<TJPEGImage*>(clone.get()), nullptr);
    vcl::TBitmap fromClone, fromOriginal;
    fromClone.Assign(*clone);
    fromOriginal.Assign(jpeg);
    // Equality is exact here, since both pictures are decoded from the same compressed bytes and
    // the loss is identical.
    EXPECT_EQ(fromClone.Image(), fromOriginal.Image());
}

}  // namespace
}  // namespace jpeg
