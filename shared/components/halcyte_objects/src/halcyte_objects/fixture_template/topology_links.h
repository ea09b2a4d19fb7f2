#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>

// Where a fixture's data link enters its outline and where it leaves it.
struct TopologyLinks {
    LinkPoint linkIn = LinkPoint::Centre;
    LinkPoint linkOut = LinkPoint::Centre;
};

constexpr bool operator==(TopologyLinks const& a, TopologyLinks const& b)
{
    return a.linkIn == b.linkIn && a.linkOut == b.linkOut;
}

constexpr bool operator!=(TopologyLinks const& a, TopologyLinks const& b)
{
    return !(a == b);
}
