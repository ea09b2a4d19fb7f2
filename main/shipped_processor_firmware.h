#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>

// The processor firmware shipped with this program: one file per family of
// platforms, named by a prefix and the program's version, in a folder
// beside the program.
class ShippedProcessorFirmware
{
public:
    // The shipped file's name prefix of a platform (with its leading
    // slash); empty for a platform without shipped firmware.
    static QString prefix(quint8 platform);
    // The shipped file for the platform in the folder, when the platform
    // has one and the file is there.
    static std::optional<QFileInfo> find(QString const& folder, quint8 platform);
};
