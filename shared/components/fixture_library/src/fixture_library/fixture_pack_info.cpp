/*
 * Turns a loaded pack into the library's flat record of it, and writes and reads that record as a
 * tagged stream. The save and load methods mirror each other: a value is read at the position and
 * width at which it was written. The two version helpers translate between the version object and
 * the stored word.
 */
#include "fixture_pack_info.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QDateTime>

namespace {

quint32 versionWord(SoftwareVersion const& version)
{
    // Parts 2, 5, 1 and 3 become 0x02050103. The widening casts come first, so a major number of
    // 128 or more does not shift into the sign bit of an int.
    return (quint32(version.majorVersion()) << 24) | (quint32(version.minorVersion()) << 16)
        | (quint32(version.patchVersion()) << 8) | quint32(version.buildByte());
}

SoftwareVersion versionFromWord(quint32 word)
{
    return SoftwareVersion(quint8(word >> 24), quint8(word >> 16), quint8(word >> 8), quint8(word));
}

} // namespace

FixturePackInfo::FixturePackInfo(FixturePack const& pack, FixturePack::BundleFormat format)
    : id(pack.id)
    , name(pack.name)
    , type(pack.type)
    , format(format)
    , fileName(pack.getFullZipFileName(false, format))
    , builtIn(pack.builtIn)
    , firmwareVersion(pack.id.getFirmwareVersion())
    , organisation(pack.organisation)
    , author(pack.author)
    , creationDate(pack.creationDate.toString(Qt::ISODate))
    , creationNote(pack.creationNote)
{
    // The end position is only a hint: cheap for ascending keys, slower but still correct for
    // another order.
    for (auto const& fixture : pack.fixtures)
        fixtureKeys.insert(fixtureKeys.end(), fixture.first);
}

void FixturePackInfo::save(OutStream& out) const
{
    writeTaggedValue(out, id);
    out << name << quint8(type) << quint8(format) << fileName << builtIn << versionWord(firmwareVersion)
        << organisation << author << creationDate << creationNote;
    out.writeStartTag(_TAG_set, true);
    out << quint32(fixtureKeys.size());
    for (FixTemplateKey const& key : fixtureKeys)
        writeTaggedValue(out, key);
    out.writeEndTag(_TAG_set);
}

void FixturePackInfo::load(InStream& in)
{
    readTaggedValue(in, id);
    quint8 storedType = 0;
    quint8 storedFormat = 0;
    quint32 storedVersion = 0;
    in >> name >> storedType >> storedFormat >> fileName >> builtIn >> storedVersion >> organisation >> author
        >> creationDate >> creationNote;
    type = FixturePack::Type(storedType);
    format = FixturePack::BundleFormat(storedFormat);
    firmwareVersion = versionFromWord(storedVersion);

    // Without this, loading into a used record would merge its old keys with the new ones.
    fixtureKeys.clear();
    in.readStartTag(_TAG_set);
    quint32 count = 0;
    in >> count;
    // One key at a time: a damaged count fails on the missing data instead
    // of reserving room for it.
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey key;
        readTaggedValue(in, key);
        fixtureKeys.insert(key);
    }
    in.readEndTag(_TAG_set);
}

bool operator==(FixturePackInfo const& a, FixturePackInfo const& b)
{
    // A new field has to join this comparison as well as save and load, or records that differ in
    // it alone would compare equal.
    return a.id == b.id && a.name == b.name && a.type == b.type && a.format == b.format && a.fileName == b.fileName
        && a.builtIn == b.builtIn && a.firmwareVersion == b.firmwareVersion && a.organisation == b.organisation
        && a.author == b.author && a.creationDate == b.creationDate && a.creationNote == b.creationNote
        && a.fixtureKeys == b.fixtureKeys;
}

void* createFixtureLibraryData_FixturePackInfo()
{
    return new FixturePackInfo;
}
