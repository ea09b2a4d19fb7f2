#include "colour_data_stream.h"

#include "colour_channel.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_gui/colour_data.h>

InStream& operator>>(InStream& in, ColourData& colour)
{
    // Read into a copy, so that a stream that fails part-way leaves the
    // caller's colour as it was.
    ColourChannel channels[4];
    for (ColourChannel& channel : channels)
        in >> channel;
    colour = ColourData(channels[0].value, channels[1].value, channels[2].value, channels[3].value);
    return in;
}

OutStream& operator<<(OutStream& out, ColourData const& colour)
{
    return out << ColourChannel{colour.red} << ColourChannel{colour.green} << ColourChannel{colour.blue}
               << ColourChannel{colour.alpha};
}
