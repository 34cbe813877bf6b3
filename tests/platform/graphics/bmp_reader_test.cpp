#include "platform/graphics/bmp_reader.h"

#include "platform/rtl/exceptions.h"
#include "tests/platform/graphics/bitmap_file_builder.h"

#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <typeinfo>

namespace vcl {
namespace {

using bmptest::BitmapFile;
using bmptest::Bytes;
using bmptest::PaddedRows;
using Rows = std::vector<std::vector<TColor>>;

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 255, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kBlack = RGBColor(0, 0, 0);
constexpr TColor kWhite = RGBColor(255, 255, 255);

std::vector<QRgb> Ramp(int count)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(qRgb(i * 16, 255 - i * 16, 100));
    return palette;
}
TColor RampColor(int i) { return RGBColor(i * 16, 255 - i * 16, 100); }

// The pixels as the system reads them: converted to 24 bits, through the canvas.
Rows PixelsOf(const DecodedBitmap& decoded)
{
    TBitmap bitmap(decoded.image, decoded.format);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    Rows rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < bitmap.Width(); ++x)
            rows.back().push_back(bitmap.Canvas().Pixels(x, y));
    }
    return rows;
}

std::string Failure(const QByteArray& bytes)
{
    try {
        DecodeBitmapFile(bytes);
    } catch (const rtl::Exception& error) {
        const char* name = typeid(error) == typeid(rtl::EReadError)          ? "EReadError"
                           : typeid(error) == typeid(rtl::EInvalidGraphic)   ? "EInvalidGraphic"
                           : typeid(error) == typeid(rtl::EOutOfResources)   ? "EOutOfResources"
                                                                             : typeid(error).name();
        return std::string(name) + ": " + error.Message().toStdString();
    }
    return "no error";
}

const std::string kInvalid = "EInvalidGraphic: Image bitmap incorrecte";

struct KindCase {
    const char* name;
    QByteArray file;
    TPixelFormat format;
    Rows expected;  // top row first
};

