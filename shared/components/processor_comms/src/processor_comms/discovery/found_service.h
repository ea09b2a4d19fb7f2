#pragma once

#include "../models/discovered_processor.h"

#include <gorvik_core/software_version.h>
#include <os/net_address.h>

#include <QString>

#include <functional>
#include <optional>

struct SLPService;

// What discovery takes from one found service (announced by SLP, or the
// answer of a directly addressed processor), by the rules that decide which
// services are processors it can use. Plain values; any thread.
struct FoundService
{
    SoftwareVersion version;
    // The "version" text as sent, when the version keeps only the low 8 bits
    // of one of its numbers; empty otherwise.
    QString versionText;
    QString serial;
    quint8 platform = DiscoveredProcessor::NoPlatform;
    QString userName;
    QString projectName;
    quint32 subnet = 0;
    quint32 gateway = 0;

    // Nothing when "version" or "serial" is absent. Versions below 2 name
    // their platform by "producttype", later ones by "platform"; what cannot
    // be mapped gives the unknown platform.
    static std::optional<FoundService> read(SLPService const& service);

    // 3.3 and later must offer a heartbeat connection.
    bool requiresHeartbeat() const;
};

// Where a newly found processor is connected: its main connection and, when
// it offers one, its heartbeat connection.
struct ServiceTarget
{
    NetAddress main;
    std::optional<NetAddress> heartbeat;
    // Whether the URL named the port (the service of a direct-connect entry).
    bool portInUrl = false;
    DiscoveredProcessor::NetworkProperties network;

    // Nothing when the service is to be skipped: a URL that is not
    // "service:<type>://<dotted IPv4>[:port]", a port above 65535, no usable
    // "tcpport", no "heartbeat.tcpport" where the version requires one, or a
    // port in the URL that no direct-connect entry has exactly (with address).
    static std::optional<ServiceTarget> read(SLPService const& service, FoundService const& found,
                                             std::function<bool(NetAddress const&)> const& isDirectEntry);
};
