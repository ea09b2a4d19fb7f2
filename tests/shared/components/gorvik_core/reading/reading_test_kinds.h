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

} // namespace ReadingTestKinds
