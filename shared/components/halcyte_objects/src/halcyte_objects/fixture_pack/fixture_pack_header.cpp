/*
 * Lays out the head of a bundle as one byte array and decodes it on demand. The public constructor
 * appends the fields in file order, readHeader collects the same bytes from a device, and the
 * getters pick their fields out by offset.
 */
#include "fixture_pack_header.h"

#include <QIODevice>

#include <utility>

namespace {

// The 32-bit value 0x0800002A stored little-endian, unlike every other field.
constexpr char magic[] = {0x2A, 0x00, 0x00, 0x08};
constexpr int magicSize = 4;
constexpr int versionOffset = 4;
constexpr int idOffset = 6;
constexpr int reservedSize = 3;

} // namespace

FixturePackHeader::FixturePackHeader(FixturePackId const& id, quint16 formatVersion)
{
    QByteArray idBytes;
    id.toBytes(idBytes);
    m_bytes.reserve(size);
    m_bytes.append(magic, magicSize);
    m_bytes.append(char(formatVersion >> 8));
    m_bytes.append(char(formatVersion & 0xFF));
    m_bytes.append(idBytes);
    m_bytes.append(reservedSize, '\0');
}

FixturePackHeader::FixturePackHeader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

std::optional<FixturePackHeader> FixturePackHeader::readHeader(QIODevice& device)
{
    QByteArray bytes = device.read(magicSize);
    // A short device only makes the array shorter, so one size check after the 4, 2 and 24 byte
    // reads is enough.
    bytes += device.read(idOffset - versionOffset);
    bytes += device.read(size - idOffset);
    if (bytes.size() != size || !bytes.startsWith(QByteArray::fromRawData(magic, magicSize)))
        return std::nullopt;
    return FixturePackHeader(std::move(bytes));
}

FixturePackId FixturePackHeader::getPackId() const
{
    // Passes on 24 bytes, of which fromBytes ignores the last three.
    return FixturePackId::fromBytes(m_bytes.mid(idOffset));
}

quint16 FixturePackHeader::getFormatVersion() const
{
    return quint16((quint8(m_bytes.at(versionOffset)) << 8) | quint8(m_bytes.at(versionOffset + 1)));
}
