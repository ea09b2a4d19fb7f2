#include "remote_management_app.h"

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
#include <QPixmap>

namespace {

QString remoteAppSequenceText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

// The refusals of a connect request that the processor explains.
QString remoteAppSequenceRefusal(quint8 result)
{
    switch (result) {
    case 6:
        return remoteAppSequenceText("Another remote user denied the connection");
    case 7:
        return remoteAppSequenceText("Failed to connect to the processor");
    default:
        return remoteAppSequenceText("The processor is busy performing a disk operation");
    }
}

} // namespace

void RemoteManagementApp::promptOnMainWindow(QString const& text)
{
    if (MainWindow* const window = MainWindow::get())
        window->prompt(text, QPixmap(QStringLiteral(":/images/waiting_for_processor.png")), QString(), 0);
}

void RemoteManagementApp::handleConnectResponse(unsigned int socketId, ConnectResponsePacket const* packet)
{
    if (m_state != State::WaitingForConnectionResponse && m_state != State::WaitingForRemoteDisconnection)
        return;
    stopTimer(m_connectAttemptTimer);
    switch (packet->result) {
    case 0:
        setState(State::WaitingForRemoteDisconnection);
        stopTimer(m_connectAttemptTimer);
        m_connectAttemptTimer = startTimer(m_timings.remoteDisconnectMs, Qt::CoarseTimer);
        return;
    case 1:
    case 2: {
        State::Id const asked = m_state;
        if (!authenticateUser(socketId, packet->result == 1)) {
            setState(State::Idle);
            return;
        }
        // The password dialog runs its own event loop: the attempt may have
        // ended (time-out, lost processor) while it was open.
        if (m_state != asked || m_targetProcessor != socketId)
            return;
        if (!connectToProcessorPrivate(socketId))
            setState(State::Idle);
        return;
    }
    case 5:
        if (!connectToProcessorPrivate(socketId))
            setState(State::Idle);
        return;
    case 3:
    case ConnectResponsePacket::HardwareStatusResult:
        if (packet->result == ConnectResponsePacket::HardwareStatusResult)
            setHardwareInitState(packet->hardwareStatus);
        if (ProcessorComms* const comms = ProcessorComms::instance())
            comms->setConnectedPeer(socketId, m_softConnection);
        if (m_softConnection) {
            setState(State::SoftConnected);
            return;
        }
        setState(State::ConnectionPending);
        if (packet->result == 3)
            m_remoteProjectName = packet->text;
        requestSessionDatabase();
        return;
    case 6:
    case 7:
    case 8:
        promptOnMainWindow(remoteAppSequenceRefusal(packet->result));
        setState(State::Idle);
        return;
    default:
        setState(State::Idle);
        postMessage(remoteAppSequenceText("Error"), remoteAppSequenceText("Unable to connect to the processor"));
        return;
    }
}

void RemoteManagementApp::requestSessionDatabase()
{
    SessionDataRequestPacket const request;
    sendToPeer(request);
}

void RemoteManagementApp::handleSessionInfo(unsigned int socketId, QUuid const& sessionId)
{
    m_connectionCancelled = false;
    // The engine calls back on this thread, from its own posted event; the
    // pointer stays valid while the application object exists, which owns
    // the engine. The connection may have ended before that event ran: a
    // database opened for it then goes again, so that the next connection
    // starts without one.
    engine().initialiseRemoteSessionDatabase(sessionId, [this, socketId](QFuture<int> future) {
        if (m_state != State::ConnectionPending || !fromPeer(socketId)) {
            engine().cleanupRemoteSessionDatabase();
            return;
        }
        watchSessionDatabaseSync(future);
    });
}

void RemoteManagementApp::watchSessionDatabaseSync(QFuture<int> future)
{
    if (m_sessionSyncWatcher) {
        m_sessionSyncWatcher->disconnect();
        m_sessionSyncWatcher->deleteLater();
    }
    auto* const watcher = new QFutureWatcher<int>(this);
    m_sessionSyncWatcher = watcher;
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] {
        // Only the watcher of the current connection drives its sequence.
        if (watcher == m_sessionSyncWatcher)
            onSessionDatabaseSynced(watcher->result());
    });
    watcher->setFuture(future);
}

