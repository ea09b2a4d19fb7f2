#include "colour_channel.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <stdexcept>

namespace {

// The last stream version that held 12-bit channels.
constexpr quint16 lastTwelveBitVersion = 421;
// The frame of an old 12-bit channel. Not registered: nothing else uses it.
constexpr unsigned int oldChannelTag = 282;

// Repeats the top four bits in the low four, so that 0 and full scale map
// onto 0 and full scale.
quint16 widenTwelveBits(quint16 v)
{
    return quint16((v << 4) | ((v >> 8) & 0xF));
}

} // namespace

InStream& operator>>(InStream& in, ColourChannel& value)
{
    if (in.version() > lastTwelveBitVersion)
        return in >> value.value;
    // The stream's own mismatch text names the expected tag by its registered
    // name, which this tag lacks.
    if (in.peekTag() != oldChannelTag)
        throw std::runtime_error("Tag mismatch when trying to read opening tag 282");
    quint16 stored = 0;
    in.readStartTag(oldChannelTag);
    in >> stored;
    in.readEndTag(oldChannelTag);
    value.value = widenTwelveBits(stored);
    return in;
}

OutStream& operator<<(OutStream& out, ColourChannel const& value)
{
    return out << value.value;
}
