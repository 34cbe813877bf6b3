#include "platform/graphics/file_stream.h"

#include "platform/rtl/exceptions.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vcl {
namespace {

QString OpenError(const QString& path, int error)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// What ReadWholeFile raised for the path, or "no error".
QString Failure(const QString& path)
{
    try {
        ReadWholeFile(path);
    } catch (const rtl::EFOpenError& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

// Runs the check in a child process, so that a read that never ends (or fills the memory) ends
// the test instead of hanging it; the watchdog is generous, since the refusal must be at once.
bool PassesInAChild(const std::function<bool()>& check)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(check() ? 0 : 1);
    int status = 0;
    for (int waited = 0; waited < 200; ++waited) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(50 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ADD_FAILURE() << "the read did not end";
    return false;
}

class FileStream : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(FileStream, ReadsARegularFileWhole)
{
    const QString path = Path("raie.bmp");
    QByteArray bytes(300000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(FileStream, RefusesWhatIsNotARegularFileAtOnce)
{
    const QString fifo = Path("fifo.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = Path("zero.bmp");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const QString socketPath = Path("socket.bmp");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray nativeSocket = QFile::encodeName(socketPath);
    ASSERT_LT(std::size_t(nativeSocket.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, nativeSocket.constData(), std::size_t(nativeSocket.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        QString path;
        int error;
    } cases[] = {
        {fifo, ENXIO},
        {zero, ENXIO},
        {socketPath, ENXIO},
        {dir_.path(), EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_TRUE(PassesInAChild([&c] { return Failure(c.path) == OpenError(c.path, c.error); }));
    }
    ::close(listening);
}

TEST_F(FileStream, RefusesANameThatIsNotUtf8AsQtShowsIt)
{
    const QByteArray native = QFile::encodeName(dir_.path()) + "/raie\xff.bmp";
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The name as Qt's dialog gives it.
    const QString shown = QFile::decodeName(native);
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(Failure(shown), OpenError(shown, EILSEQ));
}

}  // namespace
}  // namespace vcl
