#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// How PQ (SMPTE ST 2084) content is rendered: an optional override of the
// content's maximum light level (cd/m²), a gain and automatic brightening.
struct PqSettings {
    bool maxCllOverrideEnabled = false;
    quint16 maxCllOverride = 1000;
    double gain = 1.0;
    bool autoBrighten = true;
};

// Written as the four fields in declaration order, no tag. Streams older
// than version 321 lack the override pair; reading them leaves the pair as
// it was.
InStream& operator>>(InStream& in, PqSettings& value);
OutStream& operator<<(OutStream& out, PqSettings const& value);
