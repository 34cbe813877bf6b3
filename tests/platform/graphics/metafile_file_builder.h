#pragma once
// Metafile headers for the tests: an enhanced metafile made of its header record and an end
// record, and Windows metafiles with or without the placeable header.

#include "tests/platform/graphics/bitmap_file_builder.h"

#include <QByteArray>
#include <cstdint>

namespace metatest {

struct Rect {
    std::int32_t left, top, right, bottom;
};

struct EnhancedFile {
    Rect bounds{0, 0, 99, 49};     // device pixels, inclusive
    Rect frame{0, 0, 2540, 1270};  // 0.01 mm
    std::uint32_t signature = 0x464D4520;
    std::uint32_t headerSize = 108;
    std::int64_t fileSize = -1;  // -1: the real one

    QByteArray Build() const
    {
        QByteArray header;
        bmptest::Put32(header, 1);
        bmptest::Put32(header, headerSize);
        for (std::int32_t value : {bounds.left, bounds.top, bounds.right, bounds.bottom, frame.left, frame.top, frame.right, frame.bottom})
            bmptest::Put32(header, std::uint32_t(value));
        bmptest::Put32(header, signature);
        bmptest::Put32(header, 0x10000);
        const std::uint32_t realSize = headerSize + 20;
        bmptest::Put32(header, std::uint32_t(fileSize >= 0 ? fileSize : realSize));
        bmptest::Put32(header, 2);  // records
        while (std::uint32_t(header.size()) < headerSize)
            header.append('\0');
        header.truncate(int(headerSize));
        QByteArray end;  // EMR_EOF
        bmptest::Put32(end, 14);
        bmptest::Put32(end, 20);
        bmptest::Put32(end, 0);
        bmptest::Put32(end, 16);
        bmptest::Put32(end, 20);
        return header + end;
    }
};

// The standard header and an end record (META_EOF).
inline QByteArray StandardWindowsFile(std::uint16_t type = 1, std::uint16_t headerWords = 9)
{
    QByteArray file;
    bmptest::Put16(file, type);
    bmptest::Put16(file, headerWords);
    bmptest::Put16(file, 0x300);
    bmptest::Put32(file, 12);  // size in words
    bmptest::Put16(file, 0);
    bmptest::Put32(file, 3);
    bmptest::Put16(file, 0);
    bmptest::Put32(file, 3);
    bmptest::Put16(file, 0);
    return file;
}

inline QByteArray PlaceableFile(Rect box, std::uint16_t unitsPerInch, const QByteArray& standard = StandardWindowsFile())
{
    QByteArray file;
    bmptest::Put32(file, 0x9AC6CDD7);
    bmptest::Put16(file, 0);
    for (std::int32_t value : {box.left, box.top, box.right, box.bottom})
        bmptest::Put16(file, std::uint32_t(value) & 0xFFFF);
    bmptest::Put16(file, unitsPerInch);
    bmptest::Put32(file, 0);
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= std::uint16_t(std::uint8_t(file[i]) | (std::uint8_t(file[i + 1]) << 8));
    bmptest::Put16(file, checksum);
    return file + standard;
}

}  // namespace metatest
