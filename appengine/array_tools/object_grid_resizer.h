#pragma once

#include "lattice.h"
#include "lattice_key.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <map>
#include <optional>
#include <utility>

namespace GridManipulation {

// Finds the grids of touching, equally sized and turned objects among
// arbitrary objects, and spaces each grid by a new object size while its
// origin object keeps its place.
class ObjectGridResizer
{
public:
    // An object: its position, size and rotation (degrees, clockwise on the canvas).
    struct ItemData {
        QPointF position;
        QSizeF size;
        double rotation = 0;
    };

    // The object's lattice and its coordinate on it; none for an object
    // that cannot lie on a lattice (no width or height, or a position too
    // far out for a coordinate).
    std::optional<std::pair<LatticeKey, QPoint>> getLatticeData(ItemData const& item) const;
    // One axis: (the fraction of value / size truncated to 1/65536, its floor).
    std::pair<double, double> findCoordPair(double value, double size) const;

    // Adds the object to its lattice, joining the grids of its edge
    // neighbours. An object that can lie on no lattice is left out and keeps
    // its position.
    void addItem(unsigned int id, ItemData const& item);

    // Object id to new position, for every object some grid holds.
    std::map<unsigned int, QPointF> getNewPositions(QSizeF const& newSize) const;

private:
    std::map<LatticeKey, Lattice> m_lattices;
};

} // namespace GridManipulation
