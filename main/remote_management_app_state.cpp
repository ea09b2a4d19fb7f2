#include "remote_management_app.h"
#include "app_texts.h"
#include "remote_connection_sequence.h"
#include "remote_incoming_files.h"
#include "remote_project_operations.h"

#include <main/project/project_session.h>

#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <os/logging.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <widgets/main_window/file_transfer_progress_handler.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimerEvent>

char const* RemoteManagementApp::State::stateName(Id id)
{
    switch (id) {
    case Idle:
        return "Idle";
    case WaitingForConnectionResponse:
        return "Waiting for connection response";
    case WaitingForRemoteDisconnection:
        return "Waiting for remote disconnection";
    case ConnectionPending:
        return "Connection Pending";
    case Connected:
        return "Connected";
    case WaitingForProjectOpen:
        return "Waiting for project open";
    case WaitingForProjectFile:
        return "Waiting for project file";
    case WaitingForExport:
        return "Waiting for export";
    case ProjectSyncing:
        return "Project Syncing";
    case ProjectConnected:
        return "Project Connected";
    case SoftConnected:
        return "Soft Connected";
    }
    return "";
}

bool RemoteManagementApp::State::isConnectionState(Id id)
{
    return id == WaitingForConnectionResponse || id == WaitingForRemoteDisconnection || id == ConnectionPending;
}

void RemoteManagementApp::setState(State::Id state)
{
    if (state == m_state)
        return;
    State::Id const from = m_state;
    m_state = state;
    onStateChange(from, state);
}

void RemoteManagementApp::onStateChange(State::Id from, State::Id to)
{
    Logging::_gLog(Logging::UserDebug, "Remote app state changing from `%s` to `%s`", State::stateName(from),
                   State::stateName(to));

    int projectEvent = 0;
    if (to == State::WaitingForProjectOpen || to == State::WaitingForProjectFile)
        projectEvent = WaitForProjectEventType;
    else if (from == State::WaitingForProjectOpen || (from == State::WaitingForProjectFile && to != State::ProjectSyncing))
        projectEvent = StopWaitingForProjectEventType;
    else if (to == State::ProjectSyncing)
        projectEvent = StartSyncingEventType;
    else if (from == State::ProjectSyncing)
        projectEvent = StopSyncingEventType;
    else if (to == State::Connected)
        projectEvent = EnterIdleModeEventType;
    else if (from == State::WaitingForRemoteDisconnection && to == State::WaitingForConnectionResponse)
        projectEvent = StopWaitingForRemoteDisconnectEventType;

    if ((from == State::WaitingForExport || to == State::WaitingForExport) && projectSession().hasCurrentProject()) {
        // While the processor prepares an export it is asked for no
        // thumbnails and no histograms.
        try {
            Archive::EditContext context(false, Archive::CurrentDatabase);
            Archive::ObjectPtr<RemoteAppState> state(Archive::getMod(Halcyte::remoteAppStateTag));
            if (state) {
                state->waitingForExport = to == State::WaitingForExport;
                context.commit();
            }
        } catch (Archive::archive_exception const&) {
            // The mark only spares the processor work; the events go on.
        }
    }

    if (projectEvent != 0)
        postHalcyteEvent(projectEvent);
    // An export waits for its file only while the state does.
    if (from == State::WaitingForExport)
        m_projectOperations->endExportWait();
    handleConnectionStateChange(from, to);
}

int RemoteManagementApp::calculateConnectionChangeEvent(State::Id from, State::Id to)
{
    bool const fromConnecting = State::isConnectionState(from);
    bool const toConnecting = State::isConnectionState(to);
    if (fromConnecting != toConnecting)
        Logging::_gLog(Logging::UserDebug, "Remote app connection %s\n", toConnecting ? "started" : "finished");
    if (toConnecting) {
        switch (to) {
        case State::ConnectionPending:
            return WaitForPendingConnectEventType;
        case State::WaitingForRemoteDisconnection:
            return fromConnecting ? WaitForRemoteDisconnectEventType : 0;
        case State::WaitingForConnectionResponse:
            return WaitForConnectResponseEventType;
        default:
            return 0;
        }
    }
    if (fromConnecting) {
        switch (from) {
        case State::WaitingForConnectionResponse:
            return StopWaitingForConnectResponseEventType;
        case State::WaitingForRemoteDisconnection:
            return StopWaitingForRemoteDisconnectEventType;
        default:
            return StopWaitingForPendingConnectEventType;
        }
    }
    return 0;
}

