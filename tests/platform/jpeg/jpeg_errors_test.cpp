// What TJPEGImage refuses, and how: libjpeg's own message numbers, the size limits, the scan cap.
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/jpeg/jpeg_error.h"
#include "platform/jpeg/jpeg_image.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <gtest/gtest.h>
#include <jerror.h>
#include <random>

namespace jpeg {
namespace {

QByteArray SmallJpeg() { return EncodeJpeg(testing::GradientBgr(8, 8), 8, 8, JpegPixels::BGR); }

QByteArray BitmapFileBytes()
{
    // A 1 × 1 24-bit bitmap file: file header, info header, one padded row.
    QByteArray bytes("BM", 2);
    // File size, reserved, pixel offset, info header size, width and height. The size adds up as
    // 14 + 40 + 4 = 58, and the pixels start after the two headers, at 54.
    const int fields[] = {58, 0, 54, 40, 1, 1};
    for (const int field : fields)
        bytes.append(reinterpret_cast<const char*>(&field), 4);
    // One plane and 24 bits per pixel, as two 16-bit values. The 24 zero bytes after it fill the
    // info header up to offset 54.
    bytes.append("\x01\x00\x18\x00", 4);
    bytes.append(QByteArray(24, '\0'));
    bytes.append("\x10\x20\x30\x00", 4);
    return bytes;
}

QByteArray RandomBytes(int count)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(random() & 0xFF));
    bytes[0] = 'R';  // not the 0xFF of a start marker, whatever the generator gives
    return bytes;
}

QByteArray HeaderWithoutScan()
{
    const QByteArray file = SmallJpeg();
    // The cut falls just before the first SOS marker. The frame header stays, so the reader learns
    // a size but meets no scan.
    return file.left(testing::ScanOffsets(file).constFirst());
}

// The bytes come from a plain function pointer, to which lambdas without captures convert. The
// file is thus built when its test runs, not while the test list is being set up.
struct RefusedFile {
    const char* name;
    QByteArray (*bytes)();
    int code;
};

class RefusedJpeg : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedJpeg, RaisesLibjpegsMessageNumberAndKeepsTheOldPicture)
{
    TJPEGImage jpeg;
    // A valid 8 × 8 picture is loaded first, so that the refused load has something it could
    // damage.
    jpeg.LoadFromBytes(SmallJpeg());
    try {
        jpeg.LoadFromBytes(GetParam().bytes());
        // FAIL records the failure and returns from the test; it throws nothing that the catch
        // below could take for the expected error.
        FAIL() << "no error";
    } catch (const rtl::EJPEG& error) {
        EXPECT_EQ(error.Message().toStdString(), QStringLiteral("Erreur JPEG #%1").arg(GetParam().code).toStdString());
    }
    EXPECT_EQ(jpeg.Width(), 8);
    vcl::TBitmap bitmap;
    // Assign decodes the picture, so this shows that the old file's bytes survived and not just
    // its width.
    bitmap.Assign(jpeg);
    EXPECT_EQ(bitmap.Height(), 8);
}

// The expected codes are libjpeg's own constants, so the numbers follow the library the tests are
// built with. A width of 65535 is above the 65500 that libjpeg accepts as a dimension.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedJpeg,
    ::testing::Values(RefusedFile{"Empty", [] { return QByteArray(); }, JERR_INPUT_EMPTY},
                      RefusedFile{"BitmapFile", BitmapFileBytes, JERR_NO_SOI},
                      RefusedFile{"RandomBytes", [] { return RandomBytes(4096); }, JERR_NO_SOI},
                      RefusedFile{"StartMarkerOnly", [] { return QByteArray("\xFF\xD8", 2); }, JERR_NO_IMAGE},
                      RefusedFile{"HeaderWithoutScan", HeaderWithoutScan, JERR_SOF_NO_SOS},
                      RefusedFile{"TwelveBitSamples", [] { return testing::WithPrecision(SmallJpeg(), 12); },
                                  JERR_BAD_PRECISION},
                      RefusedFile{"WiderThanLibjpegReads",
                                  [] { return testing::WithFrameSize(SmallJpeg(), 65535, 1); }, JERR_IMAGE_TOO_BIG}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bytes raise EJPEG in the test above, so code that catches EInvalidGraphic also handles
// JPEG errors.
TEST(JpegErrors, JpegErrorIsAnInvalidGraphic)
{
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromBytes(BitmapFileBytes()), rtl::EInvalidGraphic);
}

struct DeclaredSize {
    int width, height;
    bool accepted;
};

class DeclaredJpegSize : public ::testing::TestWithParam<DeclaredSize> {};

