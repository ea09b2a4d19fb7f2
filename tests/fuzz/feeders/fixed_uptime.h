#pragma once

#include <processor_comms/processor_status.h>

// While it lives, the status record's clock reads a fixed value, so that a
// written status record is the same bytes every time.
class FixedUptime
{
public:
    static constexpr quint64 Value = 90061000;

    FixedUptime() { ProcessorStatus::setClock([] { return Value; }); }
    ~FixedUptime() { ProcessorStatus::setClock(nullptr); }
    FixedUptime(FixedUptime const&) = delete;
    FixedUptime& operator=(FixedUptime const&) = delete;
};
