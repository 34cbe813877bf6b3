// Rows read from a file straight into their places: in batches larger than one system call
// takes, and a file that shrinks after it was opened.

#include "platform/graphics/file_stream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace vcl {
namespace {

constexpr int kRowBytes = 3;

QByteArray Numbered(int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(i % 251));
    return out;
}

TEST(FileStreamRows, LandEachInItsPlaceInTheOrderGiven)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rows"));
    // A header of 5 bytes, then 3000 rows: more than one call's worth of pieces.
    const QByteArray bytes = Numbered(5 + 3000 * kRowBytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    FileStream stream(path);
    std::vector<std::uint8_t> target(3000 * kRowBytes, 0xEE);
    std::vector<std::uint8_t*> rows;
    for (int row = 2999; row >= 0; --row)  // last row first, as a bottom-up bitmap's
        rows.push_back(target.data() + row * kRowBytes);
    ASSERT_TRUE(stream.ReadRows(5, kRowBytes, rows.data(), 3000));
    int wrong = 0;
    for (int i = 0; i < 3000; ++i) {
        const int fileRow = 2999 - i;
        for (int b = 0; b < kRowBytes; ++b)
            wrong += target[std::size_t(i * kRowBytes + b)] != std::uint8_t(bytes[5 + fileRow * kRowBytes + b]);
    }
    EXPECT_EQ(wrong, 0);

    // More rows than the file holds: refused before anything is read.
    EXPECT_FALSE(stream.ReadRows(6, kRowBytes, rows.data(), 3000));
}

TEST(FileStreamRows, StopWhereAFileThatShrankEnds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rows"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Numbered(10 * kRowBytes));
    file.close();

    FileStream stream(path);
    ASSERT_TRUE(QFile::resize(path, 4 * kRowBytes + 1));
    std::vector<std::uint8_t> target(10 * kRowBytes, 0);
    std::vector<std::uint8_t*> rows;
    for (int row = 0; row < 10; ++row)
        rows.push_back(target.data() + row * kRowBytes);
    EXPECT_FALSE(stream.ReadRows(0, kRowBytes, rows.data(), 10));
    EXPECT_EQ(target[4 * kRowBytes], 4 * kRowBytes % 251);  // what was still there came
    EXPECT_EQ(stream.Read(0, 100).size(), 4 * kRowBytes + 1);
}

}  // namespace
}  // namespace vcl
