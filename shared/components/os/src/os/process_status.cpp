#include "process_status.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The status is some 1.5 kB; a process of many groups has a longer line
// of them, ahead of the fields of its memory.
constexpr std::size_t processStatusMostBytes = 16 * 1024;

} // namespace

void processStatusBytes(char const* const fields[], qint64 values[], int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = -1;
    int const status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (status < 0)
        return;
    char text[processStatusMostBytes + 1];
    std::size_t length = 0;
    while (length < processStatusMostBytes) {
        ssize_t const read = ::read(status, text + length, processStatusMostBytes - length);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        length += std::size_t(read);
    }
    ::close(status);
    text[length] = '\0';
    for (char const* line = text; *line;) {
        char const* const end = std::strchr(line, '\n');
        char const* const colon = std::strchr(line, ':');
        if (colon && (!end || colon < end)) {
            for (int i = 0; i < count; ++i) {
                std::size_t const name = std::strlen(fields[i]);
                if (values[i] < 0 && std::size_t(colon - line) == name && std::strncmp(line, fields[i], name) == 0) {
                    // "VmData:	  352 kB": a count of kilobytes.
                    char* after = nullptr;
                    long long const kilobytes = std::strtoll(colon + 1, &after, 10);
                    if (after != colon + 1)
                        values[i] = qint64(kilobytes) * 1024;
                }
            }
        }
        if (!end)
            break;
        line = end + 1;
    }
}

qint64 processStatusBytes(QByteArray const& field)
{
    char const* const fields[] = {field.constData()};
    qint64 value = -1;
    processStatusBytes(fields, &value, 1);
    return value;
}
