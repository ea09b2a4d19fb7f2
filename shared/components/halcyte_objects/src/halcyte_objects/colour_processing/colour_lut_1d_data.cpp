/*
 * Holds a per-channel table, streams it behind the base class's part and maps colours through it.
 * The base class supplies the domain limits, the check that the table can be interpolated and the
 * grid position of a value.
 */
#include "colour_lut_1d_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_colourLut1dDataFactory(ColourLut1dData::_getClassTag(), &createAs<Archive::ObjectBase,
                                                   ColourLut1dData>,
                                                   &typeid(Archive::ObjectBase));

} // namespace

void ColourLut1dData::load(InStream& in)
{
    ColourLutData::load(in);
    entries.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        Colour entry;
        in >> entry.red >> entry.green >> entry.blue;
        entries.push_back(entry);
    }
    in.readEndTag(_TAG_vector);
}

void ColourLut1dData::save(OutStream& out) const
{
    ColourLutData::save(out);
    out.writeStartTag(_TAG_vector, true);
    out << quint32(entries.size());
    for (Colour const& entry : entries)
        out << entry.red << entry.green << entry.blue;
    out.writeEndTag(_TAG_vector);
}

ColourLut1dData* ColourLut1dData::clone() const
{
    // The copy has its own entries; the caller owns it.
    return new ColourLut1dData(*this);
}

int ColourLut1dData::size() const
{
    return int(entries.size());
}

void ColourLut1dData::apply(Colour const& in, Colour& out) const
{
    // Comes first because the interpolation below reads two neighbouring entries, which an empty
    // or one-entry table does not have.
    if (!canInterpolate()) {
        out = in;
        return;
    }
    unsigned int const n = unsigned(entries.size());
    // The number c picks the domain limits and the member pointer picks the channel of the
    // entries, so each call must pass a matching pair.
    auto channel = [this, n](float value, int c, float Colour::*component) {
        IndexAndFraction const at = indexAndFraction(value, domainMinimum[c], domainMaximum[c], n);
        // A fraction of 0.25 between entries 0.2 and 0.6 gives 0.75 * 0.2 + 0.25 * 0.6 = 0.3.
        return (1.0f - at.fraction) * (entries[at.index].*component) + at.fraction * (entries[at.index + 1].*component);
    };
    // Each channel reads only its own component of the input, so in and out may be the same
    // object.
    out.red = channel(in.red, 0, &Colour::red);
    out.green = channel(in.green, 1, &Colour::green);
    out.blue = channel(in.blue, 2, &Colour::blue);
}
