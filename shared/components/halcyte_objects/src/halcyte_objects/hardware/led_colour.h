#pragma once

#include <optional>

class QString;

// An LED colour channel of a module.
enum class Colour : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Fourth = 3,
    Global = 4,
};

// The LEDs of a module: three colours, or three and a fourth.
enum class LedType : int {
    Rgb = 0,
    Rgbf = 1,
};

// Translated (context "QObject"); "???" for a value without a text.
QString colourUiStr(Colour colour);
QString colourToStr(Colour colour);
// Exact; an unknown text gives 6, a value outside the table.
Colour strToColour(QString const& text);

// The translated "RGB" for 0 and "RGBF" for every other value (context "LedType").
QString ledTypeUiStr(LedType type);
// "RGB" or "RGBF"; empty for a value without a text.
QString ledTypeToStr(LedType type);
// Empty when the text is not a key.
std::optional<LedType> strToLedType(QString const& text);
// 3 for RGB, 4 for every other value.
unsigned int colourCount(LedType type);
