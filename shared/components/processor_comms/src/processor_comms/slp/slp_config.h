#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <vector>

// The settings of the SLP layer, read from the property file "slp.conf"
// ("key = value" lines; "#" and ";" start comments). The time-out keys are
// the standard interface's; the waits are bounded so that one discovery pass
// stays well inside the ten-second discovery round. "net.slp.port" and
// "net.slp.targets" move the requests off port 427 and the multicast group
// (tests use them to stay on loopback). A plain value.
struct SlpConfig
{
    static constexpr char const DefaultMulticastGroup[] = "239.255.255.253";
    static constexpr quint16 DefaultPort = 427;
    // No wait may be set longer than this.
    static constexpr int MaximumWaitLimit = 5000;

    std::vector<int> multicastTimeouts{500, 750, 1000};
    int multicastMaximumWait = 2500;
    std::vector<int> datagramTimeouts{500, 1000};
    int unicastMaximumWait = 2000;
    int mtu = 1400;
    QByteArray scopes = QByteArrayLiteral("DEFAULT");
    QByteArray locale = QByteArrayLiteral("en");
    quint16 port = DefaultPort;
    // Where service requests go (the multicast group, or chosen addresses).
    std::vector<QHostAddress> targets{QHostAddress(QLatin1String(DefaultMulticastGroup))};
    // The local agent that registrations go to.
    QHostAddress registrationAgent{QHostAddress::LocalHost};
    // A processor's agent reports one URL; an agent holding many processors
    // a few dozen. More than this from one reply, or from one search, is not
    // taken (each URL costs an attribute request).
    int maxUrlsPerReply = 64;
    int maxUrlsPerSearch = 256;

    // The defaults with the file's settings over them; a missing file gives
    // the defaults. Lines that cannot be used are skipped and described in
    // *problems.
    static SlpConfig load(QString const& path, QStringList* problems = nullptr);
    // One setting; false (with the setting unchanged) when the key is unknown
    // or the value unusable.
    bool set(QString const& key, QString const& value);
};
