#include "remote_management_app.h"

#include <main/project/halcyte_project.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <os/debug.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/reboot_shutdown_response_packet.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace {

QString remoteAppPromptsText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

DiscoveredProcessorsModel* remoteAppPromptsProcessors()
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->discoveredProcessors() : nullptr;
}

// The seconds a take-control request leaves before this client gives way.
constexpr int remoteAppPromptsTakeControlSeconds = 10;
// Collects the "already going down" answers that arrive together.
constexpr int remoteAppPromptsNoticeMs = 1000;

} // namespace

void RemoteManagementApp::handlePromptMessage(ProcessorCommsKey sender, QString caption, QString text)
{
    if (!fromPeer(sender))
        return;
    int const answer = prompt(caption, text, 0);
    ProcessorComms* const comms = ProcessorComms::instance();
    // The box runs its own event loop: the processor may have gone meanwhile.
    if (!comms || !fromPeer(sender))
        return;
    PromptMessageResponsePacket const response{quint32(answer)};
    comms->sendPacket(sender, &response, ProcessorComms::packetTimeoutMs);
}

void RemoteManagementApp::handleRemoteTakeControlRequest(unsigned int socketId,
                                                          RemoteTakeControlRequestPacket const* packet)
{
    if (!fromPeer(socketId))
        return;
    switch (packet->value) {
    case 0:
        m_takeControlText = remoteAppPromptsText(
            "Another user is trying to connect to the processor. You will be disconnected in %1 seconds.");
        break;
    case 1:
        m_takeControlText = remoteAppPromptsText(
            "Another user is trying to shutdown the processor. You will be disconnected in %1 seconds.");
        break;
    case 2:
        m_takeControlText = remoteAppPromptsText(
            "Another user is trying to reboot the processor. You will be disconnected in %1 seconds.");
        break;
    default:
        break;
    }
    startDisconnectTimer();
}

void RemoteManagementApp::handleCancelRemoteTakeControl(unsigned int socketId)
{
    if (!fromPeer(socketId) || m_takeControlTimer == -1)
        return;
    stopTimer(m_takeControlTimer);
    NotificationController::clear(disconnectNotificationId);
}

void RemoteManagementApp::startDisconnectTimer()
{
    m_takeControlCountdown = remoteAppPromptsTakeControlSeconds;
    stopTimer(m_takeControlTimer);
    m_takeControlTimer = startTimer(m_timings.takeControlTickMs, Qt::CoarseTimer);
    updateRemoteTakeControlNotification();
}

void RemoteManagementApp::updateRemoteTakeControlNotification()
{
    Notification notification;
    // Made again on every tick; a copy, so that the notification never
    // reads this object after it has gone.
    notification.text = [text = m_takeControlText.arg(m_takeControlCountdown)] { return text; };
    notification.action = m_rejectAction;
    notification.type = Notification::Error;
    notification.flags = Notification::NotDismissable | Notification::ShowInTickerAtOnce
                         | Notification::StaysInTicker | Notification::HiddenFromFeeds;
    NotificationController::notify(notification, disconnectNotificationId);
}

void RemoteManagementApp::onTakeControlTick()
{
    --m_takeControlCountdown;
    if (m_takeControlCountdown <= 0) {
        m_takeControlCountdown = 0;
        // Stops the countdown and clears its notification.
        disconnectFromProcessorInternal();
        return;
    }
    updateRemoteTakeControlNotification();
}

