/*
 * Walks the process tree through Linux's /proc files, starting from one process. Descendants
 * repeats Children for each process it finds, while HasEnded reads a single state. The tree can
 * change during the walk, so a result describes only the moments at which the files were read.
 */
#include "platform/spreadsheet/process_tree.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace calc {
namespace {

QByteArray ReadProcFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();  // /proc files report no size: read to the end
}

std::vector<pid_t> Children(pid_t pid)
{
    std::vector<pid_t> children;
    // Each thread lists only the children it started itself, so the lists of all threads are
    // joined.
    const QString taskDir = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList tasks = QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        // An unreadable or empty file gives one empty word, which toLong rejects below.
        const QList<QByteArray> words = ReadProcFile(taskDir + QLatin1Char('/') + task + QStringLiteral("/children"))
                                            .simplified()
                                            .split(' ');
        for (const QByteArray& word : words) {
            bool ok = false;
            const long child = word.toLong(&ok);
            if (ok && child > 1 && std::find(children.begin(), children.end(), child) == children.end())
                children.push_back(static_cast<pid_t>(child));
        }
    }
    return children;
}

}  // namespace

std::vector<pid_t> Descendants(pid_t pid)
{
    std::vector<pid_t> found;
    if (pid < 2)
        return found;
    std::vector<pid_t> pending{pid};
    while (!pending.empty()) {
        const pid_t parent = pending.back();
        pending.pop_back();
        for (pid_t child : Children(parent)) {
            if (std::find(found.begin(), found.end(), child) != found.end())
                continue;
            // Recorded before its own children are looked up, which gives the parent-first order
            // and keeps a process from being visited twice.
            found.push_back(child);
            pending.push_back(child);
        }
    }
    return found;
}

bool HasEnded(pid_t pid)
{
    const QByteArray stat = ReadProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    // "pid (name) S ...": the state follows the last ')', since the name may hold one.
    const int close = stat.lastIndexOf(')');
    if (close < 0 || close + 2 >= stat.size())
        return false;
    // In "12 (a) b) Z 1" the last ')' is at 7, so the state 'Z' is at 9.
    const char state = stat.at(close + 2);
    return state == 'Z' || state == 'X';
}

}  // namespace calc
