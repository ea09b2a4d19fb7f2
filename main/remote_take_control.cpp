#include "remote_take_control.h"
#include "app_texts.h"
#include "remote_management_app.h"

#include <gorvik_widgets/notifications/notification_controller.h>
#include <processor_comms/system_packets.h>

#include <QAction>
#include <QCoreApplication>
#include <QTimerEvent>

namespace {

// The seconds a take-control request leaves before this client gives way.
constexpr int remoteTakeControlSeconds = 10;

} // namespace

RemoteTakeControl::RemoteTakeControl(RemoteManagementApp& app)
    : m_app(app)
{
    m_rejectAction = new QAction(remoteAppText("Reject"), this);
    connect(m_rejectAction, &QAction::triggered, this, [this] { reject(); });
}

RemoteTakeControl::~RemoteTakeControl() = default;

void RemoteTakeControl::handleRequest(unsigned int socketId, RemoteTakeControlRequestPacket const* packet)
{
    if (!RemoteManagementApp::fromPeer(socketId))
        return;
    switch (packet->value) {
    case 0:
        m_text = remoteAppText(
            "Another user is trying to connect to the processor. You will be disconnected in %1 seconds.");
        break;
    case 1:
        m_text = remoteAppText(
            "Another user is trying to shutdown the processor. You will be disconnected in %1 seconds.");
        break;
    case 2:
        m_text = remoteAppText(
            "Another user is trying to reboot the processor. You will be disconnected in %1 seconds.");
        break;
    default:
        break;
    }
    start();
}

void RemoteTakeControl::handleCancel(unsigned int socketId)
{
    if (!RemoteManagementApp::fromPeer(socketId) || m_timer == -1)
        return;
    stop();
}

void RemoteTakeControl::reject()
{
    if (m_timer == -1)
        return;
    stopTimer();
    RemoteTakeControlResponsePacket const response(true);
    m_app.sendToPeer(response);
    NotificationController::clear(RemoteManagementApp::disconnectNotificationId);
}

void RemoteTakeControl::stop()
{
    stopTimer();
    NotificationController::clear(RemoteManagementApp::disconnectNotificationId);
}

void RemoteTakeControl::stopTimer()
{
    if (m_timer != -1)
        killTimer(m_timer);
    m_timer = -1;
}

void RemoteTakeControl::start()
{
    m_countdown = remoteTakeControlSeconds;
    stopTimer();
    m_timer = startTimer(m_app.timings().takeControlTickMs, Qt::CoarseTimer);
    updateNotification();
}

void RemoteTakeControl::updateNotification()
{
    Notification notification;
    // Made again on every tick; a copy, so that the notification never
    // reads this object after it has gone.
    notification.text = [text = m_text.arg(m_countdown)] { return text; };
    notification.action = m_rejectAction;
    notification.type = Notification::Error;
    notification.flags = Notification::NotDismissable | Notification::ShowInTickerAtOnce
                         | Notification::StaysInTicker | Notification::HiddenFromFeeds;
    NotificationController::notify(notification, RemoteManagementApp::disconnectNotificationId);
}

void RemoteTakeControl::tick()
{
    --m_countdown;
    if (m_countdown <= 0) {
        m_countdown = 0;
        // Stops the countdown and clears its notification.
        m_app.disconnectFromProcessorInternal();
        return;
    }
    updateNotification();
}

void RemoteTakeControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer) {
        tick();
        return;
    }
    QObject::timerEvent(event);
}
