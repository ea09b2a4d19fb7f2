/*
 * Holds the XML names in one place, so that the streamer's parse and write methods use the same
 * spelling and a saved file can be read back. Changing a string changes the file format: elements
 * under the old name are then no longer matched.
 */
#pragma once

#include <QString>

// The element names of the notification settings file.
namespace NotificationsSettingsFileNames {

inline QString root() { return QStringLiteral("NotificationsSettings"); }
inline QString notificationSettings() { return QStringLiteral("NotificationSettings"); }
inline QString condition() { return QStringLiteral("Condition"); }
inline QString notifyAfter() { return QStringLiteral("NotifyAfter"); }
inline QString notifyOnErrorCleared() { return QStringLiteral("NotifyOnErrorCleared"); }
inline QString emailAddresses() { return QStringLiteral("EmailAddresses"); }
inline QString emailAddress() { return QStringLiteral("EmailAddress"); }
inline QString smtpServer() { return QStringLiteral("SmtpServer"); }
inline QString address() { return QStringLiteral("Address"); }
inline QString enabledForConditions() { return QStringLiteral("EnabledForConditions"); }

} // namespace NotificationsSettingsFileNames
