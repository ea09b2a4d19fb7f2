#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace ToskelProtocol {

// The status a panel chain reports: the state of its two ports and one
// 6-byte status entry per device. A read-only view of the received bytes;
// every read stays within the packet's declared length and the bytes
// present, and a field beyond them reads as 0 (an all-zero entry). A plain
// value.
class StatusPacket
{
public:
    using StatusEntry = std::array<quint8, 6>;

    explicit StatusPacket(QByteArray bytes);

    QByteArray const& bytes() const { return m_bytes; }

    // The devices the packet's length accounts for; 0 when the length is
    // below that of a single device.
    quint32 getDeviceCount() const;
    // The entry of a device, copied byte for byte; the layout depends on the
    // protocol version (version 1 reports only one device).
    StatusEntry getStatusEntry(quint32 index) const;
    // Port 0, or the other port for any other number. Version 1 packets are
    // converted to the current bit layout.
    quint8 getPortStatus(quint32 port) const;

private:
    QByteArray m_bytes;
};

} // namespace ToskelProtocol
