#pragma once
// Reading a whole file, as the picture classes do before they decode it.
//
// Contract: the file's bytes, or rtl::EFOpenError with the platform's message: "Impossible
// d'ouvrir le fichier", a blank, the path in double quotes, a point, a blank and the system's
// description of the error (in the user's language).
// - Only a regular file is read: a folder is refused as EISDIR, a FIFO, device or socket at
//   once as ENXIO, without waiting for it.
// - At most the size that the file has when it is opened is read; a file that shrinks meanwhile
//   gives the bytes that it still held.
// - A name that holds U+FFFD, as Qt shows the bytes of a name that are not UTF-8, is refused as
//   EILSEQ: the file that it names is not the one that the user saw.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vcl {

QByteArray ReadWholeFile(const QString& path);

// A file opened as ReadWholeFile opens it (and refused as it refuses one), for a reader that
// takes its parts in turn. Its reads raise what ReadWholeFile raises, and go no further than the
// size that the file had when it was opened.
class FileStream {
public:
    explicit FileStream(const QString& path);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::int64_t Size() const { return size_; }
    // The bytes from offset at, up to count of them: fewer when the file has shrunk meanwhile.
    QByteArray Read(std::int64_t at, std::int64_t count);
    // Reads count rows of rowBytes bytes each, stored one after the other from offset at, into
    // rows[0], rows[1]... Returns false when the file ends first (then the rows hold what came).
    bool ReadRows(std::int64_t at, std::int64_t rowBytes, std::uint8_t* const* rows, int count);

private:
    QString path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

}  // namespace vcl
