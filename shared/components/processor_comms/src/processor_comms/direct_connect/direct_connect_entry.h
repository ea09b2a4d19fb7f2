#pragma once

#include <gorvik_core/software_version.h>
#include <os/net_address.h>

#include <QDateTime>
#include <QString>

#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <map>
#include <optional>

struct DiscoveredProcessor;

namespace DirectConnect {

constexpr quint16 DefaultPort = 37564;

// The most entries the list grows to, and the most of its entries probed.
// Every listed processor that answers keeps up to three connections open
// (the probe, the main and the heartbeat one), and the process has about a
// thousand descriptors for everything it does. A longer list (kept by an
// earlier version, which had no bound) is kept whole, and only its first
// MaximumEntries are probed.
constexpr int MaximumEntries = 256;

// One processor the operator reaches by its address: a name, an IPv4
// address (0: none) and an optional port override. A plain value.
struct Entry
{
    QString name;
    quint32 ip = 0;
    std::optional<quint16> port;

    // The address with the override port, or with the default port.
    NetAddress address() const { return NetAddress(ip, port ? *port : DefaultPort); }
    // An address and a port that is not 0.
    bool isComplete() const { return ip != 0 && address().getPort() != 0; }
    // Complete, and no override below 1024.
    bool isValid() const { return isComplete() && !(port && *port < 1024); }

    bool operator==(Entry const& o) const { return name == o.name && ip == o.ip && port == o.port; }
};

// The list in the operator's order, also ordered by address (several entries
// may share one).
using Entries = boost::multi_index_container<
    Entry, boost::multi_index::indexed_by<
               boost::multi_index::random_access<>,
               boost::multi_index::ordered_non_unique<
                   boost::multi_index::const_mem_fun<Entry, NetAddress, &Entry::address>>>>;

// What was last known of one listed processor, for showing it while offline.
struct LastKnownInfo
{
    LastKnownInfo() = default;
    // From a discovered processor; its time seen (on the boot clock) becomes
    // a local date and time.
    explicit LastKnownInfo(DiscoveredProcessor const& processor);

    QString name;
    SoftwareVersion version;
    quint8 platform = 7;
    QDateTime lastSeen;

    bool operator==(LastKnownInfo const& o) const
    {
        return name == o.name && version == o.version && platform == o.platform && lastSeen == o.lastSeen;
    }
};

using LastKnownCache = std::map<NetAddress, LastKnownInfo>;

} // namespace DirectConnect
