#include "platform/graphics/bmp_reader.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vcl {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kMasksAt = kFileHeaderSize + 40;  // after BITMAPINFOHEADER, or inside V2..V5

[[noreturn]] void Invalid() { throw rtl::EInvalidGraphic(QStringLiteral("Image bitmap incorrecte")); }

// Little-endian reads that refuse anything outside the file.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), size_(bytes.size())
    {
    }
    std::int64_t Size() const { return size_; }
    bool Holds(std::int64_t at, std::int64_t count) const { return at >= 0 && count >= 0 && at <= size_ && count <= size_ - at; }
    const std::uint8_t* At(std::int64_t at, std::int64_t count) const
    {
        if (!Holds(at, count))
            Invalid();
        return data_ + at;
    }
    std::uint16_t U16(std::int64_t at) const
    {
        const std::uint8_t* p = At(at, 2);
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    std::uint32_t U32(std::int64_t at) const
    {
        const std::uint8_t* p = At(at, 4);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    }
    std::int32_t I32(std::int64_t at) const { return std::int32_t(U32(at)); }

private:
    const std::uint8_t* data_;
    std::int64_t size_;
};

std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits as value × 255 / max, rounded.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0)
            return;
        while (((mask >> shift_) & 1u) == 0)
            ++shift_;
        max_ = mask >> shift_;
    }
    // The bits of the mask must be one run, inside the pixel.
    bool Valid(int bits) const
    {
        if (mask_ == 0)
            return true;
        if (bits < 32 && (mask_ >> bits) != 0)
            return false;
        return ((std::uint64_t(max_) + 1) & std::uint64_t(max_)) == 0;
    }
    std::uint32_t Widen(std::uint32_t pixel) const
    {
        if (mask_ == 0)
            return 0;
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return std::uint32_t((value * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint32_t max_ = 0;
};

struct Header {
    std::int64_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    bool core = false;  // OS/2 header: 16-bit sizes, 3-byte palette entries
    std::uint32_t masks[3] = {0, 0, 0};
    std::int64_t pixelsAt = 0;
};

Header ReadHeader(const Bytes& file)
{
    if (file.U16(0) != 0x4D42)  // "BM"
        Invalid();
    Header header;
    header.pixelsAt = file.U32(10);
    header.headerSize = file.U32(kFileHeaderSize);
    const std::int64_t at = kFileHeaderSize;
    int planes = 0;
    switch (header.headerSize) {
    case 12:
        header.core = true;
        header.width = file.U16(at + 4);
        header.height = file.U16(at + 6);
        planes = file.U16(at + 8);
        header.bits = file.U16(at + 10);
        break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124: {
        header.width = file.I32(at + 4);
        const std::int64_t height = file.I32(at + 8);
        header.topDown = height < 0;
        header.height = height < 0 ? -height : height;
        planes = file.U16(at + 12);
        header.bits = file.U16(at + 14);
        header.compression = file.U32(at + 16);
        header.colorsUsed = file.U32(at + 32);
        break;
    }
    default: Invalid();
    }
    if (!file.Holds(at, header.headerSize))
        Invalid();
    if (planes != 1 || header.width <= 0 || header.height == 0)
        Invalid();

    bool known = false;
    switch (header.compression) {
    case kRgb: known = header.bits == 1 || header.bits == 4 || header.bits == 8 || header.bits == 16 || header.bits == 24 || header.bits == 32; break;
    case kRle8: known = header.bits == 8 && !header.topDown; break;
    case kRle4: known = header.bits == 4 && !header.topDown; break;
    case kBitFields: known = header.bits == 16 || header.bits == 32; break;
    default: break;
    }
    if (!known)
        Invalid();

    if (header.compression == kBitFields) {
        for (int i = 0; i < 3; ++i)
            header.masks[i] = file.U32(kMasksAt + 4 * i);
    } else if (header.bits == 16) {
        header.masks[0] = 0x7C00;
        header.masks[1] = 0x03E0;
        header.masks[2] = 0x001F;
    } else if (header.bits == 32) {
        header.masks[0] = 0xFF0000;
        header.masks[1] = 0x00FF00;
        header.masks[2] = 0x0000FF;
    }
    return header;
}

// Where the colour table starts: after the header, and after the masks that follow a 40-byte one.
std::int64_t HeadersEnd(const Header& header)
{
    std::int64_t end = kFileHeaderSize + header.headerSize;
    if (header.headerSize == 40 && header.compression == kBitFields)
        end += 12;
    return end;
}

TPixelFormat FormatOf(const Header& header)
{
    switch (header.bits) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 24: return TPixelFormat::pf24bit;
    case 16:
        if (header.masks[0] == 0x7C00 && header.masks[1] == 0x03E0 && header.masks[2] == 0x001F)
            return TPixelFormat::pf15bit;
        if (header.masks[0] == 0xF800 && header.masks[1] == 0x07E0 && header.masks[2] == 0x001F)
            return TPixelFormat::pf16bit;
        return TPixelFormat::pf32bit;
    default: return TPixelFormat::pf32bit;
    }
}

void RefuseOversized(const Header& header, TPixelFormat format)
{
    if (header.width <= kMaxPictureSide && header.height <= kMaxPictureSide
        && header.width * header.height <= kMaxPicturePixels)
        return;
    // AllocateImage refuses such a size, with the library's message, before allocating anything.
    AllocateImage(int(std::min<std::int64_t>(header.width, INT_MAX)), int(std::min<std::int64_t>(header.height, INT_MAX)),
                  ImageFormatOf(format));
}

// The colour table, always 2^bits entries so that no index can fall outside it: the entries that
// the file does not give are black. The file may claim more entries than the bit count allows;
// only the first 2^bits can be indexed, so only those are read.
QVector<QRgb> ReadPalette(const Bytes& file, const Header& header)
{
    const std::int64_t capacity = std::int64_t(1) << header.bits;
    const std::int64_t count = header.core || header.colorsUsed == 0 ? capacity
                                                                      : std::min<std::int64_t>(header.colorsUsed, capacity);
    const std::int64_t entrySize = header.core ? 3 : 4;
    const std::uint8_t* entries = file.At(HeadersEnd(header), count * entrySize);
    QVector<QRgb> palette(int(capacity), qRgb(0, 0, 0));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries + i * entrySize;
        palette[int(i)] = qRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

void DecodeRows(const std::uint8_t* pixels, const Header& header, TPixelFormat format, QImage& image)
{
    const std::int64_t stride = (header.width * header.bits + 31) / 32 * 4;
    const int width = int(header.width);
    const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]);
    for (std::int64_t row = 0; row < header.height; ++row) {
        const std::uint8_t* source = pixels + row * stride;
        std::uint8_t* target = image.scanLine(int(header.topDown ? row : header.height - 1 - row));
        switch (format) {
        case TPixelFormat::pf1bit:
        case TPixelFormat::pf8bit:
        case TPixelFormat::pf24bit:
            std::memcpy(target, source, std::size_t(std::min<std::int64_t>(stride, image.bytesPerLine())));
            break;
        case TPixelFormat::pf4bit:
            for (int x = 0; x < width; ++x)
                target[x] = (x & 1) ? source[x / 2] & 0x0F : source[x / 2] >> 4;
            break;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit: {
            const std::uint16_t keep = format == TPixelFormat::pf15bit ? 0x7FFF : 0xFFFF;
            auto* out = reinterpret_cast<std::uint16_t*>(target);
            for (int x = 0; x < width; ++x)
                out[x] = std::uint16_t((source[2 * x] | (source[2 * x + 1] << 8)) & keep);
            break;
        }
        default: {
            auto* out = reinterpret_cast<QRgb*>(target);
            if (header.bits == 32 && header.masks[0] == 0xFF0000 && header.masks[1] == 0xFF00 && header.masks[2] == 0xFF) {
                for (int x = 0; x < width; ++x)
                    out[x] = 0xFF000000u | (Le32(source + 4 * x) & 0xFFFFFFu);
            } else {
                const int bytesPerPixel = header.bits / 8;
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = source + bytesPerPixel * x;
                    const std::uint32_t value = bytesPerPixel == 4 ? Le32(p) : std::uint32_t(p[0] | (p[1] << 8));
                    out[x] = qRgb(int(red.Widen(value)), int(green.Widen(value)), int(blue.Widen(value)));
                }
            }
            break;
        }
        }
    }
}

