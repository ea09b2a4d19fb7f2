/*
 * Plays a processor that serves one client at a time over loopback sockets. Packets arrive in
 * handleProcessorCommsPacket, which settles connecting and control itself, offers the rest to the
 * system, library, profile and project handlers, and lets only the connected client past the
 * system ones. Answers go through reply, where a test can hold or delay them, to sendNow. m_peer
 * and m_waiting hold the socket ids of the connected client and of the one waiting to take over,
 * -1 for none. start must have succeeded before clients can be served.
 */
#include "simulated_processor.h"
#include "simulated_project.h"
#include "simulated_fixture_library.h"

#include <processor_comms/slp/slp_client.h>
#include <processor_comms/slp/slp_constants.h>
#include <processor_comms/slp/slp_error.h>
#include <processor_comms/slp/slp_responder.h>
#include <processor_comms/slp/slp_service.h>
#include <processor_comms/slp/slp_service_attributes.h>

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/system_packets.h>

#include <halcyte_session_data/session_archive_detail.h>
#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <comm/comm.h>

#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <os/happens_before.h>
#include <os/net_address.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>

#include <cstdio>
#include <memory>

namespace {

constexpr unsigned int loopback = 0x7F000001u;
// The allowance for one packet; sendNow multiplies it by the number of packets it sends at once.
constexpr unsigned int sendTimeoutMs = 50;
// How long an accepted client may take to open its heartbeat connection (a
// limit that a loaded machine does not reach), and how often it is looked for.
constexpr int heartbeatWaitMs = 20000;
constexpr int heartbeatWaitStepMs = 20;

// A listening socket on 127.0.0.1 only.
bool listenOn(Socket& socket, quint16 port, quint16& bound)
{
    // Lets restart bind the port it has just closed while the system still keeps old connections
    // on it.
    if (!socket.create(1, Socket::ReuseAddress))
        return false;
    if (!socket.bind(NetAddress(loopback, port)) || !socket.listen(Socket::DefaultBacklog)) {
        socket.close();
        return false;
    }
    // Read back from the socket, because port 0 asks the system to choose one.
    bound = socket.getAddress().getPort();
    return true;
}

// Compares without stopping at the first difference.
bool sameBytes(QByteArray const& a, QByteArray const& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    // A differing bit stays set once gathered: 0x41 against 0x43 leaves 0x02, whatever the other
    // bytes hold.
    return difference == 0;
}

} // namespace

