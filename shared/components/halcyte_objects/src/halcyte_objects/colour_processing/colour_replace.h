#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// A chroma-key style replacement of one colour by another, with tolerances
// and strength in tenths of a per cent. A plain value; no validation.
struct ColourReplace {
    enum Mode : qint16 {
        SetToColour = 0,
        TransformToColour = 1,
    };

    // An opaque colour of 8 bits per channel.
    struct Rgb {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
    };

    static unsigned int _getClassTag() { return 140; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    void resetToDefaults();
    // Streams of format version 163 and below start with two words of no use
    // and lack the colour tolerance, which keeps its value. Colour channels
    // outside 0 to 255 are brought into that range.
    void load(InStream& in);
    void save(OutStream& out) const;

    Rgb sourceColour;
    Rgb targetColour;
    qint16 colourTolerance = 200;
    qint16 brightnessTolerance = 500;
    qint16 softness = 100;
    qint16 strength = 1000;
    Mode mode = SetToColour;
    bool enabled = false;
    bool changeHue = true;
    bool changeSaturation = false;
    bool changeBrightness = false;
    bool viewMatte = false;
};

bool operator==(ColourReplace::Rgb const& a, ColourReplace::Rgb const& b);
bool operator==(ColourReplace const& a, ColourReplace const& b);
bool operator!=(ColourReplace const& a, ColourReplace const& b);
