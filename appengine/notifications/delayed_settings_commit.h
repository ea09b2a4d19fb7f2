#pragma once

#include <QPointer>

#include <functional>

class NotificationsSettings;
class QObject;
class QTimer;

// Commits the notification settings a moment after the last edit of a model,
// and what is still pending when the model goes, unless the settings went
// first (they may when the program ends). GUI thread only.
class DelayedSettingsCommit
{
public:
    // The timer is a child of owner, the model whose edits it commits.
    DelayedSettingsCommit(NotificationsSettings& settings, QObject* owner, int delayMs);

    // Called after each edit: the commit follows the last one.
    void restart();
    void setDelay(int milliseconds);
    // Commits a pending change now, when the settings still exist and, if
    // given, worthCommitting agrees.
    void flush(std::function<bool(NotificationsSettings const&)> const& worthCommitting = {});

private:
    QPointer<NotificationsSettings> m_settings;
    QTimer* m_timer;
};
