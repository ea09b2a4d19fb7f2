/*
 * Streams, resets and compares four 16-bit gains and registers their factory under the class tag.
 */
#include "colour_gains.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createColourGains()
{
    return new ColourGains;
}

TagFactoryRegistrar const s_colourGainsFactory(ColourGains::_getClassTag(), &createColourGains, &typeid(ColourGains));

} // namespace

void ColourGains::resetToDefaults()
{
    *this = ColourGains();
}

// Takes the values in the order save writes them. No count or version check guides it, so the
// order and the field widths are the format.
void ColourGains::load(InStream& in)
{
    in >> red >> green >> blue >> intensity;
}

void ColourGains::save(OutStream& out) const
{
    out << red << green << blue << intensity;
}

bool operator==(ColourGains const& a, ColourGains const& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.intensity == b.intensity;
}

bool operator!=(ColourGains const& a, ColourGains const& b)
{
    return !(a == b);
}
