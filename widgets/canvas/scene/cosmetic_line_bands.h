#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

class QLineF;
class QPainter;

// Draws 1-pixel cosmetic lines as QPainter::drawLine does, once for each
// rectangle of the region the painter paints into, clipped to it. Qt writes
// such a line straight into a 32-bit image only under a rectangular clip;
// under a region, or under no clip, it blends it a pixel at a time, several
// times slower. The line's pixels do not depend on the clip (only on the
// device), and the rectangles do not overlap, so each pixel of the line in
// the region is laid once, as before. Left to drawLine where the painter
// already clips, or is not a raster painter on a 32-bit image under scale
// and translation at one device pixel per pixel; the painter is left
// unclipped after each line. Lives on the stack of the thread that paints.
class CosmeticLineBands
{
public:
    explicit CosmeticLineBands(QPainter* painter);

    void drawLine(QLineF const& line);

private:
    Q_DISABLE_COPY(CosmeticLineBands)

    QPainter* m_painter;
    bool m_banded = false;
    // Device pixels, and the device's place in the painter's coordinates
    // without its world transform.
    QVector<QRect> m_bands;
    QPoint m_offset;
};
