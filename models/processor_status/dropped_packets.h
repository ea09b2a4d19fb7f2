#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <array>

// The four dropped-packet counters of one Ethernet port, in the order of the
// status record's counter columns. Registered as "DroppedPackets".
struct DroppedPackets {
    std::array<quint32, 4> counters{};

    friend bool operator==(DroppedPackets const& a, DroppedPackets const& b) { return a.counters == b.counters; }
    friend bool operator!=(DroppedPackets const& a, DroppedPackets const& b) { return !(a == b); }
};

Q_DECLARE_METATYPE(DroppedPackets)
