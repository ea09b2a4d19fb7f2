#pragma once

#include <QtGlobal>

// The reads of the reading process tests' program (reading_test_program.cpp).
namespace ReadingTestKinds {

// Holds its request's descriptor and waits for one block of input, then
// answers "held".
constexpr quint32 Hold = 100;
// Spends the processor time its request names (a quint32 of seconds), then
// answers "spun".
constexpr quint32 Spin = 101;
// Writes lines of the bytes its request names (a quint32 of them in all)
// on its standard error, each once the pipe takes it, then answers
// "written".
constexpr quint32 Chatter = 102;
// Fixes its destination (a QString its request names), answers "served"
// and says it was served; then, as a decoder taken over would, journals a
// temporary file of that destination and asks for what is left to be
// removed, all in the journal's connection before the waiting process is
// woken for any of it.
constexpr quint32 JournalAfterServed = 103;

} // namespace ReadingTestKinds
