#pragma once

#include <QMetaType>
#include <QtGlobal>

class QColor;

// The colour that every colour widget exchanges: four 16-bit channels,
// 65535 full scale, in the order (and with the layout) of a QRgba64. The
// default is opaque black. A plain value, usable on any thread.
struct ColourData
{
    ColourData() = default;
    ColourData(quint16 r, quint16 g, quint16 b, quint16 a = 65535)
        : red(r)
        , green(g)
        , blue(b)
        , alpha(a)
    {
    }

    // The colour's 64-bit channels, without rounding to 8 bits.
    static ColourData fromQColor(QColor const& colour);
    QColor toQColor() const;

    bool operator==(ColourData const& other) const
    {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }
    bool operator!=(ColourData const& other) const { return !(*this == other); }

    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
    quint16 alpha = 65535;
};

Q_DECLARE_METATYPE(ColourData)
