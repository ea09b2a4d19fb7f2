#include "remote_management_app.h"
#include "app_texts.h"
#include "processor_message_boxes.h"
#include "remote_take_control.h"
#include "remote_connection_sequence.h"
#include "remote_packet_dispatch.h"
#include "remote_project_operations.h"
#include "remote_solvenor_delegate.h"

#include <main/project/project_session.h>
#include <main/project_change_dispatch.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/client_fixture_library_link.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/parts/log_model.h>
#include <appengine/parts/notifications_settings.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine_events.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <appengine/halcyte_progress_handler.h>
#include <comm/comm.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <os/debug.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/system_packets.h>
#include <widgets/connection/disconnect_dialog.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

DiscoveredProcessorsModel* remoteAppConnectProcessors()
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->discoveredProcessors() : nullptr;
}

} // namespace

void RemoteManagementApp::setTimings(RemoteTimings const& timings)
{
    m_timings = timings;
    engine().sessionSyncTimeout = std::chrono::milliseconds(timings.sessionSyncMs);
    Comm::setSyncReplyTimeout(std::chrono::milliseconds(timings.syncReplyMs));
    Comm::setPeerSyncTimeout(std::chrono::milliseconds(timings.peerSyncMs));
}

bool RemoteManagementApp::connectToProcessorPrivate(unsigned int id)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    DiscoveredProcessorsModel* const processors = remoteAppConnectProcessors();
    if (!comms || !processors || processors->platform(id) == DiscoveredProcessor::NoPlatform)
        return false;
    // Without a configuration for its platform nothing of the processor can
    // be shown or opened: connected, the client would stay on the connect
    // page holding the processor. Said and refused before the request.
    if (!hasPlatformConfiguration(Platform(processors->platform(id)))) {
        postMessage(remoteAppText("Connect"), remoteAppText("The platform of processor %1 is not supported")
                                                   .arg(processors->processorIdentity(id)));
        return false;
    }
    if (comms->isConnectedToPeer())
        disconnectFromProcessorInternal();

    ConnectRequestPacket request;
    request.soft = m_softConnection;
    QString const serial = processors->serial(id);
    if (!serial.isEmpty())
        request.digest = m_passwords.cachedDigest(serial);
    bool const sent = comms->sendPacket(id, &request, ProcessorComms::packetTimeoutMs);
    if (sent) {
        setState(State::WaitingForConnectionResponse);
        m_targetProcessor = id;
        m_sequence->startAttempt();
    } else {
        QMessageBox::warning(MainWindow::get(), remoteAppText("Connect"),
                             remoteAppText("Failed to connect to the processor"), QMessageBox::Ok);
    }
    return sent;
}

bool RemoteManagementApp::connectToProcessor(unsigned int id)
{
    if (!connectToProcessorPrivate(id))
        return false;
    QEventLoop loop;
    m_connectLoop = &loop;
    stopRemoteTimer(*this, m_connectionProcessTimer);
    m_connectionProcessTimer = startTimer(m_timings.connectionProcessMs, Qt::CoarseTimer);
    // The answer may already have moved the state on (a nested dialog).
    if (State::isConnectionState(m_state))
        loop.exec();
    m_connectLoop = nullptr;
    stopRemoteTimer(*this, m_connectionProcessTimer);
    return m_state != State::Idle;
}

void RemoteManagementApp::cancel()
{
    if (ProcessorComms* const comms = ProcessorComms::instance()) {
        CancelRemoteTakeControlPacket const packet;
        comms->sendPacket(m_targetProcessor, &packet, ProcessorComms::packetTimeoutMs);
    }
    if (m_state == State::ConnectionPending) {
        disconnectFromProcessorInternal();
        m_connectionCancelled = true;
    } else if (m_state == State::WaitingForRemoteDisconnection) {
        cleanupOnDisconnect();
    }
}

void RemoteManagementApp::disconnectFromProcessor()
{
    DisconnectDialog dialog(MainWindow::get());
    int const result = dialog.exec();
    if (result == DisconnectDialog::Disconnect) {
        disconnectFromProcessorInternal();
    } else if (result == DisconnectDialog::Shutdown) {
        if (!shutdownConnectedProcessor())
            return;
    }
}

