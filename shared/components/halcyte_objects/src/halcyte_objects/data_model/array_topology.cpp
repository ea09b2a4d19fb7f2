/*
 * Tests a walk order against the contiguous range 9 to 16.
 */
#include "array_topology.h"

namespace Halcyte {

bool isSnakeTopology(ArrayTopology topology)
{
    return topology >= SnakeLtrTtbTopology && topology <= SnakeBttRtlTopology;
}

} // namespace Halcyte
