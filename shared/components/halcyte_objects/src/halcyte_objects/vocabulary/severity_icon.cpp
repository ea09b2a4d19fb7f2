/*
 * Supplies the icon for a severity level, loading each image on the first request for its level
 * and returning copies of the cached icon afterwards.
 */
#include "severity_icon.h"

#include <gorvik_gui/dpi.h>

#include <QIcon>
#include <QString>

// The images are compiled into this static library; its resources register
// only when asked, outside any namespace.
static void registerSeverityImages()
{
    // The static's initialiser runs once, so repeated calls cost little more than a check.
    static bool const registered = [] {
        Q_INIT_RESOURCE(halcyte_icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace Halcyte {

QIcon toIcon(SeverityLevel level)
{
    // Must come before the icons are made, because their ":/icons" paths resolve only after
    // registration.
    registerSeverityImages();
    switch (level) {
    case SeverityLevel::Information: {
        static QIcon const icon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/information_16x16.png")});
        return icon;
    }
    case SeverityLevel::Warning: {
        static QIcon const icon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/warning_16x16.png")});
        return icon;
    }
    case SeverityLevel::Error: {
        static QIcon const icon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/error_16x16.png")});
        return icon;
    }
    case SeverityLevel::None:
        break;
    }
    return QIcon();
}

} // namespace Halcyte
