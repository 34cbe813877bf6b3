#pragma once
// Bitmap files written field by field, for the reader's tests: the file header, one of the info
// headers, masks, palette and pixel rows as the caller gives them.

#include <QByteArray>
#include <QRgb>
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bmptest {

inline void Put16(QByteArray& out, std::uint32_t value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void Put32(QByteArray& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Rows of bytes, each padded with zeros to a multiple of four bytes, in the order given.
inline QByteArray PaddedRows(std::initializer_list<std::vector<std::uint8_t>> rows)
{
    QByteArray out;
    for (const std::vector<std::uint8_t>& row : rows) {
        for (std::uint8_t byte : row)
            out.append(char(byte));
        while (out.size() % 4 != 0)
            out.append('\0');
    }
    return out;
}

inline QByteArray Bytes(std::initializer_list<std::uint8_t> bytes)
{
    QByteArray out;
    for (std::uint8_t byte : bytes)
        out.append(char(byte));
    return out;
}

struct BitmapFile {
    std::uint32_t headerSize = 40;  // 12, 40, 52, 56, 108 or 124
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::int64_t colorsUsed = -1;  // -1: as many as the palette has
    std::vector<std::uint32_t> masks;  // after a 40-byte header, inside a larger one
    std::vector<QRgb> palette;         // 3 bytes an entry after a 12-byte header, 4 otherwise
    QByteArray pixels;
    std::int64_t pixelsAt = -1;  // where the header says that the pixels start; -1: where they do

    QByteArray Build() const
    {
        QByteArray info;
        Put32(info, headerSize);
        if (headerSize == 12) {
            Put16(info, std::uint32_t(width));
            Put16(info, std::uint32_t(height));
            Put16(info, planes);
            Put16(info, bits);
        } else {
            Put32(info, std::uint32_t(width));
            Put32(info, std::uint32_t(height));
            Put16(info, planes);
            Put16(info, bits);
            Put32(info, compression);
            Put32(info, std::uint32_t(pixels.size()));
            Put32(info, 2835);
            Put32(info, 2835);
            Put32(info, std::uint32_t(colorsUsed >= 0 ? colorsUsed : std::int64_t(palette.size())));
            Put32(info, 0);
            if (headerSize > 40) {
                for (std::size_t i = 0; i < 4; ++i)
                    Put32(info, i < masks.size() ? masks[i] : 0);
            }
            while (std::uint32_t(info.size()) < headerSize)
                info.append('\0');
            info.truncate(int(headerSize));
            if (headerSize == 40) {
                for (std::uint32_t mask : masks)
                    Put32(info, mask);
            }
        }
        for (QRgb color : palette) {
            info.append(char(qBlue(color)));
            info.append(char(qGreen(color)));
            info.append(char(qRed(color)));
            if (headerSize != 12)
                info.append('\0');
        }
        const std::int64_t start = 14 + info.size();
        QByteArray file("BM");
        Put32(file, std::uint32_t(start + pixels.size()));
        Put32(file, 0);
        Put32(file, std::uint32_t(pixelsAt >= 0 ? pixelsAt : start));
        return file + info + pixels;
    }
};

}  // namespace bmptest
