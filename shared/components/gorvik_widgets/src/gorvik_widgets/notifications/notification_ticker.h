#pragma once

#include "notification_controller.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <chrono>

// Turns the controller's notifications into one rotating current
// notification for a one-line ticker: the first is shown after the
// first-show time-out, each stays for the notification time-out, and then the
// next in queue order is shown. The queue's back is the current notification.
// Follows the controller from construction to destruction. GUI thread only.
class NotificationController::Ticker : public QObject
{
    Q_OBJECT

public:
    explicit Ticker(QObject* parent = nullptr);
    ~Ticker() override;

    // Runs the display timer for the current notification (none for a
    // notification that stays until moved, or while paused).
    void start();
    void stop();
    // Shows the next (direction > 0) or previous notification.
    void advance(int direction);
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }
    // Taken only when above 0.
    void setNotificationTimeout(std::chrono::milliseconds timeout);
    void setFirstShowTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds notificationTimeout() const { return m_notificationTimeout; }
    std::chrono::milliseconds firstShowTimeout() const { return m_firstShowTimeout; }

    void addNotification(QUuid const& id);
    void updateNotification(QUuid const& id);
    void removeNotification(QUuid const& id);

    QUuid current() const { return m_current; }

    // A subclass returning false is not moved by the controller's events.
    virtual bool followsNotifications();

signals:
    void currentChanged(NotificationId id);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void startTimerOf(std::chrono::milliseconds timeout);
    bool currentStaysUntilMoved() const;

    unsigned int m_callbackHandle = 0;
    QList<QUuid> m_queue;
    QUuid m_current;
    int m_timer = -1;
    bool m_paused = false;
    std::chrono::milliseconds m_notificationTimeout{5000};
    std::chrono::milliseconds m_firstShowTimeout{2000};
};
