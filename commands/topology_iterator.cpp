/*
 * Gives TopologyIterator's destructor its single out-of-line definition, with default behaviour.
 */
#include "topology_iterator.h"

TopologyIterator::~TopologyIterator() = default;