void RemoteManagementApp::handleRebootShutdownResponse(unsigned int socketId, RebootShutdownResponsePacket const* packet)
{
    if (m_state != State::Idle)
        return;
    // Nobody asked this processor (or not on this connection, or not for
    // this operation): an unsolicited answer must neither change what the
    // list shows nor ask the user for a password.
    auto const asked = m_goingDownRequests.find(socketId);
    if (asked == m_goingDownRequests.end() || asked->second != packet->operation)
        return;
    if (packet->result >= 2)
        m_goingDownRequests.erase(asked);
    DiscoveredProcessorsModel* const processors = remoteAppPromptsProcessors();
    ProcessorComms* const comms = ProcessorComms::instance();
    switch (packet->result) {
    case 0:
    case 1: {
        if (!authenticateUser(socketId, packet->result == 0) || !comms) {
            m_goingDownRequests.erase(socketId);
            return;
        }
        // The dialog ran an event loop: the connection may have gone.
        if (!m_goingDownRequests.count(socketId))
            return;
        QString const serial = processors ? processors->serial(socketId) : QString();
        QByteArray const digest = serial.isEmpty() ? QByteArray() : cachedDigest(serial);
        if (packet->operation == 0) {
            RebootPasswordPacket const request(digest);
            if (!comms->sendPacket(socketId, &request, ProcessorComms::packetTimeoutMs) && _trace_ProcessorComms >= 2)
                _gDebugTrace(_trace_ProcessorComms, "Failed to send reboot\n");
        } else if (packet->operation == 1) {
            ShutdownPasswordPacket const request(digest);
            if (!comms->sendPacket(socketId, &request, ProcessorComms::packetTimeoutMs) && _trace_ProcessorComms >= 2)
                _gDebugTrace(_trace_ProcessorComms, "Failed to send shutdown\n");
        }
        return;
    }
    case 2:
        if (processors)
            processors->setState(socketId, packet->operation == 0   ? DiscoveredProcessor::Rebooting
                                           : packet->operation == 1 ? DiscoveredProcessor::ShuttingDown
                                                                    : DiscoveredProcessor::Online);
        return;
    case 3:
        if (m_rebootShutdownNoticeTimer == -1)
            startRebootShutdownErrorTimer();
        m_rebootShutdownNotices.push_back(socketId);
        return;
    case 4:
        if (processors)
            processors->setTemporaryState(socketId, DiscoveredProcessor::RebootShutdownFailed);
        return;
    default:
        return;
    }
}

void RemoteManagementApp::startRebootShutdownErrorTimer()
{
    stopTimer(m_rebootShutdownNoticeTimer);
    m_rebootShutdownNoticeTimer = startTimer(remoteAppPromptsNoticeMs, Qt::CoarseTimer);
}

void RemoteManagementApp::stopRebootShutdownErrorTimer()
{
    stopTimer(m_rebootShutdownNoticeTimer);
}

void RemoteManagementApp::reportRebootShutdownRefusals()
{
    stopRebootShutdownErrorTimer();
    DiscoveredProcessorsModel* const processors = remoteAppPromptsProcessors();
    QStringList identities;
    for (unsigned int const socketId : m_rebootShutdownNotices) {
        identities << makeProcessorIdentityString(processors ? processors->userName(socketId) : QString(),
                                                  processors ? processors->serial(socketId) : QString());
    }
    m_rebootShutdownNotices.clear();
    identities.sort(Qt::CaseSensitive);
    postMessage(remoteAppPromptsText("Error"),
                QCoreApplication::translate("RemoteManagementApp",
                                            "%n processor(s) are already rebooting or shutting down: %1", nullptr,
                                            int(identities.size()))
                    .arg(identities.join(QStringLiteral(", "))));
}

bool RemoteManagementApp::event(QEvent* event)
{
    bool const activate = event->type() == QEvent::ApplicationActivate;
    if ((activate || event->type() == QEvent::ApplicationDeactivate) && isProjectOpen()) {
        // The processor sends thumbnails and histograms only while this
        // program is the active one. The project's own database, which is
        // not the current one while its synchronisation runs.
        writeApplicationActive(activate, Archive::DatabaseId(currentProject()->databaseId()));
    }
    return ManagementApp::event(event);
}

void RemoteManagementApp::writeApplicationActive(bool active, Archive::DatabaseId database)
{
    if (!isConnected())
        return;
    Archive::ObjectTag const tag(database, Halcyte::remoteAppStateTag.getArrayId(),
                                 Halcyte::remoteAppStateTag.getObjId());
    try {
        Archive::ConstObjectPtr<RemoteAppState> const current(Archive::get(tag));
        if (!current || current->applicationActive == active)
            return;
        Archive::EditContext context(false, database);
        Archive::ObjectPtr<RemoteAppState> state(Archive::getMod(tag));
        if (state) {
            state->applicationActive = active;
            context.commit();
        }
    } catch (Archive::archive_exception const&) {
        // Only spares the processor work; nothing to tell the user.
    }
}
