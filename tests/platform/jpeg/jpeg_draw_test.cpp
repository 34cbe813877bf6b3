// Drawing: only the top rows of a picture are decoded, once, and painted unscaled.
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/jpeg/jpeg_error.h"
#include "platform/jpeg/jpeg_image.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace jpeg {
namespace {

// Green is 0 here, while the gradient's green stays between 30 and 220, so a painted pixel differs
// from the background even after the error of 8 that the tests allow.
constexpr QRgb kBackground = qRgb(255, 0, 255);

QImage Canvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(kBackground);
    return canvas;
}

void DrawOn(QImage& canvas, const TJPEGImage& jpeg, int x, int y)
{
    // The painter is destroyed on return, which ends painting before the caller reads pixels or
    // draws again.
    QPainter painter(&canvas);
    jpeg.Draw(painter, x, y);
}

struct DrawCase {
    int height;
    int x, y;  // where the picture is drawn
};

class JpegDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(JpegDraw, PaintsTheTopRowsDecodedOnce)
{
    constexpr int kWidth = 40;
    const DrawCase draw = GetParam();
    const std::vector<std::uint8_t> pixels = testing::GradientBgr(kWidth, draw.height);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(pixels, kWidth, draw.height, JpegPixels::BGR, {95}));
    ASSERT_EQ(jpeg.DisplayRowsDecoded(), 0);

    // The canvas ends exactly at the picture's right and bottom edges, so row draw.y + shown lies
    // inside it whenever the picture is higher than shown.
    QImage canvas = Canvas(kWidth + draw.x, draw.height + draw.y);
    DrawOn(canvas, jpeg, draw.x, draw.y);
    const int shown = std::min(draw.height, TJPEGImage::kDisplayRows);
    EXPECT_EQ(jpeg.DisplayRowsDecoded(), shown);
    // The second draw must reuse the rows that the first one decoded, so the count stays put.
    DrawOn(canvas, jpeg, draw.x, draw.y);
    EXPECT_EQ(jpeg.DisplayRowsDecoded(), shown);

    for (const int row : {0, shown / 2, shown - 1}) {
        SCOPED_TRACE(row);
        // Source rows are packed without padding, 120 bytes for 40 pixels: row 10 starts at byte
        // 1200 and its column 7 at byte 1221.
        const std::uint8_t* source = pixels.data() + std::size_t(row) * 3 * kWidth + 3 * 7;
        const QRgb drawn = canvas.pixel(draw.x + 7, draw.y + row);
        EXPECT_NEAR(qBlue(drawn), source[0], 8);
        EXPECT_NEAR(qGreen(drawn), source[1], 8);
        EXPECT_NEAR(qRed(drawn), source[2], 8);
    }
    if (draw.height > shown) {
        EXPECT_EQ(canvas.pixel(draw.x + 7, draw.y + shown), kBackground);
    }
    if (draw.x > 0) {
        EXPECT_EQ(canvas.pixel(draw.x - 1, draw.y), kBackground);
    }
}

// A height of kDisplayRows + 1 leaves a single background row below the painted part. With a
// height of 1 the three sampled rows are all row 0.
INSTANTIATE_TEST_SUITE_P(Pictures, JpegDraw,
                         ::testing::Values(DrawCase{200, 0, 0}, DrawCase{TJPEGImage::kDisplayRows + 1, 3, 5},
                                           DrawCase{20, 0, 0}, DrawCase{1, 2, 0}),
                         [](const auto& info) {
                             const DrawCase& draw = info.param;
                             return "Height" + std::to_string(draw.height) + "At" + std::to_string(draw.x) + "x"
                                    + std::to_string(draw.y);
                         });

// Draw runs before Assign, so the test shows that the partial rows kept for drawing do not shorten
// the bitmap, which still gets its 300 rows.
TEST(JpegDraw, LeavesTheWholePictureToAssign)
{
    const std::vector<std::uint8_t> pixels = testing::GradientBgr(30, 300);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(pixels, 30, 300, JpegPixels::BGR, {95, true}));
    QImage canvas = Canvas(30, 300);
    DrawOn(canvas, jpeg, 0, 0);

    vcl::TBitmap bitmap;
    bitmap.Assign(jpeg);

    EXPECT_EQ(jpeg.DisplayRowsDecoded(), TJPEGImage::kDisplayRows);
    EXPECT_EQ(bitmap.Height(), 300);
    EXPECT_LE(testing::MaxDifference(bitmap.Image(), pixels), 8);
}

TEST(JpegDraw, PictureThatCannotBeDecodedDrawsNothing)
{
    const QByteArray file = EncodeJpeg(testing::GradientGrey(16, 16), 16, 16, JpegPixels::Grey, {90, true});
    TJPEGImage jpeg;
    // The file's own scans plus kMaxScans copies exceed the cap, yet loading passes because the
    // cap applies at decoding. Draw has to swallow the error that Assign would raise.
    jpeg.LoadFromBytes(testing::WithLastScanRepeated(file, kMaxScans));
    QImage canvas = Canvas(16, 16);

    EXPECT_NO_THROW(DrawOn(canvas, jpeg, 0, 0));

    EXPECT_EQ(jpeg.DisplayRowsDecoded(), 0);
    EXPECT_EQ(canvas.pixel(8, 8), kBackground);
}

}  // namespace
}  // namespace jpeg