std::vector<KindCase> KindCases()
{
    std::vector<KindCase> cases;
    {
        BitmapFile f;
        f.width = 3, f.height = 2, f.bits = 1;
        f.palette = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
        f.pixels = PaddedRows({{0xA0}, {0x60}});
        cases.push_back({"1 bit", f.Build(), TPixelFormat::pf1bit, {{kRed, kBlue, kBlue}, {kBlue, kRed, kBlue}}});
    }
    {
        BitmapFile f;  // three colours given: index 7 lies beyond them and shows black
        f.width = 3, f.height = 2, f.bits = 4, f.colorsUsed = 3;
        f.palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        f.pixels = PaddedRows({{0x01, 0x20}, {0x27, 0x10}});
        cases.push_back({"4 bits", f.Build(), TPixelFormat::pf4bit, {{kBlue, kBlack, kGreen}, {kRed, kGreen, kBlue}}});
    }
    {
        BitmapFile f;
        f.width = 3, f.height = 2, f.bits = 8, f.colorsUsed = 2;
        f.palette = {qRgb(255, 255, 255), qRgb(128, 128, 128)};
        f.pixels = PaddedRows({{1, 0, 1}, {0, 200, 1}});
        const TColor grey = RGBColor(128, 128, 128);
        cases.push_back({"8 bits", f.Build(), TPixelFormat::pf8bit, {{kWhite, kBlack, grey}, {grey, kWhite, grey}}});
    }
    {
        BitmapFile f;  // more colours claimed than 1 bit can index: only two are read
        f.width = 2, f.height = 1, f.bits = 1, f.colorsUsed = 100000;
        f.palette = {qRgb(0, 255, 0), qRgb(255, 0, 0)};
        f.pixels = PaddedRows({{0x40}});
        cases.push_back({"1 bit, palette count beyond 2", f.Build(), TPixelFormat::pf1bit, {{kGreen, kRed}}});
    }
    {
        BitmapFile f;
        f.width = 4, f.height = 3, f.bits = 8, f.compression = 1;
        f.palette = Ramp(10);
        f.pixels = Bytes({3, 5, 0, 0,                 // run of three, end of line
                          0, 3, 1, 2, 3, 0, 0, 0,     // three literal pixels and their padding, end of line
                          0, 2, 2, 0, 2, 9, 0, 1});   // move two right, run of two, end of bitmap
        const TColor z = RampColor(0);
        cases.push_back({"RLE8", f.Build(), TPixelFormat::pf8bit,
                         {{z, z, RampColor(9), RampColor(9)},
                          {RampColor(1), RampColor(2), RampColor(3), z},
                          {RampColor(5), RampColor(5), RampColor(5), z}}});
    }
    {
        BitmapFile f;
        f.width = 3, f.height = 3, f.bits = 8, f.compression = 1;
        f.palette = Ramp(10);
        f.pixels = Bytes({1, 4, 0, 2, 1, 1, 1, 6, 0, 1});  // a pixel, a move right and up, a pixel
        const TColor z = RampColor(0);
        cases.push_back({"RLE8 with a move to the next row", f.Build(), TPixelFormat::pf8bit,
                         {{z, z, z}, {z, z, RampColor(6)}, {RampColor(4), z, z}}});
    }
    {
        BitmapFile f;
        f.width = 5, f.height = 2, f.bits = 4, f.compression = 2;
        f.palette = Ramp(16);
        f.pixels = Bytes({5, 0x12, 0, 0,                   // alternating run, end of line
                          0, 5, 0x34, 0x56, 0x70, 0,       // five literal pixels in three bytes and padding
                          0, 1});
        cases.push_back({"RLE4", f.Build(), TPixelFormat::pf4bit,
                         {{RampColor(3), RampColor(4), RampColor(5), RampColor(6), RampColor(7)},
                          {RampColor(1), RampColor(2), RampColor(1), RampColor(2), RampColor(1)}}});
    }
    {
        BitmapFile f;  // the top bit of a 5-5-5 pixel means nothing
        f.width = 2, f.height = 2, f.bits = 16;
        f.pixels = Bytes({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80, 0x10, 0x42});
        cases.push_back({"16 bits 5-5-5", f.Build(), TPixelFormat::pf15bit,
                         {{kBlue, RGBColor(132, 132, 132)}, {kRed, kGreen}}});
    }
    {
        BitmapFile f;
        f.width = 2, f.height = 2, f.bits = 16, f.compression = 3;
        f.masks = {0xF800, 0x07E0, 0x001F};
        f.pixels = Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x10, 0x84});
        cases.push_back({"16 bits 5-6-5", f.Build(), TPixelFormat::pf16bit,
                         {{kBlue, RGBColor(132, 130, 132)}, {kRed, kGreen}}});
    }
    {
        BitmapFile f;
        f.headerSize = 56, f.width = 2, f.height = 1, f.bits = 16, f.compression = 3;
        f.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
        f.pixels = Bytes({0x2F, 0xF1, 0x00, 0x0F});
        cases.push_back({"16 bits 4-4-4 in a 56-byte header", f.Build(), TPixelFormat::pf32bit, {{RGBColor(17, 34, 255), kRed}}});
    }
    {
        BitmapFile f;
        f.headerSize = 52, f.width = 2, f.height = 1, f.bits = 16, f.compression = 3;
        f.masks = {0x7C00, 0x03E0, 0x001F};
        f.pixels = Bytes({0x00, 0x7C, 0x1F, 0x00});
        cases.push_back({"16 bits 5-5-5 masks in a 52-byte header", f.Build(), TPixelFormat::pf15bit, {{kRed, kBlue}}});
    }
    {
        BitmapFile f;
        f.width = 3, f.height = 2, f.bits = 24;
        f.pixels = PaddedRows({{0, 0, 255, 0, 255, 0, 255, 0, 0}, {3, 2, 1, 252, 251, 250, 255, 255, 255}});
        cases.push_back({"24 bits", f.Build(), TPixelFormat::pf24bit,
                         {{RGBColor(1, 2, 3), RGBColor(250, 251, 252), kWhite}, {kRed, kGreen, kBlue}}});
    }
    {
        BitmapFile f;
        f.headerSize = 108, f.width = 1, f.height = 2, f.bits = 24;
        f.pixels = PaddedRows({{10, 20, 30}, {40, 50, 60}});
        cases.push_back({"24 bits in a 108-byte header", f.Build(), TPixelFormat::pf24bit,
                         {{RGBColor(60, 50, 40)}, {RGBColor(30, 20, 10)}}});
    }
    {
        BitmapFile f;  // the fourth byte means nothing
        f.width = 2, f.height = 1, f.bits = 32;
        f.pixels = Bytes({0x10, 0x20, 0x30, 0x99, 0xFF, 0xFF, 0xFF, 0x00});
        cases.push_back({"32 bits", f.Build(), TPixelFormat::pf32bit, {{RGBColor(0x30, 0x20, 0x10), kWhite}}});
    }
    {
        BitmapFile f;  // 10-bit channels, widened as value × 255 / 1023 rounded
        f.headerSize = 124, f.width = 2, f.height = 1, f.bits = 32, f.compression = 3;
        f.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
        const std::uint32_t first = (1023u << 20) | (512u << 10) | 3u;
        const std::uint32_t second = (0u << 20) | (2u << 10) | 1u;
        bmptest::Put32(f.pixels, first);
        bmptest::Put32(f.pixels, second);
        cases.push_back({"32 bits 10-10-10 in a 124-byte header", f.Build(), TPixelFormat::pf32bit,
                         {{RGBColor(255, 128, 1), kBlack}}});
    }
    {
        BitmapFile f;
        f.width = 1, f.height = 1, f.bits = 32, f.compression = 3;
        f.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
        f.pixels = Bytes({0x77, 0x11, 0x22, 0x33});
        cases.push_back({"32 bits with masks after a 40-byte header", f.Build(), TPixelFormat::pf32bit,
                         {{RGBColor(0x11, 0x22, 0x33)}}});
    }
    {
        BitmapFile f;
        f.headerSize = 12, f.width = 2, f.height = 2, f.bits = 8;
        for (int i = 0; i < 256; ++i)
            f.palette.push_back(qRgb(i, 255 - i, 7));
        f.pixels = PaddedRows({{0, 255}, {128, 1}});
        cases.push_back({"OS/2 header, 8 bits", f.Build(), TPixelFormat::pf8bit,
                         {{RGBColor(128, 127, 7), RGBColor(1, 254, 7)}, {RGBColor(0, 255, 7), RGBColor(255, 0, 7)}}});
    }
    {
        BitmapFile f;
        f.headerSize = 12, f.width = 2, f.height = 1, f.bits = 24;
        f.pixels = PaddedRows({{1, 2, 3, 4, 5, 6}});
        cases.push_back({"OS/2 header, 24 bits", f.Build(), TPixelFormat::pf24bit, {{RGBColor(3, 2, 1), RGBColor(6, 5, 4)}}});
    }
    return cases;
}

