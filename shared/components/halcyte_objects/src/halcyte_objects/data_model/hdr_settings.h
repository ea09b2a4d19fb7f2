#pragma once

#include "pq_settings.h"

#include <QtGlobal>

class InStream;
class OutStream;

// How a video input's HDR signal is handled: the HDR format to assume (an
// 8-bit HDR format code; the owner sets its default, which depends on the
// input) and the PQ rendering settings.
struct HdrSettings {
    quint8 hdrFormat = 0;
    PqSettings pq;
};

// The format (uint8), then the PQ settings with their version rule; no tag.
InStream& operator>>(InStream& in, HdrSettings& value);
OutStream& operator<<(OutStream& out, HdrSettings const& value);
