/*
 * Converts to and from QColor through 16-bit channels; the way back gives an RGB colour whatever
 * spec came in.
 */
#include "colour_data.h"

#include <QColor>
#include <QRgba64>

ColourData ColourData::fromQColor(QColor const& colour)
{
    QRgba64 const c = colour.rgba64();
    return ColourData(c.red(), c.green(), c.blue(), c.alpha());
}

QColor ColourData::toQColor() const
{
    return QColor::fromRgba64(red, green, blue, alpha);
}
