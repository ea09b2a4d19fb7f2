#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// Per-channel gains of a preset, a group or a fixture, full scale 65535. A
// plain value.
struct ColourGains {
    quint16 red = 65535;
    quint16 green = 65535;
    quint16 blue = 65535;
    quint16 intensity = 65535;

    static unsigned int _getClassTag() { return 127; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    void resetToDefaults();
    // Red, green, blue, intensity; the same in every version.
    void load(InStream& in);
    void save(OutStream& out) const;
};

bool operator==(ColourGains const& a, ColourGains const& b);
bool operator!=(ColourGains const& a, ColourGains const& b);
