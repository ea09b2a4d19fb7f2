#pragma once

#include "authentication_checker.h"
#include "direct_connect/direct_connect_entry.h"
#include "discovery/async_service_connection.h"
#include "models/discovered_processor.h"
#include "processor_comms.h"

#include <QDateTime>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class DiscoveredProcessorsModel;
class QEventLoop;
struct SLPService;
class SLPUserAgent;
struct FoundService;
struct ServiceTarget;

namespace DirectConnect {
class Model;
}

// How the remote connection manager is set up; the defaults are the
// application's, tests scale the waits and take the clocks.
struct RemoteProcessorCommsOptions
{
    // The SLP property file; empty: "slp.conf" in the application's resources.
    QString slpPropertyFile;
    // The direct-connect entries file; empty: the one in the local data folder.
    QString directConnectFile;
    int discoveryIntervalMs = 10000;
    int pollIntervalMs = 1000;
    // The most direct-connect attempts in progress at once, each holding a
    // descriptor; the others wait their turn in the list's order.
    int maxOpenProbes = 32;
    // The polls an attempt may stay in progress before it is given up (the
    // next round queues it again), so that addresses where nothing answers
    // do not keep the turns from the entries behind them.
    int probePollLimit = 5;
    // The entries probed, the first of the list's order: each processor that
    // answers keeps connections open, so a longer list (kept whole) is not
    // probed past it.
    int maxProbedEntries = DirectConnect::MaximumEntries;
    int authenticationTimeoutMs = 1000;
    // Bounds the connect of a newly found processor, which runs on the GUI thread.
    int connectTimeoutMs = 3000;
    // When a processor was seen (milliseconds since boot; the model purges on it).
    std::function<qint64()> seenClock;
    // The clock the peer's clock estimate runs on (milliseconds).
    std::function<qint64()> currentClock;
    // Whether construction starts discovery, as the application wants it.
    bool startDiscovery = true;
};

// The connection manager of the remote client. It finds processors before
// the user picks one: an SLP discovery round every 10 s plus a probe of each
// direct-connect entry, and for every processor found it opens the main
// connection and, when offered, the paired heartbeat connection, and records
// the processor in the discovered-processors model under the main
// connection's socket id. It answers questions about the connected peer from
// that model, checks a password digest against the peer, and estimates the
// peer's clock. GUI thread only.
class RemoteProcessorComms : public ProcessorComms, public AuthenticationChecker
{
    Q_OBJECT
public:
    // A found-services event taking longer than this is reported.
    static constexpr qint64 SlowDiscoveryMs = 1000;

    using Options = RemoteProcessorCommsOptions;

    explicit RemoteProcessorComms(ProcessorCommsDelegate* delegate, Options options = Options());
    ~RemoteProcessorComms() override;

    // Makes the process-wide instance when there is none.
    static void initialise(ProcessorCommsDelegate* delegate, Options options = Options());
    static void cleanup();
    // "slp.conf" beside the application, in its resources folder.
    static QString defaultSlpPropertyFile();

    void start() override;
    void stop() override;

    // One discovery round: wakes the SLP search and probes the direct-connect entries.
    void findServices();
    // While discovery runs: empties the list and searches again at once.
    void refreshDiscoveredProcessors();

    quint8 connectedPlatform() const;
    QString connectedSerial() const;
    QString connectedUserName() const;
    QString connectedProcessorIdentity() const;
    DiscoveredProcessor::NetworkProperties connectedNetworkProperties() const;

    // Whether the peer accepts the password digest; false without a peer or
    // without its answer within the time-out. Runs a nested event loop.
    bool checkAuthentication(QByteArray const& digest) override;

    // The peer's estimated clock; the local clock when unknown.
    QDateTime currentDateTime() const;
    // Sends the peer's new clock; false without a peer or when the send failed.
    bool setDateTime(QDateTime const& dateTime);

    DiscoveredProcessorsModel* discoveredProcessors() const { return m_discoveredProcessors; }
    DirectConnect::Model* directConnectModel() const { return m_directConnect; }
    bool isDiscoveryRunning() const { return m_discoveryTimer != 0; }
    // Direct-connect attempts queued, started or not.
    int pendingConnectionCount() const { return int(m_pendingConnections.size()); }
    // Direct-connect attempts started and not yet ended: the probe sockets open.
    int openProbeCount() const;

signals:
    void connectedProcessorNameChanged(QString name);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void onPeerChanged() override;
    void processPacket(int socketId, ProcessorCommsPacket* packet) override;

private:
    void handleFoundServices(std::list<SLPService> const& services);
    void updateKnownProcessor(unsigned int key, FoundService const& found, qint64 seen);
    void connectNewProcessor(SLPService const& service, FoundService const& found, ServiceTarget const& target,
                             qint64 seen);
    bool connectBounded(Socket& socket, NetAddress const& address) const;
    void addNewAddressToConnections(NetAddress const& address);
    void updateConnections();
    void dropPendingConnections();
    void stopTimer(int& timerId);
    void rememberRemovedPeer(DiscoveredProcessor const& processor);
    DiscoveredProcessor const* removedPeer() const;

    Options m_options;
    std::unique_ptr<SLPUserAgent> m_slpUserAgent;
    int m_discoveryTimer = 0;
    DiscoveredProcessorsModel* m_discoveredProcessors = nullptr;
    DirectConnect::Model* m_directConnect = nullptr;
    bool m_authenticationResult = false;
    QEventLoop* m_authenticationLoop = nullptr;
    int m_authenticationTimer = 0;
    QDateTime m_processorTime;
    qint64 m_processorTimeTakenAt = 0;
    std::vector<AsyncServiceConnection> m_pendingConnections;
    int m_pollTimer = 0;
    // The peer's last entry, once the model has dropped it.
    std::optional<DiscoveredProcessor> m_removedPeer;
};
