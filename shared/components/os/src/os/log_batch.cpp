/*
 * Collects formatted messages end to end in one string, with a level and a start offset kept for
 * each, and passes them all on in a single call when flushed.
 */
#include "log_batch.h"

#include <cstdarg>
#include <cstring>

namespace Logging {

LogBatch::~LogBatch()
{
    flush();
}

void LogBatch::add(unsigned int level, char const* format, ...)
{
    if (!hasSinks())
        return;
    char buffer[messageBufferSize];
    va_list args;
    va_start(args, format);
    formatMessage(buffer, level, format, args);
    va_end(args);
    m_levels.push_back(level);
    m_starts.push_back(m_text.size());
    m_text.append(buffer, std::strlen(buffer) + 1);
}

void LogBatch::flush()
{
    if (m_levels.empty())
        return;
    std::vector<char const*> texts;
    texts.reserve(m_starts.size());
    // Pointers are formed only now, because an append in add may move the characters of m_text.
    for (std::size_t const start : m_starts)
        texts.push_back(m_text.data() + start);
    dispatchMessages(m_levels.size(), m_levels.data(), texts.data());
    m_levels.clear();
    m_starts.clear();
    m_text.clear();
}

} // namespace Logging
