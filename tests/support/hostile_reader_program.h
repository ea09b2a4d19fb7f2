#pragma once

#include <gorvik_core/reading/reading_process.h>
#include <os/process_status.h>

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <sys/resource.h>

// Makes the stand-in reading program (`hostile_reader`, beside the test
// program, or another build of it by name) the reading program while it
// lives: each request then gets the hostile answer its case names.
class HostileReaderProgram
{
public:
    explicit HostileReaderProgram(char const* name = "hostile_reader") : m_previous(ReadingProcess::program())
    {
        QString const self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        ReadingProcess::setProgram(QFileInfo(self).absolutePath() + QLatin1Char('/') + QLatin1String(name));
    }
    ~HostileReaderProgram() { ReadingProcess::setProgram(m_previous); }
    HostileReaderProgram(HostileReaderProgram const&) = delete;
    HostileReaderProgram& operator=(HostileReaderProgram const&) = delete;

    // Holds this process to the memory it has plus bytes, so that a
    // reservation on a message's word fails here as it would on a machine
    // without that much, rather than pass untouched; for a child the test
    // measures (ChildPeakMemory).
    static bool limitMemoryGrowth(qint64 bytes)
    {
        qint64 const held = processStatusBytes("VmData");
        struct rlimit limit{};
        if (held < 0 || ::getrlimit(RLIMIT_DATA, &limit) != 0)
            return false;
        limit.rlim_cur = rlim_t(held + bytes);
        return ::setrlimit(RLIMIT_DATA, &limit) == 0;
    }

private:
    QString m_previous;
};
