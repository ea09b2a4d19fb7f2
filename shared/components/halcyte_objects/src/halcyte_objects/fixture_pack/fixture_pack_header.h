#pragma once

#include "fixture_pack_id.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QIODevice;

// The 30-byte head of every fixture pack bundle file, known to the rest of
// the system as FixturePack::Header: the magic bytes 2A 00 00 08, the bundle
// format version (big-endian), the pack's Id in its byte form and three zero
// bytes. The archive of the pack's files follows it. Holds the bytes exactly
// as they stand in the file. A plain value.
class FixturePackHeader
{
public:
    static constexpr int size = 30;
    // The bundle format version written: a 7-Zip archive. 0 and 1 (a
    // gzip-compressed tar archive) are read; 3 and above are too recent.
    static constexpr quint16 currentFormatVersion = 2;

    FixturePackHeader(FixturePackId const& id, quint16 formatVersion);

    QByteArray toBytes() const { return m_bytes; }
    // Reads 30 bytes from the device's position and leaves the device after
    // what it read. Absent when the bytes do not start with the magic or the
    // device holds fewer than 30 bytes.
    static std::optional<FixturePackHeader> readHeader(QIODevice& device);

    FixturePackId getPackId() const;
    quint16 getFormatVersion() const;

private:
    explicit FixturePackHeader(QByteArray bytes);

    QByteArray m_bytes;
};
