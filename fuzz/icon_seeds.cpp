// Writes the icon reader's seed corpus: icons of one and several images, one with a PNG image,
// and a few that are nearly right.
#include "fuzz/seed_folder.h"
#include "tests/platform/graphics/icon_file_builder.h"

#include <QBuffer>
#include <QImage>

using icontest::IconFile;

namespace {

// An icon whose only image is stored as PNG, as large icons are.
QByteArray PngIcon()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    QByteArray file;
    bmptest::Put16(file, 0);
    bmptest::Put16(file, 1);
    bmptest::Put16(file, 1);
    file.append(char(64));
    file.append(char(64));
    file.append('\0');
    file.append('\0');
    bmptest::Put16(file, 1);
    bmptest::Put16(file, 32);
    bmptest::Put32(file, std::uint32_t(png.size()));
    bmptest::Put32(file, 22);
    return file + png;
}

}  // namespace

int main(int argc, char** argv)
{
    seeds::SeedFolder folder(argc, argv);
    folder.Write("single.ico", IconFile({{16, 16, 32, qRgb(255, 0, 0)}}));
    folder.Write("several.ico", IconFile({{8, 8, 24, qRgb(0, 0, 255)}, {16, 16, 32, qRgb(0, 255, 0)}, {4, 4, 32, qRgb(1, 2, 3)}}));
    folder.Write("odd_size_24bit.ico", IconFile({{5, 3, 24, qRgb(9, 8, 7)}}));
    folder.Write("png.ico", PngIcon());
    folder.Write("cut.ico", IconFile({{16, 16, 32, qRgb(255, 0, 0)}}).chopped(10));
    folder.Write("cursor.ico", [] { QByteArray f = IconFile({{4, 4, 32, qRgb(5, 5, 5)}}); f[2] = 2; return f; }());
    return folder.ExitCode();
}
