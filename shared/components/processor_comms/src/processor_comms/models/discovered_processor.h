#pragma once

#include <gorvik_core/software_version.h>
#include <os/net_address.h>

#include <QMetaType>
#include <QString>

// One processor that discovery found: the key of the connection opened to
// it, where it is, what it is, and what it last announced. A plain value.
struct DiscoveredProcessor
{
    enum State : qint32 {
        Online = 0,
        ShuttingDown = 1,
        Rebooting = 2,
        ShutdownAborted = 3,
        RebootAborted = 4,
        RebootShutdownFailed = 5,
        Offline = 6,
        Unknown = 7,
    };

    struct NetworkProperties
    {
        quint32 ipAddress = 0;
        quint32 subnetMask = 0;
        quint32 defaultGateway = 0;

        bool operator==(NetworkProperties const& o) const
        {
            return ipAddress == o.ipAddress && subnetMask == o.subnetMask && defaultGateway == o.defaultGateway;
        }
    };

    // What each discovery report may change.
    struct Properties
    {
        SoftwareVersion version;
        // The version as the processor wrote it, when the version cannot
        // hold it (a number past 255): what is shown then. Empty otherwise.
        QString versionText;
        QString userName;
        QString projectName;
        State state = Online;
        NetworkProperties network;
        bool online = true;
        qint64 lastSeen = 0;
    };

    static constexpr quint8 NoPlatform = 7;

    unsigned int key = 0;
    NetAddress address;
    QString url;
    qint64 expiry = -1;
    quint8 platform = NoPlatform;
    QString serialNumber;
    Properties properties;
    // When the processor accepted the reboot or shutdown its state shows
    // (the model's clock); 0 while it shows none.
    qint64 goingDownSince = 0;

    static bool isGoingDown(State state) { return state == ShuttingDown || state == Rebooting; }
};

Q_DECLARE_METATYPE(DiscoveredProcessor::State)
