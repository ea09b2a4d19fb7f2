/*
 * Carries a connection to a processor from the answer to the connect request up to the connected
 * state. It is a chain of replies, each of which sends the next request: session database, logs,
 * properties, status, date and time, project library, firmware library. The application object
 * holds the state; the log sync, properties and status handlers send their next request only while
 * it is ConnectionPending, so a late reply does not carry an ended connection on. Along the way
 * the sequence keeps the attempt timer, the watcher of the database pull, the log progress flag
 * and the saved processor properties, each with a method that ends or restores it.
 */
#include "remote_connection_sequence.h"
#include "app_texts.h"
#include "processor_message_boxes.h"
#include "remote_management_app.h"
#include "remote_parts_host.h"

#include <main/project/project_session.h>

#include <appengine/halcyte_progress_handler.h>
#include <appengine/parts/client_fixture_library_link.h>
#include <appengine/parts/log_model.h>
#include <appengine/parts/notifications_settings.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_session_data/halcyte_session_database.h>
#include <models/processor_status/processor_status_property_model.h>
#include <os/debug.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/system_packets.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTimerEvent>
#include <QTimer>

namespace {

// The refusals of a connect request that the processor explains.
QString remoteAppSequenceRefusal(quint8 result)
{
    // The caller passes 6, 7 or 8 only, so the default text is the one for 8.
    switch (result) {
    case 6:
        return remoteAppText("Another remote user denied the connection");
    case 7:
        return remoteAppText("Failed to connect to the processor");
    default:
        return remoteAppText("The processor is busy performing a disk operation");
    }
}

} // namespace

RemoteConnectionSequence::RemoteConnectionSequence(RemoteManagementApp& app, RemotePartsHost& host)
    : m_app(app)
    , m_host(host)
{
}

RemoteConnectionSequence::~RemoteConnectionSequence() = default;

void RemoteConnectionSequence::startAttempt()
{
    // An earlier timer goes first: once its id is overwritten, timerEvent would no longer
    // recognise its ticks.
    stopRemoteTimer(*this, m_attemptTimer);
    m_attemptTimer = startTimer(m_app.timings().connectAttemptMs, Qt::CoarseTimer);
}

void RemoteConnectionSequence::endAttempt()
{
    stopRemoteTimer(*this, m_attemptTimer);
    stopWatchingSessionSync();
}

void RemoteConnectionSequence::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_attemptTimer) {
        QObject::timerEvent(event);
        return;
    }
    // The time-out counts only while an answer is still awaited; in a later state a tick changes
    // nothing.
    RemoteManagementApp::State::Id const state = m_app.state();
    if (state != RemoteManagementApp::State::WaitingForConnectionResponse
        && state != RemoteManagementApp::State::WaitingForRemoteDisconnection)
        return;
    m_app.postMessage(remoteAppText("Error"), remoteAppText("Connect initiation attempt timed out"));
    m_app.setState(RemoteManagementApp::State::Idle);
}

// Lets go of the watcher without cancelling the pull, which runs on unobserved. Disconnecting
// comes first so that a finish still under way no longer reaches the sequence, and the deferred
// deletion is valid even inside the watcher's own signal.
void RemoteConnectionSequence::stopWatchingSessionSync()
{
    if (m_sessionSyncWatcher) {
        m_sessionSyncWatcher->disconnect();
        m_sessionSyncWatcher->deleteLater();
        m_sessionSyncWatcher = nullptr;
    }
}

// Finishes the progress only if a log transfer started it, so that calling this at other times
// leaves another operation's progress alone.
void RemoteConnectionSequence::endLogReceive()
{
    if (m_receivingLogs) {
        if (HalcyteProgressHandler* const progress = m_app.progressHandler())
            progress->handler().finish();
        m_receivingLogs = false;
    }
}

// Puts back what handleProcessorProperties saved before it overwrote the shared properties. The
// saved copy is dropped afterwards, so a second call does nothing.
void RemoteConnectionSequence::restoreProcessorProperties()
{
    if (m_savedProcessorProperties) {
        *ProcessorProperties::get() = *m_savedProcessorProperties;
        m_savedProcessorProperties.reset();
    }
}