// Run-length data, bottom row first. Pixels that it leaves out keep index 0. A run or a move that
// leaves the picture is refused, and so is data that stops before the end-of-bitmap mark while
// pixels remain to be given.
void DecodeRunLengths(const std::uint8_t* data, std::int64_t size, bool fourBit, QImage& image)
{
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t at = 0;
    auto pixels = [&](std::int64_t count) {
        if (y >= height || x + count > width)
            Invalid();
        return image.scanLine(int(height - 1 - y)) + x;
    };
    for (;;) {
        if (size - at < 2) {
            if (y * width + x >= width * height)
                return;
            Invalid();
        }
        const int count = data[at];
        const int value = data[at + 1];
        at += 2;
        if (count > 0) {
            std::uint8_t* out = pixels(count);
            if (fourBit) {
                for (int i = 0; i < count; ++i)
                    out[i] = std::uint8_t((i & 1) ? value & 0x0F : value >> 4);
            } else {
                std::memset(out, value, std::size_t(count));
            }
            x += count;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            if (y >= height)
                Invalid();
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return;
        case 2: {  // move right and up
            if (size - at < 2)
                Invalid();
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > width || y > height || (y == height && x > 0))
                Invalid();
            break;
        }
        default: {  // literal pixels, padded to an even number of bytes
            const std::int64_t bytes = fourBit ? (value + 1) / 2 : value;
            if (size - at < bytes)
                Invalid();
            std::uint8_t* out = pixels(value);
            const std::uint8_t* in = data + at;
            for (int i = 0; i < value; ++i)
                out[i] = fourBit ? std::uint8_t((i & 1) ? in[i / 2] & 0x0F : in[i / 2] >> 4) : in[i];
            x += value;
            at += bytes + (bytes & 1);
            break;
        }
        }
    }
}

}  // namespace

