/*
 * Keeps two searches for processors going and turns what they find into open connections. In each
 * discovery round the SLP search reports back later through an event, whose services are refreshed
 * when already known and connected otherwise, while direct-connect addresses queue as attempts
 * that the poll timer advances. The main connection's socket id is the key that joins a
 * connection, its model entry and the connected peer, so questions about the peer become model
 * lookups by that id. The peer's clock is not asked for each time but extrapolated from the last
 * value received or set.
 */
#include "remote_processor_comms.h"

#include "direct_connect/direct_connect_model.h"
#include "discovery/found_service.h"
#include "models/discovered_processors_model.h"
#include "payloadless_packet.h"
#include "single_value_packet.h"
#include "slp/found_services_event.h"
#include "slp/slp_constants.h"
#include "slp/slp_user_agent.h"

#include <os/debug.h>
#include <os/happens_before.h>
#include <os/time.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimerEvent>
#include <QUuid>

#include <algorithm>

RemoteProcessorComms::RemoteProcessorComms(ProcessorCommsDelegate* delegate, Options options)
    : ProcessorComms(delegate)
    , m_options(std::move(options))
{
    // Both clocks get a default here, before the model is handed seenClock, because the rest of
    // the class calls them without testing for an empty function.
    if (!m_options.seenClock)
        m_options.seenClock = &Time::millisecsSinceBoot;
    if (!m_options.currentClock)
        m_options.currentClock = &Time::getCurrent;
    m_discoveredProcessors = new DiscoveredProcessorsModel(this);
    m_discoveredProcessors->setClock(m_options.seenClock);
    // The peer's entry can leave the model (expired, or removed for a lost
    // connection) before the disconnection of its connection is handled: the
    // answers about the peer keep naming it until then.
    connect(m_discoveredProcessors, &DiscoveredProcessorsModel::processorRemoved, this,
            [this](DiscoveredProcessor const& processor) { rememberRemovedPeer(processor); });
    connect(m_discoveredProcessors, &DiscoveredProcessorsModel::processorsCleared, this,
            [this](auto const& processors) {
                for (DiscoveredProcessor const& processor : processors)
                    rememberRemovedPeer(processor);
            });
    m_directConnect = new DirectConnect::Model(this, m_options.directConnectFile);
    QString const propertyFile
        = m_options.slpPropertyFile.isEmpty() ? defaultSlpPropertyFile() : m_options.slpPropertyFile;
    m_slpUserAgent = std::make_unique<SLPUserAgent>(QLatin1String(SLP::SERVICE_TYPE), propertyFile, this);
    // Discovery starts last: start() runs a first round at once, which uses the SLP agent and the
    // direct-connect model made above.
    if (m_options.startDiscovery)
        start();
}

RemoteProcessorComms::~RemoteProcessorComms()
{
    // No pass may post to this object once it is going.
    m_slpUserAgent.reset();
    m_pendingConnections.clear();
}

void RemoteProcessorComms::initialise(ProcessorCommsDelegate* delegate, Options options)
{
    // A repeated call keeps the first instance; the delegate and options passed this time are
    // ignored.
    if (ProcessorComms::instance())
        return;
    setInstance(new RemoteProcessorComms(delegate, std::move(options)));
}

void RemoteProcessorComms::cleanup()
{
    ProcessorComms::cleanup();
}

QString RemoteProcessorComms::defaultSlpPropertyFile()
{
    // Built from the executable's folder, not the working directory, so the QCoreApplication must
    // exist before this is called.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources") + QStringLiteral("/slp.conf");
}

void RemoteProcessorComms::start()
{
    // Stopping first makes a second start() restart the interval instead of leaving two discovery
    // timers running.
    stopTimer(m_discoveryTimer);
    m_discoveryTimer = startTimer(m_options.discoveryIntervalMs, Qt::CoarseTimer);
    findServices();
}

void RemoteProcessorComms::stop()
{
    // Both timers go before the queue and the model are emptied, so no further round or poll
    // refills them.
    stopTimer(m_discoveryTimer);
    stopTimer(m_pollTimer);
    dropPendingConnections();
    m_discoveredProcessors->clear(false);
    ProcessorComms::stop();
}