SimulatedProcessor::SimulatedProcessor(SimulatorOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_comms(std::make_unique<ProcessorComms>(this))
{
    // An empty digest is how the rest of the code knows that no password is set, so an empty
    // password is not hashed.
    if (!m_options.password.isEmpty())
        m_passwordDigest = QCryptographicHash::hash(m_options.password.toUtf8(), QCryptographicHash::Md5);
    m_props.userName = m_options.userName;
    m_props.hasPassword = !m_passwordDigest.isEmpty();
    m_definition = createPlatformDefinition(Platform(unsigned(m_options.platform)));
    // Zero or less keeps the interval the heartbeat already has.
    if (m_options.heartbeatIntervalMs > 0)
        m_comms->heartbeat().setHeartbeatInterval(m_options.heartbeatIntervalMs);
}

// The order matters: no new clients first, then the project is closed, then the replication stops
// before the session database it works on is removed. The connections go last, since the
// replication was started on their conduit.
SimulatedProcessor::~SimulatedProcessor()
{
    stopListening();
    // A processor keeps its open project on its storage.
    closeProject(true);
    m_closedProject.reset();
    Comm::stop();
    if (m_sessionDb != 0xFFFFFFFFu) {
        Comm::enableDatabaseRemoteEdits(m_sessionDb, false);
        Comm::disconnectDatabase(m_sessionDb);
        Comm::removeDatabase(m_sessionDb);
        Archive::cleanupDatabase(m_sessionDb);
    }
    m_comms->stop();
    m_comms.reset();
}

// The session database and the library are filled before the replication starts, and the sockets
// open after that, so that the first client finds everything in place. Announcing comes last
// because the attributes carry the ports that listen has bound. On failure the steps already done
// stay until the destructor.
bool SimulatedProcessor::start(QString& error)
{
    openSessionDatabase();
    openFixtureLibrary();
    if (!seedBuiltinPacks(error))
        return false;
    Comm::start(&m_comms->conduit());
    if (!listen(error))
        return false;
    log(132, QStringLiteral("Simulated processor %1 listening on port %2").arg(m_options.serial).arg(m_port));
    return announce(error);
}

// Zero when there is no responder, which the program takes as having no SLP port to print.
quint16 SimulatedProcessor::slpPort() const
{
    return m_slp ? m_slp->port() : 0;
}

// The two ways are independent: the processor can answer SLP itself, register with an agent, do
// both or do neither. Either one failing makes the start fail.
bool SimulatedProcessor::announce(QString& error)
{
    // Found by SLP as a processor on this machine: the URL names the address,
    // the attributes name the ports.
    QByteArray const url = QByteArray("service:") + SLP::SERVICE_TYPE + "://127.0.0.1";
    if (!m_options.slpAddress.isEmpty()) {
        m_slp = std::make_unique<SlpResponder>();
        if (!m_slp->listen(QHostAddress(m_options.slpAddress), m_options.slpPort)) {
            error = QStringLiteral("Cannot answer SLP on %1 port %2").arg(m_options.slpAddress).arg(m_options.slpPort);
            return false;
        }
        m_slp->addService(url, SLP::SERVICE_TYPE, attributesText().toUtf8(), SLPService::UnlimitedLifetime);
        // Makes the text anew at each call, so that a project opened or properties changed after
        // the start are shown.
        m_slp->setAttributeSource([this](QByteArray const&) { return attributesText().toUtf8(); });
    }
    if (!m_options.slpRegister.isEmpty()) {
        // Split at the last colon, so that an address with colons of its own keeps them:
        // "host:4270" gives "host" and "4270".
        int const colon = m_options.slpRegister.lastIndexOf(QLatin1Char(':'));
        SlpConfig config;
        config.set(QStringLiteral("net.slp.registrationAgent"), m_options.slpRegister.left(colon));
        config.set(QStringLiteral("net.slp.port"), m_options.slpRegister.mid(colon + 1));
        SlpClient agent(config);
        int const result = agent.registerService(url, SLPService::UnlimitedLifetime, SLP::SERVICE_TYPE,
                                                 attributesText().toUtf8());
        if (result != SLP::Ok) {
            error = SLP::slpErrorText("Cannot register with the SLP agent", result);
            return false;
        }
        log(132, QStringLiteral("Registered %1 with the SLP agent at %2").arg(QString::fromLatin1(url), m_options.slpRegister));
    }
    return true;
}

void SimulatedProcessor::openSessionDatabase()
{
    SessionArchive::Detail::Initialisers const initialisers = SessionArchive::Detail::getInitialisers();
    m_sessionDb = Archive::initialiseDatabase(initialisers.properties, initialisers.arrays.data(),
                                              SessionArchive::Detail::databaseId);
    // No database is current from here on, which is why the calls below name m_sessionDb.
    Archive::setCurrentDatabase(Archive::NoId);
    // Each run has a new identity; clients learn it from the answer to their session data request.
    m_sessionId = QUuid::createUuid();
    Archive::mutateDatabaseUniqueId(m_sessionId, m_sessionDb);
    {
        Archive::EditContext context(false, m_sessionDb);
        unsigned int id = 0;
        Archive::addObject(SessionArchive::Detail::fixtureLibraryArray, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(new SessionFixtureLibraryData), m_sessionDb);
        id = 0;
        Archive::addObject(SessionArchive::Detail::notificationSettingsArray, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(new SessionNotificationsSettings), m_sessionDb);
        context.commit();
    }
    // Handed to the replication only once both objects are committed, so that it does not start
    // from an empty database.
    Comm::addDatabase(m_sessionDb);
    Comm::connectDatabase(m_sessionDb, QVariant(),
                          [this](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent, QVariant) {
                              // Called on the replication thread: the log is the main thread's. This
                              // object outlives the call posted to it: its destructor stops the
                              // replication before it goes, and Qt drops what is still posted.
                              QMetaObject::invokeMethod(this, HappensBefore::handedOver([this]() {
                                  log(134, QStringLiteral("The client edited the session database"));
                                  emit clientEdited();
                              }));
                          });
    // Comes after the callback is connected, so that no client's edit is taken in without being
    // noticed.
    Comm::enableDatabaseRemoteEdits(m_sessionDb, true);
}

bool SimulatedProcessor::listen(QString& error)
{
    // A port once bound is asked for again, so that clients find the processor where it was after
    // a restart: with port 0 in the options and 40123 given by the system, restart asks for 40123.
    quint16 const wanted = m_port ? m_port : m_options.port;
    if (!listenOn(m_listener, wanted, m_port)) {
        error = QStringLiteral("Cannot listen on 127.0.0.1:%1: %2").arg(wanted).arg(Socket::getError());
        return false;
    }
    m_listenNotifier = new QSocketNotifier(m_listener.getSocketId(), QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &SimulatedProcessor::acceptMain);
    if (m_options.heartbeatOnMainPort) {
        // Heartbeats then arrive through the main listener, and no second socket is opened.
        m_heartbeatPort = m_port;
        return true;
    }
    quint16 const heartbeatWanted = m_heartbeatPort ? m_heartbeatPort : m_options.heartbeatPort;
    if (!listenOn(m_heartbeatListener, heartbeatWanted, m_heartbeatPort)) {
        error = QStringLiteral("Cannot listen on 127.0.0.1:%1: %2").arg(heartbeatWanted).arg(Socket::getError());
        // Closes the main listener again, so that a failed call does not leave half a processor
        // listening.
        stopListening();
        return false;
    }
    m_heartbeatNotifier = new QSocketNotifier(m_heartbeatListener.getSocketId(), QSocketNotifier::Read, this);
    connect(m_heartbeatNotifier, &QSocketNotifier::activated, this, &SimulatedProcessor::acceptHeartbeat);
    return true;
}

// The notifiers go before the sockets whose descriptors they watch. The pointers are cleared so
// that a second call, as from the destructor during a restart, deletes nothing twice.
void SimulatedProcessor::stopListening()
{
    delete m_listenNotifier;
    m_listenNotifier = nullptr;
    delete m_heartbeatNotifier;
    m_heartbeatNotifier = nullptr;
    m_listener.close();
    m_heartbeatListener.close();
}

void SimulatedProcessor::acceptMain()
{
    // One activation may stand for several waiting connections, so all are taken; asking with a
    // wait of 0 keeps accept from blocking the main thread.
    while (m_listener.isValid() && m_listener.isAcceptReady(0) == 1) {
        NetAddress from;
        Socket socket = m_listener.accept(from);
        if (!socket.isValid())
            return;
        // The connection is nobody's client yet: it becomes the peer only when acceptClient takes
        // its connect request.
        m_comms->addConnection(socket);
        trace(QStringLiteral("connection %1 opened").arg(socket.getSocketId()));
    }
}

void SimulatedProcessor::acceptHeartbeat()
{
    while (m_heartbeatListener.isValid() && m_heartbeatListener.isAcceptReady(0) == 1) {
        NetAddress from;
        Socket socket = m_heartbeatListener.accept(from);
        if (!socket.isValid())
            return;
        socket.setOptions(Socket::NonBlocking, 1);
        // Read before the hand-over: from then on the socket (whose copies
        // share their descriptor) is the heartbeat thread's, which closes it
        // when the connection fails.
        int const id = socket.getSocketId();
        TcpConnection connection;
        connection.socket = socket;
        m_comms->heartbeat().transferTcpConnection(std::move(connection));
        trace(QStringLiteral("heartbeat connection %1 opened").arg(id));
    }
}

QString SimulatedProcessor::firmwareFolder() const
{
    return m_options.projectsFolder + QStringLiteral("/firmware");
}

// Gives one line such as "peer=1 soft=0 waiting=0 project=- synced=0"; the dash keeps the
// project's place filled when none is open.
QString SimulatedProcessor::describe() const
{
    return QStringLiteral("peer=%1 soft=%2 waiting=%3 project=%4 synced=%5")
        .arg(m_peer != -1 ? 1 : 0)
        .arg(m_peerSoft ? 1 : 0)
        .arg(m_waiting != -1 ? 1 : 0)
        .arg(m_openProject.isEmpty() ? QStringLiteral("-") : m_openProject)
        .arg(m_projectSynced ? 1 : 0);
}

// Entries are kept for sendLog as well as printed, so a client that asks for the log sees them;
// what only helps to follow a test run goes to trace.
void SimulatedProcessor::log(quint32 level, QString const& text)
{
    QDateTime const now = QDateTime::currentDateTimeUtc();
    m_log.push_back({level, now, text});
    std::fprintf(stderr, "[simulated processor %s] %s\n", qPrintable(now.toString(QStringLiteral("hh:mm:ss.zzz"))),
                 qPrintable(text));
    std::fflush(stderr);
}

void SimulatedProcessor::trace(QString const& text)
{
    std::fprintf(stderr, "[simulated processor %s] (%s)\n",
                 qPrintable(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz"))), qPrintable(text));
    std::fflush(stderr);
}

void SimulatedProcessor::setHeartbeatSilent(bool silent)
{
    m_comms->setHeartbeatSilent(silent);
}

// Applies to replies made from now on. One already waiting out a delay is sent when its time
// comes, since its timer calls sendNow directly.
void SimulatedProcessor::holdReplies(quint16 type)
{
    m_held.insert(type);
}

void SimulatedProcessor::releaseReplies(quint16 type)
{
    m_held.erase(type);
    // Taken out of the map before anything is sent; the erase also removes the empty entry that
    // the lookup makes when nothing was held.
    auto held = std::move(m_heldReplies[type]);
    m_heldReplies.erase(type);
    // Sent in the order they were made and straight through sendNow, so that a delay set for the
    // type is not added.
    for (auto const& reply : held)
        sendNow(reply.first, reply.second, type);
}

void SimulatedProcessor::delayReplies(quint16 type, int milliseconds)
{
    if (milliseconds <= 0)
        m_delays.erase(type);
    else
        m_delays[type] = milliseconds;
}

void SimulatedProcessor::holdNextFile()
{
    m_holdNextFile = true;
}

// Returns whether there was anything to release: packets held back, or only the request to hold
// the next file, which is withdrawn.
bool SimulatedProcessor::releaseFile()
{
    bool const held = m_holdNextFile || !m_heldFile.empty();
    m_holdNextFile = false;
    auto const packets = std::move(m_heldFile);
    m_heldFile.clear();
    for (auto const& packet : packets)
        sendNow(std::get<0>(packet), std::get<1>(packet), std::get<2>(packet));
    return held;
}

// Counts for one connect request only, the next to arrive, which it lets past the password and the
// wait for another client.
void SimulatedProcessor::setNextConnectResult(quint8 result, QString const& text, quint32 status)
{
    m_forcedConnect = true;
    m_forcedResult = result;
    m_forcedText = text;
    m_forcedStatus = status;
}

// False when no client is connected. True does not mean delivered: the packet goes through reply,
// where it may be held, delayed or fail to send.
bool SimulatedProcessor::sendToPeer(ProcessorCommsPacket const& packet)
{
    if (m_peer == -1)
        return false;
    reply(unsigned(m_peer), &packet);
    return true;
}

void SimulatedProcessor::dropConnections()
{
    // stop() tells nobody: the clients' state is forgotten here.
    m_comms->stop();
    if (m_peer != -1)
        log(131, QStringLiteral("All connections dropped"));
    m_peer = -1;
    m_waiting = -1;
    // The value -1 made unsigned stands for no client, as in clientLeft.
    m_comms->setConnectedPeer(unsigned(-1), false);
}

// The listeners close before the connections drop, so that a client reconnecting at once finds no
// processor until the time is over. A negative time counts as 0.
void SimulatedProcessor::restart(int milliseconds)
{
    stopListening();
    dropConnections();
    log(131, QStringLiteral("Restarting in %1 ms").arg(milliseconds));
    QTimer::singleShot(std::max(0, milliseconds), this, [this]() {
        QString error;
        if (listen(error))
            log(132, QStringLiteral("Restarted"));
        else
            log(130, error);
    });
}

// The packet is turned into bytes at once, so callers may pass one from their stack. The first
// rule that applies decides: a file being held, then a hold on the type, then a delay. A type both
// held and delayed is therefore held. A delayed reply can be overtaken by later ones of other
// types.
void SimulatedProcessor::reply(unsigned int socketId, ProcessorCommsPacket const* packet)
{
    QByteArray const bytes = packet->serialise();
    quint16 const type = quint16(packet->packetType());
    if (m_holdingFile) {
        m_heldFile.emplace_back(socketId, bytes, type);
        return;
    }
    if (m_held.count(type)) {
        m_heldReplies[type].emplace_back(socketId, bytes);
        return;
    }
    auto const delay = m_delays.find(type);
    if (delay != m_delays.end()) {
        QTimer::singleShot(delay->second, this, [this, socketId, bytes, type]() { sendNow(socketId, bytes, type); });
        return;
    }
    sendNow(socketId, bytes, type);
}

void SimulatedProcessor::sendNow(unsigned int socketId, QByteArray const& bytes, quint16 type, int packets)
{
    // Looked up at the moment of sending, because a held or delayed reply may outlive its
    // connection; that ends as a failure in the log.
    Socket socket = m_comms->getSocket(int(socketId));
    if (socket.isValid() && m_comms->sendData(socket, bytes, sendTimeoutMs * unsigned(packets)))
        return;
    // One entry for each packet lost, even when several went out as one block of bytes.
    for (int i = 0; i < packets; ++i)
        log(131, QStringLiteral("Could not send a packet of type %1 to connection %2").arg(type).arg(socketId));
}

QString SimulatedProcessor::attributesText() const
{
    // The attribute-list text, in ascending name order; texts keep their
    // kind and an empty project reads back as empty.
    SLPServiceAttributes attributes;
    attributes.setAttribute(QStringLiteral("version"), m_options.version);
    attributes.setAttribute(QStringLiteral("serial"), m_options.serial);
    attributes.setAttribute(QStringLiteral("platform"), int(m_options.platform));
    attributes.setAttribute(QStringLiteral("username"), m_props.userName);
    // Sent as signed 32-bit numbers: a mask of 0xFFFFFF00 reads as -256.
    attributes.setAttribute(QStringLiteral("subnet"), qint32(m_props.subnetMask));
    attributes.setAttribute(QStringLiteral("gateway"), qint32(m_props.defaultGateway));
    attributes.setAttribute(QStringLiteral("tcpport"), int(m_port));
    attributes.setAttribute(QStringLiteral("project"), m_openProject);
    // Named only when heartbeats have a port of their own.
    if (!m_options.heartbeatOnMainPort)
        attributes.setAttribute(QStringLiteral("heartbeat.tcpport"), int(m_heartbeatPort));
    return attributes.toString();
}

bool SimulatedProcessor::digestMatches(QByteArray const& digest) const
{
    return sameBytes(digest, m_passwordDigest);
}

// Only answers; the connection stays open. The codes used here are 1 when a password is needed, 2
// when it is wrong, 0 when the client has to wait for the connected one, and 6 when its wait ended
// without success.
void SimulatedProcessor::refuse(unsigned int socketId, quint8 result)
{
    ConnectResponsePacket response;
    response.result = result;
    response.text = QStringLiteral("");
    trace(QStringLiteral("connect request on connection %1 answered %2").arg(socketId).arg(result));
    reply(socketId, &response);
}

void SimulatedProcessor::handleConnectRequest(unsigned int socketId, ConnectRequestPacket const& packet)
{
    ConnectResponsePacket answer;
    // 3 is the answer of an accepted client. The checks below either replace it and return or let
    // the request through to acceptClient.
    answer.result = 3;
    answer.text = m_openProject.isNull() ? QStringLiteral("") : m_openProject;
    if (m_forcedConnect) {
        m_forcedConnect = false;
        answer.result = m_forcedResult;
        answer.text = m_forcedText.isNull() ? QStringLiteral("") : m_forcedText;
        answer.hardwareStatus = m_forcedStatus;
        // Any other forced result refuses the client; these two still connect it, with the forced
        // text and status in the answer.
        if (answer.result != 3 && answer.result != ConnectResponsePacket::HardwareStatusResult) {
            trace(QStringLiteral("connect request on connection %1 answered %2 as told").arg(socketId).arg(answer.result));
            reply(socketId, &answer);
            return;
        }
    } else {
        if (!m_passwordDigest.isEmpty() && packet.digest.isEmpty()) {
            refuse(socketId, 1);
            return;
        }
        if (!m_passwordDigest.isEmpty() && !digestMatches(packet.digest)) {
            log(131, QStringLiteral("A client gave a wrong password"));
            refuse(socketId, 2);
            return;
        }
        // A connect request repeated by the connected client itself is not a takeover and is
        // accepted again.
        if (m_peer != -1 && m_peer != int(socketId)) {
            // Another client holds the processor: ask it to give way.
            if (m_waiting != -1 && m_waiting != int(socketId))
                refuse(unsigned(m_waiting), 6);
            // Only one client can wait, and a newer one takes the place of an older, which is told
            // 6. The wait ends in one of three ways: the connected client leaves and clientLeft
            // accepts the waiting one, it refuses to give way, or the waiting client gives up.
            m_waiting = int(socketId);
            m_waitingSoft = packet.soft;
            refuse(socketId, 0);
            RemoteTakeControlRequestPacket const takeOver(quint8(0));
            reply(unsigned(m_peer), &takeOver);
            return;
        }
    }
    acceptClient(socketId, packet.soft, answer, QDeadlineTimer(heartbeatWaitMs));
}

// Calls itself again through a timer until the heartbeat connection is there. The deadline is
// passed on unchanged, so the wait is 20 seconds in all and not for each try; after that the
// client is accepted without a heartbeat connection.
void SimulatedProcessor::acceptClient(unsigned int socketId, bool soft, ConnectResponsePacket const& answer,
                                      QDeadlineTimer heartbeatDeadline)
{
    // Checked on each try, since the client may have gone while its heartbeat connection was
    // awaited.
    if (!m_comms->getSocket(int(socketId)).isValid()) {
        trace(QStringLiteral("connection %1 closed before its connect was accepted").arg(socketId));
        return;
    }
    // A client with a pairing id opens its heartbeat connection beside the
    // main one; it may still be on its way.
    if (!m_comms->findPairingIdBySocketId(int(socketId)).isNull() && !m_comms->heartbeatConnectionExists(int(socketId))
        && !heartbeatDeadline.hasExpired()) {
        // The caller's answer is gone by the time the timer fires, so the timer needs a copy of
        // its own.
        auto const copy = std::make_shared<ConnectResponsePacket>(answer);
        QTimer::singleShot(heartbeatWaitStepMs, this, [this, socketId, soft, copy, heartbeatDeadline]() {
            acceptClient(socketId, soft, *copy, heartbeatDeadline);
        });
        return;
    }
    // The client is made the peer before the answer goes out, so that what it sends on receiving
    // it is already taken as coming from the connected client.
    m_peer = int(socketId);
    m_peerSoft = soft;
    m_comms->setConnectedPeer(socketId, soft);
    trace(QStringLiteral("connect request on connection %1 answered %2").arg(socketId).arg(answer.result));
    reply(socketId, &answer);
    log(132, QStringLiteral("Client connected%1").arg(soft ? QStringLiteral(" (soft)") : QString()));
}

// Called for any connection that closes. A waiting client is forgotten, the connected one frees
// the processor, and others change nothing.
void SimulatedProcessor::clientLeft(unsigned int socketId)
{
    if (int(socketId) == m_waiting)
        m_waiting = -1;
    if (int(socketId) != m_peer)
        return;
    m_peer = -1;
    m_peerSoft = false;
    m_comms->setConnectedPeer(unsigned(-1), false);
    // The next client downloads and synchronises the project afresh.
    m_projectSynced = false;
    log(132, QStringLiteral("Client disconnected"));
    // The waiting client takes over without a new request: its password was checked before it was
    // made to wait, and m_waitingSoft kept how it asked to connect.
    if (m_waiting != -1) {
        int const next = m_waiting;
        m_waiting = -1;
        ConnectResponsePacket answer;
        answer.result = 3;
        answer.text = m_openProject.isNull() ? QStringLiteral("") : m_openProject;
        acceptClient(unsigned(next), m_waitingSoft, answer, QDeadlineTimer(heartbeatWaitMs));
    }
}

// The log goes out as a phase 1 packet with the number of entries, a message for each entry, and a
// phase 2 packet to close; phase 0 is the client's request for it.
void SimulatedProcessor::sendLog(unsigned int socketId)
{
    LogSyncPacket start;
    start.phase = 1;
    start.count = quint32(m_log.size());
    reply(socketId, &start);
    for (LogEntry const& entry : m_log) {
        LogMessagePacket message;
        message.level = entry.level;
        message.time = entry.time;
        message.text = entry.text;
        reply(socketId, &message);
    }
    LogSyncPacket end;
    end.phase = 2;
    reply(socketId, &end);
}

void SimulatedProcessor::handlePeerDisconnect(unsigned int socketId)
{
    trace(QStringLiteral("connection %1 closed").arg(socketId));
    clientLeft(socketId);
}

// Types that never arrived count as 0, and looking them up adds no entry.
int SimulatedProcessor::receivedCount(quint16 type) const
{
    auto const found = m_receivedCounts.find(type);
    return found == m_receivedCounts.end() ? 0 : found->second;
}

// Works in three steps. The first switch serves every connection, since a client must be able to
// ask for attributes and connect before it is the peer. handleSystemPacket is then told whether
// the sender is the peer and decides for itself. What remains needs the connected client.
void SimulatedProcessor::handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet)
{
    bool const fromPeer = int(socketId) == m_peer;
    // Counted before anything is decided, so packets that are ignored or refused count too.
    ++m_receivedCounts[packet->packetType()];
    switch (packet->packetType()) {
    case ProcessorAtrributesRequestPacket::TypeCode: {
        ProcessorAtrributesResponsePacket response;
        response.attributes = attributesText();
        reply(socketId, &response);
        return;
    }
    case ConnectRequestPacket::TypeCode:
        handleConnectRequest(socketId, static_cast<ConnectRequestPacket const&>(*packet));
        return;
    case DisconnectPacket::TypeCode:
        m_comms->cleanupConnection(int(socketId));
        return;
    case CancelRemoteTakeControlPacket::TypeCode:
        // The waiting client gave up: the connected one keeps control.
        if (int(socketId) == m_waiting) {
            m_waiting = -1;
            if (m_peer != -1) {
                CancelRemoteTakeControlPacket const cancelled;
                reply(unsigned(m_peer), &cancelled);
            }
        }
        return;
    case RemoteTakeControlResponsePacket::TypeCode:
        // True means that the connected client keeps control, so the waiting one is refused. False
        // changes nothing yet: the waiting client is accepted once the connected one has left.
        if (fromPeer && m_waiting != -1 && static_cast<RemoteTakeControlResponsePacket const&>(*packet).value) {
            unsigned int const waiting = unsigned(m_waiting);
            m_waiting = -1;
            refuse(waiting, 6);
        }
        return;
    case CheckAuthRequestPacket::TypeCode: {
        auto const& request = static_cast<CheckAuthRequestPacket const&>(*packet);
        // Without a password any digest passes, an empty one included.
        CheckAuthResponsePacket const response(m_passwordDigest.isEmpty() || digestMatches(request.value));
        reply(socketId, &response);
        return;
    }
    default:
        break;
    }
    if (handleSystemPacket(socketId, *packet, fromPeer))
        return;
    // The rest is for the connected client only; a soft one only reloads firmware.
    if (!fromPeer) {
        log(134, QStringLiteral("Ignored a packet of type %1 from a client that is not connected")
                     .arg(packet->packetType()));
        return;
    }
    switch (packet->packetType()) {
    case SessionDataRequestPacket::TypeCode: {
        SessionDataInfoPacket const info(m_sessionId);
        reply(socketId, &info);
        return;
    }
    case LogSyncPacket::TypeCode:
        if (static_cast<LogSyncPacket const&>(*packet).phase == 0)
            sendLog(socketId);
        return;
    case ProcessorPropertiesRequestPacket::TypeCode: {
        ProcessorPropertiesPacket response;
        response.properties = m_props;
        // Set in the answer alone: clients see the port really listened on, while m_props keeps
        // what was last stored.
        response.properties.commsPort = m_port;
        reply(socketId, &response);
        return;
    }
    case ProcessorPropertiesPacket::TypeCode:
        m_props = static_cast<ProcessorPropertiesPacket const&>(*packet).properties;
        // Follows the stored digest whatever the client sent, because this packet does not change
        // the password.
        m_props.hasPassword = !m_passwordDigest.isEmpty();
        log(132, QStringLiteral("Processor properties changed"));
        return;
    case ProcessorStatusRequestPacket::TypeCode: {
        ProcessorStatusResponsePacket response;
        response.status = statusRecord();
        reply(socketId, &response);
        return;
    }
    case DateTimeRequestPacket::TypeCode: {
        DateTimePacket const response(QDateTime::currentDateTimeUtc().addMSecs(m_clockOffsetMs));
        reply(socketId, &response);
        return;
    }
    case DateTimePacket::TypeCode: {
        QDateTime const wanted = static_cast<DateTimePacket const&>(*packet).value;
        if (wanted.isValid()) {
            // The machine's own clock is left alone and only the difference is kept: a time one
            // hour ahead gives 3600000 ms, which is added to each later time answer.
            m_clockOffsetMs = QDateTime::currentDateTimeUtc().msecsTo(wanted);
            log(132, QStringLiteral("Clock set to %1").arg(wanted.toUTC().toString(Qt::ISODate)));
        }
        return;
    }
    case StatusExportDataRequestPacket::TypeCode:
        sendStatusArchive(socketId);
        return;
    case PromptMessageResponsePacket::TypeCode:
        m_promptAnswers.push_back(static_cast<PromptMessageResponsePacket const&>(*packet).value);
        return;
    case SetProcessorAuthPacket::TypeCode:
        // The client sends the digest and not the password; an empty one removes the password.
        m_passwordDigest = static_cast<SetProcessorAuthPacket const&>(*packet).value;
        m_props.hasPassword = !m_passwordDigest.isEmpty();
        log(132, QStringLiteral("Password changed"));
        return;
    default:
        // The handlers are tried in turn, and one that knows the type ends the search; the project
        // handler takes whatever is left.
        if (fromPeer && handleLibraryPacket(socketId, *packet))
            return;
        if (handleProfilePacket(*packet))
            return;
        handleProjectPacket(socketId, *packet);
        return;
    }
}
