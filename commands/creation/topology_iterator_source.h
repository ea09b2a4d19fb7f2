#pragma once

#include <halcyte_objects/data_model/array_topology.h>

#include <memory>

class TopologyIterator;

// Where the fixture-array commands get the walk over an array's cells: the
// canvas's array tools implement this and install it for as long as they
// exist. Without an installed source no array can be placed. GUI thread only.
class TopologyIteratorSource
{
public:
    virtual ~TopologyIteratorSource();

    // A grid (columns, rows) or radial array (spokes, fixtures per spoke).
    virtual std::unique_ptr<TopologyIterator> iterator(unsigned int first, unsigned int second,
                                                       ArrayTopology topology) const = 0;
    // A circle of `count` fixtures.
    virtual std::unique_ptr<TopologyIterator> iterator(unsigned int count, ArrayTopology topology) const = 0;

    // The installed source, null when none is.
    static TopologyIteratorSource const* installed();
    // Null removes the installed source.
    static void install(TopologyIteratorSource const* source);
};
