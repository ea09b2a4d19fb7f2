#pragma once

class QPainterPath;
class QTransform;

// Appends `path` mapped through `transform` to `joined`: the same elements
// as joined.addPath(transform.map(path)), without a mapped copy of the path.
// Each addPath copies everything added so far (with thousands of fixture
// outlines, milliseconds per region), and each mapped copy is an
// allocation. Appended element by element, a reserved path grows in place.
// A path the element-wise calls would not copy exactly (a point on the one
// before it, which they drop; a point off the plane; a perspective
// transform, which bends lines) is added as before.
void appendMappedPath(QPainterPath& joined, QPainterPath const& path, QTransform const& transform);