void RemoteManagementApp::onSessionDatabaseSynced(int result)
{
    if (result != 0) {
        if (!m_connectionCancelled)
            promptOnMainWindow(remoteAppSequenceText("Failed to connect to the processor - Session failed to synchronise"));
        setState(State::Idle);
        disconnectFromProcessorInternal();
        return;
    }
    unsigned int const session
        = engine().sessionDatabase ? engine().sessionDatabase->databaseId() : 0xFFFFFFFFu;
    if (m_clientFixtureLibrary)
        m_clientFixtureLibrary->setSessionDatabase(session);
    if (engine().notificationsSettings)
        engine().notificationsSettings->setSessionDatabase(session);
    LogSyncPacket request;
    request.phase = 0;
    request.count = 0;
    sendToPeer(request);
}

void RemoteManagementApp::handleLogSyncPacket(unsigned int, LogSyncPacket const* packet)
{
    HalcyteProgressHandler* const progress = progressHandler();
    if (packet->phase == 1) {
        if (m_receivingLogs)
            return;
        m_receivingLogs = true;
        if (progress) {
            progress->handler().setText(remoteAppSequenceText("Receiving Logs..."));
            progress->handler().setSubtext(QString());
            if (!m_connectionCancelled)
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
    if (m_state == State::ConnectionPending) {
        ProcessorPropertiesRequestPacket const request;
        sendToPeer(request);
    }
}

void RemoteManagementApp::handleLogMessage(unsigned int, LogMessagePacket const* packet)
{
    if (m_receivingLogs) {
        if (HalcyteProgressHandler* const progress = progressHandler())
            progress->handler().increment(1);
    }
    if (engine().logModel)
        engine().logModel->prependMessage(packet->level, packet->time,
                                          remoteAppSequenceText("[Processor] ") + packet->text, false);
}

void RemoteManagementApp::handleProcessorProperties(unsigned int, ProcessorPropertiesPacket const* packet)
{
    ProcessorProperties* const properties = ProcessorProperties::get();
    m_savedProcessorProperties = properties->data();
    *properties = packet->properties;
    if (m_state == State::ConnectionPending && !m_connectionCancelled) {
        ProcessorStatusRequestPacket const request;
        sendToPeer(request);
    }
}

void RemoteManagementApp::handleProcessorStatusResponse(unsigned int, ProcessorStatusResponsePacket const* packet)
{
    if (std::shared_ptr<PlatformConfiguration> const configuration = getPlatformConfiguration()) {
        if (auto* const model = qobject_cast<ProcessorStatusPropertyModel*>(configuration->processorStatusModel()))
            model->setProcessorStatus(packet->status);
    }
    if (m_state == State::ConnectionPending && !m_connectionCancelled) {
        DateTimeRequestPacket const request;
        sendToPeer(request);
    }
}

void RemoteManagementApp::handleDateTime()
{
    if (!hardwareInitAllowsProjectOpen()) {
        // The hardware that failed to start keeps projects closed: the
        // connection stops short of the lists.
        setState(State::Connected);
        return;
    }
    if (m_connectionCancelled)
        return;
    ProjectLibraryRequestPacket const request;
    sendToPeer(request);
}

void RemoteManagementApp::handleProjectLibrarySent()
{
    ProcessorFirmwareLibraryRequestPacket const request;
    sendToPeer(request);
}

void RemoteManagementApp::handleFirmwareLibrarySent()
{
    G_LOGIC_ASSERT(m_mode == RemoteMode);
    setState(isProjectOpen() ? State::ProjectConnected : State::Connected);
    if (!m_remoteProjectName.isEmpty())
        openProject(m_remoteProjectName, false);
}
