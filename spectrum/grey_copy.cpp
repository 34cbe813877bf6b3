// The grey working copy: every pixel's three colour bytes take their sum divided by 3, rounded down.
#include "app/form1.h"

#include "platform/window/application.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace orvanel {
namespace {

// What Assign(source) makes, a bitmap of the source's size and format, except that its pixels
// are left to be written: the conversion overwrites every one of them.
std::unique_ptr<vcl::TBitmap> ShapedLike(const vcl::TBitmap& source)
{
    QImage image = vcl::AllocateImage(source.Width(), source.Height(), source.Image().format());
    auto bitmap = std::make_unique<vcl::TBitmap>(std::move(image), source.PixelFormat());
    bitmap->SetHandleType(source.HandleType());
    bitmap->SetTransparent(source.Transparent());
    return bitmap;
}

// One row of 24-bit pixels turned grey. Each pixel is on its own, so the compiler may convert
// several at once; the AVX2 clone does, with the same whole-number arithmetic.
__attribute__((target_clones("avx2", "default"))) void GreyRow(const std::uint8_t* in, std::uint8_t* out, int width)
{
    for (int column = 0; column < width; ++column, in += 3, out += 3) {
        // The plain mean of blue, green and red, rounded down: no channel weighs more.
        const std::uint8_t level = std::uint8_t((in[0] + in[1] + in[2]) / 3);
        out[0] = out[1] = out[2] = level;
    }
}

}  // namespace

std::unique_ptr<vcl::TBitmap> TForm1::BmpEffetGris(vcl::TBitmap& source)
{
    source.SetHandleType(vcl::TBitmapHandleType::bmDIB);
    source.SetPixelFormat(vcl::TPixelFormat::pf24bit);
    std::unique_ptr<vcl::TBitmap> grey = ShapedLike(source);

    // The source is only read from here on: its pixels stay shared with whoever shares them.
    const vcl::TBitmap& colour = source;
    const int height = colour.Height();
    const int width = colour.Width();
    std::vector<const std::uint8_t*> sourceRows(std::size_t(std::max(height, 0)));
    std::vector<std::uint8_t*> greyRows(std::size_t(std::max(grey->Height(), 0)));
    for (int row = 0; row < height; ++row) {
        sourceRows[std::size_t(row)] = colour.ScanLine(row);
        greyRows[std::size_t(row)] = grey->ScanLine(row);
    }

    // The bytes after a row's last pixel belong to no pixel; they are the source's, as in a copy.
    const std::size_t rowBytes = std::size_t(colour.Image().bytesPerLine());
    const std::size_t padding = rowBytes - std::min(3 * std::size_t(std::max(width, 0)), rowBytes);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = sourceRows[std::size_t(row)];
        std::uint8_t* out = greyRows[std::size_t(row)];
        GreyRow(in, out, width);
        std::memcpy(out + 3 * std::size_t(width), in + 3 * std::size_t(width), padding);
        // The window stays responsive through a long conversion, one message pass per row.
        vcl::Application->ProcessMessages();
    }
    return grey;
}

}  // namespace orvanel