TEST(BmpReaderTest, DecodesEveryKindToItsPixelsAndFormat)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        DecodedBitmap decoded;
        ASSERT_NO_THROW(decoded = DecodeBitmapFile(c.file)) << Failure(c.file);
        EXPECT_EQ(decoded.format, c.format);
        EXPECT_EQ(decoded.image.format(), ImageFormatOf(c.format));
        EXPECT_EQ(PixelsOf(decoded), c.expected);
    }
}

TEST(BmpReaderTest, TopDownFileGivesTheSamePictureAsBottomUp)
{
    struct Kind {
        std::uint16_t bits;
        std::vector<std::uint8_t> bottom, top;
    };
    const Kind kinds[] = {
        {1, {0x80}, {0x40}},
        {4, {0x12}, {0x30}},
        {8, {1, 2}, {3, 4}},
        {16, {0x00, 0x7C, 0xE0, 0x03}, {0x1F, 0x00, 0xFF, 0x7F}},
        {24, {0, 0, 255, 0, 255, 0}, {255, 0, 0, 9, 8, 7}},
        {32, {0, 0, 255, 0, 0, 255, 0, 0}, {255, 0, 0, 0, 9, 8, 7, 0}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.bits);
        BitmapFile bottomUp;
        bottomUp.width = 2, bottomUp.height = 2, bottomUp.bits = kind.bits;
        if (kind.bits <= 8)
            bottomUp.palette = Ramp(1 << kind.bits > 16 ? 16 : 1 << kind.bits);
        bottomUp.pixels = PaddedRows({kind.bottom, kind.top});
        BitmapFile topDown = bottomUp;
        topDown.height = -2;
        topDown.pixels = PaddedRows({kind.top, kind.bottom});

        const Rows expected = PixelsOf(DecodeBitmapFile(bottomUp.Build()));
        EXPECT_NE(expected[0], expected[1]);
        EXPECT_EQ(PixelsOf(DecodeBitmapFile(topDown.Build())), expected);
    }
}

TEST(BmpReaderTest, EmptyFileGivesAnEmptyBitmap)
{
    const DecodedBitmap decoded = DecodeBitmapFile(QByteArray());
    EXPECT_TRUE(decoded.image.isNull());
    EXPECT_EQ(decoded.format, TPixelFormat::pfDevice);
}

