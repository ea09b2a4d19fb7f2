#pragma once

#include <QtGlobal>

class InStream;
class OutStream;
class QString;

// A processing stage whose settings the processors of a stack share. 8 bits
// on the stream; sets of groups are ordered by value.
enum class StackGroup : quint8 {
    Blackout = 0,
    Freeze = 1,
    Curves = 2,
    TestPattern = 3,
    ColourReplace = 4,
    ColourCorrection = 5,
    GlobalColour = 6,
    Input = 7,
    Camera = 8,
};

// Translated in the context "StackGroup"; empty for a value above Camera.
QString toString(StackGroup group);

InStream& operator>>(InStream& in, StackGroup& group);
OutStream& operator<<(OutStream& out, StackGroup const& group);
