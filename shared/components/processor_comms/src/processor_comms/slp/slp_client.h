#pragma once

#include "slp_config.h"

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <functional>

class QUdpSocket;

namespace SLP {
struct Message;
}

// The requesting side of SLP over UDP: finds services with the multicast
// convergence of the protocol (each URL reported once), asks one agent for a
// service's attributes, and registers and deregisters services with the
// local agent. Every call blocks until it is answered or its waits run out,
// so it belongs on a worker thread; one object is used by one thread at a
// time. Replies count only when they carry the outstanding XID and the
// awaited function. Results are the interface's error codes (SLP::ApiError).
class SlpClient
{
public:
    struct FoundUrl
    {
        QByteArray url;
        quint16 lifetime = 0;
        QHostAddress from;
    };

    explicit SlpClient(SlpConfig config);
    ~SlpClient();
    SlpClient(SlpClient const&) = delete;
    SlpClient& operator=(SlpClient const&) = delete;

    SlpConfig const& config() const { return m_config; }

    // onUrl is called once per URL; the stop flag, when given, is read
    // between retransmissions.
    int findServices(QByteArray const& serviceType, std::function<void(FoundUrl const&)> const& onUrl,
                     std::atomic<bool> const* stop = nullptr);
    // From the agent that reported the URL (its address, the configured port).
    int findAttributes(QByteArray const& url, QHostAddress const& agent, QByteArray* attributes);
    int registerService(QByteArray const& url, quint16 lifetime, QByteArray const& serviceType,
                        QByteArray const& attributes);
    int deregisterService(QByteArray const& url);

private:
    bool open();
    quint16 nextXid();
    // One request to one agent, resent on the datagram time-outs.
    int exchange(QHostAddress const& to, SLP::Message const& request, SLP::Message* reply);

    SlpConfig m_config;
    QUdpSocket* m_socket = nullptr;
    quint16 m_xid;
};
