#pragma once

#include "frame_rate.h"

#include <QMetaType>
#include <QSize>

class InStream;
class OutStream;

// How large a project's canvas is and at what rate the processor drives it:
// the size in pixels, whether the user entered that size rather than taking
// one of the platform's predefined capacities, the frame rate and the
// ultra-low-latency mode. A plain value embedded in the canvas properties and
// in the data of a new project; it also travels in QVariant values between
// property models and widgets, with its comparison operators registered.
class CanvasCapacity
{
public:
    // 1920 x 1080 at 60 Hz, not custom, without ultra-low latency.
    CanvasCapacity();
    // Not custom, without ultra-low latency.
    CanvasCapacity(QSize const& size, FrameRate const& frameRate);

    static unsigned int _getClassTag() { return 205; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // A predefined size: clears the custom flag and ultra-low latency.
    void setSize(QSize const& size);
    void setCustomSize(QSize const& size);
    // Replace one dimension and mark the size custom.
    void setWidth(int width);
    void setHeight(int height);

    // The most pixels the processor drives at this rate: 9,000,000 up to
    // 60 Hz (30 Hz with ultra-low latency), falling in proportion above.
    // A rate of 0 is taken as no limit; a negative or infinite rate gives 0.
    static int maxPixelCount(FrameRate const& frameRate, bool ultraLowLatency);

    // The size (two 32-bit integers), the custom flag, the frame rate and the
    // ultra-low-latency flag; no tag of its own (embedding classes frame it).
    void load(InStream& in);
    void save(OutStream& out) const;

    QSize size{1920, 1080};
    bool custom = false;
    FrameRate frameRate{60.0, false};
    bool ultraLowLatency = false;
};

// All six values equal; the rate compared as a double.
bool operator==(CanvasCapacity const& a, CanvasCapacity const& b);
bool operator!=(CanvasCapacity const& a, CanvasCapacity const& b);
// By width, height and custom flag (false first); then, for one rate, by
// ultra-low latency (off first), else by the effective rate.
bool operator<(CanvasCapacity const& a, CanvasCapacity const& b);

// The type registry's factory: a default capacity owned by the caller.
void* createCanvasCapacity();

Q_DECLARE_METATYPE(CanvasCapacity)
