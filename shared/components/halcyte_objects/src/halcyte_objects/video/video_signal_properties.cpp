/*
 * Interprets, compares and streams the signal codes an input reports; the stream operators pass
 * the codes through unchanged, so an unknown code survives a round trip.
 */
#include "video_signal_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

namespace {

constexpr quint8 ycbcr422 = 1;

} // namespace

int HdmiProperties::bitsPerChannel() const
{
    // Tested before the depth code, which it overrides: 4:2:2 with code 4 gives 12, while RGB with
    // code 4 gives 8. An unreported depth of 255 ends in the default and gives 0.
    if (colourFormat == ycbcr422)
        return 12;
    switch (colourDepth) {
    case 0:
    case 4:
        return 8;
    case 5:
        return 10;
    case 6:
        return 12;
    case 7:
        return 16;
    default:
        return 0;
    }
}

bool operator==(HdmiProperties const& a, HdmiProperties const& b)
{
    return a.colourFormat == b.colourFormat && a.colourDepth == b.colourDepth
        && a.quantisationRange == b.quantisationRange && a.unstable == b.unstable;
}

InStream& operator>>(InStream& in, SdiProperties& value)
{
    return in >> value.standard;
}

OutStream& operator<<(OutStream& out, SdiProperties const& value)
{
    return out << value.standard;
}

InStream& operator>>(InStream& in, HdmiProperties& value)
{
    return in >> value.colourFormat >> value.colourDepth >> value.quantisationRange >> value.unstable;
}

OutStream& operator<<(OutStream& out, HdmiProperties const& value)
{
    return out << value.colourFormat << value.colourDepth << value.quantisationRange << value.unstable;
}
