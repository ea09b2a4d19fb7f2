#pragma once

#include <QtGlobal>

// The steps of the scripted reading program that feedReadingAnswers' waits
// start (reading_answers_peer): one byte each, taken modulo Count, some
// followed by a byte or more of their own.
namespace ReadingAnswersSteps {

enum Step : quint8 {
    // Says it took the read.
    Take = 0,
    // A message: its type, its length, then that many bytes of payload.
    Message,
    // Sleeps that many tens of milliseconds (modulo 64).
    Stall,
    // Spends that many tens of milliseconds of processor time (modulo 32).
    Spin,
    // A step of progress a byte at a time, that many milliseconds apart
    // (modulo 32).
    Dribble,
    // 64 times that many plus one steps of progress at once (modulo 16).
    Flood,
    // A frame that claims more than the largest message, by that many bytes.
    Oversized,
    // A step of progress with that many descriptors plus one.
    Descriptors,
    // The read's result.
    Answer,
    // Leaves with that exit status (modulo 4).
    Leave,
    // Leaves a child holding the connection, which tells progress for two
    // seconds.
    LeaveAHolder,
    // A step of progress.
    Progress,
    Count,
};

} // namespace ReadingAnswersSteps
