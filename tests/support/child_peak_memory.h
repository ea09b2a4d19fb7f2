#pragma once

#include <os/process_status.h>

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <functional>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process and tells what it answered and how far its
// resident memory rose above what it held when the work began: what the work
// really spent, whatever sizes the code computed, and none of it left in
// the test's own process. A forked child inherits its parent's high-water
// mark, so the mark is set back to what is resident before the work; where
// the kernel cannot set it back, nothing is measured. The child leaves with
// _exit, so that nothing of the test runs twice.
struct ChildPeakMemory {
    bool exited = false; // the child finished its work and answered
    bool measured = false; // the peak could be set back and read
    QByteArray answer;
    qint64 peakGrowth = 0; // bytes

    // Sets the high-water mark back to what is resident now.
    static bool resetPeak()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        return clear.open(QIODevice::WriteOnly) && clear.write("5", 1) == 1 && clear.flush();
    }

    static ChildPeakMemory run(std::function<QByteArray()> const& work)
    {
        ChildPeakMemory result;
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return result;
        pid_t const child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            bool const reset = resetPeak();
            qint64 const start = processStatusBytes("VmRSS");
            QByteArray const answer = work();
            qint64 const peak = processStatusBytes("VmHWM");
            qint64 const growth = reset && start >= 0 && peak >= 0 ? peak - start : -1;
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
            result.measured = result.peakGrowth >= 0;
            result.answer = message.mid(newline + 1);
        }
        return result;
    }
};
