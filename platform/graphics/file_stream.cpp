#include "platform/graphics/file_stream.h"

#include "platform/rtl/exceptions.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace vcl {
namespace {

[[noreturn]] void RaiseOpenError(const QString& path, int error)
{
    throw rtl::EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// Qt shows the bytes of a name that are not UTF-8 as U+FFFD, and encodes that character back as
// itself: such a name would open another file than the one shown, or none.
bool NameSurvivesQt(const QString& path) { return !path.contains(QChar::ReplacementCharacter); }

}  // namespace

FileStream::FileStream(const QString& path) : path_(path)
{
    if (!NameSurvivesQt(path))
        RaiseOpenError(path, EILSEQ);
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        RaiseOpenError(path, errno);
    struct stat info {};
    int refusal = 0;
    if (::fstat(fd_, &info) != 0)
        refusal = errno;
    else if (S_ISDIR(info.st_mode))
        refusal = EISDIR;
    // A FIFO, a device or a socket may never end, or never answer.
    else if (!S_ISREG(info.st_mode))
        refusal = ENXIO;
    if (refusal != 0) {
        ::close(fd_);
        RaiseOpenError(path, refusal);
    }
    size_ = std::int64_t(info.st_size);
}

FileStream::~FileStream() { ::close(fd_); }

QByteArray FileStream::Read(std::int64_t at, std::int64_t count)
{
    // No more than the file holds when it is opened, even if it grows meanwhile.
    count = std::clamp<std::int64_t>(std::min(count, size_ - at), 0, std::numeric_limits<qsizetype>::max());
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + filled, std::size_t(bytes.size() - filled), off_t(at + filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseOpenError(path_, errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

bool FileStream::ReadRows(std::int64_t at, std::int64_t rowBytes, std::uint8_t* const* rows, int count)
{
    if (rowBytes < 0 || count < 0 || at < 0 || at > size_)
        return false;
    if (rowBytes == 0 || count == 0)
        return true;
    if (rowBytes > (size_ - at) / count)
        return false;
    // As many rows a call as the system takes, each read straight into its place.
    std::vector<iovec> pieces(std::size_t(std::min(count, IOV_MAX)));
    int row = 0;
    std::int64_t partial = 0;  // bytes of rows[row] already read
    while (row < count) {
        std::size_t used = 0;
        for (int next = row; next < count && used < pieces.size(); ++next, ++used) {
            const std::int64_t skip = next == row ? partial : 0;
            pieces[used] = {rows[next] + skip, std::size_t(rowBytes - skip)};
        }
        const ssize_t got = ::preadv(fd_, pieces.data(), int(used), off_t(at + row * rowBytes + partial));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseOpenError(path_, errno);
        }
        if (got == 0)
            return false;
        const std::int64_t done = partial + got;
        row += int(done / rowBytes);
        partial = done % rowBytes;
    }
    return true;
}

QByteArray ReadWholeFile(const QString& path)
{
    FileStream file(path);
    return file.Read(0, file.Size());
}

}  // namespace vcl
