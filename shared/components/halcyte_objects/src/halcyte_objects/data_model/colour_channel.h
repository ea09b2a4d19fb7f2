#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// One colour channel value, 65535 full scale.
struct ColourChannel {
    quint16 value = 0;
};

// Written as one uint16, no tag. Streams of version 421 and older hold a
// 12-bit value framed by its own tag (282); reading widens it to 16 bits
// (4095 becomes 65535).
InStream& operator>>(InStream& in, ColourChannel& value);
OutStream& operator<<(OutStream& out, ColourChannel const& value);
