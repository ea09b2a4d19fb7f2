#include "arri_cap_packet_reader.h"

#include "arri_cap_packet.h"

#include <QtEndian>

namespace ArriCap {

PacketReader::PacketReader(quint32 maxPayload)
    : m_maxPayload(maxPayload)
{
}

void PacketReader::append(QByteArray const& bytes)
{
    if (m_refused)
        return;
    // Drop what earlier messages took before the buffer grows again.
    if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

PacketReader::Status PacketReader::next(Packet& packet)
{
    if (m_refused)
        return Status::Oversized;
    int const available = m_buffer.size() - m_offset;
    if (available < 4)
        return Status::NeedMore;
    quint32 const length = qFromBigEndian<quint32>(reinterpret_cast<uchar const*>(m_buffer.constData() + m_offset));
    if (length > m_maxPayload) {
        m_refused = true;
        m_announced = length;
        m_buffer.clear();
        m_offset = 0;
        return Status::Oversized;
    }
    qint64 const whole = qint64(headerSize) + length;
    if (available < whole)
        return Status::NeedMore;
    packet = Packet(m_buffer.mid(m_offset, int(whole)));
    m_offset += int(whole);
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
    return Status::Message;
}

void PacketReader::clear()
{
    m_buffer.clear();
    m_offset = 0;
    m_announced = 0;
    m_refused = false;
}

} // namespace ArriCap
