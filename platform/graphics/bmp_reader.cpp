#include "platform/graphics/bmp_reader.h"

#include "platform/graphics/file_stream.h"
#include "platform/graphics/little_endian_reader.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vcl {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kMasksAt = kFileHeaderSize + 40;  // after BITMAPINFOHEADER, or inside V2..V5

constexpr char kInvalid[] = "Image bitmap incorrecte";

[[noreturn]] void Invalid() { throw rtl::EInvalidGraphic(QString::fromUtf8(kInvalid)); }

// Reads that refuse anything outside the file.
class Bytes : public LittleEndianReader {
public:
    explicit Bytes(const QByteArray& bytes) : LittleEndianReader(bytes, QString::fromUtf8(kInvalid)) {}
};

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

// The bytes of one row in the file: its pixels' bits, padded to whole 32-bit words.
std::int64_t RowStride(const Header& header) { return (header.width * header.bits + 31) / 32 * 4; }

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

void RefuseOversized(const Header& header)
{
    // Before anything is allocated for it, with the library's message.
    CheckImageSize(header.width, header.height);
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

void DecodeRows(const Bytes& file, const Header& header, TPixelFormat format, QImage& image)
{
    const std::int64_t stride = RowStride(header);
    const int width = int(header.width);
    const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]);
    for (std::int64_t row = 0; row < header.height; ++row) {
        const std::int64_t rowAt = header.pixelsAt + row * stride;
        const std::uint8_t* source = file.At(rowAt, stride);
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
                out[x] = std::uint16_t(file.U16(rowAt + 2 * x) & keep);
            break;
        }
        default: {
            auto* out = reinterpret_cast<QRgb*>(target);
            if (header.bits == 32 && header.masks[0] == 0xFF0000 && header.masks[1] == 0xFF00 && header.masks[2] == 0xFF) {
                for (int x = 0; x < width; ++x)
                    out[x] = 0xFF000000u | (file.U32(rowAt + 4 * x) & 0xFFFFFFu);
            } else {
                const int bytesPerPixel = header.bits / 8;
                for (int x = 0; x < width; ++x) {
                    const std::int64_t at = rowAt + bytesPerPixel * x;
                    const std::uint32_t value = bytesPerPixel == 4 ? file.U32(at) : file.U16(at);
                    out[x] = qRgb(int(red.Widen(value)), int(green.Widen(value)), int(blue.Widen(value)));
                }
            }
            break;
        }
        }
    }
}

// Run-length data, bottom row first, read as Windows reads it. Pixels that a run, a literal or
// a move puts past the right edge or below the last row are dropped; data that ends before
// every pixel is given, with the end-of-bitmap mark or without, leaves the rest at index 0 (the
// picture is cleared beforehand).
void DecodeRunLengths(const Bytes& file, std::int64_t at, bool fourBit, QImage& image)
{
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    std::int64_t x = 0;
    std::int64_t y = 0;
    // The pixels of a run that fall inside the row, or nullptr and 0 when none does.
    auto inside = [&](std::int64_t count, std::int64_t& kept) -> std::uint8_t* {
        kept = std::clamp<std::int64_t>(width - x, 0, count);
        return kept > 0 ? image.scanLine(int(height - 1 - y)) + x : nullptr;
    };
    // Below the last row nothing more can be written: moves and line ends only go up.
    while (y < height && file.Holds(at, 2)) {
        const int count = file.U8(at);
        const int value = file.U8(at + 1);
        at += 2;
        if (count > 0) {
            std::int64_t kept = 0;
            if (std::uint8_t* out = inside(count, kept)) {
                if (fourBit) {
                    for (std::int64_t i = 0; i < kept; ++i)
                        out[i] = std::uint8_t((i & 1) ? value & 0x0F : value >> 4);
                } else {
                    std::memset(out, value, std::size_t(kept));
                }
            }
            x += count;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return;
        case 2:  // move right and up
            if (!file.Holds(at, 2))
                return;
            x += file.U8(at);
            y += file.U8(at + 1);
            at += 2;
            break;
        default: {  // literal pixels, padded to an even number of bytes
            const std::int64_t bytes = fourBit ? (value + 1) / 2 : value;
            if (!file.Holds(at, bytes))
                return;
            const std::uint8_t* in = file.At(at, bytes);
            std::int64_t kept = 0;
            if (std::uint8_t* out = inside(value, kept)) {
                for (std::int64_t i = 0; i < kept; ++i)
                    out[i] = fourBit ? std::uint8_t((i & 1) ? in[i / 2] & 0x0F : in[i / 2] >> 4) : in[i];
            }
            x += value;
            at += bytes + (bytes & 1);
            break;
        }
        }
    }
}