// Answers arriving in any state but the two waiting ones are ignored. An accepted answer ends the
// running time limit, then its result decides whether to wait longer, ask for a password, connect
// again, go on to the session database or give up.
void RemoteConnectionSequence::handleConnectResponse(unsigned int socketId, ConnectResponsePacket const* packet)
{
    if (m_app.state() != RemoteManagementApp::State::WaitingForConnectionResponse && m_app.state() != RemoteManagementApp::State::WaitingForRemoteDisconnection)
        return;
    stopRemoteTimer(*this, m_attemptTimer);
    switch (packet->result) {
    case 0:
        // Result 0 is not final: the new state still lets a second answer through the check at the
        // top, now under the remoteDisconnectMs limit.
        m_app.setState(RemoteManagementApp::State::WaitingForRemoteDisconnection);
        stopRemoteTimer(*this, m_attemptTimer);
        m_attemptTimer = startTimer(m_app.timings().remoteDisconnectMs, Qt::CoarseTimer);
        return;
    case 1:
    case 2: {
        // Either waiting state can lead here, so the one in force before the dialog is kept for
        // the comparison after it.
        RemoteManagementApp::State::Id const asked = m_app.state();
        if (!m_app.passwords().authenticate(socketId, packet->result == 1)) {
            m_app.setState(RemoteManagementApp::State::Idle);
            return;
        }
        // The password dialog runs its own event loop: the attempt may have
        // ended (time-out, lost processor) while it was open.
        if (m_app.state() != asked || m_app.targetProcessor() != socketId)
            return;
        if (!m_app.connectToProcessorPrivate(socketId))
            m_app.setState(RemoteManagementApp::State::Idle);
        return;
    }
    // Takes the same second connection step as results 1 and 2, but without asking for a password.
    case 5:
        if (!m_app.connectToProcessorPrivate(socketId))
            m_app.setState(RemoteManagementApp::State::Idle);
        return;
    case 3:
    case ConnectResponsePacket::HardwareStatusResult:
        if (packet->result == ConnectResponsePacket::HardwareStatusResult)
            m_app.setHardwareInitState(packet->hardwareStatus);
        // The peer is set before requestSessionDatabase sends the first request of the chain.
        if (ProcessorComms* const comms = ProcessorComms::instance())
            comms->setConnectedPeer(socketId, m_app.softConnection());
        // A soft connection ends here: it requests no session database, and so none of the later
        // steps follow.
        if (m_app.softConnection()) {
            m_app.setState(RemoteManagementApp::State::SoftConnected);
            return;
        }
        m_app.setState(RemoteManagementApp::State::ConnectionPending);
        if (packet->result == 3)
            m_host.setRemoteProjectName(packet->text);
        requestSessionDatabase();
        return;
    case 6:
    case 7:
    case 8:
        m_host.promptOnMainWindow(remoteAppSequenceRefusal(packet->result));
        m_app.setState(RemoteManagementApp::State::Idle);
        return;
    default:
        m_app.setState(RemoteManagementApp::State::Idle);
        m_app.processorMessages().report(remoteAppText("Error"), remoteAppText("Unable to connect to the processor"));
        return;
    }
}

void RemoteConnectionSequence::requestSessionDatabase()
{
    SessionDataRequestPacket const request;
    m_app.sendToPeer(request);
}

// Clears an earlier cancellation first, because the properties and status handlers would otherwise
// stop the new chain at their checks.
void RemoteConnectionSequence::handleSessionInfo(unsigned int socketId, QUuid const& sessionId)
{
    m_host.setConnectionCancelled(false);
    // The engine calls back on this thread, from its own posted event; the
    // pointer stays valid while the application object exists, which owns
    // the engine. The connection may have ended before that event ran: a
    // database opened for it then goes again, so that the next connection
    // starts without one.
    m_app.engine().initialiseRemoteSessionDatabase(sessionId, [this, socketId](QFuture<int> future) {
        // The state alone is not enough: another connection may be pending by now, so the socket
        // must also still be the peer's.
        if (m_app.state() != RemoteManagementApp::State::ConnectionPending || !m_app.fromPeer(socketId)) {
            m_app.engine().cleanupRemoteSessionDatabase();
            return;
        }
        watchSessionDatabaseSync(future);
    });
}

void RemoteConnectionSequence::watchSessionDatabaseSync(QFuture<int> future)
{
    if (m_sessionSyncWatcher) {
        m_sessionSyncWatcher->disconnect();
        m_sessionSyncWatcher->deleteLater();
    }
    auto* const watcher = new QFutureWatcher<int>(this);
    m_sessionSyncWatcher = watcher;
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] {
        // Only the watcher of the current connection drives its sequence.
        // The result is taken through the session database, which marks the
        // pull's hand-over for ThreadSanitizer.
        if (watcher == m_sessionSyncWatcher)
            onSessionDatabaseSynced(HalcyteSessionDatabase::pullResult(watcher->future()));
    });
    // Set only after the signal is connected, so that a pull which has already finished is still
    // reported.
    watcher->setFuture(future);
}

