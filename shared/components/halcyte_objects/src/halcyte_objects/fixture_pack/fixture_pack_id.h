#pragma once

#include <QMetaType>
#include <QUuid>
#include <QtGlobal>

class InStream;
class OutStream;
class QByteArray;
class QChar;
class QString;
class SoftwareVersion;

// The identity of a fixture pack, known to the rest of the system as
// FixturePack::Id: the pack's UUID (the same for every release), the
// firmware release it belongs to and the re-release counter within it. A
// plain value; the default Id names no pack and is what every failed pack
// operation returns.
class FixturePackId
{
public:
    // Bytes of the byte form: UUID, firmware version, issue.
    static constexpr int byteSize = 21;

    FixturePackId() = default;
    FixturePackId(QUuid const& uuid, quint32 firmwareVersion, quint8 issue)
        : uuid(uuid)
        , firmwareVersion(firmwareVersion)
        , issue(issue)
    {
    }

    static unsigned int _getClassTag() { return 151; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // False for an Id whose UUID is null or whose firmware version is all ones.
    bool isValid() const;

    bool operator==(FixturePackId const& other) const;
    bool operator!=(FixturePackId const& other) const { return !(*this == other); }
    // By firmware version (unsigned), then issue, then UUID.
    bool operator<(FixturePackId const& other) const;
    bool matchesUuidAndFirmware(FixturePackId const& other) const;

    // The version whose major, minor, patch and build bytes are the firmware
    // version's bytes from the most significant down.
    SoftwareVersion getFirmwareVersion() const;
    // The issue's letter, 'A' for 0; '#' from 26 on.
    QChar getIssueLetter() const;
    // "<braced UUID>_<version>_Issue_<letter>", the version as "M.m<.p><.B>";
    // installed bundle files are named by it.
    QString toMachineString() const;

    // Replaces the content of `out` by the 21-byte form: the UUID in RFC 4122
    // byte order, the firmware version big-endian, the issue.
    void toBytes(QByteArray& out) const;
    // Reads the byte form; bytes after the 21st are ignored, and fewer than
    // 21 bytes give the default Id.
    static FixturePackId fromBytes(QByteArray const& bytes);

    // UUID, firmware version (32-bit), issue (8-bit), untagged.
    void load(InStream& in);
    void save(OutStream& out) const;

    QUuid uuid;
    quint32 firmwareVersion = 0xFFFFFFFF;
    quint8 issue = 0xFF;
};

// The type registry's factory: a new default Id owned by the caller.
void* createFixturePack_Id();

Q_DECLARE_METATYPE(FixturePackId)
