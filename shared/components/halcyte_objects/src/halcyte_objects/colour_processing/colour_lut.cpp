/*
 * Streams, resets and compares a preset's table reference and registers its factory; load also
 * adjusts the reference for older streams.
 */
#include "colour_lut.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

constexpr quint16 lastVersionWithSingleTable = 362;

void* createColourLut()
{
    return new ColourLut;
}

TagFactoryRegistrar const s_colourLutFactory(ColourLut::_getClassTag(), &createColourLut, &typeid(ColourLut));

} // namespace

void ColourLut::resetToDefaults()
{
    *this = ColourLut();
}

void ColourLut::load(InStream& in)
{
    in >> strength >> lutDataNumber >> enabled;
    // The stored number is read first in any version, since the enabled flag follows it, and only
    // then overwritten. The limit is inclusive: 362 gives 0, 363 keeps the number.
    if (in.version() <= lastVersionWithSingleTable)
        lutDataNumber = 0;
}

void ColourLut::save(OutStream& out) const
{
    out << strength << lutDataNumber << enabled;
}

bool operator==(ColourLut const& a, ColourLut const& b)
{
    return a.strength == b.strength && a.lutDataNumber == b.lutDataNumber && a.enabled == b.enabled;
}

bool operator!=(ColourLut const& a, ColourLut const& b)
{
    return !(a == b);
}
