#include "platform/graphics/metafile.h"

#include "platform/rtl/exceptions.h"
#include "tests/platform/graphics/metafile_file_builder.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

using metatest::EnhancedFile;
using metatest::PlaceableFile;
using metatest::Rect;
using metatest::StandardWindowsFile;

QString FailureOf(const QByteArray& bytes)
{
    try {
        TMetafile metafile;
        metafile.LoadFromBytes(bytes);
    } catch (const rtl::EInvalidGraphic& error) {
        return error.Message();
    }
    return QStringLiteral("no EInvalidGraphic");
}

EnhancedFile WithFrame(Rect frame, Rect bounds = {0, 0, 99, 49})
{
    EnhancedFile file;
    file.frame = frame;
    file.bounds = bounds;
    return file;
}

TEST(MetafileTest, TakesTheDeclaredSizeAt96PixelsPerInch)
{
    struct Case {
        const char* name;
        QByteArray file;
        int width, height;
        bool enhanced;
    };
    const Case cases[] = {
        {"EMF frame of 2 × 1 inches", WithFrame({100, 200, 100 + 5080, 200 + 2540}).Build(), 192, 96, true},
        {"EMF frame of 1 cm, rounded", WithFrame({0, 0, 1000, 1000}).Build(), 38, 38, true},
        {"EMF empty frame: the bounds", WithFrame({0, 0, 0, 0}, {10, 20, 109, 69}).Build(), 100, 50, true},
        {"EMF empty frame and bounds", WithFrame({5, 5, 5, 5}, {0, 0, -1, -1}).Build(), 0, 0, true},
        {"EMF with a header of 88 bytes", [] { EnhancedFile f; f.headerSize = 88; return f.Build(); }(), 96, 48, true},
        {"placeable WMF", PlaceableFile({0, 0, 1440, 720}, 1440), 96, 48, false},
        {"placeable WMF, negative origin", PlaceableFile({-500, -250, 500, 250}, 1000), 96, 48, false},
        {"placeable WMF of type 2", PlaceableFile({0, 0, 254, 254}, 2540, StandardWindowsFile(2)), 10, 10, false},
        {"bare WMF", StandardWindowsFile(), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMetafile metafile;
        EXPECT_NO_THROW(metafile.LoadFromBytes(c.file)) << FailureOf(c.file).toStdString();
        EXPECT_EQ(metafile.Width(), c.width);
        EXPECT_EQ(metafile.Height(), c.height);
        EXPECT_EQ(metafile.Enhanced(), c.enhanced);
    }
}

TEST(MetafileTest, RefusesBrokenHeaders)
{
    const QByteArray emf = EnhancedFile().Build();
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"3 bytes", emf.left(3)},
        {"text", QByteArray("hello, world, this is not a picture")},
        {"EMF cut in its header", emf.left(60)},
        {"EMF shorter than it says", emf.left(emf.size() - 4)},
        {"EMF without its signature", [] { EnhancedFile f; f.signature = 0x20464D45; return f.Build(); }()},
        {"EMF header record too small", [] { EnhancedFile f; f.headerSize = 84; return f.Build(); }()},
        {"EMF header record larger than the file", [] { EnhancedFile f; f.fileSize = 100; return f.Build(); }()},
        {"EMF header record not in words", [] { EnhancedFile f; f.headerSize = 90; return f.Build(); }()},
        {"EMF frame wider than the largest side", WithFrame({0, 0, 2000000, 100}).Build()},
        {"EMF bounds taller than the largest side", WithFrame({0, 0, 0, 0}, {0, -2000000000, 10, 2000000000}).Build()},
        {"placeable WMF of 0 units per inch", PlaceableFile({0, 0, 100, 100}, 0)},
        {"placeable WMF with a reversed box", PlaceableFile({100, 0, 0, 100}, 1440)},
        {"placeable WMF wider than the largest side", PlaceableFile({-32768, 0, 32767, 10}, 1)},
        {"placeable WMF without a standard header", PlaceableFile({0, 0, 100, 100}, 1440, QByteArray())},
        {"placeable WMF with a bad standard header", PlaceableFile({0, 0, 100, 100}, 1440, StandardWindowsFile(3))},
        {"WMF of type 3", StandardWindowsFile(3)},
        {"WMF header of 8 words", StandardWindowsFile(1, 8)},
        {"WMF cut in its header", StandardWindowsFile().left(17)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.file), QStringLiteral("MetaFichier incorrect")) << c.name;
}

TEST(MetafileTest, FailedLoadKeepsTheOldSize)
{
    TMetafile metafile;
    metafile.LoadFromBytes(PlaceableFile({0, 0, 1440, 720}, 1440));
    EXPECT_THROW(metafile.LoadFromBytes(StandardWindowsFile(7)), rtl::EInvalidGraphic);
    EXPECT_EQ(metafile.Width(), 96);
    EXPECT_EQ(metafile.Height(), 48);
    EXPECT_FALSE(metafile.Enhanced());
}

TEST(MetafileTest, DrawsAFramedWhiteRectangleOfItsSize)
{
    TMetafile metafile;
    metafile.LoadFromBytes(PlaceableFile({0, 0, 60, 40}, 96));  // 60 × 40 pixels
    TBitmap bitmap(80, 60);
    bitmap.Canvas().Draw(10, 5, metafile);
    const TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(canvas.Pixels(9, 5), RGBColor(0, 0, 0));
    EXPECT_EQ(canvas.Pixels(30, 4), RGBColor(0, 0, 0));
    EXPECT_EQ(canvas.Pixels(30, 25), RGBColor(255, 255, 255));
    for (const QPoint& edge : {QPoint(10, 5), QPoint(69, 44), QPoint(10, 30), QPoint(40, 44)}) {
        const TColor color = canvas.Pixels(edge.x(), edge.y());
        EXPECT_NE(color, RGBColor(0, 0, 0)) << edge.x() << "," << edge.y();
        EXPECT_NE(color, RGBColor(255, 255, 255)) << edge.x() << "," << edge.y();
    }
    EXPECT_EQ(canvas.Pixels(70, 44), RGBColor(0, 0, 0));
    EXPECT_EQ(canvas.Pixels(69, 45), RGBColor(0, 0, 0));

    EXPECT_THROW(bitmap.Assign(metafile), rtl::EConvertError);
}

}  // namespace
}  // namespace vcl
