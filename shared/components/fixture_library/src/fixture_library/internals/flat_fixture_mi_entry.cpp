/*
 * Turns one source of the index and its manufacturer into a value that stands on its own, and
 * moves that value through a stream. save() and load() go through the same five fields in the same
 * order, so a change to one needs the same change in the other.
 */
#include "flat_fixture_mi_entry.h"

#include "manufacturer_entry.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace FixtureLibraryDetail {

FlatFixtureMiEntry::FlatFixtureMiEntry(ManufacturerEntry const& manufacturer, FixtureSource const& source)
    : manufacturerId(manufacturer.manufacturerId)
    , manufacturerName(manufacturer.name)
    , key(source.key)
    , packId(source.packId)
    , fixtureEntry(source.fixtureEntry)
{
}

void FlatFixtureMiEntry::save(OutStream& out) const
{
    out << manufacturerId << manufacturerName;
    writeTaggedValue(out, key);
    writeTaggedValue(out, packId);
    writeTaggedValue(out, fixtureEntry);
}

void FlatFixtureMiEntry::load(InStream& in)
{
    in >> manufacturerId >> manufacturerName;
    readTaggedValue(in, key);
    readTaggedValue(in, packId);
    readTaggedValue(in, fixtureEntry);
}

bool FlatFixtureMiEntry::operator==(FlatFixtureMiEntry const& other) const
{
    // Name and entry count as well, so two values for the same key and pack differ once either has
    // changed.
    return manufacturerId == other.manufacturerId && manufacturerName == other.manufacturerName && key == other.key
        && packId == other.packId && fixtureEntry == other.fixtureEntry;
}

} // namespace FixtureLibraryDetail