void RemoteProcessorComms::findServices()
{
    m_slpUserAgent->findServices();
    DirectConnect::Entries const& entries = m_directConnect->entries();
    // A negative limit counts as 0; cast directly to size_t it would become huge and probe the
    // whole list. With 25 entries and a limit of 10 the first 10 are probed, and with 4 entries
    // all 4, so begin() + probed stays within the list.
    std::size_t const probed = std::min(entries.size(), std::size_t(std::max(0, m_options.maxProbedEntries)));
    for (auto it = entries.begin(); it != entries.begin() + probed; ++it) {
        NetAddress const address = it->address();
        int const socketId = findSocketIdByNetAddress(address);
        // An address that already has a connection is asked for its attributes over it, rather
        // than being given a second one.
        if (socketId != SocketIds::NoConnection) {
            ProcessorAtrributesRequestPacket const request;
            sendPacket(unsigned(socketId), &request, packetTimeoutMs);
        } else {
            addNewAddressToConnections(address);
        }
    }
    // A running poll timer will pick up the new attempts itself; only an idle one needs this first
    // pass, which also starts the timer if attempts remain.
    if (m_pollTimer == 0 && !m_pendingConnections.empty())
        updateConnections();
}

void RemoteProcessorComms::refreshDiscoveredProcessors()
{
    if (m_discoveryTimer == 0)
        return;
    // The timer is stopped and started again around the search so that the next round comes a full
    // interval after this one.
    stopTimer(m_discoveryTimer);
    m_discoveredProcessors->clear(true);
    findServices();
    m_discoveryTimer = startTimer(m_options.discoveryIntervalMs, Qt::CoarseTimer);
}

void RemoteProcessorComms::addNewAddressToConnections(NetAddress const& address)
{
    // An attempt can outlast a discovery round, above all while it waits for a free probe slot.
    // Skipping its address here keeps its place in the queue and its poll count, and keeps one
    // attempt per address.
    for (AsyncServiceConnection const& pending : m_pendingConnections)
        if (pending.address() == address)
            return;
    m_pendingConnections.emplace_back(address);
}

void RemoteProcessorComms::updateConnections()
{
    // At most maxOpenProbes attempts hold a socket at a time: a long list
    // opened all at once would use up the process's descriptors.
    int open = openProbeCount();
    std::vector<AsyncServiceConnection> kept;
    std::vector<AsyncServiceConnection> attempts;
    // The queue is moved to a local list so that anything appended to the member meanwhile cannot
    // disturb the loop. openProbeCount() reads the member, which is why the count was taken before
    // the swap.
    attempts.swap(m_pendingConnections);
    for (AsyncServiceConnection& attempt : attempts) {
        bool const started = attempt.isStarted();
        if (!started) {
            // With 32 probes open, the next unstarted attempt is kept for a later pass. A slot
            // freed earlier in this pass can be used by an attempt further down the list.
            if (open >= m_options.maxOpenProbes) {
                kept.push_back(std::move(attempt));
                continue;
            }
            ++open;
        }
        switch (attempt.connect()) {
        case AsyncServiceConnection::InProgress:
            // With the limit of 5, an attempt is kept while its count is 5 or less and dropped at
            // 6, which frees its slot for those waiting.
            if (attempt.pollsInProgress() <= m_options.probePollLimit) {
                kept.push_back(std::move(attempt));
                break;
            }
            // Given up like a failed attempt; the next round tries again.
            --open;
            break;
        case AsyncServiceConnection::Connected: {
            --open;
            // The socket is taken out of the attempt, which is destroyed at the end of this pass,
            // and passes to the connection list. No model entry is made here; the processor is
            // asked for its attributes instead.
            Socket socket = attempt.release();
            addConnection(socket);
            ProcessorAtrributesRequestPacket const request;
            sendPacket(unsigned(socket.getSocketId()), &request, packetTimeoutMs);
            break;
        }
        case AsyncServiceConnection::Failed:
            // Dropped silently (the attempt closes its socket); the next round tries again.
            --open;
            break;
        }
    }
    // Attempts queued while these were handled (none today) stay behind them.
    for (AsyncServiceConnection& attempt : m_pendingConnections)
        kept.push_back(std::move(attempt));
    m_pendingConnections.swap(kept);
    if (m_pendingConnections.empty())
        stopTimer(m_pollTimer);
    else if (m_pollTimer == 0)
        m_pollTimer = startTimer(m_options.pollIntervalMs, Qt::CoarseTimer);
}

