#pragma once

#include <gorvik_core/software_version.h>

#include <QString>
#include <QtGlobal>

// Value forms shared by the fixture-pack streamers and records.
namespace ManifestValues {

// A revision: an unsigned decimal 16-bit number, 0 when the text is none.
inline quint16 revision(QString const& text)
{
    bool ok = false;
    quint16 const value = text.toUShort(&ok, 10);
    return ok ? value : 0;
}

// An unsigned number with C-style prefixes: "0x" hexadecimal, a leading "0"
// octal, decimal otherwise; 0 when the text is none.
inline qulonglong prefixedNumber(QString const& text)
{
    bool ok = false;
    qulonglong const value = text.toULongLong(&ok, 0);
    return ok ? value : 0;
}

// The 32-bit form of a version whose bytes, from the most significant down,
// are its major, minor, patch and build bytes.
inline quint32 versionWord(SoftwareVersion const& version)
{
    return (quint32(version.majorVersion()) << 24) | (quint32(version.minorVersion()) << 16)
        | (quint32(version.patchVersion()) << 8) | quint32(version.buildByte());
}

inline SoftwareVersion versionFromWord(quint32 word)
{
    return SoftwareVersion(static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
        static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word));
}

} // namespace ManifestValues
