// The memory of large pictures: mapped for each picture, laid out as Qt lays out its own images,
// a spare made ready beside a picture that took fresh memory, and the last one released kept
// for the next picture of its size.

#include "platform/graphics/graphics.h"
#include "platform/graphics/picture_memory.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace vcl {
namespace {

// 2000 x 1500 in 24 bits: 9 MB, a large picture; 1999 pixels make rows that need padding.
constexpr int kWidth = 1999;
constexpr int kHeight = 1500;

TEST(PictureMemory, LargePicturesAreLaidOutAsQtLaysOutItsOwn)
{
    for (const QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB32, QImage::Format_Indexed8}) {
        const QImage large = AllocateImage(kWidth, kHeight * 3, format);
        const QImage plain(kWidth, kHeight * 3, format);
        ASSERT_GE(std::size_t(large.sizeInBytes()), kLargePictureBytes) << format;
        EXPECT_EQ(large.bytesPerLine(), plain.bytesPerLine()) << format;
        EXPECT_EQ(large.size(), plain.size());
        EXPECT_EQ(large.format(), format);
    }
}

TEST(PictureMemory, ACopyOfALargeBitmapHasRowsOfItsOwn)
{
    TBitmap original(kWidth, kHeight, TPixelFormat::pf24bit);
    original.ScanLine(kHeight - 1)[3 * kWidth - 1] = 200;  // the last byte of the last pixel
    TBitmap copy = original;
    copy.ScanLine(kHeight - 1)[3 * kWidth - 1] = 7;
    copy.ScanLine(0)[0] = 9;
    EXPECT_EQ(original.ScanLine(kHeight - 1)[3 * kWidth - 1], 200);
    EXPECT_EQ(original.ScanLine(0)[0], 0);  // a new bitmap starts black
    EXPECT_EQ(copy.Canvas().Pixels(kWidth - 1, kHeight - 1), RGBColor(7, 0, 0));
}

// Every byte of the picture written and read back: its pages are there and its own.
bool HoldsWhatIsWritten(QImage& image, uchar value)
{
    std::memset(image.bits(), value, std::size_t(image.sizeInBytes()));
    const uchar* bits = image.constBits();
    return std::all_of(bits, bits + image.sizeInBytes(), [value](uchar byte) { return byte == value; });
}

TEST(PictureMemory, APictureThatTookFreshMemoryLeavesASpareOfItsSizeReady)
{
    ReleaseSpare();
    QImage decoded = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    EXPECT_GE(SpareBytes(), std::size_t(decoded.sizeInBytes()));
    // The working copy of the same size takes it; both are written while the helper may still
    // be faulting their pages in.
    QImage working = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    EXPECT_EQ(SpareBytes(), 0u);
    EXPECT_TRUE(HoldsWhatIsWritten(decoded, 0x5a));
    EXPECT_TRUE(HoldsWhatIsWritten(working, 0xa5));
    EXPECT_TRUE(HoldsWhatIsWritten(decoded, 0x5a));  // the other's writes went elsewhere
}

TEST(PictureMemory, TheLastReleasedPictureServesTheNextOfItsSize)
{
    ReleaseSpare();
    QImage ready = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);  // and one made ready
    const QImage taken = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    ASSERT_EQ(SpareBytes(), 0u);
    const uchar* first = ready.constBits();
    {
        QImage shared = ready;  // the memory goes back with the last copy only
        ready = QImage();
        EXPECT_EQ(SpareBytes(), 0u);
    }
    EXPECT_GE(SpareBytes(), kLargePictureBytes);

    // The same size takes it, whatever the format.
    const QImage same = AllocateImage(kWidth * 3, kHeight, QImage::Format_Indexed8);
    EXPECT_EQ(same.constBits(), first);
    EXPECT_EQ(SpareBytes(), 0u);
}

TEST(PictureMemory, ASpareMadeReadyIsKeptForThePictureItWasMadeFor)
{
    ReleaseSpare();
    QImage previous = AllocateImage(kWidth, kHeight * 2, QImage::Format_BGR888);
    { const QImage released = AllocateImage(kWidth, kHeight * 2, QImage::Format_BGR888); }
    ASSERT_GE(SpareBytes(), std::size_t(previous.sizeInBytes()));
    // A picture of another size: a spare of its size is made ready in place of any other, and
    // a picture released meanwhile (the previous working copy) does not replace it.
    const QImage decoded = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    const std::size_t ready = SpareBytes();
    EXPECT_GE(ready, std::size_t(decoded.sizeInBytes()));
    EXPECT_LT(ready, std::size_t(previous.sizeInBytes()));
    const uchar* released = previous.constBits();
    previous = QImage();
    EXPECT_EQ(SpareBytes(), ready);
    const QImage working = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    EXPECT_NE(working.constBits(), released);
    EXPECT_EQ(SpareBytes(), 0u);
}

TEST(PictureMemory, NoSpareIsMadeReadyWhilePicturesOfTheSizeAreHeld)
{
    // A bitmap opening reads its file three times, and holds three pictures of one size: one of
    // them goes before the working copy is made, and its memory serves that.
    ReleaseSpare();
    const QImage first = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    QImage second = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    const QImage third = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    EXPECT_EQ(SpareBytes(), 0u);
    const uchar* released = second.constBits();
    second = QImage();
    const QImage working = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    EXPECT_EQ(working.constBits(), released);
}

TEST(PictureMemory, AtMostOneSpareIsKept)
{
    ReleaseSpare();
    QImage a = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
    QImage b = AllocateImage(kWidth, kHeight * 2, QImage::Format_BGR888);
    const std::size_t bytesOfB = std::size_t(b.sizeInBytes());
    a = QImage();
    b = QImage();  // b's memory replaces a's as the spare
    EXPECT_GE(SpareBytes(), bytesOfB);
    ReleaseSpare();
    EXPECT_EQ(SpareBytes(), 0u);
}

TEST(PictureMemory, SmallPicturesAndRefusedSizesTakeNoMappedMemory)
{
    ReleaseSpare();
    { const QImage small = AllocateImage(640, 480, QImage::Format_BGR888); }
    EXPECT_EQ(SpareBytes(), 0u);
    EXPECT_THROW(AllocateImage(kMaxPictureSide + 1, 1, QImage::Format_BGR888), rtl::EOutOfResources);
    EXPECT_TRUE(AllocateImage(0, kHeight, QImage::Format_BGR888).isNull());
}

}  // namespace
}  // namespace vcl
