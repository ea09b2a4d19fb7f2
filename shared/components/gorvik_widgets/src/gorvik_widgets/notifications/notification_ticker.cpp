#include "notification_ticker.h"

#include <QMetaType>
#include <QTimerEvent>

NotificationController::Ticker::Ticker(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<NotificationId>("NotificationId");
    m_callbackHandle = NotificationController::installCallback(
        [this](QUuid const& id, SignalType type, void*) {
            if (!followsNotifications())
                return;
            switch (type) {
            case Added:
                addNotification(id);
                break;
            case Changed:
                updateNotification(id);
                break;
            case Removed:
                removeNotification(id);
                break;
            }
        },
        nullptr);
}

NotificationController::Ticker::~Ticker()
{
    NotificationController::removeCallback(m_callbackHandle);
}

bool NotificationController::Ticker::followsNotifications()
{
    return true;
}

void NotificationController::Ticker::start()
{
    if (m_paused || !NotificationController::exists(m_current))
        return;
    if (!currentStaysUntilMoved())
        startTimerOf(m_notificationTimeout);
}

void NotificationController::Ticker::stop()
{
    if (m_timer != -1) {
        killTimer(m_timer);
        m_timer = -1;
    }
}

void NotificationController::Ticker::advance(int direction)
{
    stop();
    if (m_queue.isEmpty()) {
        if (!m_current.isNull()) {
            m_current = QUuid();
            emit currentChanged(m_current);
        }
        return;
    }
    QUuid const previous = m_current;
    if (direction > 0) {
        m_current = m_queue.front();
        if (m_queue.size() > 1)
            m_queue.append(m_queue.takeFirst());
    } else {
        if (m_queue.size() > 1)
            m_queue.prepend(m_queue.takeLast());
        m_current = m_queue.back();
    }
    if (m_current != previous)
        emit currentChanged(m_current);
    start();
}

void NotificationController::Ticker::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        stop();
        return;
    }
    if (m_timer != -1)
        return;
    if (NotificationController::exists(m_current)) {
        if (!currentStaysUntilMoved())
            startTimerOf(m_notificationTimeout);
    } else if (m_current.isNull() && !m_queue.isEmpty()) {
        // Pausing may have killed the first-show timer; nothing else would
        // start the rotation again.
        startTimerOf(m_firstShowTimeout);
    }
}

void NotificationController::Ticker::setNotificationTimeout(std::chrono::milliseconds timeout)
{
    if (timeout.count() <= 0 || timeout == m_notificationTimeout)
        return;
    m_notificationTimeout = timeout;
    start();
}

void NotificationController::Ticker::setFirstShowTimeout(std::chrono::milliseconds timeout)
{
    if (timeout.count() >= 0)
        m_firstShowTimeout = timeout;
}

void NotificationController::Ticker::addNotification(QUuid const& id)
{
    std::shared_ptr<Notification> const stored = NotificationController::notification(id);
    std::uint32_t const flags = stored ? stored->flags : 0;
    if ((flags & Notification::HiddenFromTicker) || id == m_current || m_queue.contains(id))
        return;

    if (flags & Notification::ShowInTickerAtOnce) {
        m_queue.append(id);
        m_current = id;
        emit currentChanged(id);
        stop();
        start();
        return;
    }
    if (!m_current.isNull()) {
        // Just before the current one at the back: after everything waiting.
        m_queue.insert(qMax(0, m_queue.size() - 1), id);
    } else {
        m_queue.append(id);
        if (m_queue.size() == 1)
            startTimerOf(m_firstShowTimeout);
    }
}

void NotificationController::Ticker::updateNotification(QUuid const& id)
{
    if (id != m_current)
        return;
    emit currentChanged(m_current);
    stop();
    start();
}

void NotificationController::Ticker::removeNotification(QUuid const& id)
{
    m_queue.removeAll(id);
    if (id == m_current)
        advance(1);
}

void NotificationController::Ticker::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        advance(1);
}

void NotificationController::Ticker::startTimerOf(std::chrono::milliseconds timeout)
{
    stop();
    m_timer = startTimer(timeout);
}

bool NotificationController::Ticker::currentStaysUntilMoved() const
{
    std::shared_ptr<Notification> const stored = NotificationController::notification(m_current);
    return stored && (stored->flags & Notification::StaysInTicker);
}
