/*
 * Passes the input through a scratch file, because the loader takes a path, and then checks the
 * settings it returns.
 */
#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <appengine/notifications/notifications_settings.h>

#include <set>
#include <utility>

bool feedNotificationsSettingsFile(std::uint8_t const* data, std::size_t size)
{
    QString const path = ScratchFolder::writeFile("notifications.xml", data, size);
    auto const [settings, messages] = NotificationsSettings::loadFromFile(path);
    // Even unreadable bytes must give a settings object; a null one counts as a failure.
    if (!settings)
        return false;
    NotificationsSettingsData const& value = settings->data();
    // With no conditions read, there may be no recipients either.
    if (value.notificationSettings.empty())
        return value.emailSettings.empty();
    // What was read is fixed up: conditions 0 to 9, never the test one.
    if (value.notificationSettings.size() != 10 || value.notificationSettings.count(Condition::TestNotification))
        return false;
    // A recipient is identified by server and address together, so one address on two servers
    // counts as two.
    std::set<std::pair<QString, QString>> seen;
    for (EmailSettings const& recipient : value.emailSettings) {
        if (!recipient.isValid() || !seen.emplace(recipient.smtpServer, recipient.emailAddress).second)
            return false;
    }
    return true;
}
