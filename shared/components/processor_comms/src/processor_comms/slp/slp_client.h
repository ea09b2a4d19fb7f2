#pragma once

#include "slp_config.h"

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <functional>
#include <vector>

class QUdpSocket;

namespace SLP {
struct Message;
}

// The requesting side of SLP over UDP: finds services with the multicast
// convergence of the protocol (each URL reported once; requests to a
// multicast target carry the multicast flag, requests to a unicast target do
// not and end once it has answered), asks agents for services' attributes
// (all at once, within one overall wait), and registers and deregisters
// services with the local agent. One reply yields at most
// SlpConfig::maxUrlsPerReply URLs and a search at most maxUrlsPerSearch, so
// that a forged reply cannot make the attribute requests outlast the pass. Every call blocks until it is answered or its waits run out,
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
    // between retransmissions. An error that a unicast target answered is
    // returned (after every URL found has been reported).
    int findServices(QByteArray const& serviceType, std::function<void(FoundUrl const&)> const& onUrl,
                     std::atomic<bool> const* stop = nullptr);

    struct AttributeQuery
    {
        QByteArray url;
        // The agent that reported the URL (its address, the configured port);
        // only its answer counts.
        QHostAddress agent;
        int result = 0;
        QByteArray attributes;
        // The agent cut its answer short to fit one datagram, and asking
        // again over TCP did not bring the whole list.
        bool overflowed = false;
    };
    // Asks every agent at once and resends to those that have not answered
    // on the datagram time-outs, and asks again over TCP for the lists cut
    // short to fit a datagram, all within one unicast maximum wait; each
    // query gets its result (SLP::Ok, the agent's error, or a time-out). The
    // stop flag is read between waits.
    void findAttributes(std::vector<AttributeQuery>* queries, std::atomic<bool> const* stop = nullptr);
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
