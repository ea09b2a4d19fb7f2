/*
 * Builds the variant that holds a pattern or a frame number, and streams a pattern as its raw byte
 * with no range check.
 */
#include "test_pattern_type.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

TestPatternTypeOrFrame makeTestPatternTypeOrFrame(std::optional<unsigned int> frame)
{
    // Tests whether a frame was given, not its value: frame 0 is still a frame.
    if (frame)
        return TestPatternTypeOrFrame(std::in_place_index<1>, *frame);
    return TestPatternTypeOrFrame(std::in_place_index<0>, TestPatternType(0));
}

InStream& operator>>(InStream& in, TestPatternType& value)
{
    quint8 raw = 0;
    in >> raw;
    value = TestPatternType(raw);
    return in;
}

OutStream& operator<<(OutStream& out, TestPatternType value)
{
    return out << quint8(value);
}
