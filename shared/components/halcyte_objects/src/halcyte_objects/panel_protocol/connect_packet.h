#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace ToskelProtocol {

struct ParametricLayoutEntry;

// The packet that connects a processor to its panels, as far as the options
// that follow its fixed part go: the uniform rectangles or up to two
// parametric layout entries. Owns its bytes; the fixed part (46 bytes) is the
// caller's. A plain value.
class ConnectPacket
{
public:
    static constexpr quint32 baseLength = 46;
    static constexpr int uniformRectCount = 8;

    // A packet of the version without options: 46 bytes, all else zero.
    explicit ConnectPacket(quint8 version);
    // A packet built elsewhere, to which options are added.
    explicit ConnectPacket(QByteArray bytes);

    QByteArray const& bytes() const { return m_bytes; }

    // The count (low 8 bits) and the eight values, least significant byte
    // first; the length grows by 38 bytes.
    void setUniformRects(quint32 count, std::array<quint32, uniformRectCount> const& values);
    // The first entry follows the fixed part, the second the first; a third
    // is refused (false).
    bool addParametricLayoutEntry(ParametricLayoutEntry const& entry);

private:
    QByteArray m_bytes;
};

} // namespace ToskelProtocol
