// The grey working copy: the plain mean of the three bytes, rounded down, row by row.

#include "tests/support/main_window.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvanel;

namespace {

// Builds a bitmap one pixel high from triples in memory order, which for 24 bits is blue, green,
// red.
vcl::TBitmap OneRow(std::initializer_list<std::array<std::uint8_t, 3>> bgr)
{
    vcl::TBitmap bitmap(int(bgr.size()), 1, vcl::TPixelFormat::pf24bit);
    std::uint8_t* pixel = bitmap.ScanLine(0);
    for (const auto& p : bgr) {
        std::copy(p.begin(), p.end(), pixel);
        pixel += 3;
    }
    return bitmap;
}

TEST(GreyCopy, EachPixelTakesTheMeanOfItsThreeBytesRoundedDown)
{
    TForm1& form = orvtest::StartMainWindow();
    // blue, green, red
    vcl::TBitmap source = OneRow({{10, 21, 31}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 254}});
    const auto grey = form.BmpEffetGris(source);
    // The mean is unweighted and truncated: (10 + 21 + 31) / 3 = 62 / 3 gives 20, any single full
    // channel gives 85, and 764 / 3 gives 254.
    const int expected[] = {20, 85, 85, 85, 255, 0, 254};
    ASSERT_EQ(grey->Width(), 7);
    EXPECT_EQ(grey->PixelFormat(), vcl::TPixelFormat::pf24bit);
    for (int column = 0; column < 7; ++column) {
        const std::uint8_t* pixel = grey->ScanLine(0) + 3 * column;
        EXPECT_EQ(pixel[0], expected[column]) << column;
        EXPECT_EQ(pixel[1], expected[column]) << column;
        EXPECT_EQ(pixel[2], expected[column]) << column;
    }
    // The source keeps its colours; the result is another bitmap.
    EXPECT_EQ(source.ScanLine(0)[2], 31);
    EXPECT_NE(grey.get(), &source);
}

TEST(GreyCopy, OtherFormatsAreFirstTurnedInto24BitsInPlace)
{
    TForm1& form = orvtest::StartMainWindow();
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(30, 60, 90)});
    // Every pixel takes the second colour, then the top left one alone becomes red, so the two
    // corners checked below come from different palette entries.
    indexed.fill(1);
    indexed.setPixel(0, 0, 0);
    vcl::TBitmap source(indexed, vcl::TPixelFormat::pf8bit);
    const auto grey = form.BmpEffetGris(source);
    // The conversion changes the caller's own bitmap, not a private copy; its colours must survive
    // that.
    EXPECT_EQ(source.PixelFormat(), vcl::TPixelFormat::pf24bit);
    EXPECT_EQ(source.Canvas().Pixels(0, 0), vcl::RGBColor(255, 0, 0));
    // 65793 is 0x010101, so the product repeats the grey level in all three bytes: 255 / 3 = 85
    // for red, (30 + 60 + 90) / 3 = 60 for the other colour.
    EXPECT_EQ(grey->Canvas().Pixels(0, 0), 85 * 65793);
    EXPECT_EQ(grey->Canvas().Pixels(2, 1), 60 * 65793);
}

TEST(GreyCopy, LetsTheWindowHandleItsMessagesAfterEveryRow)
{
    TForm1& form = orvtest::StartMainWindow();
    int passes = 0;
    // A posted event is handled at the next message pass; each one posts the next, until the
    // test ends and the context goes with the one still pending.
    std::function<void()> count;
    QObject context;
    count = [&] {
        ++passes;
        QTimer::singleShot(0, &context, count);
    };
    QImage tall(5, 40, QImage::Format_BGR888);
    tall.fill(Qt::white);
    vcl::TBitmap source(tall, vcl::TPixelFormat::pf24bit);
    QTimer::singleShot(0, &context, count);
    form.BmpEffetGris(source);
    EXPECT_GE(passes, 39);
    EXPECT_LE(passes, 41);

    vcl::TBitmap empty;
    const auto grey = form.BmpEffetGris(empty);
    EXPECT_EQ(grey->Width(), 0);
    EXPECT_EQ(grey->Height(), 0);
}

}  // namespace
