#pragma once

// A walk over the cells of a fixture array in the order its topology gives.
// Grids walk columns x rows; radial arrays walk spokes x fixtures per spoke;
// circles walk their count. The array tools of the canvas make the real
// walks; the creation commands get them through TopologyIteratorSource.
class TopologyIterator
{
public:
    virtual ~TopologyIterator();

    // Moves to the next cell; false after the last (and then the cell's
    // values are no longer meaningful).
    virtual bool next() = 0;
    // The cell's column and row; for radial arrays the spoke and the
    // position along the spoke.
    virtual unsigned int x() const = 0;
    virtual unsigned int y() const = 0;
    // The cell's position on a circle.
    virtual unsigned int index() const = 0;
    // Whether the cell is linked from the cell walked just before it.
    virtual bool isJoinedToPrevious() const = 0;
};
