#pragma once

#include <halcyte_objects/fixture/fixture_error_updater.h>

#include <QUuid>
#include <QtGlobal>

namespace Solvenor {

// Raises and clears the "Nonuniform Solvenor correction" error of the
// fixtures that cannot take the correction in a partly supported scope, and
// keeps one notification that counts them. The errors are written on the
// updater's zero-delay timer; the notification follows each write that
// changed something. Owned by the support tracker while a project is open;
// destroying it withdraws the notification. GUI thread only.
class FixtureErrorHelper : public FixtureErrorUpdater
{
public:
    FixtureErrorHelper();
    ~FixtureErrorHelper() override;

    // The id of the notification, made once per process.
    static QUuid notificationId();

    // Posts the notification when the number of flagged fixtures changed to
    // more than 0, withdraws it when it fell to 0, and posts it again when
    // the number stands but the notification was removed meanwhile.
    void updateErrorNotification();
    bool hasErrorNotification() const;
    void postErrorNotification() const;
    void clearErrorNotification();

    // The number last announced.
    quint32 announcedCount() const { return m_announcedCount; }

protected:
    void onErrorUpdateTimeout() override;

private:
    quint32 m_announcedCount = 0;
};

} // namespace Solvenor
