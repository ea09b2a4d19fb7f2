#pragma once

#include <QtGlobal>

#include <optional>
#include <variant>

class InStream;
class OutStream;

// The processor's test-pattern number, 8 bits; the test-pattern models name
// the values.
enum class TestPatternType : quint8 {};

// What an output shows instead of video: a test pattern, or the number of a
// stored frame.
using TestPatternTypeOrFrame = std::variant<TestPatternType, unsigned int>;

// The frame when one is given, else test pattern 0.
TestPatternTypeOrFrame makeTestPatternTypeOrFrame(std::optional<unsigned int> frame);

// One 8-bit value.
InStream& operator>>(InStream& in, TestPatternType& value);
OutStream& operator<<(OutStream& out, TestPatternType value);
