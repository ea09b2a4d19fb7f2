/*
 * Defines the walk interface's virtual destructor, through which a unique_ptr destroys the
 * concrete walk.
 */
#include <commands/creation/topology_iterator.h>

TopologyIterator::~TopologyIterator() = default;
