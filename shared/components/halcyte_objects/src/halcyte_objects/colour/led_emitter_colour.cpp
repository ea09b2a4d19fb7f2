#include "led_emitter_colour.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>

OutStream& operator<<(OutStream& out, LedEmitterArray const& values)
{
    out.writeStartTag(_TAG_array, true);
    out << quint32(values.size());
    for (double value : values)
        out << value;
    out.writeEndTag(_TAG_array);
    return out;
}

InStream& operator>>(InStream& in, LedEmitterArray& values)
{
    in.readStartTag(_TAG_array);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        double value = 0.0;
        in >> value;
        if (i < values.size())
            values[LedEmitterArray::key(i)] = value;
    }
    in.readEndTag(_TAG_array);
    return in;
}
