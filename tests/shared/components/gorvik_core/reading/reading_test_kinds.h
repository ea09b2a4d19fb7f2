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

} // namespace ReadingTestKinds
