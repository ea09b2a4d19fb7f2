/*
 * Gives pack ids their comparisons, their order and their text, byte and stream forms. The byte
 * form and the stream form each have a writer and a reader that must keep the same field order. A
 * static registrar ties the class tag to the factory during static initialisation.
 */
#include "fixture_pack_id.h"

#include "fixture_pack.h"
#include "manifest_values_p.h"

#include <halcyte_objects/vocabulary/text_constants.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/software_version.h>

#include <QByteArray>
#include <QChar>
#include <QString>

namespace {

TagFactoryRegistrar const s_fixturePackIdFactory(FixturePackId::_getClassTag(), &createFixturePack_Id,
                                                 &typeid(FixturePackId));

} // namespace

bool FixturePackId::isValid() const
{
    // The issue plays no part, so an Id with issue 0xFF can still be valid.
    return !uuid.isNull() && firmwareVersion != 0xFFFFFFFF;
}

bool FixturePackId::operator==(FixturePackId const& other) const
{
    return uuid == other.uuid && firmwareVersion == other.firmwareVersion && issue == other.issue;
}

bool FixturePackId::operator<(FixturePackId const& other) const
{
    if (firmwareVersion != other.firmwareVersion)
        return firmwareVersion < other.firmwareVersion;
    if (issue != other.issue)
        return issue < other.issue;
    return uuid < other.uuid;
}

bool FixturePackId::matchesUuidAndFirmware(FixturePackId const& other) const
{
    return uuid == other.uuid && firmwareVersion == other.firmwareVersion;
}

SoftwareVersion FixturePackId::getFirmwareVersion() const
{
    return ManifestValues::versionFromWord(firmwareVersion);
}

QChar FixturePackId::getIssueLetter() const
{
    if (issue < FixturePack::issueString.size())
        return FixturePack::issueString.at(issue);
    return QLatin1Char('#');
}

QString FixturePackId::toMachineString() const
{
    return uuid.toString() + QLatin1Char('_')
        + getFirmwareVersion().toString(QString::fromLatin1(Halcyte::versionFormat)) + QStringLiteral("_Issue_")
        + getIssueLetter();
}

void FixturePackId::toBytes(QByteArray& out) const
{
    out = uuid.toRfc4122();
    // The UUID fills bytes 0 to 15, so the version lands at 16 to 19 and the issue at 20, where
    // fromBytes looks. The word 0x03050100 is stored as 03 05 01 00.
    out.append(char(firmwareVersion >> 24));
    out.append(char(firmwareVersion >> 16));
    out.append(char(firmwareVersion >> 8));
    out.append(char(firmwareVersion));
    out.append(char(issue));
}

FixturePackId FixturePackId::fromBytes(QByteArray const& bytes)
{
    if (bytes.size() < byteSize)
        return FixturePackId();
    // The step through quint8 prevents sign extension: where char is signed, a byte 0xFF would
    // widen to 0xFFFFFFFF and swamp the other bytes in the OR.
    auto const byte = [&bytes](int index) { return quint32(quint8(bytes.at(index))); };
    quint32 const version = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
    return FixturePackId(QUuid::fromRfc4122(bytes.left(16)), version, quint8(byte(20)));
}

void FixturePackId::load(InStream& in)
{
    in >> uuid >> firmwareVersion >> issue;
}

void FixturePackId::save(OutStream& out) const
{
    out << uuid << firmwareVersion << issue;
}

void* createFixturePack_Id()
{
    return new FixturePackId;
}
