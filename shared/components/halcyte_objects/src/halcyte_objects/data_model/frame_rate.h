#pragma once

class InStream;
class OutStream;

// A frame rate: frames per second, and whether the true rate is that times
// 1000/1001 (59.94 Hz is 60, fractional). A plain value embedded in stored
// classes.
struct FrameRate {
    double rate = 0.0;
    bool fractional = false;
};

// The rate (double), then the fractional flag (bool); no tag.
InStream& operator>>(InStream& in, FrameRate& value);
OutStream& operator<<(OutStream& out, FrameRate const& value);
