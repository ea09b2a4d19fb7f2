#pragma once

#include <QtGlobal>

// What a reading process may spend on one read, enforced by the system on
// the process itself (resource limits it sets before it reads): memory,
// processor time and the largest file it may write. A field of 0 leaves its
// limit off. The memory counts what the process takes beyond what it held
// once started, so that the limit means the same in every build.
struct ReadingLimits
{
    quint64 memoryBytes = 0;
    quint32 cpuSeconds = 0;
    quint64 fileBytes = 0;
};