// Run-length files as Windows shows them: what falls outside the picture is dropped, and data
// that ends early leaves the rest at index 0. Indexes top row first.
TEST(BmpReaderTest, RunLengthsKeepThePixelsInsideThePicture)
{
    using Indexes = std::vector<std::vector<int>>;
    const struct {
        const char* name;
        bool fourBit;
        std::int32_t width;
        QByteArray data;
        Indexes expected;
    } cases[] = {
        {"run past the right edge", false, 4, Bytes({6, 1, 0, 0, 2, 2, 0, 1}), {{2, 2, 0, 0}, {1, 1, 1, 1}}},
        {"rows padded past the width", false, 3, Bytes({4, 5, 0, 0, 0, 4, 1, 2, 3, 9, 0, 1}), {{1, 2, 3}, {5, 5, 5}}},
        {"literal past the right edge", false, 4, Bytes({2, 1, 0, 3, 7, 8, 9, 0, 0, 1}), {{0, 0, 0, 0}, {1, 1, 7, 8}}},
        {"early end of bitmap", false, 4, Bytes({3, 4, 0, 1, 5, 5}), {{0, 0, 0, 0}, {4, 4, 4, 0}}},
        {"data ending without the mark", false, 4, Bytes({2, 3}), {{0, 0, 0, 0}, {3, 3, 0, 0}}},
        {"data ending inside a literal", false, 4, Bytes({1, 6, 0, 4, 1, 2}), {{0, 0, 0, 0}, {6, 0, 0, 0}}},
        {"data ending inside a move", false, 4, Bytes({1, 6, 0, 2, 1}), {{0, 0, 0, 0}, {6, 0, 0, 0}}},
        {"data ending inside an escape", false, 4, Bytes({1, 6, 0}), {{0, 0, 0, 0}, {6, 0, 0, 0}}},
        {"no data", false, 4, QByteArray(), {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"move past the right edge", false, 4, Bytes({0, 2, 5, 0, 1, 9, 0, 0, 1, 7, 0, 1}), {{7, 0, 0, 0}, {0, 0, 0, 0}}},
        {"move below the last row", false, 4, Bytes({1, 3, 0, 2, 0, 5, 2, 9, 0, 1}), {{0, 0, 0, 0}, {3, 0, 0, 0}}},
        {"rows past the last", false, 4, Bytes({1, 1, 0, 0, 1, 2, 0, 0, 4, 3, 0, 1}), {{2, 0, 0, 0}, {1, 0, 0, 0}}},
        {"RLE4 run and literal past the right edge", true, 3, Bytes({5, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 1}),
         {{3, 4, 5}, {1, 2, 1}}},
        {"RLE4 move past the right edge", true, 4, Bytes({1, 0x50, 0, 2, 4, 0, 2, 0x11, 0, 0, 2, 0x77, 0, 1}),
         {{7, 7, 0, 0}, {5, 0, 0, 0}}},
        {"RLE4 early end of bitmap", true, 4, Bytes({3, 0x9A, 0, 1, 4, 0x11}), {{0, 0, 0, 0}, {9, 10, 9, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFile f;
        f.width = c.width, f.height = 2, f.bits = c.fourBit ? 4 : 8, f.compression = c.fourBit ? 2 : 1;
        f.palette = Ramp(16);
        f.pixels = c.data;
        DecodedBitmap decoded;
        ASSERT_NO_THROW(decoded = DecodeBitmapFile(f.Build())) << Failure(f.Build());
        Rows expected;
        for (const std::vector<int>& row : c.expected) {
            expected.emplace_back();
            for (int index : row)
                expected.back().push_back(RampColor(index));
        }
        EXPECT_EQ(PixelsOf(decoded), expected);
    }
}

BitmapFile Plain24()
{
    BitmapFile f;
    f.width = 3, f.height = 2, f.bits = 24;
    f.pixels = PaddedRows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
    return f;
}

BitmapFile Rle8(QByteArray data, std::int32_t width = 4, std::int32_t height = 2)
{
    BitmapFile f;
    f.width = width, f.height = height, f.bits = 8, f.compression = 1;
    f.palette = Ramp(4);
    f.pixels = std::move(data);
    return f;
}

BitmapFile Rle4(QByteArray data)
{
    BitmapFile f;
    f.width = 4, f.height = 2, f.bits = 4, f.compression = 2;
    f.palette = Ramp(16);
    f.pixels = std::move(data);
    return f;
}

template <class Change>
QByteArray Plain24With(Change change)
{
    BitmapFile f = Plain24();
    change(f);
    return f.Build();
}

TEST(BmpReaderTest, RefusesBrokenFilesWithTheirMessage)
{
    const QByteArray good = Plain24().Build();
    const std::string readError = "EReadError: Erreur de lecture du flux";
    QByteArray badSignature = good;
    badSignature[1] = 'A';
    QByteArray pixelsPastEnd = good;
    pixelsPastEnd[10] = char(200);
    QByteArray pixelsInHeader = good;
    pixelsInHeader[10] = 20;

    struct Case {
        const char* name;
        QByteArray file;
        std::string failure;
    };
    const Case cases[] = {
        {"1 byte", QByteArray("B"), readError},
        {"13 bytes", good.left(13), readError},
        {"file header only", good.left(14), kInvalid},
        {"cut in the info header", good.left(40), kInvalid},
        {"cut after the info header", good.left(54), kInvalid},
        {"cut in the first row", good.left(60), kInvalid},
        {"one byte short", good.left(good.size() - 1), kInvalid},
        {"bad signature", badSignature, kInvalid},
        {"header of 20 bytes", Plain24With([](BitmapFile& f) { f.headerSize = 20; }), kInvalid},
        {"header of 64 bytes", Plain24With([](BitmapFile& f) { f.headerSize = 64; }), kInvalid},
        {"zero width", Plain24With([](BitmapFile& f) { f.width = 0; }), kInvalid},
        {"negative width", Plain24With([](BitmapFile& f) { f.width = -3; }), kInvalid},
        {"zero height", Plain24With([](BitmapFile& f) { f.height = 0; }), kInvalid},
        {"two planes", Plain24With([](BitmapFile& f) { f.planes = 2; }), kInvalid},
        {"2 bits", Plain24With([](BitmapFile& f) { f.bits = 2; }), kInvalid},
        {"0 bits", Plain24With([](BitmapFile& f) { f.bits = 0; }), kInvalid},
        {"JPEG compression", Plain24With([](BitmapFile& f) { f.compression = 4; }), kInvalid},
        {"masks with 24 bits", Plain24With([](BitmapFile& f) { f.compression = 3, f.masks = {0xFF0000, 0xFF00, 0xFF}; }), kInvalid},
        {"pixels past the end", pixelsPastEnd, kInvalid},
        {"pixels inside the header", pixelsInHeader, kInvalid},
        {"masks past the end", Plain24With([](BitmapFile& f) { f.bits = 32, f.compression = 3, f.pixels.clear(); }), kInvalid},
        {"mask with a gap", Plain24With([](BitmapFile& f) {
             f.bits = 16, f.compression = 3, f.masks = {0xF00F, 0x0F0, 0x0}, f.pixels = PaddedRows({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
         }), kInvalid},
        {"mask beyond 16 bits", Plain24With([](BitmapFile& f) {
             f.bits = 16, f.compression = 3, f.masks = {0x1F0000, 0x7E0, 0x1F}, f.pixels = PaddedRows({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
         }), kInvalid},
        {"palette past the end", Plain24With([](BitmapFile& f) { f.bits = 8, f.pixels = PaddedRows({{1, 2, 3}, {4, 5, 6}}); }), kInvalid},
        {"palette count past the end", Plain24With([](BitmapFile& f) {
             f.bits = 8, f.colorsUsed = 40, f.palette = Ramp(2), f.pixels = PaddedRows({{1, 2, 3}, {4, 5, 6}});
         }), kInvalid},
        {"RLE8 with 4 bits", Rle4(Bytes({0, 1})).Build().replace(30, 1, "\x01", 1), kInvalid},
        {"RLE8 top-down", Plain24With([](BitmapFile& f) { f = Rle8(Bytes({0, 1})), f.height = -2; }), kInvalid},
        {"width beyond the largest side", Plain24With([](BitmapFile& f) { f.width = 70000, f.height = 1; }),
         "EOutOfResources: Mémoire insuffisante pour une image de 70000 × 1 pixels"},
        {"height beyond the largest side", Plain24With([](BitmapFile& f) { f.width = 1, f.height = -70000; }),
         "EOutOfResources: Mémoire insuffisante pour une image de 1 × 70000 pixels"},
        {"most negative height", Plain24With([](BitmapFile& f) { f.height = INT_MIN; }),
         "EOutOfResources: Mémoire insuffisante pour une image de 3 × 2147483648 pixels"},
        {"too many pixels", Plain24With([](BitmapFile& f) { f.width = 20000, f.height = 20000; }),
         "EOutOfResources: Mémoire insuffisante pour une image de 20000 × 20000 pixels"},
        {"too many pixels in a small RLE file", Rle8(Bytes({0, 1}), 50000, 50000).Build(),
         "EOutOfResources: Mémoire insuffisante pour une image de 50000 × 50000 pixels"},
        {"OS/2 header too large", Plain24With([](BitmapFile& f) { f.headerSize = 12, f.width = 65535, f.height = 65535; }),
         "EOutOfResources: Mémoire insuffisante pour une image de 65535 × 65535 pixels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Failure(c.file), c.failure) << c.name;
}

}  // namespace
}  // namespace vcl
