#pragma once

#include <QFlags>
#include <QMetaType>

namespace Gorvik {

// The edges of a rectangle being edited; all four together stand for the
// whole rectangle.
enum Edge {
    TopEdge = 1,
    LeftEdge = 2,
    BottomEdge = 4,  // the height changes
    RightEdge = 8,   // the width changes
};
Q_DECLARE_FLAGS(Edges, Edge)

inline Edges allEdges() { return Edges(TopEdge) | LeftEdge | BottomEdge | RightEdge; }

} // namespace Gorvik

Q_DECLARE_OPERATORS_FOR_FLAGS(Gorvik::Edges)
Q_DECLARE_METATYPE(Gorvik::Edges)