int RemoteProcessorComms::openProbeCount() const
{
    // Attempts still waiting for a slot are not counted, so this can be lower than
    // pendingConnectionCount().
    return int(std::count_if(m_pendingConnections.begin(), m_pendingConnections.end(),
                             [](AsyncServiceConnection const& attempt) { return attempt.isStarted(); }));
}

void RemoteProcessorComms::dropPendingConnections()
{
    m_pendingConnections.clear();
}

void RemoteProcessorComms::stopTimer(int& timerId)
{
    // Taking the id by reference lets it be reset to 0, the mark for a stopped timer that
    // isDiscoveryRunning() and the start conditions test. Calling this on a stopped timer does
    // nothing.
    if (timerId != 0)
        killTimer(timerId);
    timerId = 0;
}

bool RemoteProcessorComms::event(QEvent* event)
{
    // Found services arrive from the discovery's thread (see FoundServicesEvent).
    HappensBefore::takeOver(event);
    if (event->type() != FoundServicesEvent::eventType())
        return ProcessorComms::event(event);
    handleFoundServices(static_cast<FoundServicesEvent*>(event)->services());
    return true;
}

void RemoteProcessorComms::handleFoundServices(std::list<SLPService> const& services)
{
    // One time stamp serves the whole batch, both as lastSeen and as the start for the
    // slow-discovery report.
    qint64 const t0 = m_options.seenClock();
    for (SLPService const& service : services) {
        std::optional<FoundService> const found = FoundService::read(service);
        if (!found)
            continue;
        // A processor is recognised by platform and serial together, not by address. One announced
        // again therefore has its entry refreshed and gets no second connection.
        unsigned int const key = m_discoveredProcessors->key(found->platform, found->serial);
        if (key != DiscoveredProcessorsModel::NoKey) {
            updateKnownProcessor(key, *found, t0);
            continue;
        }
        std::optional<ServiceTarget> const target
            = ServiceTarget::read(service, *found, [this](NetAddress const& address) {
                  return m_directConnect->name(address).has_value();
              });
        if (!target)
            continue;
        connectNewProcessor(service, *found, *target, t0);
        if (m_options.seenClock() - t0 > SlowDiscoveryMs)
            _gDebugPrint("Discovering %s (%s) on %s took over a second\n", qPrintable(found->userName),
                         qPrintable(found->serial), qPrintable(service.url));
    }
    // Purging comes after the loop so that processors announced in this batch have a fresh
    // lastSeen before old entries are judged. It also runs when the batch is empty.
    m_discoveredProcessors->purgeExpiredProcessors();
}

void RemoteProcessorComms::updateKnownProcessor(unsigned int key, FoundService const& found, qint64 seen)
{
    DiscoveredProcessor const* const known = m_discoveredProcessors->getProcessor(key);
    // Starting from the stored properties keeps those that an announcement does not set, such as
    // the network.
    DiscoveredProcessor::Properties properties = known ? known->properties : DiscoveredProcessor::Properties();
    properties.version = found.version;
    properties.versionText = found.versionText;
    properties.userName = found.userName;
    properties.projectName = found.projectName;
    properties.state = m_discoveredProcessors->processorState(key);
    properties.lastSeen = seen;
    // The comparison must precede setProperties(), which replaces the old name. The signal follows
    // it, so a receiver that asks connectedUserName() gets the new one.
    bool const nameChanged = int(key) == connectedPeer() && m_discoveredProcessors->userName(key) != found.userName;
    m_discoveredProcessors->setProperties(key, properties);
    if (nameChanged)
        emit connectedProcessorNameChanged(found.userName);
}

