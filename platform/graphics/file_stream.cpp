#include "platform/graphics/file_stream.h"

#include "platform/rtl/exceptions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <limits>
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

}  // namespace

QByteArray ReadWholeFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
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

    QByteArray bytes;
    if (info.st_size > 0 && info.st_size < std::numeric_limits<int>::max())
        bytes.reserve(qsizetype(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseOpenError(path, errno);
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

}  // namespace vcl
