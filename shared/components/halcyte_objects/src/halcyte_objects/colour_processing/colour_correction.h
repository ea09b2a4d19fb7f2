#pragma once

#include <QtGlobal>

#include <array>

class InStream;
class OutStream;

// The 14-way colour corrector: hue, saturation and brightness shifts of 12
// colours and red, green and blue offsets of white and black, hue in tenths
// of a degree, the others in tenths of a per cent. A plain value.
struct ColourCorrection {
    enum Colour {
        Red,
        Orange,
        Yellow,
        Lime,
        Green,
        Turquoise,
        Cyan,
        Cobalt,
        Blue,
        Violet,
        Magenta,
        Crimson,
        ColourCount
    };
    enum Component {
        White,
        Black,
        ComponentCount
    };

    struct Hsb {
        qint16 hue = 0;
        qint16 saturation = 0;
        qint16 brightness = 0;
    };
    struct RgbOffset {
        qint16 red = 0;
        qint16 green = 0;
        qint16 blue = 0;
    };

    static unsigned int _getClassTag() { return 141; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    void resetToDefaults();
    // A stored colour count below 12 leaves the later colours as they were;
    // colours beyond the twelfth are read and dropped.
    void load(InStream& in);
    void save(OutStream& out) const;

    std::array<Hsb, ColourCount> colours{};
    std::array<RgbOffset, ComponentCount> offsets{};
    bool enabled = false;
};

bool operator==(ColourCorrection::Hsb const& a, ColourCorrection::Hsb const& b);
bool operator==(ColourCorrection::RgbOffset const& a, ColourCorrection::RgbOffset const& b);
bool operator==(ColourCorrection const& a, ColourCorrection const& b);
bool operator!=(ColourCorrection const& a, ColourCorrection const& b);
