#pragma once

#include <QMetaType>

// What the failover views show of one processor of a redundant pair, or of
// its video source (which is only ever None, Active for a good source, or
// Lost).
enum class FailoverProcessorStatus : unsigned int {
    // Failover is off.
    None = 0,
    // The partner is not present.
    Offline = 1,
    Standby = 2,
    Active = 3,
    // Offline or without video for the seconds a companion property gives.
    Lost = 4,
};

Q_DECLARE_METATYPE(FailoverProcessorStatus)
