#pragma once

#include "colour_space.h"

#include <QtGlobal>

#include <optional>

class InStream;
class OutStream;

// The global colour adjustments of a preset or of one group: target
// luminance, limits, the output colour space and the feature switches. A
// plain value; every field value is accepted.
struct ColourParameters {
    static unsigned int _getClassTag() { return 124; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // As a new value, except that a standard colour space is restored to its
    // standard rather than replaced by the type-0 space.
    void resetToDefaults();

    // The set luminance, else defaultLuminance, limited to maximumLuminance,
    // or to twice it with overdrive. The limit saturates at 65535 nits.
    quint16 getLuminance(quint16 defaultLuminance, quint16 maximumLuminance) const;

    // Reads every older layout (see the .cpp); fields an older stream lacks
    // keep their values, except that the colour-uniformity switch is off for
    // streams that predate it.
    void load(InStream& in);
    void save(OutStream& out) const;

    // In nits; empty means that the caller's default applies.
    std::optional<quint16> luminance;
    bool overdriveEnabled = false;
    bool brightnessLimitEnabled = false;
    quint16 brightnessLimit = 10000;
    ColourSpace colourSpace;
    quint16 lowEndBoost = 0;
    bool nightveilEnabled = true;
    bool extendedBitDepthEnabled = true;
    bool solvenorEnabled = true;
};

bool operator==(ColourParameters const& a, ColourParameters const& b);
bool operator!=(ColourParameters const& a, ColourParameters const& b);
