#pragma once

#include <commands/creation/topology_iterator_source.h>

// Gives the fixture-array commands the canvas's walks over array cells.
class ArrayTopologyWalkSource final : public TopologyIteratorSource
{
public:
    std::unique_ptr<TopologyIterator> iterator(unsigned int first, unsigned int second,
                                               ArrayTopology topology) const override;
    std::unique_ptr<TopologyIterator> iterator(unsigned int count, ArrayTopology topology) const override;
};
