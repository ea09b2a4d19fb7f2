#pragma once

#include <QFile>
#include <QTextStream>

// A log sink that appends every message, time-stamped, to a file. It installs
// itself only when the file opens, and removes itself before it is destroyed.
class LogFile : public QFile
{
public:
    LogFile(QString const& path, bool append);
    ~LogFile() override;

    static void callback(unsigned int level, long time, char const* text, void* userData);
    void callback(unsigned int level, long time, char const* text);

private:
    QTextStream m_stream;
    bool m_installed = false;
};