bool RemoteProcessorComms::connectBounded(Socket& socket, NetAddress const& address) const
{
    // A processor that announces itself but does not answer must not hold
    // the GUI thread for the system's connect time-out.
    if (!socket.create(1, Socket::NonBlocking))
        return false;
    // A result of 1 is an immediate connection and 0 one in progress, which is waited for up to
    // connectTimeoutMs. On false the socket is left for the caller to close.
    switch (socket.connect(address)) {
    case 1:
        return true;
    case 0:
        return socket.isConnected(m_options.connectTimeoutMs) == 1;
    default:
        return false;
    }
}

void RemoteProcessorComms::connectNewProcessor(SLPService const& service, FoundService const& found,
                                               ServiceTarget const& target, qint64 seen)
{
    Socket socket;
    // Nothing is recorded on failure, so the processor stays unknown and is tried again when a
    // later batch announces it.
    if (!connectBounded(socket, target.main)) {
        socket.close();
        return;
    }
    addConnection(socket);
    int const socketId = socket.getSocketId();
    if (target.heartbeat) {
        // A fresh id ties the two connections together. It is stored for the main connection and
        // sent over it before the heartbeat connection is opened with the same id.
        QUuid const pairingId = QUuid::createUuid();
        setConnectionPairingId(socketId, pairingId);
        RemoteIdPacket const remoteId(pairingId);
        sendPacket(unsigned(socketId), &remoteId, packetTimeoutMs);
        heartbeat().createConnectionToServer(target.heartbeat->getIp(), target.heartbeat->getPort(), pairingId);
    }
    DiscoveredProcessor processor;
    processor.key = unsigned(socketId);
    processor.address = target.main;
    processor.url = service.url;
    processor.expiry = service.expiry;
    processor.platform = found.platform;
    processor.serialNumber = found.serial;
    processor.properties.version = found.version;
    processor.properties.versionText = found.versionText;
    processor.properties.userName = found.userName;
    processor.properties.projectName = found.projectName;
    processor.properties.network = target.network;
    processor.properties.lastSeen = seen;
    m_discoveredProcessors->addProcessor(processor);
}

bool RemoteProcessorComms::checkAuthentication(QByteArray const& digest)
{
    if (!isConnectedToPeer())
        return false;
    // Cleared first, so a time-out, which only quits the loop, counts as a refusal and no earlier
    // success is reused.
    m_authenticationResult = false;
    CheckAuthRequestPacket const request(digest);
    if (!sendPacket(unsigned(SocketIds::ConnectedPeer), &request, packetTimeoutMs))
        return false;
    QEventLoop loop;
    m_authenticationLoop = &loop;
    stopTimer(m_authenticationTimer);
    m_authenticationTimer = startTimer(m_options.authenticationTimeoutMs);
    // Blocks the caller, but timers and sockets are still served, which is how processPacket() or
    // timerEvent() gets to quit the loop. User input is held back until it ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    stopTimer(m_authenticationTimer);
    m_authenticationLoop = nullptr;
    return m_authenticationResult;
}

void RemoteProcessorComms::processPacket(int socketId, ProcessorCommsPacket* packet)
{
    switch (packet->packetType()) {
    case DateTimePacket::TypeCode:
        // Another processor's time is dropped entirely, without reaching the base class, since the
        // estimate belongs to the peer alone.
        if (socketId != connectedPeer())
            return;
        m_processorTime = static_cast<DateTimePacket const*>(packet)->value;
        m_processorTimeTakenAt = m_options.currentClock();
        ProcessorComms::processPacket(socketId, packet);
        return;
    case CheckAuthResponsePacket::TypeCode:
        // Only the peer was asked: another processor's answer must not pass
        // or fail the check.
        if (m_authenticationLoop && socketId == connectedPeer()) {
            m_authenticationResult = static_cast<CheckAuthResponsePacket const*>(packet)->value;
            m_authenticationLoop->quit();
            stopTimer(m_authenticationTimer);
        }
        return;
    default:
        ProcessorComms::processPacket(socketId, packet);
        return;
    }
}

