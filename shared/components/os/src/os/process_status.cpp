#include "process_status.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The status is some 1.5 kB, read into the stack; a process of many groups
// has a longer line of them, ahead of the fields of its memory, and is read
// whole on the heap.
constexpr std::size_t processStatusUsualBytes = 16 * 1024;

// Reads what is left of the file into text from length on, growing it as
// it fills; the length read.
std::size_t processStatusRead(int status, std::vector<char>& text, std::size_t length)
{
    for (;;) {
        if (length + 1 >= text.size())
            text.resize(text.size() * 2);
        ssize_t const read = ::read(status, text.data() + length, text.size() - 1 - length);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return length;
        length += std::size_t(read);
    }
}

} // namespace

void processStatusBytes(char const* const fields[], qint64 values[], int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = -1;
    int const status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (status < 0)
        return;
    char usual[processStatusUsualBytes + 1];
    std::vector<char> longer;
    char* text = usual;
    std::size_t length = 0;
    for (;;) {
        ssize_t const read = ::read(status, usual + length, processStatusUsualBytes - length);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        length += std::size_t(read);
        if (length == processStatusUsualBytes) {
            longer.assign(usual, usual + length);
            longer.resize(2 * processStatusUsualBytes);
            length = processStatusRead(status, longer, length);
            text = longer.data();
            break;
        }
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
