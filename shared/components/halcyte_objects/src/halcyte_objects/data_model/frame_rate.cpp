#include "frame_rate.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

InStream& operator>>(InStream& in, FrameRate& value)
{
    return in >> value.rate >> value.fractional;
}

OutStream& operator<<(OutStream& out, FrameRate const& value)
{
    return out << value.rate << value.fractional;
}
