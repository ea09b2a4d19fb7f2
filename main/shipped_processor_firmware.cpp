/*
 * Joins a folder, the platform's name prefix and the running version into one path, and yields it
 * when that file exists on disk.
 */
#include "shipped_processor_firmware.h"

#include <gorvik_core/software_version.h>
#include <halcyte_objects/vocabulary/text_constants.h>

QString ShippedProcessorFirmware::prefix(quint8 platform)
{
    switch (platform) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("/quorvel_W6_Q7_J4_");
    case 3:
    case 6:
        return QStringLiteral("/quorvel_KV70_X9_");
    default:
        return QString();
    }
}

std::optional<QFileInfo> ShippedProcessorFirmware::find(QString const& folder, quint8 platform)
{
    QString const name = prefix(platform);
    if (name.isEmpty())
        return std::nullopt;
    // The prefix brings its own slash, so the folder comes without a trailing one. Platforms 3 and
    // 6 resolve to the same file.
    QFileInfo const file(folder + name
                         + SoftwareVersion::currentVersion.toString(QString::fromLatin1(Halcyte::versionFormat))
                         + QStringLiteral(".fw"));
    if (!file.exists())
        return std::nullopt;
    return file;
}
