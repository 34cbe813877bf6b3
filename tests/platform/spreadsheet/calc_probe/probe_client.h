#pragma once
// What the spreadsheet tests and the benchmark need around the real server: the module and the
// probe as built (both in the build folder, above the tests' and benchmark's own folders), the
// offices that this process started (found through /proc, as children whose command line
// accepts UNO links), and the probe's reading and writing of an office's sheet in view.
// Header-only, for the tests and the benchmark alike.

#include "platform/automation/spreadsheet_module.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <csignal>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace orvtest {

inline QString BuildFolderFile(const QString& name)
{
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(folder + QStringLiteral("/../") + name);
}

// Points the automation layer at the module built with the tests; false when it is missing.
inline bool UseBuiltSpreadsheetModule()
{
    const QString module = BuildFolderFile(ole::SpreadsheetModuleFileName());
    qputenv("ORVANEL_SPREADSHEET_MODULE", QFile::encodeName(module));
    return QFileInfo::exists(module);
}

inline QByteArray ReadProc(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::vector<pid_t> ChildProcesses(pid_t pid)
{
    std::vector<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QByteArray& word : ReadProc(tasks + '/' + task + "/children").simplified().split(' '))
            if (word.toInt() > 1)
                children.push_back(word.toInt());
    return children;
}

inline bool ProcessEnded(pid_t pid)
{
    const QByteArray stat = ReadProc(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    return stat.isEmpty() || (close > 0 && close + 2 < stat.size() && stat.at(close + 2) == 'Z');
}

struct OfficeOfOurs {
    pid_t launcher = 0;
    QString pipe;
    QString profileFolder;
    std::vector<pid_t> processes;  // the launcher's descendants
    pid_t sofficeBin = 0;
};

// The offices that this process started and that still run.
inline std::vector<OfficeOfOurs> OfficesOfThisProcess()
{
    std::vector<OfficeOfOurs> offices;
    for (pid_t child : ChildProcesses(getpid())) {
        if (ProcessEnded(child))
            continue;
        OfficeOfOurs office;
        office.launcher = child;
        for (const QByteArray& argument : ReadProc(QStringLiteral("/proc/%1/cmdline").arg(child)).split('\0')) {
            if (argument.startsWith("--accept=pipe,name="))
                office.pipe = QString::fromUtf8(argument.mid(19, argument.indexOf(';') - 19));
            if (argument.startsWith("-env:UserInstallation="))
                office.profileFolder = QUrl::fromEncoded(argument.mid(22)).toLocalFile();
        }
        if (office.pipe.isEmpty())
            continue;
        std::vector<pid_t> pending{child};
        while (!pending.empty()) {
            const pid_t parent = pending.back();
            pending.pop_back();
            for (pid_t pid : ChildProcesses(parent)) {
                office.processes.push_back(pid);
                pending.push_back(pid);
                if (ReadProc(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() == "soffice.bin")
                    office.sofficeBin = pid;
            }
        }
        offices.push_back(office);
    }
    return offices;
}

// Ends every office this process started, by pid (the tests' safety net).
inline void EndOfficesOfThisProcess()
{
    for (const OfficeOfOurs& office : OfficesOfThisProcess()) {
        for (pid_t pid : office.processes)
            if (pid > 1)
                kill(pid, SIGKILL);
        if (office.launcher > 1)
            kill(office.launcher, SIGKILL);
    }
}

struct ProbedCell {
    QString type;  // EMPTY, VALUE or TEXT
    QString value;
};

inline QByteArray RunProbe(const QStringList& arguments)
{
    const QString probe = BuildFolderFile(QStringLiteral("orvanel-calc-probe"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(probe, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString how = process.state() != QProcess::NotRunning ? QStringLiteral("still running after 120 s")
                            : process.exitStatus() != QProcess::NormalExit
                                ? QStringLiteral("crashed")
                                : QStringLiteral("exit code %1").arg(process.exitCode());
        throw std::runtime_error(
            ("orvanel-calc-probe failed (" + how + "): " + probe + ' ' + arguments.join(' ')).toStdString());
    }
    return process.readAllStandardOutput();
}

// The cells of range (e.g. "A1:C3003") of the office's sheet in view, by address.
inline QMap<QString, ProbedCell> ReadCells(const QString& pipe, const QString& range)
{
    QMap<QString, ProbedCell> cells;
    for (const QByteArray& line : RunProbe({QStringLiteral("read"), pipe, range}).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            cells.insert(QString::fromUtf8(fields[0]), {QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])});
    }
    return cells;
}

// Adds a sheet to the office's document and puts it in view, as a click on its tab would.
inline void PutNewSheetInView(const QString& pipe, const QString& name)
{
    RunProbe({QStringLiteral("new-sheet"), pipe, name});
}

// Closes the window of the office's document with its changes discarded, as the user does with
// its close box and "Don't Save"; returns once the office no longer has the document open.
inline void CloseWindowDiscarding(const QString& pipe)
{
    RunProbe({QStringLiteral("close-window"), pipe, QStringLiteral("discard")});
}

// The bare loop of rows * 2 UNO cell calls on the office's sheet in view; its seconds.
inline double WriteCellsBareLoop(const QString& pipe, int rows)
{
    return RunProbe({QStringLiteral("write"), pipe, QString::number(rows)}).trimmed().toDouble();
}

}  // namespace orvtest
