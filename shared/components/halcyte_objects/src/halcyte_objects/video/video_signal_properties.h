#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// The SDI standard an input reports: 1 SD, 2 HD, 4 3G level A, 8 3G level B
// dual link, 16 3G level B dual stream, 32 6G, 64 12G; 255 until reported.
struct SdiProperties {
    quint8 standard = 255;
};

// The HDMI signal an input reports. The codes are kept as the processor
// sends them; 255 means not reported.
struct HdmiProperties {
    // 0 RGB, 1 YCbCr 4:2:2, 2 YCbCr 4:4:4, 3 YCbCr 4:2:0.
    quint8 colourFormat = 255;
    // 0 or 4: 8 bits per channel, 5: 10, 6: 12, 7: 16.
    quint8 colourDepth = 255;
    // 1 and 3 full range, 0 and 2 limited range.
    quint8 quantisationRange = 255;
    // The source has been seen unstable since the input last locked.
    bool unstable = false;

    // Bits per channel: 12 for 4:2:2 whatever the depth code says, 0 for a
    // depth code without a meaning.
    int bitsPerChannel() const;
    bool isFullRange() const { return quantisationRange == 1 || quantisationRange == 3; }
};

bool operator==(HdmiProperties const& a, HdmiProperties const& b);

// One 8-bit code.
InStream& operator>>(InStream& in, SdiProperties& value);
OutStream& operator<<(OutStream& out, SdiProperties const& value);
// The three 8-bit codes, then the unstable flag.
InStream& operator>>(InStream& in, HdmiProperties& value);
OutStream& operator<<(OutStream& out, HdmiProperties const& value);
