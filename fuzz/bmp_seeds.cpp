// Writes the bitmap reader's seed corpus: one small file of each kind that it reads, and a few
// that are nearly right.
#include "fuzz/seed_folder.h"
#include "tests/platform/graphics/bitmap_file_builder.h"

using bmptest::BitmapFile;
using bmptest::Bytes;
using bmptest::PaddedRows;

namespace {

// Entry i has i * 15 in red and the complement in green. From i = 18 on red passes 255 and qRgb
// keeps the low eight bits (270 gives 14), so a table of 256 is still valid.
std::vector<QRgb> Palette(int count)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(qRgb(i * 15, 255 - i * 15, i * 7));
    return palette;
}

// Callers may change the returned description before Build, but the pixels made here are sized for
// 3 by 2.
BitmapFile Kind(std::uint32_t headerSize, std::uint16_t bits, std::uint32_t compression = 0)
{
    BitmapFile file;
    file.headerSize = headerSize;
    file.width = 3;
    file.height = 2;
    file.bits = bits;
    file.compression = compression;
    if (bits <= 8)
        file.palette = Palette(bits == 1 ? 2 : 16);
    // Rows are padded to whole 32-bit words: 24 bits give (72 + 31) / 32 * 4 = 12 bytes for 9
    // bytes of pixels.
    const int stride = (3 * bits + 31) / 32 * 4;
    for (int i = 0; i < 2 * stride; ++i)
        file.pixels.append(char(i * 37 + 11));
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    seeds::SeedFolder folder(argc, argv);
    folder.Write("1bit.bmp", Kind(40, 1).Build());
    folder.Write("4bit.bmp", Kind(40, 4).Build());
    folder.Write("8bit.bmp", Kind(40, 8).Build());
    folder.Write("16bit_555.bmp", Kind(40, 16).Build());
    folder.Write("24bit.bmp", Kind(40, 24).Build());
    folder.Write("32bit.bmp", Kind(40, 32).Build());
    // The 12-byte header has no field for a colour count, so the table has all 256 entries.
    folder.Write("core_8bit.bmp", [] { BitmapFile f = Kind(12, 8); f.palette = Palette(256); return f.Build(); }());
    folder.Write("core_24bit.bmp", Kind(12, 24).Build());
    folder.Write("v4_24bit.bmp", Kind(108, 24).Build());
    // A negative height marks rows stored from the top down; there are still two.
    folder.Write("top_down_24bit.bmp", [] { BitmapFile f = Kind(40, 24); f.height = -2; return f.Build(); }());
    folder.Write("16bit_565.bmp", [] { BitmapFile f = Kind(40, 16, 3); f.masks = {0xF800, 0x07E0, 0x001F}; return f.Build(); }());
    folder.Write("16bit_444_v3.bmp",
                 [] { BitmapFile f = Kind(56, 16, 3); f.masks = {0x0F00, 0x00F0, 0x000F, 0xF000}; return f.Build(); }());
    folder.Write("32bit_101010_v5.bmp",
                 [] { BitmapFile f = Kind(124, 32, 3); f.masks = {0x3FF00000, 0x000FFC00, 0x000003FF}; return f.Build(); }());
    folder.Write("32bit_masks_52.bmp",
                 [] { BitmapFile f = Kind(52, 32, 3); f.masks = {0x0000FF00, 0x00FF0000, 0xFF000000}; return f.Build(); }());
    folder.Write("rle8.bmp", [] {
        BitmapFile f = Kind(40, 8, 1);
        f.width = 4, f.height = 3;
        // Row one is a run of three 5s. Row two is the literals 1, 2, 3 with a zero to pad them to
        // an even length. In row three the delta 2, 0 skips two pixels and a run of two 9s fills
        // the rest.
        f.pixels = Bytes({3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 2, 9, 0, 1});
        return f.Build();
    }());
    folder.Write("rle4.bmp", [] {
        BitmapFile f = Kind(40, 4, 2);
        f.width = 5, f.height = 3;
        // The byte 0x12 alternates over its run: 1, 2, 1, 2, 1. The five literals after it take
        // three bytes, plus one of padding.
        f.pixels = Bytes({5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 2, 1, 1, 2, 0xAB, 0, 1});
        return f.Build();
    }());
    // Nearly right: cut short, a run past the edge, a palette count beyond the bit count.
    folder.Write("24bit_cut.bmp", Kind(40, 24).Build().chopped(3));
    folder.Write("rle8_past_edge.bmp", [] {
        BitmapFile f = Kind(40, 8, 1);
        // A run of 4 in a row 3 pixels wide.
        f.pixels = Bytes({4, 1, 0, 1});
        return f.Build();
    }());
    folder.Write("4bit_many_colours.bmp", [] { BitmapFile f = Kind(40, 4); f.colorsUsed = 300; return f.Build(); }());
    return folder.ExitCode();
}
