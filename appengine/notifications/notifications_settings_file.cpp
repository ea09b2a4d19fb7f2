// The settings file of NotificationsSettings: loading and saving.

#include "notifications_settings.h"

#include "notifications_settings_streamer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::pair<std::unique_ptr<NotificationsSettings>, QStringList> NotificationsSettings::loadFromFile(
    QString const& path)
{
    auto empty = [](QString const& message) {
        return std::make_pair(std::make_unique<NotificationsSettings>(), QStringList{message});
    };
    if (path.isEmpty())
        return empty(QStringLiteral("Invalid notifications settings file name"));
    QFileInfo const info(path);
    if (info.size() == 0)
        return empty(QStringLiteral("Notifications settings file '%1' does not exist or is empty").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return empty(QStringLiteral("Could not open notifications settings file '%1'").arg(info.fileName()));

    auto settings = std::make_unique<NotificationsSettings>();
    NotificationsSettingsStreamer streamer(NotificationsSettingsStreamer::currentStreamVersion);
    auto const [loaded, error] = streamer.load(&file, *settings);
    if (!loaded || !error.isEmpty()) {
        return empty(QStringLiteral("Errors while parsing XML data in notifications settings file '%1'. This data "
                                    "will not be loaded. %2")
                         .arg(info.fileName(), error));
    }
    settings->fixupData();
    return {std::move(settings), streamer.messages()};
}

bool NotificationsSettings::saveToFile(QString const& path) const
{
    // The old file stays whole until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    NotificationsSettingsStreamer streamer(NotificationsSettingsStreamer::currentStreamVersion);
    if (!streamer.save(&file, *this)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
