/*
 * Converts the physical layer and FPGA image kinds to texts and back. The plain texts are constant
 * C strings that the caller must not free, and the display forms build a QString from them.
 * Unknown numbers read as "Unknown", while unknown texts parse to -1, so the two directions are
 * not mirror images.
 */
#include "fpga_type.h"

#include <QCoreApplication>
#include <QString>

#include <cstring>
#include <iterator>

namespace {

char const* const fpgaUnknownText = QT_TRANSLATE_NOOP("QObject", "Unknown");
char const* const lvcmosText = "LVCMOS";

// Indexed by the FPGA type minus 1; the unused value 2 reads as unknown.
char const* const fpgaTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Factory"),
    fpgaUnknownText,
    QT_TRANSLATE_NOOP("QObject", "PWM"),
    QT_TRANSLATE_NOOP("QObject", "Kryne"),
};

// Only the first argument may be null; it then matches nothing. The second must be a real string.
bool same(char const* a, char const* b)
{
    return a && std::strcmp(a, b) == 0;
}

} // namespace

char const* physicalLayerTypeStr(PhysicalLayerType type)
{
    return type == PhysicalLayerType::Lvcmos ? lvcmosText : fpgaUnknownText;
}

QString physicalLayerTypeUiStr(PhysicalLayerType type)
{
    return QString::fromLatin1(physicalLayerTypeStr(type));
}

PhysicalLayerType strToPhysicalLayerType(char const* text)
{
    return same(text, lvcmosText) ? PhysicalLayerType::Lvcmos : PhysicalLayerType(-1);
}

char const* fpgaTypeStr(FpgaType type)
{
    int const index = int(type) - int(FpgaType::Factory);
    if (index < 0 || index >= int(std::size(fpgaTexts)))
        return fpgaUnknownText;
    return fpgaTexts[index];
}

QString fpgaTypeUiStr(FpgaType type)
{
    return QCoreApplication::translate("QObject", fpgaTypeStr(type));
}

FpgaType strToFpgaType(char const* text)
{
    struct Key {
        char const* text;
        FpgaType type;
    };
    // Entry 1 of fpgaTexts is skipped because it repeats "Unknown", which has to parse to 0 and
    // not to the unused 2.
    Key const keys[] = {
        {fpgaUnknownText, FpgaType::Unknown},
        {fpgaTexts[0], FpgaType::Factory},
        {fpgaTexts[2], FpgaType::Pwm},
        {fpgaTexts[3], FpgaType::Kryne},
    };
    for (Key const& key : keys) {
        if (same(text, key.text))
            return key.type;
    }
    return FpgaType(-1);
}
