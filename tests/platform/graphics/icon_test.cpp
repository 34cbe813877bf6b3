#include "platform/graphics/icon.h"

#include "platform/rtl/exceptions.h"
#include "tests/platform/graphics/icon_file_builder.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

using icontest::IconFile;
using icontest::IconImage;

QString FailureOf(const QByteArray& bytes)
{
    try {
        TIcon icon;
        icon.LoadFromBytes(bytes);
    } catch (const rtl::EInvalidGraphic& error) {
        return error.Message();
    }
    return QStringLiteral("no EInvalidGraphic");
}

TEST(IconTest, ShowsTheImageOfASingleImageIcon)
{
    TIcon icon;
    icon.LoadFromBytes(IconFile({{3, 2, 32, qRgb(0, 255, 0)}}));
    EXPECT_EQ(icon.Width(), 3);
    EXPECT_EQ(icon.Height(), 2);
    EXPECT_EQ(icon.Image().pixel(2, 1), qRgb(0, 255, 0));
}

TEST(IconTest, ShowsTheLargestImageAndAtEqualSizeTheDeepest)
{
    struct Case {
        const char* name;
        std::vector<IconImage> images;
        int side;
        QRgb color;
    };
    const Case cases[] = {
        {"largest in the middle",
         {{16, 16, 32, qRgb(255, 0, 0)}, {48, 48, 24, qRgb(0, 0, 255)}, {8, 8, 32, qRgb(0, 255, 0)}}, 48, qRgb(0, 0, 255)},
        {"256 pixels, written as 0", {{32, 32, 32, qRgb(255, 0, 0)}, {256, 256, 32, qRgb(0, 255, 0)}}, 256, qRgb(0, 255, 0)},
        {"same size, more bits last", {{32, 32, 24, qRgb(255, 0, 0)}, {32, 32, 32, qRgb(0, 255, 0)}}, 32, qRgb(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIcon icon;
        icon.LoadFromBytes(IconFile(c.images));
        EXPECT_EQ(icon.Width(), c.side);
        EXPECT_EQ(icon.Height(), c.side);
        EXPECT_EQ(icon.Image().pixel(c.side / 2, c.side / 2), c.color);
    }
}

QByteArray Patched(QByteArray bytes, int at, std::initializer_list<std::uint8_t> values)
{
    for (std::uint8_t value : values)
        bytes[at++] = char(value);
    return bytes;
}

TEST(IconTest, RefusesBrokenIconFiles)
{
    const QByteArray good = IconFile({{4, 4, 32, qRgb(1, 2, 3)}});
    const QByteArray two = IconFile({{4, 4, 32, qRgb(1, 2, 3)}, {2, 2, 32, qRgb(1, 2, 3)}});
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"cut in the header", good.left(5)},
        {"header only", good.left(6)},
        {"reserved not 0", Patched(good, 0, {1})},
        {"cursor", Patched(good, 2, {2})},
        {"no image", Patched(good, 4, {0})},
        {"directory past the end", Patched(good, 4, {3})},
        {"cut in the directory", good.left(20)},
        {"image data past the end", good.left(good.size() - 1)},
        {"image offset past the end", Patched(good, 18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"image size past the end", Patched(good, 14, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"image of no bytes", Patched(good, 14, {0, 0, 0, 0})},
        {"second image past the end", two.left(two.size() - 1)},
        {"image of 16 bits, which Qt does not read", Patched(good, 36, {16})},
        {"bitmap cut short", Patched(good.left(good.size() - 40), 14, {uchar(good.size() - 62)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.file), QStringLiteral("Image icône incorrecte")) << c.name;
}

TEST(IconTest, FailedLoadKeepsTheOldImage)
{
    TIcon icon;
    icon.LoadFromBytes(IconFile({{5, 7, 32, qRgb(9, 9, 9)}}));
    EXPECT_THROW(icon.LoadFromBytes(QByteArray("not an icon")), rtl::EInvalidGraphic);
    EXPECT_EQ(icon.Width(), 5);
    EXPECT_EQ(icon.Height(), 7);
}

TEST(IconTest, DrawsUnscaledButNeverBecomesABitmap)
{
    TIcon icon;
    icon.LoadFromBytes(IconFile({{2, 2, 32, qRgb(0, 0, 255)}}));
    TBitmap bitmap(5, 5);
    bitmap.Canvas().Draw(1, 2, icon);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 2), RGBColor(0, 0, 0));
    EXPECT_EQ(bitmap.Canvas().Pixels(1, 2), RGBColor(0, 0, 255));
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 3), RGBColor(0, 0, 255));
    EXPECT_EQ(bitmap.Canvas().Pixels(3, 3), RGBColor(0, 0, 0));
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 4), RGBColor(0, 0, 0));

    EXPECT_THROW(bitmap.Assign(icon), rtl::EConvertError);
}

}  // namespace
}  // namespace vcl
