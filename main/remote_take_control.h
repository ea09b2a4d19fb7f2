#pragma once

#include <processor_comms/system_packets.h>

#include <QObject>
#include <QString>

class QAction;
class RemoteManagementApp;

// The take-control countdown of the remote client: when another user asks
// the connected processor for control, this client shows the seconds left
// in a notification with a "Reject" action and disconnects when they run
// out, unless the user rejects or the processor calls the request off.
// Owned by the application object; GUI thread only.
class RemoteTakeControl : public QObject
{
public:
    explicit RemoteTakeControl(RemoteManagementApp& app);
    ~RemoteTakeControl() override;

    // The processor's request (only the connected peer's) and its cancel.
    void handleRequest(unsigned int socketId, RemoteTakeControlRequestPacket const* packet);
    void handleCancel(unsigned int socketId);
    // The notification's "Reject": tells the processor and stops.
    void reject();
    // Stops the countdown and clears its notification.
    void stop();

    // Whether a countdown runs, and the seconds left before this client
    // gives way.
    bool running() const { return m_timer != -1; }
    int countdown() const { return m_countdown; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void start();
    void updateNotification();
    void tick();
    void stopTimer();

    RemoteManagementApp& m_app;
    int m_timer = -1;
    int m_countdown = 0;
    QString m_text;
    QAction* m_rejectAction = nullptr;
};
