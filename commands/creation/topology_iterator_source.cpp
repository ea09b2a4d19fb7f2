/*
 * Holds one process-wide pointer to the installed source without owning it; installing another
 * replaces it, and the earlier one is not remembered.
 */
#include <commands/creation/topology_iterator_source.h>

#include <commands/creation/topology_iterator.h>

namespace {
TopologyIteratorSource const* installedTopologyIteratorSource = nullptr;
}

TopologyIteratorSource::~TopologyIteratorSource()
{
    // A source that was already replaced must not remove its successor when it is destroyed.
    if (installedTopologyIteratorSource == this)
        installedTopologyIteratorSource = nullptr;
}

TopologyIteratorSource const* TopologyIteratorSource::installed()
{
    return installedTopologyIteratorSource;
}

void TopologyIteratorSource::install(TopologyIteratorSource const* source)
{
    installedTopologyIteratorSource = source;
}