DecodedBitmap DecodeBitmapFile(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.size() < kFileHeaderSize)
        throw rtl::EReadError(QStringLiteral("Erreur de lecture du flux"));

    const Bytes file(bytes);
    const Header header = ReadHeader(file);
    const TPixelFormat format = FormatOf(header);
    RefuseOversized(header, format);

    for (std::uint32_t mask : header.masks) {
        if (!Channel(mask).Valid(header.bits))
            Invalid();
    }
    if (header.pixelsAt < HeadersEnd(header) || header.pixelsAt > file.Size())
        Invalid();
    const bool runLengths = header.compression == kRle4 || header.compression == kRle8;
    const std::int64_t stride = (header.width * header.bits + 31) / 32 * 4;
    const std::int64_t pixelBytes = runLengths ? file.Size() - header.pixelsAt : stride * header.height;
    const std::uint8_t* pixels = file.At(header.pixelsAt, pixelBytes);
    QVector<QRgb> palette;
    if (header.bits <= 8)
        palette = ReadPalette(file, header);

    QImage image = AllocateImage(int(header.width), int(header.height), ImageFormatOf(format));
    image.fill(0);
    if (!palette.isEmpty())
        image.setColorTable(palette);
    if (runLengths)
        DecodeRunLengths(pixels, pixelBytes, header.compression == kRle4, image);
    else
        DecodeRows(pixels, header, format, image);
    return {std::move(image), format};
}

}  // namespace vcl
