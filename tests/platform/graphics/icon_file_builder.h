#pragma once
// Icon files for the tests: a directory and, for each image, a bitmap of one colour (24 or 32
// bits) followed by its transparency mask, all opaque.

#include "tests/platform/graphics/bitmap_file_builder.h"

#include <QByteArray>
#include <QRgb>
#include <vector>

namespace icontest {

struct IconImage {
    int width = 16;
    int height = 16;
    int bits = 32;
    QRgb color = qRgb(255, 0, 0);

    QByteArray Data() const
    {
        QByteArray data;
        bmptest::Put32(data, 40);
        bmptest::Put32(data, std::uint32_t(width));
        bmptest::Put32(data, std::uint32_t(2 * height));
        bmptest::Put16(data, 1);
        bmptest::Put16(data, std::uint32_t(bits));
        for (int i = 0; i < 6; ++i)
            bmptest::Put32(data, 0);
        const int stride = (width * bits + 31) / 32 * 4;
        for (int y = 0; y < height; ++y) {
            QByteArray row;
            for (int x = 0; x < width; ++x) {
                row.append(char(qBlue(color)));
                row.append(char(qGreen(color)));
                row.append(char(qRed(color)));
                if (bits == 32)
                    row.append(char(0xFF));
            }
            data += row.leftJustified(stride, '\0');
        }
        data += QByteArray((width + 31) / 32 * 4 * height, '\0');
        return data;
    }
};

inline QByteArray IconFile(const std::vector<IconImage>& images)
{
    QByteArray file;
    bmptest::Put16(file, 0);
    bmptest::Put16(file, 1);
    bmptest::Put16(file, std::uint32_t(images.size()));
    QByteArray data;
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const IconImage& image : images) {
        const QByteArray bytes = image.Data();
        file.append(char(image.width == 256 ? 0 : image.width));
        file.append(char(image.height == 256 ? 0 : image.height));
        file.append('\0');
        file.append('\0');
        bmptest::Put16(file, 1);
        bmptest::Put16(file, std::uint32_t(image.bits));
        bmptest::Put32(file, std::uint32_t(bytes.size()));
        bmptest::Put32(file, offset);
        offset += std::uint32_t(bytes.size());
        data += bytes;
    }
    return file + data;
}

}  // namespace icontest