bool RemoteManagementApp::shutdownConnectedProcessor()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (comms && comms->isConnectedToPeer()) {
        if (projectChangeDispatch().hasConfiguredFixtures() && !canStopVideo(ShutdownProcessor))
            return false;
        ShutdownPacket const packet;
        if (!comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs)
            && _trace_ProcessorComms >= 2)
            _gDebugTrace(_trace_ProcessorComms, "Failed to send shutdown\n");
        QScopedValueRollback<bool> const leaving(m_leavingPeer, true);
        cleanupOnDisconnect();
    }
    // Gives the processor a moment to act on the request before the
    // connection goes with the program.
    if (m_timings.shutdownPauseMs > 0) {
        QEventLoop pause;
        QTimer::singleShot(m_timings.shutdownPauseMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void RemoteManagementApp::disconnectFromProcessorInternal()
{
    m_takeControl->stop();
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms || !comms->isConnectedToPeer())
        return;
    DisconnectPacket const packet;
    if (comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs)) {
        QScopedValueRollback<bool> const leaving(m_leavingPeer, true);
        cleanupOnDisconnect();
    } else if (_trace_ProcessorComms >= 2) {
        _gDebugTrace(_trace_ProcessorComms, "Failed to send disconnect\n");
    }
}

void RemoteManagementApp::cleanupOnDisconnect()
{
    m_takeControl->stop();
    // No answer can come from a processor that is gone: one from the next
    // connection is nobody's.
    m_projectOperations->forgetAskedAnswers();
    m_solvenorDelegate->forgetAskedAnswers();
    m_packetDispatch->forgetVideoThumbnails();
    if (projectSession().hasCurrentProject())
        closeProjectPrivate(false);
    if (m_clientFixtureLibrary) {
        m_clientFixtureLibrary->cancelServerOps();
        m_clientFixtureLibrary->setSessionDatabase(0xFFFFFFFFu);
    }
    if (engine().notificationsSettings)
        engine().notificationsSettings->setSessionDatabase(0xFFFFFFFFu);
    if (HalcyteActions::restoreFactorySettings)
        HalcyteActions::restoreFactorySettings->setState(FeedbackAction::Idle);
    if (HalcyteActions::formatInternalStorage)
        HalcyteActions::formatInternalStorage->setState(FeedbackAction::Idle);
    // No answer to a copy request can come from a processor that is gone.
    m_ivraCopyAction = nullptr;
    if (ProcessorComms* const comms = ProcessorComms::instance())
        comms->setConnectedPeer(NoProcessor, m_softConnection);
    engine().cleanupRemoteSessionDatabase();
    setState(State::Idle);
    m_sequence->endLogReceive();
    m_sequence->restoreProcessorProperties();
}

bool RemoteManagementApp::isConnected() const
{
    ProcessorComms* const comms = ProcessorComms::instance();
    return m_mode == RemoteMode && comms && comms->isConnectedToPeer();
}

void RemoteManagementApp::onServerChanged()
{
    bool const connectedNow = isConnected() && !m_softConnection;
    if (connectedNow == m_connected)
        return;
    setConnected(connectedNow);
    if (connectedNow)
        return;
    if (m_openModalDialog)
        m_openModalDialog->reject();
    m_processorMessages->forgetQuestions();
    postHalcyteEvent(EnterIdleModeEventType);
    if (engine().logModel)
        engine().logModel->removeRemoteMessages();
    setHardwareInitState(0);
}

void RemoteManagementApp::setConnected(bool connected)
{
    m_connected = connected;
    if (connected) {
        DiscoveredProcessorsModel* const processors = remoteAppConnectProcessors();
        ProcessorComms* const comms = ProcessorComms::instance();
        quint8 const platform = processors && comms ? processors->platform(unsigned(comms->connectedPeer()))
                                                    : DiscoveredProcessor::NoPlatform;
        setPlatformConfiguration(Platform(platform), false);
    } else {
        setPlatformConfiguration(Platform(7), true);
    }
    for (QAction* const action :
         {HalcyteActions::addFixtureFromNetwork, HalcyteActions::addFixtureFromNetworkBlind, HalcyteActions::ivraMode,
          HalcyteActions::disconnect, HalcyteActions::showTopologyErrors, HalcyteActions::showOnlineState,
          HalcyteActions::correctAllTopology, HalcyteActions::correctAssociation, HalcyteActions::correctAllAssociation,
          HalcyteActions::applyAllRootNodeCorrections}) {
        if (action)
            action->setVisible(connected);
    }
    if (engine().processorUiCore && engine().processorUiCore->logFilterModel)
        engine().processorUiCore->logFilterModel->setConnected(connected);
}
