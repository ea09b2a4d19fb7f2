/*
 * Turns the target choices into display names, taking those of most standards from
 * Halcyte::toString and translating the rest under the "QObject" context. Translations are looked
 * up by that context and the exact English text, so changing either loses the existing ones.
 */
#include "gravisk_texts.h"

#include <halcyte_objects/vocabulary/colour_standards.h>

#include <QCoreApplication>
#include <QString>

namespace Gravisk {

QString rgbTargetsToText(RgbTargets type)
{
    switch (type) {
    case RgbCustom:
        return QCoreApplication::translate("QObject", "Custom");
    case RgbAchievable:
        return QCoreApplication::translate("QObject", "Achievable");
    case RgbRec709:
        return Halcyte::toString(ColourSpaceStandard::Rec709);
    case RgbRec2020:
        return Halcyte::toString(ColourSpaceStandard::Rec2020);
    case RgbDciP3:
        return Halcyte::toString(ColourSpaceStandard::DciP3);
    case RgbMatchInput:
        return QCoreApplication::translate("QObject", "Match Input");
    case RgbAcesCg:
        return Halcyte::toString(ColourSpaceStandard::AcesCg);
    case RgbAcesAp1:
        // A fixed, untranslated text that keeps this choice distinct from RgbAcesCg.
        return QStringLiteral("ACES (AP1)");
    }
    // Reached only by a value outside the enumeration, such as 8 cast from a stored byte; the
    // result is then a null string.
    return QString();
}

QString whiteTargetsToText(WhiteTargets type)
{
    switch (type) {
    case WhiteCustom:
        return QCoreApplication::translate("QObject", "Custom");
    case WhiteD65:
        return Halcyte::toString(IlluminantStandard::D65);
    case WhiteColourTemperature:
        return QCoreApplication::translate("QObject", "Colour Temperature");
    case WhiteMatchInput:
        return QCoreApplication::translate("QObject", "Match Input");
    case WhiteAces:
        return Halcyte::toString(IlluminantStandard::Aces);
    }
    return QString();
}

} // namespace Gravisk
