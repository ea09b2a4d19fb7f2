#pragma once

#include <QPointF>
#include <QtGlobal>

class InStream;
class OutStream;

// The HDR metadata a video input reports with its signal: the signal format
// (an 8-bit HDR format code), the mastering display's luminance range in
// cd/m², the content light levels, and the mastering primaries and white
// point as CIE 1931 xy. All zero until a signal reports them.
struct HdrProperties {
    quint8 hdrFormat = 0;
    double minDisplayMasteringLuminance = 0.0;
    quint16 maxDisplayMasteringLuminance = 0;
    quint16 maxContentLightLevel = 0;
    quint16 maxFrameAverageLightLevel = 0;
    QPointF redPrimary;
    QPointF greenPrimary;
    QPointF bluePrimary;
    QPointF whitePoint;
};

// The fields in declaration order, the same in every stream version; no tag.
InStream& operator>>(InStream& in, HdrProperties& value);
OutStream& operator<<(OutStream& out, HdrProperties const& value);
