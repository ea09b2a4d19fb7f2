#pragma once

// The children of a process as the system lists them, for tests that look
// at the processes a read started: their names and states, whatever those
// are (running, stopped or ended and not yet waited for).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

struct ChildProcess
{
    // Its name, as /proc/<pid>/comm gives it.
    QByteArray name;
    // The letter of its state in /proc/<pid>/stat ('?' when it has gone).
    char state = '?';
};

// The children of every thread of the process (this one when 0).
inline QMap<pid_t, ChildProcess> childProcesses(pid_t parent = 0)
{
    QMap<pid_t, ChildProcess> children;
    QString const process = parent > 0 ? QString::number(parent) : QStringLiteral("self");
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(process), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile list(tasks.next() + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (QByteArray const& pid : list.readAll().simplified().split(' ')) {
            if (pid.isEmpty())
                continue;
            ChildProcess child;
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid)));
            if (name.open(QIODevice::ReadOnly))
                child.name = name.readAll().trimmed();
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            QByteArray const line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            int const end = line.lastIndexOf(')');
            if (end > 0 && end + 2 < line.size())
                child.state = line.at(end + 2);
            children.insert(pid_t(pid.toInt()), child);
        }
    }
    return children;
}

// A line of /proc/<pid>/status, after its name ("SigPnd"); empty when the
// process or the line is not there.
inline QByteArray processStatusLine(pid_t pid, QByteArray const& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (QByteArray const& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}
