#pragma once

#include <QtGlobal>

class InStream;
class OutStream;
class QString;

// A processor's role in a stack. 8 bits on the stream; a stored value
// outside the list is kept as it is.
enum class StackingMode : quint8 {
    Disabled = 0,
    Member = 1,
    Leader = 2,
};

// Translated in the context "StackingMode"; "???" for any other value.
QString toString(StackingMode mode);

InStream& operator>>(InStream& in, StackingMode& mode);
OutStream& operator<<(OutStream& out, StackingMode mode);
