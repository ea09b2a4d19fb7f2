#pragma once

#include "logging.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Logging {

// Messages that one thread logs in a burst (a project's errors on opening),
// handed to the sinks together when flushed or destroyed: under one lock,
// in the order added, each still a message of its own formatted as _gLog
// formats it, all with the time of the flush. While no sink is installed,
// adding does nothing. Not shared between threads.
class LogBatch
{
public:
    LogBatch() = default;
    ~LogBatch();
    LogBatch(LogBatch const&) = delete;
    LogBatch& operator=(LogBatch const&) = delete;

    void add(unsigned int level, char const* format, ...) __attribute__((format(printf, 3, 4)));
    void flush();

    std::size_t size() const { return m_levels.size(); }

private:
    std::vector<unsigned int> m_levels;
    // Where each message starts in m_text; every message ends with its null.
    std::vector<std::size_t> m_starts;
    std::string m_text;
};

} // namespace Logging
