#include "tests/support/virtual_display.h"

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvtest {
namespace {

constexpr int kStartTimeoutMs = 20000;

// The line that Xvfb writes to fd once it accepts clients; empty when it ends or times out first.
QByteArray ReadDisplayNumber(int fd)
{
    QByteArray number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, kStartTimeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return {};
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        if (c == '\n')
            return number;
        number += c;
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay()
{
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the write end goes to the server
    // -noreset: a server that resets when its last client leaves refuses clients meanwhile (an
    // office that restarts itself on a fresh profile leaves and comes back).
    QList<QByteArray> arguments{"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", "1280x800x24",
                                "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        server_ = -1;
        close(fds[0]);
        error_ = spawned == ENOENT ? QStringLiteral("Xvfb is not installed (Debian package xvfb)")
                                   : QStringLiteral("Xvfb could not be started: %1")
                                         .arg(QString::fromLocal8Bit(std::strerror(spawned)));
        return;
    }
    const QByteArray number = ReadDisplayNumber(fds[0]).trimmed();
    close(fds[0]);
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        error_ = QStringLiteral("Xvfb did not start a display");
        return;
    }
    name_ = QStringLiteral(":") + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_ < 2)
        return;
    int status = 0;
    // Not when someone else has reaped it already: its pid may belong to another process now.
    if (waitpid(server_, &status, WNOHANG) != 0)
        return;
    kill(server_, SIGTERM);
    while (waitpid(server_, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace orvtest
