#include "fixture_pack_fixture_entry.h"

#include "manifest_values_p.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_fixturePackFixtureEntryFactory(
    FixturePackFixtureEntry::_getClassTag(), &createFixturePack_FixtureEntry, &typeid(FixturePackFixtureEntry));

} // namespace

void FixturePackFixtureEntry::load(InStream& in)
{
    readTaggedValue(in, key);
    for (qint32& value : reserved) {
        quint8 byte = 0;
        in >> byte;
        value = byte;
    }
    quint8 storedClass = 0;
    quint32 storedVersion = 0;
    in >> storedClass >> name >> storedVersion >> revision >> releaseNote;
    fixtureClass = FixtureClass(storedClass);
    tilesmithVersion = ManifestValues::versionFromWord(storedVersion);
}

void FixturePackFixtureEntry::save(OutStream& out) const
{
    writeTaggedValue(out, key);
    for (qint32 const value : reserved)
        out << quint8(value);
    out << quint8(fixtureClass) << name << ManifestValues::versionWord(tilesmithVersion) << revision << releaseNote;
}

bool FixturePackFixtureEntry::operator==(FixturePackFixtureEntry const& other) const
{
    return key == other.key && reserved == other.reserved && fixtureClass == other.fixtureClass && name == other.name
        && firmwareParts == other.firmwareParts && tilesmithVersion == other.tilesmithVersion
        && revision == other.revision && releaseNote == other.releaseNote;
}

void* createFixturePack_FixtureEntry()
{
    return new FixturePackFixtureEntry;
}
