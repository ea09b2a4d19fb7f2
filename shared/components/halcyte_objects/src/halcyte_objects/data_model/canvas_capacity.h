#pragma once

#include "frame_rate.h"

#include <QSize>

class InStream;
class OutStream;

// How large a project's canvas is and at what rate the processor drives it:
// the size in pixels, whether the user entered it rather than taking a
// predefined capacity, the frame rate and the ultra-low-latency mode. A value
// embedded in other records, which frame it with its class tag.
class CanvasCapacity
{
public:
    CanvasCapacity() = default;
    CanvasCapacity(QSize const& size, FrameRate const& frameRate);

    static unsigned int _getClassTag() { return 205; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Size, custom flag, frame rate, ultra-low-latency flag; no tag.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(CanvasCapacity const& other) const;
    bool operator!=(CanvasCapacity const& other) const { return !(*this == other); }

    QSize size{1920, 1080};
    bool custom = false;
    FrameRate frameRate{60.0, false};
    bool ultraLowLatency = false;
};
