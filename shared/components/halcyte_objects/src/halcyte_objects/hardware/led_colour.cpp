#include "led_colour.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QCoreApplication>
#include <QString>

using Halcyte::KeyTextTable;

namespace {

KeyTextTable<Colour> const& colourStrings()
{
    static KeyTextTable<Colour> const table{
        {Colour::Red, QT_TRANSLATE_NOOP("QObject", "Red")},
        {Colour::Green, QT_TRANSLATE_NOOP("QObject", "Green")},
        {Colour::Blue, QT_TRANSLATE_NOOP("QObject", "Blue")},
        {Colour::Fourth, QT_TRANSLATE_NOOP("QObject", "Fourth")},
        {Colour::Global, QT_TRANSLATE_NOOP("QObject", "Global")},
    };
    return table;
}

KeyTextTable<LedType> const& ledTypeStrings()
{
    static KeyTextTable<LedType> const table{
        {LedType::Rgb, "RGB"},
        {LedType::Rgbf, "RGBF"},
    };
    return table;
}

} // namespace

QString colourUiStr(Colour colour) { return colourStrings().displayText(colour, "QObject", "???"); }
QString colourToStr(Colour colour) { return colourStrings().keyText(colour, "???"); }
Colour strToColour(QString const& text) { return colourStrings().parse(text, Colour(6)); }

QString ledTypeUiStr(LedType type)
{
    // Goes past the table because these texts are translated in the context "LedType", not
    // "QObject".
    return type == LedType::Rgb ? QCoreApplication::translate("LedType", "RGB")
                                : QCoreApplication::translate("LedType", "RGBF");
}

QString ledTypeToStr(LedType type) { return ledTypeStrings().keyText(type, ""); }
std::optional<LedType> strToLedType(QString const& text) { return ledTypeStrings().value(text); }

unsigned int colourCount(LedType type)
{
    // Global is not counted, though it is a Colour value.
    return type == LedType::Rgb ? 3 : 4;
}
