/*
 * Judges how recently packets arrived by comparing stored arrival times with the snapshot time,
 * both in microseconds, and never reads a clock itself. The list check asks the single-interface
 * check about one interface after another, and that one gets its time from getLastReceivedPacket.
 */
#include "interface_statistics.h"

#include <algorithm>
#include <limits>
#include <utility>

InterfaceStatistics::InterfaceStatistics(qint64 snapshotTime, PacketTimes lastPacketTimes)
    : m_snapshotTime(snapshotTime)
    , m_lastPacketTimes(std::move(lastPacketTimes))
{
}

qint64 InterfaceStatistics::getLastReceivedPacket(unsigned int interface) const
{
    // A lookup with find keeps the method const and adds no entry for an interface that was never
    // seen.
    auto const found = m_lastPacketTimes.find(interface);
    return found == m_lastPacketTimes.end() ? 0 : found->second;
}

bool InterfaceStatistics::hasReceivedPacketRecently(unsigned int interface, std::chrono::milliseconds window) const
{
    // Saturate rather than overflow: a window beyond the clock's range
    // reaches back to its lowest time (or ahead of its highest, when negative).
    qint64 windowMicroseconds = 0;
    qint64 threshold = 0;
    if (__builtin_mul_overflow(qint64(window.count()), qint64(1000), &windowMicroseconds))
        windowMicroseconds = window.count() < 0 ? std::numeric_limits<qint64>::min()
                                                : std::numeric_limits<qint64>::max();
    if (__builtin_sub_overflow(m_snapshotTime, windowMicroseconds, &threshold))
        threshold = windowMicroseconds < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    // With a snapshot at 5,000,000 and a window of 2000 ms the threshold is 3,000,000: a packet at
    // 3,000,001 counts, one at 3,000,000 does not.
    return threshold < getLastReceivedPacket(interface);
}

bool InterfaceStatistics::hasReceivedPacketRecently(std::vector<unsigned int> const& interfaces,
                                                    std::chrono::milliseconds window) const
{
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](unsigned int interface) { return hasReceivedPacketRecently(interface, window); });
}