QDateTime RemoteProcessorComms::currentDateTime() const
{
    if (!isConnectedToPeer() || m_processorTime.isNull())
        return QDateTime::currentDateTime();
    // Whole seconds are added and the remainder is cut off: a time of 12:00:00 taken at clock
    // 50000 reads as 12:00:03 at clock 53500.
    return m_processorTime.addSecs((m_options.currentClock() - m_processorTimeTakenAt) / 1000);
}

bool RemoteProcessorComms::setDateTime(QDateTime const& dateTime)
{
    if (!isConnectedToPeer())
        return false;
    DateTimePacket const packet(dateTime);
    if (!sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, packetTimeoutMs))
        return false;
    // The estimate moves to the new time as soon as the send succeeds, without waiting for the
    // peer to report it back.
    m_processorTime = dateTime;
    m_processorTimeTakenAt = m_options.currentClock();
    return true;
}

void RemoteProcessorComms::onPeerChanged()
{
    ProcessorComms::onPeerChanged();
    // Time and remembered entry belong to the previous peer; until the new one sends its time,
    // currentDateTime() gives the local clock.
    m_processorTime = QDateTime();
    m_removedPeer.reset();
}

void RemoteProcessorComms::timerEvent(QTimerEvent* event)
{
    int const id = event->timerId();
    if (id == m_discoveryTimer && id != 0) {
        findServices();
    } else if (id == m_authenticationTimer && id != 0) {
        // Qt timers repeat, so this one is stopped on its first tick. The result is still false,
        // and quitting the loop makes checkAuthentication() return it.
        stopTimer(m_authenticationTimer);
        if (m_authenticationLoop)
            m_authenticationLoop->quit();
    } else if (id == m_pollTimer && id != 0) {
        updateConnections();
    } else {
        ProcessorComms::timerEvent(event);
    }
}

quint8 RemoteProcessorComms::connectedPlatform() const
{
    return isConnectedToPeer() ? m_discoveredProcessors->platform(unsigned(connectedPeer()))
                               : DiscoveredProcessor::NoPlatform;
}

void RemoteProcessorComms::rememberRemovedPeer(DiscoveredProcessor const& processor)
{
    // Entries of other processors are not kept, since the getters speak only of the peer.
    if (isConnectedToPeer() && int(processor.key) == connectedPeer())
        m_removedPeer = processor;
}

DiscoveredProcessor const* RemoteProcessorComms::removedPeer() const
{
    // The remembered entry counts only while its key is still the peer's and the model has no
    // entry under that key. If the peer is back in the model, the live entry wins.
    if (!isConnectedToPeer() || !m_removedPeer || int(m_removedPeer->key) != connectedPeer()
        || m_discoveredProcessors->getProcessor(m_removedPeer->key))
        return nullptr;
    return &*m_removedPeer;
}

QString RemoteProcessorComms::connectedSerial() const
{
    // The remembered entry is tried first because the model can no longer answer for a removed
    // peer; without any peer the result is an empty string.
    if (DiscoveredProcessor const* const removed = removedPeer())
        return removed->serialNumber;
    return isConnectedToPeer() ? m_discoveredProcessors->serial(unsigned(connectedPeer())) : QString();
}

QString RemoteProcessorComms::connectedUserName() const
{
    if (DiscoveredProcessor const* const removed = removedPeer())
        return removed->properties.userName;
    return isConnectedToPeer() ? m_discoveredProcessors->userName(unsigned(connectedPeer())) : QString();
}

QString RemoteProcessorComms::connectedProcessorIdentity() const
{
    if (DiscoveredProcessor const* const removed = removedPeer())
        return DiscoveredProcessorsModel::processorIdentity(*removed);
    return isConnectedToPeer() ? m_discoveredProcessors->processorIdentity(unsigned(connectedPeer())) : QString();
}

DiscoveredProcessor::NetworkProperties RemoteProcessorComms::connectedNetworkProperties() const
{
    return isConnectedToPeer() ? m_discoveredProcessors->networkProperties(unsigned(connectedPeer()))
                               : DiscoveredProcessor::NetworkProperties();
}