// The files are a few hundred bytes that claim a large picture; the size is checked at the header.
TEST_P(DeclaredJpegSize, IsCheckedAgainstTheLibraryLimitAtLoad)
{
    const DeclaredSize size = GetParam();
    const QByteArray file = testing::WithFrameSize(SmallJpeg(), size.width, size.height);
    TJPEGImage jpeg;
    // An accepted file is only loaded, not decoded: its few hundred bytes could not fill the size
    // it claims.
    if (size.accepted) {
        jpeg.LoadFromBytes(file);
        EXPECT_EQ(jpeg.Width(), size.width);
        EXPECT_EQ(jpeg.Height(), size.height);
        return;
    }
    try {
        jpeg.LoadFromBytes(file);
        FAIL() << "no error";
    } catch (const rtl::EOutOfResources& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Image JPEG trop grande"))) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("%1 × %2").arg(size.width).arg(size.height))) << error.what();
    }
    // The object was new, so a refused load must leave it without a picture.
    EXPECT_TRUE(jpeg.Empty());
}

// The limit falls between 20000 × 5000, which is 100,000,000 pixels, and 20000 × 5001, which is
// 100,020,000. 65500 × 65500 is about 4.29 billion, beyond a signed 32-bit product, and must still
// be refused.
INSTANTIATE_TEST_SUITE_P(Sizes, DeclaredJpegSize,
                         ::testing::Values(DeclaredSize{65500, 65500, false}, DeclaredSize{20000, 5001, false},
                                           DeclaredSize{20000, 5000, true}, DeclaredSize{65500, 1000, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A progressive file whose last scan is repeated until it has `scans` scans in all.
QByteArray FileWithScans(int scans)
{
    const QByteArray file = EncodeJpeg(testing::GradientGrey(16, 16), 16, 16, JpegPixels::Grey, {90, true});
    // The encoder decides how many scans the file starts with, so they are counted. If it wrote 6
    // and 10 were asked for, 4 copies would be added. A request below the file's own count leaves
    // the file unchanged.
    const int own = int(testing::ScanOffsets(file).size());
    return testing::WithLastScanRepeated(file, scans - own);
}

TEST(JpegErrors, ProgressiveFileMayHaveUpToTheScanLimit)
{
    const QByteArray file = FileWithScans(kMaxScans);
    // Checks the constructed file first, so that a pass really shows the limit itself to be
    // allowed.
    ASSERT_EQ(testing::ScanOffsets(file).size(), kMaxScans);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file);
    vcl::TBitmap bitmap;
    bitmap.Assign(jpeg);
    EXPECT_EQ(bitmap.Width(), 16);
}

TEST(JpegErrors, ProgressiveFileBeyondTheScanLimitIsStopped)
{
    TJPEGImage jpeg;
    // Loading stands outside the try block: one scan too many is no error until Assign decodes the
    // picture.
    jpeg.LoadFromBytes(FileWithScans(kMaxScans + 1));
    vcl::TBitmap bitmap;
    try {
        bitmap.Assign(jpeg);
        FAIL() << "no error";
    } catch (const rtl::EJPEG& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  QStringLiteral("Erreur JPEG #%1 (image progressive de plus de %2 passes)")
                      .arg(kErrTooManyScans)
                      .arg(kMaxScans)
                      .toStdString());
    }
}

// A small hostile file: many scans over a large declared picture (the data of the 16 × 16 file
// that it was made of runs out at once, and libjpeg walks every block of each scan all the same).
QByteArray LargeFileWithScans(int width, int height, int scans)
{
    return testing::WithFrameSize(FileWithScans(scans), width, height);
}

TEST(JpegErrors, ProgressiveScansAreBoundedByTheBlocksTheyWalk)
{
    // 10000 × 10000 grey: 1 562 500 blocks a scan, so 60 scans fill the bound.
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(LargeFileWithScans(10000, 10000, 200));
    vcl::TBitmap bitmap;
    try {
        bitmap.Assign(jpeg);
        FAIL() << "no error";
    } catch (const rtl::EJPEG& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  QStringLiteral("Erreur JPEG #%1 (image progressive de plus de 60 passes)").arg(kErrTooManyScans).toStdString());
    }
    EXPECT_EQ(bitmap.Width(), 0);

    // The same count of scans over a picture whose blocks they walk within the bound.
    jpeg.LoadFromBytes(LargeFileWithScans(2000, 2000, kMaxScans));
    bitmap.Assign(jpeg);
    EXPECT_EQ(bitmap.Width(), 2000);
}

// The memory that libjpeg may take follows the declared picture: a progressive CMYK file of the
// largest size needs 800 MB of coefficients, and opens.
TEST(JpegErrors, ProgressiveFileOfTheLargestSizeOpens)
{
    const QByteArray small = EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 4, 100), 16, 16, JpegPixels::CMYK, {90, true});
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(testing::WithFrameSize(small, 20000, 5000));
    vcl::TBitmap bitmap;
    bitmap.Assign(jpeg);
    EXPECT_EQ(bitmap.Width(), 20000);
    EXPECT_EQ(bitmap.Height(), 5000);
}

}  // namespace
}  // namespace jpeg
