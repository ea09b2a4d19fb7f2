#pragma once

#include <QtGlobal>

#include <chrono>
#include <map>
#include <vector>

// When packets last arrived on the processor's network interfaces, as one
// snapshot: the hardware state updater asks it whether a trunk's interfaces
// have seen traffic lately. Times are microseconds on one clock. A plain
// value, not stored; no lock.
class InterfaceStatistics
{
public:
    using PacketTimes = std::map<quint32, qint64>;

    InterfaceStatistics() = default;
    InterfaceStatistics(qint64 snapshotTime, PacketTimes lastPacketTimes);

    qint64 snapshotTime() const { return m_snapshotTime; }
    void setSnapshotTime(qint64 time) { m_snapshotTime = time; }
    PacketTimes const& lastPacketTimes() const { return m_lastPacketTimes; }
    void setLastReceivedPacket(quint32 interface, qint64 time) { m_lastPacketTimes[interface] = time; }

    // The time of the interface's last packet; 0 when it has none.
    qint64 getLastReceivedPacket(unsigned int interface) const;
    // Whether the last packet came later than `window` before the snapshot
    // (strictly). A window too large for the clock reaches back to its start.
    bool hasReceivedPacketRecently(unsigned int interface, std::chrono::milliseconds window) const;
    // Whether any of them did; false for none.
    bool hasReceivedPacketRecently(std::vector<unsigned int> const& interfaces,
                                   std::chrono::milliseconds window) const;

private:
    qint64 m_snapshotTime = 0;
    PacketTimes m_lastPacketTimes;
};
