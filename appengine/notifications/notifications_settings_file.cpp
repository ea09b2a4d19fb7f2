// The settings file of NotificationsSettings: loading and saving.

#include "notifications_settings.h"

#include "notifications_settings_streamer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Both outcomes hand back a non-null settings object: either the file's contents with the
// streamer's messages, or a default one with a single message naming the failure.
std::pair<std::unique_ptr<NotificationsSettings>, QStringList> NotificationsSettings::loadFromFile(
    QString const& path)
{
    auto empty = [](QString const& message) {
        return std::make_pair(std::make_unique<NotificationsSettings>(), QStringList{message});
    };
    if (path.isEmpty())
        return empty(QStringLiteral("Invalid notifications settings file name"));
    QFileInfo const info(path);
    // QFileInfo reports size 0 for a missing file too, so this one test covers both cases.
    if (info.size() == 0)
        return empty(QStringLiteral("Notifications settings file '%1' does not exist or is empty").arg(path));
    // Built once because two checks use it; 4194304 / 1048576 puts "4 MB" in the text.
    QString const tooLarge = QStringLiteral("Notifications settings file '%1' is larger than %2 MB")
                                 .arg(info.fileName())
                                 .arg(NotificationsSettingsStreamer::maximumFileBytes / (1024 * 1024));
    if (info.size() > NotificationsSettingsStreamer::maximumFileBytes)
        return empty(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return empty(QStringLiteral("Could not open notifications settings file '%1'").arg(info.fileName()));
    // Read with the bound, so that a file that grew since it was measured
    // (or a device) is refused too.
    QByteArray bytes = file.read(NotificationsSettingsStreamer::maximumFileBytes + 1);
    // The read asks for one byte beyond the bound: 4194304 bytes pass, while 4194305 show that
    // there is more than allowed.
    if (bytes.size() > NotificationsSettingsStreamer::maximumFileBytes)
        return empty(tooLarge);
    file.close();
    // The buffer works on bytes itself, so bytes must stay alive and unchanged until loading is
    // done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    auto settings = std::make_unique<NotificationsSettings>();
    NotificationsSettingsStreamer streamer(NotificationsSettingsStreamer::currentStreamVersion);
    auto const [loaded, error] = streamer.load(&buffer, *settings);
    // A failed load drops what was read up to the error, so no half-read settings get out.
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
        // Discards the partial output, so the existing file is not replaced.
        file.cancelWriting();
        return false;
    }
    // Only here does the new content take the old file's place; an earlier write error also makes
    // this false.
    return file.commit();
}