// The first bytes of a file, enough for its headers and colour table whatever they are.
constexpr std::int64_t kHeadBytes = 64 * 1024;

// What the headers say of the picture, checked against the file's size.
struct Layout {
    Header header;
    TPixelFormat format = TPixelFormat::pfDevice;
    bool runLengths = false;
    std::int64_t stride = 0;  // bytes a row in the file, for pictures that are not run-length
    QVector<QRgb> palette;
};

// Everything that decides whether the file can be read, from the bytes of its start (all of them,
// or kHeadBytes) and the size of the whole: nothing is allocated for a file that cannot.
Layout Inspect(const Bytes& file, std::int64_t fileSize)
{
    Layout layout;
    Header& header = layout.header;
    header = ReadHeader(file);
    layout.format = FormatOf(header);
    RefuseOversized(header);

    for (std::uint32_t mask : header.masks) {
        if (!Channel(mask).Valid(header.bits))
            Invalid();
    }
    if (header.pixelsAt < HeadersEnd(header) || header.pixelsAt > fileSize)
        Invalid();
    layout.runLengths = header.compression == kRle4 || header.compression == kRle8;
    layout.stride = RowStride(header);
    // Every row is there before the picture is allocated.
    if (!layout.runLengths && layout.stride * header.height > fileSize - header.pixelsAt)
        Invalid();
    if (header.bits <= 8)
        layout.palette = ReadPalette(file, header);
    return layout;
}

// Whether the rows of the file are the picture's rows, byte for byte: they are copied whole.
bool RowsAreCopied(const Layout& layout)
{
    switch (layout.format) {
    case TPixelFormat::pf1bit:
    case TPixelFormat::pf8bit:
    case TPixelFormat::pf24bit: return !layout.runLengths;
    default: return false;
    }
}

// The picture for the file's pixels. Unless its rows are written whole, their padding too (by
// the copy of the file's rows, or four bytes a pixel), every byte of it is cleared first:
// black, or colour index 0.
QImage NewPicture(const Layout& layout)
{
    QImage image = AllocateImage(int(layout.header.width), int(layout.header.height), ImageFormatOf(layout.format));
    const bool written = (RowsAreCopied(layout) && layout.stride >= image.bytesPerLine())
                         || (layout.format == TPixelFormat::pf32bit && !layout.runLengths);
    if (!written && !image.isNull())
        std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
    if (!layout.palette.isEmpty())
        image.setColorTable(layout.palette);
    return image;
}

}  // namespace

DecodedBitmap DecodeBitmapFile(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.size() < kFileHeaderSize)
        throw rtl::EReadError(QStringLiteral("Erreur de lecture du flux"));

    const Bytes file(bytes);
    const Layout layout = Inspect(file, file.Size());
    QImage image = NewPicture(layout);
    if (layout.runLengths)
        DecodeRunLengths(file, layout.header.pixelsAt, layout.header.compression == kRle4, image);
    else
        DecodeRows(file, layout.header, layout.format, image);
    return {std::move(image), layout.format};
}

DecodedBitmap ReadBitmapFile(const QString& path)
{
    FileStream stream(path);
    const QByteArray head = stream.Read(0, kHeadBytes);
    if (head.size() < kHeadBytes)  // the whole file
        return DecodeBitmapFile(head);
    const Layout layout = Inspect(Bytes(head), stream.Size());
    if (!RowsAreCopied(layout))
        return DecodeBitmapFile(stream.Read(0, stream.Size()));

    QImage image = NewPicture(layout);
    if (image.bytesPerLine() != layout.stride) {
        image = QImage();
        return DecodeBitmapFile(stream.Read(0, stream.Size()));
    }
    const int height = int(layout.header.height);
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        rows[std::size_t(row)] = image.scanLine(layout.header.topDown ? row : height - 1 - row);
    if (!stream.ReadRows(layout.header.pixelsAt, layout.stride, rows.data(), height))
        Invalid();  // the file has shrunk: its rows are no longer all there
    return {std::move(image), layout.format};
}

}  // namespace vcl
