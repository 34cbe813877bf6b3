/*
 * Writes a shell script that leaves what it saw as files in a temporary folder, and reads those
 * files back on request. The readers cache nothing, so a call made after another run shows that
 * run's records.
 */
#include "opener_script.h"

#include <QFile>

OpenerScript::OpenerScript(int exitStatus, const QString& extraLines)
{
    const QString dir = folder_.path();
    QFile script(Program());
    if (!script.open(QIODevice::WriteOnly))
        return;
    // The arguments are written under another name and then renamed, so args never exists half
    // written; Ran() looks for that file.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\0' \"$@\" > '%1/args.tmp' && mv '%1/args.tmp' '%1/args'\n"
                                "pwd > '%1/pwd'\n"
                                "echo $$ > '%1/pid'\n"
                                "readlink /proc/$$/fd/0 > '%1/stdin'\n"
                                "%2\n"
                                "exit %3\n")
                     .arg(dir, extraLines)
                     .arg(exitStatus)
                     .toUtf8());
    // Linux refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QByteArray OpenerScript::Read(const QString& name) const
{
    QFile file(folder_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool OpenerScript::Ran() const { return QFile::exists(folder_.filePath(QStringLiteral("args"))); }

QList<QByteArray> OpenerScript::Arguments() const
{
    // A missing file reads as empty bytes, which split into one empty piece, so removeLast() still
    // has an entry to take.
    QList<QByteArray> arguments = Read(QStringLiteral("args")).split('\0');
    arguments.removeLast();  // after the last terminator
    return arguments;
}

QString OpenerScript::RanIn() const { return QString::fromUtf8(Read(QStringLiteral("pwd"))).trimmed(); }

QString OpenerScript::Input() const { return QString::fromUtf8(Read(QStringLiteral("stdin"))).trimmed(); }

int OpenerScript::ProcessId() const { return Read(QStringLiteral("pid")).trimmed().toInt(); }
