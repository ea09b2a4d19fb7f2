#pragma once

class InStream;
class OutStream;
struct ColourData;

// Four channels in the order red, green, blue, alpha, each in the stream
// form of a ColourChannel (so streams of version 421 and older hold 12-bit
// channels, widened on reading); no tag and no count.
InStream& operator>>(InStream& in, ColourData& colour);
OutStream& operator<<(OutStream& out, ColourData const& colour);