void RemoteConnectionSequence::onSessionDatabaseSynced(int result)
{
    // A failed pull ends the connection; the user is told only if they did not cancel it
    // themselves.
    if (result != 0) {
        if (!m_app.connectionCancelled())
            m_host.promptOnMainWindow(remoteAppText("Failed to connect to the processor - Session failed to synchronise"));
        m_app.setState(RemoteManagementApp::State::Idle);
        m_app.disconnectFromProcessorInternal();
        return;
    }
    // Without a session database, both receivers below get 0xFFFFFFFF in place of an id.
    unsigned int const session
        = m_app.engine().sessionDatabase ? m_app.engine().sessionDatabase->databaseId() : 0xFFFFFFFFu;
    if (m_host.clientFixtureLibrary())
        m_host.clientFixtureLibrary()->setSessionDatabase(session);
    if (m_app.engine().notificationsSettings)
        m_app.engine().notificationsSettings->setSessionDatabase(session);
    // Phase 0 asks for the logs; handleLogSyncPacket then sees phase 1 at the start of the
    // transfer and phase 2 at its end.
    LogSyncPacket request;
    request.phase = 0;
    request.count = 0;
    m_app.sendToPeer(request);
}

void RemoteConnectionSequence::handleLogSyncPacket(unsigned int, LogSyncPacket const* packet)
{
    HalcyteProgressHandler* const progress = m_app.progressHandler();
    if (packet->phase == 1) {
        // A repeated start must not restart the progress halfway through.
        if (m_receivingLogs)
            return;
        m_receivingLogs = true;
        if (progress) {
            progress->handler().setText(remoteAppText("Receiving Logs..."));
            progress->handler().setSubtext(QString());
            // One step more than the messages announced: with a count of 40 the range is 41, so 40
            // increments leave it just short and phase 2 finishes it.
            if (!m_app.connectionCancelled())
                progress->handler().start(packet->count + 1);
        }
        return;
    }
    if (packet->phase != 2)
        return;
    if (m_receivingLogs) {
        if (progress)
            progress->handler().finish();
        m_receivingLogs = false;
    }
    // Reached even if no phase 1 came before, so the chain also goes on when there was no transfer
    // to show.
    if (m_app.state() == RemoteManagementApp::State::ConnectionPending) {
        ProcessorPropertiesRequestPacket const request;
        m_app.sendToPeer(request);
    }
}

void RemoteConnectionSequence::handleLogMessage(unsigned int, LogMessagePacket const* packet)
{
    // Messages also arrive outside a transfer; those go to the log model without moving the
    // progress.
    if (m_receivingLogs) {
        if (HalcyteProgressHandler* const progress = m_app.progressHandler())
            progress->handler().increment(1);
    }
    if (m_app.engine().logModel)
        m_app.engine().logModel->prependMessage(packet->level, packet->time,
                                          remoteAppText("[Processor] ") + packet->text, false);
}

void RemoteConnectionSequence::handleProcessorProperties(unsigned int, ProcessorPropertiesPacket const* packet)
{
    ProcessorProperties* const properties = ProcessorProperties::get();
    // Saved before the next statement overwrites the shared properties, so that
    // restoreProcessorProperties can bring them back.
    m_savedProcessorProperties = properties->data();
    *properties = packet->properties;
    if (m_app.state() == RemoteManagementApp::State::ConnectionPending && !m_app.connectionCancelled()) {
        ProcessorStatusRequestPacket const request;
        m_app.sendToPeer(request);
    }
}

void RemoteConnectionSequence::handleProcessorStatusResponse(unsigned int, ProcessorStatusResponsePacket const* packet)
{
    if (std::shared_ptr<PlatformConfiguration> const configuration = m_app.getPlatformConfiguration()) {
        // A model of another type yields null and the status is not shown, but the chain still
        // goes on below.
        if (auto* const model = qobject_cast<ProcessorStatusPropertyModel*>(configuration->processorStatusModel()))
            model->setProcessorStatus(packet->status);
    }
    if (m_app.state() == RemoteManagementApp::State::ConnectionPending && !m_app.connectionCancelled()) {
        DateTimeRequestPacket const request;
        m_app.sendToPeer(request);
    }
}

void RemoteConnectionSequence::handleDateTime()
{
    if (!m_app.hardwareInitAllowsProjectOpen()) {
        // The hardware that failed to start keeps projects closed: the
        // connection stops short of the lists.
        m_app.setState(RemoteManagementApp::State::Connected);
        return;
    }
    // A cancelled connection stops here without a change of state.
    if (m_app.connectionCancelled())
        return;
    ProjectLibraryRequestPacket const request;
    m_app.sendToPeer(request);
}

void RemoteConnectionSequence::handleProjectLibrarySent()
{
    ProcessorFirmwareLibraryRequestPacket const request;
    m_app.sendToPeer(request);
}

// Last step of the chain: the state depends on whether a project is already open here, and is set
// before any project named by the processor is opened.
void RemoteConnectionSequence::handleFirmwareLibrarySent()
{
    G_LOGIC_ASSERT(m_app.mode() == RemoteManagementApp::RemoteMode);
    m_app.setState(m_app.projectSession().isOpen() ? RemoteManagementApp::State::ProjectConnected : RemoteManagementApp::State::Connected);
    if (!m_app.remoteProjectName().isEmpty())
        m_app.openProject(m_app.remoteProjectName(), false);
}
