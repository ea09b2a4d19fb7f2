#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process and tells what it answered and how far its
// resident memory rose above what it held when it started: what the work
// really spent, whatever sizes the code computed, and none of it left in
// the test's own process. The child leaves with _exit, so that nothing of
// the test runs twice.
struct ChildPeakMemory {
    bool exited = false; // the child finished its work and answered
    QByteArray answer;
    qint64 peakGrowth = 0; // bytes

    // The process's peak resident memory so far, in bytes.
    static qint64 peakResident()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray const& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return -1;
    }

    static ChildPeakMemory run(std::function<QByteArray()> const& work)
    {
        ChildPeakMemory result;
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return result;
        pid_t const child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // A child's peak starts at what it holds of its parent's.
            qint64 const start = peakResident();
            QByteArray const answer = work();
            qint64 const growth = peakResident() - start;
            QByteArray const message = QByteArray::number(growth) + '\n' + answer;
            qint64 written = 0;
            while (written < message.size()) {
                ssize_t const n = ::write(pipeEnds[1], message.constData() + written, size_t(message.size() - written));
                if (n <= 0)
                    break;
                written += n;
            }
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        QByteArray message;
        char block[4096];
        for (;;) {
            ssize_t const n = ::read(pipeEnds[0], block, sizeof block);
            if (n <= 0)
                break;
            message.append(block, int(n));
        }
        ::close(pipeEnds[0]);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return result;
        int const newline = message.indexOf('\n');
        result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0 && newline > 0;
        if (result.exited) {
            result.peakGrowth = message.left(newline).toLongLong();
            result.answer = message.mid(newline + 1);
        }
        return result;
    }
};
