/*
 * Gathers a burst of edits into one commit: each restart sets the single-shot timer back to its
 * full delay, and flush acts only while that timer is running.
 */
#include "delayed_settings_commit.h"

#include "notifications_settings.h"

#include <QTimer>

DelayedSettingsCommit::DelayedSettingsCommit(NotificationsSettings& settings, QObject* owner, int delayMs)
    : m_settings(&settings)
    , m_timer(new QTimer(owner))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    QObject::connect(m_timer, &QTimer::timeout, owner, [this] {
        if (m_settings)
            m_settings->commit();
    });
}

void DelayedSettingsCommit::restart()
{
    m_timer->start();
}

void DelayedSettingsCommit::setDelay(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void DelayedSettingsCommit::flush(std::function<bool(NotificationsSettings const&)> const& worthCommitting)
{
    if (!m_timer->isActive())
        return;
    // Stopped first, so the timeout cannot commit again; a change that worthCommitting declines is
    // no longer pending.
    m_timer->stop();
    if (m_settings && (!worthCommitting || worthCommitting(*m_settings)))
        m_settings->commit();
}
