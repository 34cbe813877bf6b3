// The grey working copy of pictures of every size, large ones included (in memory mapped for
// them and reused from the last picture released), against the plain algorithm pixel by pixel.

#include "tests/support/main_window.h"

#include <QObject>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace orvanel;

namespace {

// A 24-bit bitmap of random bytes, the bytes after each row's last pixel included.
vcl::TBitmap RandomColours(int width, int height, std::uint32_t seed)
{
    vcl::TBitmap bitmap(width, height, vcl::TPixelFormat::pf24bit);
    std::mt19937 random(seed);
    QImage image = bitmap.Image();
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
        image.bits()[i] = std::uint8_t(random());
    bitmap.SetImage(image, vcl::TPixelFormat::pf24bit);
    return bitmap;
}

// The plain algorithm: a copy of the source, then each pixel's three bytes set to their mean.
QImage PlainGrey(const vcl::TBitmap& source)
{
    QImage grey = source.Image().copy();
    for (int row = 0; row < grey.height(); ++row) {
        std::uint8_t* pixel = grey.scanLine(row);
        for (int column = 0; column < grey.width(); ++column, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = std::uint8_t((pixel[0] + pixel[1] + pixel[2]) / 3);
    }
    return grey;
}

// Message passes during the call, counted by a posted event that posts the next.
int PassesDuring(const std::function<void()>& call)
{
    int passes = 0;
    std::function<void()> count;
    QObject context;  // goes with the event still pending
    count = [&] {
        ++passes;
        QTimer::singleShot(0, &context, count);
    };
    QTimer::singleShot(0, &context, count);
    call();
    return passes;
}

TEST(GreyCopyEquivalence, EqualsThePlainAlgorithmByteForByte)
{
    TForm1& form = orvtest::StartMainWindow();
    // Small, with row padding, and large enough for memory of its own (9 MB); each converted twice, the second time from other pixels, so that the
    // memory the first result leaves is reused.
    const QSize sizes[] = {{1, 1}, {7, 3}, {2003, 1001}, {1999, 1500}};
    std::uint32_t seed = 1;
    for (const QSize& size : sizes) {
        for (int round = 0; round < 2; ++round) {
            vcl::TBitmap source = RandomColours(size.width(), size.height(), seed++);
            const QImage before = source.Image().copy();
            const QImage expected = PlainGrey(source);
            std::unique_ptr<vcl::TBitmap> grey;
            const int passes = PassesDuring([&] { grey = form.BmpEffetGris(source); });

            ASSERT_EQ(grey->Image().size(), expected.size());
            ASSERT_EQ(grey->Image().bytesPerLine(), expected.bytesPerLine());
            EXPECT_EQ(std::memcmp(grey->Image().constBits(), expected.constBits(), std::size_t(expected.sizeInBytes())), 0)
                << size.width() << "x" << size.height() << " round " << round;
            EXPECT_EQ(grey->PixelFormat(), vcl::TPixelFormat::pf24bit);
            EXPECT_EQ(std::memcmp(source.Image().constBits(), before.constBits(), std::size_t(before.sizeInBytes())), 0);
            EXPECT_GE(passes, size.height() - 1);
            EXPECT_LE(passes, size.height() + 1);
        }
    }
}

}  // namespace
