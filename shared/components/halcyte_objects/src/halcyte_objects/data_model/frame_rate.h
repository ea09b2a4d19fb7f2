#pragma once

#include <QMetaType>

class InStream;
class OutStream;
class QString;

// A frame rate: frames per second, and whether the true rate is that times
// 1000/1001 (59.94 Hz is 60, fractional). A plain value embedded in stored
// classes.
struct FrameRate {
    double rate = 0.0;
    bool fractional = false;

    // The true rate and "Hz": 6 significant digits from 100 Hz up, 5 below
    // ("23.976Hz", "60Hz", "119.88Hz").
    QString toString() const;
};

// The rate (double), then the fractional flag (bool); no tag.
InStream& operator>>(InStream& in, FrameRate& value);
OutStream& operator<<(OutStream& out, FrameRate const& value);

Q_DECLARE_METATYPE(FrameRate)
