#pragma once
// Picture files written by the tests themselves.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvtest {

struct Rgb {
    std::uint8_t red, green, blue;
};

// A 24-bit bottom-up bitmap file whose pixel (column, row) is colour(column, row).
QByteArray Bitmap24File(int width, int height, const std::function<Rgb(int, int)>& colour);
// The same from pixels given top row first, three bytes each: blue, green, red.
QByteArray Bitmap24File(int width, int height, const std::vector<std::uint8_t>& bgrRows);
// A colour JPEG file (quality 95) of the same kind.
QByteArray JpegFile(int width, int height, const std::function<Rgb(int, int)>& colour, bool progressive = false);
// The JPEG file with its frame's first component pointing at a quantisation table that the file
// lacks: the header reads, the decoding fails.
QByteArray JpegWithMissingTable(const QByteArray& jpeg);

// A folder of its own for a test's files, removed at its end.
class Folder {
public:
    Folder();
    QString Path(const QString& name) const;
    // Writes the bytes into the folder under the name and returns the full path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

}  // namespace orvtest
