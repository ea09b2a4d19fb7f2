#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

// Keeps labels of the canvas image from covering one another: each new box
// goes to the first cell of a square spiral over the 5 x 5 grid of box-sized
// cells around its own place that no earlier box overlaps. One per image.
class LabelPlacer
{
public:
    LabelPlacer();

    // The top-left corner at which to draw the box, and records the box
    // there; when every cell is taken, the box's own corner, recorded nowhere.
    QPointF place(QRectF const& box);

private:
    bool overlapsPlaced(QRectF const& box) const;

    std::vector<QRectF> m_placed;
    std::vector<QPointF> m_steps;
};
