#include "platform/spreadsheet/office_profiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace calc {
namespace {

const QString kPrefix = QStringLiteral("orvanel-calc-");

const QRegularExpression kFolderName(QStringLiteral("^orvanel-calc-([0-9]+)-[A-Za-z0-9]{6}$"));

QByteArray ProfileArgument(const QString& folder)
{
    return "-env:UserInstallation=" + QUrl::fromLocalFile(folder).toEncoded();
}

// The profile arguments of every process's command line.
QSet<QByteArray> ProfileArgumentsInUse()
{
    QSet<QByteArray> found;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        if (process.isEmpty() || !process.front().isDigit())
            continue;
        QFile file(QStringLiteral("/proc/") + process + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& argument : file.readAll().split('\0'))
            if (argument.startsWith("-env:UserInstallation="))
                found.insert(argument);
    }
    return found;
}

bool ProgramRuns(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// True when a running process was started on folder as its user profile.
bool ProfileFolderInUse(const QString& folder) { return ProfileArgumentsInUse().contains(ProfileArgument(folder)); }

}  // namespace

QString NewProfileFolderTemplate()
{
    return QDir::tempPath() + QLatin1Char('/') + kPrefix + QString::number(getpid()) + QStringLiteral("-XXXXXX");
}

void RemoveProfileFolderIfUnused(const QString& folder)
{
    if (!ProfileFolderInUse(folder))
        QDir(folder).removeRecursively();
}

void RemoveLeftProfileFolders()
{
    const QDir temporary(QDir::tempPath());
    const QStringList names =
        temporary.entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QSet<QByteArray> inUse;
    bool looked = false;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = kFolderName.match(name);
        if (!match.hasMatch())
            continue;
        // A program that still runs removes its own folders; a number that is another process's
        // now keeps the folder until a later start.
        const pid_t program = static_cast<pid_t>(match.captured(1).toLong());
        if (program < 1 || program == getpid() || ProgramRuns(program))
            continue;
        const QString folder = temporary.filePath(name);
        const QFileInfo info(folder);
        if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid())
            continue;
        if (!looked) {
            inUse = ProfileArgumentsInUse();
            looked = true;
        }
        if (!inUse.contains(ProfileArgument(folder)))
            QDir(folder).removeRecursively();
    }
}

}  // namespace calc
