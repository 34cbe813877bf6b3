// A bitmap file read from its path, the rows of plain pictures straight into the picture's rows:
// the same picture, byte for byte, and the same errors, as the bytes of the whole file decoded.

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/file_stream.h"
#include "platform/graphics/picture_memory.h"

#include "platform/rtl/exceptions.h"
#include "tests/platform/graphics/bitmap_file_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace vcl {
namespace {

using bmptest::BitmapFile;

// Rows of the given byte length, each byte telling its row and its place in the row.
QByteArray NumberedRows(int rows, int rowBytes)
{
    QByteArray out;
    for (int row = 0; row < rows; ++row) {
        for (int at = 0; at < rowBytes; ++at)
            out.append(char((row * 7 + at * 13) & 0xFF));
    }
    return out;
}

std::vector<QRgb> Grey256()
{
    std::vector<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(qRgb(i, i, 255 - i));
    return palette;
}

struct Case {
    const char* name;
    QByteArray file;
};

// Files larger than the first bytes read for the headers, of each kind of rows.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const auto plain = [](int width, int height, int bits) {
        BitmapFile f;
        f.width = width;
        f.height = height;
        f.bits = std::uint16_t(bits);
        if (bits <= 8)
            f.palette = Grey256();
        if (bits == 1 || bits == 4)
            f.palette.resize(std::size_t(1) << bits);
        f.pixels = NumberedRows(std::abs(height), int((std::int64_t(width) * bits + 31) / 32 * 4));
        return f;
    };
    // 24 bits, 301 pixels a row: a row of 903 bytes and one of padding.
    cases.push_back({"24-bit bottom-up", plain(301, 90, 24).Build()});
    cases.push_back({"24-bit top-down", plain(301, -90, 24).Build()});
    cases.push_back({"8-bit with padding", plain(257, 300, 8).Build()});
    cases.push_back({"1-bit", plain(999, 700, 1).Build()});
    // More rows than one system call takes.
    cases.push_back({"24-bit, 20000 rows of 1 pixel", plain(1, 20000, 24).Build()});
    // The kinds that are decoded from the whole file.
    cases.push_back({"4-bit", plain(401, 400, 4).Build()});
    cases.push_back({"32-bit", plain(150, 120, 32).Build()});
    cases.push_back({"16-bit", plain(151, 240, 16).Build()});
    // Pixels that start far past the headers.
    BitmapFile far = plain(200, 120, 24);
    const QByteArray gap(100 * 1024, '\x5a');
    far.pixelsAt = 14 + 40 + gap.size();
    far.pixels = gap + far.pixels;
    cases.push_back({"24-bit, pixels 100 KiB on", far.Build()});
    // Broken files: rows missing, the pixels said to start past the end.
    QByteArray shortRows = plain(301, 90, 24).Build();
    shortRows.chop(1);
    cases.push_back({"24-bit, last byte missing", shortRows});
    BitmapFile past = plain(301, 90, 24);
    past.pixelsAt = 14 + 40 + past.pixels.size() + 1;
    cases.push_back({"pixels past the end", past.Build()});
    return cases;
}

// The picture and its format, every byte of every row, or the error raised.
std::string Outcome(const std::function<DecodedBitmap()>& read)
{
    try {
        const DecodedBitmap decoded = read();
        std::string out = std::to_string(int(decoded.format)) + " " + std::to_string(decoded.image.width()) + "x"
                          + std::to_string(decoded.image.height()) + " format " + std::to_string(decoded.image.format());
        for (QRgb colour : decoded.image.colorTable())
            out += " " + std::to_string(colour);
        for (int row = 0; row < decoded.image.height(); ++row)
            out.append(reinterpret_cast<const char*>(decoded.image.constScanLine(row)), std::size_t(decoded.image.bytesPerLine()));
        return out;
    } catch (const rtl::Exception& error) {
        return "error: " + error.Message().toStdString();
    }
}

TEST(BitmapFileRead, GivesWhatTheWholeFileDecodedGives)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : Cases()) {
        const QString path = folder.filePath(QStringLiteral("picture.bmp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.file), c.file.size());
        file.close();
        // Longer than the first bytes read for the headers: the rows are read on their own.
        ASSERT_GT(c.file.size(), 64 * 1024) << c.name;
        const std::string fromBytes = Outcome([&] { return DecodeBitmapFile(c.file); });
        const std::string fromPath = Outcome([&] { return ReadBitmapFile(path); });
        const auto differs = std::mismatch(fromPath.begin(), fromPath.end(), fromBytes.begin(), fromBytes.end());
        EXPECT_TRUE(fromPath == fromBytes) << c.name << ": from byte " << (differs.first - fromPath.begin()) << " of "
                                           << fromPath.size() << " and " << fromBytes.size() << ", "
                                           << fromPath.substr(0, 60);
    }
}

TEST(BitmapFileRead, ALargePictureInReusedMemoryHoldsTheFilesRowsAlone)
{
    // 1999 x 1500 in 24 bits: 9 MB, in memory of its own, written over by a picture before.
    constexpr int kWidth = 1999, kHeight = 1500, kRowBytes = 6000;
    ReleaseSpare();
    {
        QImage previous = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
        std::memset(previous.bits(), 0xAB, std::size_t(previous.sizeInBytes()));
        QImage another = AllocateImage(kWidth, kHeight, QImage::Format_BGR888);
        std::memset(another.bits(), 0xCD, std::size_t(another.sizeInBytes()));
    }
    ASSERT_GT(SpareBytes(), 0u);
    BitmapFile f;
    f.width = kWidth;
    f.height = kHeight;
    f.pixels = NumberedRows(kHeight, kRowBytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(f.Build()), f.Build().size());
    file.close();

    const DecodedBitmap decoded = ReadBitmapFile(path);
    ASSERT_EQ(decoded.image.bytesPerLine(), kRowBytes);
    EXPECT_EQ(SpareBytes(), 0u);  // it took the memory of a picture before
    int wrongRows = 0;
    for (int row = 0; row < kHeight; ++row) {
        // Bottom-up: the file's last row is the picture's first.
        const char* expected = f.pixels.constData() + std::size_t(kHeight - 1 - row) * kRowBytes;
        wrongRows += std::memcmp(decoded.image.constScanLine(row), expected, kRowBytes) != 0;
    }
    EXPECT_EQ(wrongRows, 0);
}

TEST(BitmapFileRead, RefusesAFileAsReadingItWholeDoes)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("absent.bmp"));
    EXPECT_EQ(Outcome([&] { return ReadBitmapFile(missing); }),
              Outcome([&] { return DecodeBitmapFile(ReadWholeFile(missing)); }));
    EXPECT_EQ(Outcome([&] { return ReadBitmapFile(folder.path()); }),
              Outcome([&] { return DecodeBitmapFile(ReadWholeFile(folder.path())); }));
}

}  // namespace
}  // namespace vcl
