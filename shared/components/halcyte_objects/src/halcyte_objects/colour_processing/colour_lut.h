#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// A preset's reference to its look-up table: whether it is applied, how
// strongly (tenths of a per cent) and which object of the LUT data array
// holds the table. A plain value.
struct ColourLut {
    quint16 strength = 1000;
    quint32 lutDataNumber = 0;
    bool enabled = false;

    static unsigned int _getClassTag() { return 261; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    void resetToDefaults();
    // Streams of format version 362 and below refer to object 0 whatever
    // number they hold.
    void load(InStream& in);
    void save(OutStream& out) const;
};

bool operator==(ColourLut const& a, ColourLut const& b);
bool operator!=(ColourLut const& a, ColourLut const& b);
