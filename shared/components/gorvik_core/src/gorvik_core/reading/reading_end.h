#pragma once

#include "reading_limits.h"

#include <QString>

// How a reading process ended when it gave no result: the cause in plain
// words for the user, told for what was being read. A plain value.
struct ReadingEnd
{
    enum Cause {
        // It could not be started, or ended before it took the request.
        NotStarted,
        // It ran out of the memory its limits allow.
        OutOfMemory,
        // It ran out of the processor time its limits allow.
        CpuTime,
        // It wrote a file larger than its limits allow.
        FileSize,
        // A signal ended it (code: the signal).
        Signalled,
        // It left without a result (code: its exit status).
        Exited,
        // The read was cancelled and the process ended for it.
        Cancelled,
        // It sent what no read of this program gives (detail: what), and
        // was ended for it.
        Misbehaved,
        // It neither sent a message nor spent processor time for as long as
        // the program waits (ReadingProcess::answerBoundMs), and was ended.
        NotAnswering,
        // The read took longer in wall-clock time than its bound
        // (ReadingWaitBound; code: the bound in seconds), and was ended.
        TookTooLong,
    };

    Cause cause = NotStarted;
    int code = 0;
    QString detail;

    // Why the read failed, for a read of the given subject: "image" words
    // it as an image's decoding, anything else as an archive's reading.
    enum class Subject { Image, Archive };
    QString text(Subject subject, ReadingLimits const& limits) const;
};
