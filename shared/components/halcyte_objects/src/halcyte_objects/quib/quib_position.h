#pragma once

#include <QtGlobal>

// Where a data-distribution unit sits: the platform's trunk of its output
// and its index on that trunk. Not streamed.
struct QuibPosition {
    quint32 trunk = 0;
    quint32 index = 0;
};

constexpr bool operator==(QuibPosition const& a, QuibPosition const& b)
{
    return a.trunk == b.trunk && a.index == b.index;
}

constexpr bool operator!=(QuibPosition const& a, QuibPosition const& b)
{
    return !(a == b);
}

// By trunk, then by index: the order of every set and map of positions.
constexpr bool operator<(QuibPosition const& a, QuibPosition const& b)
{
    return a.trunk != b.trunk ? a.trunk < b.trunk : a.index < b.index;
}