void RemoteManagementApp::handleConnectionStateChange(State::Id from, State::Id to)
{
    int const event = calculateConnectionChangeEvent(from, to);
    if (event == StopWaitingForConnectResponseEventType || event == StopWaitingForRemoteDisconnectEventType
        || event == StopWaitingForPendingConnectEventType) {
        m_sequence->endAttempt();
        m_targetProcessor = NoProcessor;
        if (m_connectLoop)
            m_connectLoop->quit();
    }
    if (event != 0)
        postHalcyteEvent(event);
}

void RemoteManagementApp::postHalcyteEvent(int type)
{
    StateMachine* const machine = engine().processorUiCore ? engine().processorUiCore->stateMachine.get() : nullptr;
    if (machine)
        machine->postEvent(new QEvent(QEvent::Type(type)), QStateMachine::NormalPriority);
}

void RemoteManagementApp::startIncomingFileTimer()
{
    stopRemoteTimer(*this, m_transferTimer);
    m_transferTimer = startTimer(m_timings.transferMs, Qt::CoarseTimer);
}

void RemoteManagementApp::timerEvent(QTimerEvent* event)
{
    int const id = event->timerId();
    if (id == m_projectOperationTimer) {
        stopRemoteTimer(*this, m_projectOperationTimer);
        if (m_projectOperations->saveAsPending()) {
            m_projectOperations->saveAsTimedOut();
            return;
        }
        if (m_state == State::WaitingForProjectOpen) {
            postMessage(remoteAppText("Error"), remoteAppText("Open project timed out"));
            disconnectFromProcessorInternal();
        }
        return;
    }
    if (id == m_transferTimer) {
        stopRemoteTimer(*this, m_transferTimer);
        State::Id const was = m_state;
        if (was == State::WaitingForProjectFile || was == State::WaitingForExport) {
            // An export leaves the open project (and its name) as it was.
            if (was == State::WaitingForProjectFile)
                m_remoteProjectName.clear();
            m_projectOperations->clearExportDestination();
            setState(m_projectOperations->stateAfterTransfer());
            bool const inFlight = m_incomingFiles->endTransferHere();
            if (was == State::WaitingForProjectFile) {
                postMessage(remoteAppText("Error"), remoteAppText("Download project timed out"));
                disconnectFromProcessorInternal();
            } else {
                postMessage(remoteAppText("Error"), remoteAppText("Export project timed out"));
                // The export stays connected: stop the processor sending
                // and stop taking what it still sends.
                if (inFlight) {
                    sendToPeer(CancelFileTransferPacket());
                    if (ProcessorComms* const comms = ProcessorComms::instance())
                        comms->abortFileReceive();
                }
            }
        }
        m_projectOperations->endExportWait();
        return;
    }
    if (id == m_connectionProcessTimer) {
        stopRemoteTimer(*this, m_connectionProcessTimer);
        // The blocking connect ends as the state leaves the connecting
        // states. When both limits fell due before the event loop came round
        // (a loaded machine), this expiry is delivered in the same pass as
        // the one that ended the attempt, and there is nothing left to time
        // out: a second error, or a disconnect of a connection just made,
        // would be wrong.
        if (!State::isConnectionState(m_state))
            return;
        postMessage(remoteAppText("Error"), remoteAppText("Connection process timed out"));
        setState(State::Idle);
        disconnectFromProcessorInternal();
        return;
    }
    ManagementApp::timerEvent(event);
}
