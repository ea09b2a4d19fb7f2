#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// The colour space of a source or of the output: a standard type, the
// primaries and white point as CIE 1931 xy times 65536, the colour
// temperature in kelvin and the transfer exponent times 4096. A plain value
// held by colour parameters and video properties; no validation.
class ColourSpace
{
public:
    enum Type : quint8 {
        NoStandard = 0,
        Rec601PalEbu = 1,
        Rec601NtscSmpteC = 2,
        Rec709 = 3,
        SRgb = 4,
    };

    static unsigned int _getClassTag() { return 123; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // A standard type restores the whole standard space; other types keep
    // every field.
    void resetToDefaults();

    // The transfer constants of a type (sRGB's linear segment in 4096ths and
    // 65536ths, its exponent in 4096ths) and the gamma relative to the type's
    // standard gamma, in 4096ths.
    static void calculateGammaParams(Type type, quint16 gamma, quint16& linearSlope, quint16& linearThreshold,
                                     quint16& offset, quint16& exponent, quint16& relativeGamma);

    // Streams of format version 38 and below held temperatures above 11000 K,
    // which read as 11000 K with its white point.
    void load(InStream& in);
    void save(OutStream& out) const;

    Type type = NoStandard;
    bool whiteFromTemperature = false;
    quint16 redX = 0;
    quint16 redY = 0;
    quint16 greenX = 0;
    quint16 greenY = 0;
    quint16 blueX = 0;
    quint16 blueY = 0;
    quint16 whiteX = 0;
    quint16 whiteY = 0;
    quint16 temperature = 65535;
    quint16 gamma = 4096;
};

bool operator==(ColourSpace const& a, ColourSpace const& b);
bool operator!=(ColourSpace const& a, ColourSpace const& b);

// The standard spaces: process-wide constants, built on first use.
ColourSpace const& Rec601PalEbuColourSpace();
ColourSpace const& Rec601NtscSmpteCColourSpace();
ColourSpace const& Rec709ColourSpace();
ColourSpace const& sRGBColourSpace();
