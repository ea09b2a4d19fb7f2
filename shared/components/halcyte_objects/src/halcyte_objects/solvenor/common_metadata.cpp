/*
 * Compares two descriptions over all their fields and defines inequality as the negation, so the
 * two operators cannot disagree. A field added to CommonMetadata must be added here too, or
 * descriptions that differ in it alone compare equal.
 */
#include "common_metadata.h"

namespace Solvenor {

namespace {

// Byte-wise, unlike SoftwareVersion's own equality, which ranks build types.
bool sameBytes(SoftwareVersion const& a, SoftwareVersion const& b)
{
    return a.majorVersion() == b.majorVersion() && a.minorVersion() == b.minorVersion()
        && a.patchVersion() == b.patchVersion() && a.buildByte() == b.buildByte();
}

} // namespace

bool operator==(CommonMetadata const& a, CommonMetadata const& b)
{
    // QDateTime compares the moment, so timestamps in different time zones can be equal.
    return a.name == b.name && a.id.toRfc4122() == b.id.toRfc4122() && a.fixtureType == b.fixtureType
        && sameBytes(a.firmware.first, b.firmware.first) && sameBytes(a.firmware.second, b.firmware.second)
        && a.firmware.revision == b.firmware.revision && a.note == b.note && a.operatingModes == b.operatingModes
        && a.timestamp == b.timestamp;
}

bool operator!=(CommonMetadata const& a, CommonMetadata const& b)
{
    return !(a == b);
}

} // namespace Solvenor
