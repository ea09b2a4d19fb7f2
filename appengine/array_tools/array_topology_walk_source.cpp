/*
 * Creates a separate ArrayTopologyWalk for every request and passes its ownership to the caller,
 * so walks share no position and the source itself keeps no state.
 */
#include "array_topology_walk_source.h"

#include "array_topology_walk.h"

std::unique_ptr<TopologyIterator> ArrayTopologyWalkSource::iterator(unsigned int first, unsigned int second,
                                                                    ArrayTopology topology) const
{
    return std::make_unique<ArrayTopologyWalk>(first, second, topology);
}

std::unique_ptr<TopologyIterator> ArrayTopologyWalkSource::iterator(unsigned int count, ArrayTopology topology) const
{
    return std::make_unique<ArrayTopologyWalk>(count, topology);
}
