/*
 * Turns a processor model code into its name, with one translated text for codes that have none.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QString>

namespace Halcyte {

QString getPlatformString(Platform platform)
{
    switch (platform) {
    case Platform::W6: return QStringLiteral("W6");
    case Platform::Q7: return QStringLiteral("Q7");
    case Platform::J4: return QStringLiteral("J4");
    case Platform::KV70: return QStringLiteral("KV70");
    case Platform::PC: return QStringLiteral("PC");
    case Platform::X9: return QStringLiteral("X9");
    // With no default label, compilers can warn when a new model lacks a case.
    case Platform::None: break;
    }
    return QCoreApplication::translate("QObject", "Unknown");
}

} // namespace Halcyte
