/*
 * Turns the outcome of each error write into a single notification. When the update timer fires,
 * the errors are written first; only if that write changed something are the flagged fixtures
 * counted again and compared with the number last announced. All posting, querying and clearing
 * goes through one shared id, so the helper needs no handle to the notification.
 */
#include "solvenor_fixture_error_helper.h"

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture_errors.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>
#include <QString>

namespace {

// The fixtures that carry the error in the committed project.
quint32 solvenorFlaggedFixtureCount()
{
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::get(Halcyte::fixtureErrorsTag));
    if (!errors)
        return 0;
    quint32 count = 0;
    for (auto const& entry : errors->errors()) {
        if (entry.first.type == FixtureErrorType::UnsupportedSolvenorPanel)
            ++count;
    }
    return count;
}

} // namespace

namespace Solvenor {

FixtureErrorHelper::FixtureErrorHelper()
    : FixtureErrorUpdater(FixtureErrorType::UnsupportedSolvenorPanel)
{
}

FixtureErrorHelper::~FixtureErrorHelper()
{
    clearErrorNotification();
}

QUuid FixtureErrorHelper::notificationId()
{
    // A function-local static is made once, under the compiler's lock.
    static QUuid const id = NotificationController::createNotificationId();
    return id;
}

void FixtureErrorHelper::onErrorUpdateTimeout()
{
    // The count is read from the committed project, so it has to follow the write; counting
    // earlier would announce the old number.
    if (updateArchive())
        updateErrorNotification();
}

void FixtureErrorHelper::updateErrorNotification()
{
    quint32 const count = solvenorFlaggedFixtureCount();
    if (count != m_announcedCount) {
        // Stored before posting, because postErrorNotification() takes its number from this
        // member. Going from 0 to 3 posts, 3 to 5 posts again under the same id, and 5 to 0
        // clears.
        m_announcedCount = count;
        if (count > 0)
            postErrorNotification();
        else
            clearErrorNotification();
    } else if (count > 0 && !hasErrorNotification()) {
        postErrorNotification();
    }
}

bool FixtureErrorHelper::hasErrorNotification() const
{
    return NotificationController::exists(notificationId());
}

void FixtureErrorHelper::postErrorNotification() const
{
    Notification notification;
    notification.type = Notification::Error;
    int const count = int(m_announcedCount);
    // Captures the number by value and not the helper, so the text can still be produced after the
    // helper is gone.
    notification.text = [count] {
        return QCoreApplication::translate("SolvenorFixtureErrors",
                                           "Nonuniform Solvenor correction caused by %n unsupported panel(s)", nullptr,
                                           count);
    };
    NotificationController::notify(notification, notificationId());
}

void FixtureErrorHelper::clearErrorNotification()
{
    NotificationController::clear(notificationId());
}

} // namespace Solvenor
