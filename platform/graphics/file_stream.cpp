#include "platform/graphics/file_stream.h"

#include "platform/rtl/exceptions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

QByteArray ReadWholeFile(const QString& path)
{
    if (!NameSurvivesQt(path))
        RaiseOpenError(path, EILSEQ);
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        RaiseOpenError(path, errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        RaiseOpenError(path, errno);
    if (S_ISDIR(info.st_mode))
        RaiseOpenError(path, EISDIR);
    // A FIFO, a device or a socket may never end, or never answer.
    if (!S_ISREG(info.st_mode))
        RaiseOpenError(path, ENXIO);

    // No more than the file holds when it is opened, even if it grows meanwhile.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseOpenError(path, errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace vcl
