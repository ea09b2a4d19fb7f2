/*
 * Opens a file and registers a static function with the object's address as user data, through
 * which the log reaches the object's own method.
 */
#include "log_file.h"
#include "logging.h"

#include <ctime>

LogFile::LogFile(QString const& path, bool append)
{
    setFileName(path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    mode |= append ? QIODevice::Append : QIODevice::Truncate;
    if (open(mode)) {
        m_stream.setDevice(this);
        Logging::installLogCallback(&LogFile::callback, this);
        m_installed = true;
    }
}

LogFile::~LogFile()
{
    // Removal takes the sink lock, so no callback is still running when the stream and the file
    // are closed below.
    if (m_installed)
        Logging::removeLogCallback(&LogFile::callback, this);
    m_stream.setDevice(nullptr);
    close();
}

void LogFile::callback(unsigned int level, long time, char const* text, void* userData)
{
    static_cast<LogFile*>(userData)->callback(level, time, text);
}

void LogFile::callback(unsigned int, long time, char const* text)
{
    std::time_t const t = time;
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[20];
    // strftime returns 0 when the stamp needs more than 19 characters, and the buffer's content is
    // then undefined.
    if (std::strftime(stamp, sizeof stamp, "%x %X", &local) == 0)
        stamp[0] = '\0';
    m_stream << stamp << " - " << text;
    m_stream.flush();
}
