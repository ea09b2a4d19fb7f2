/*
 * Compares lattice keys, with the strict ordering serving as the sort order of an ordered map.
 */
#include "lattice_key.h"

#include <tuple>

namespace GridManipulation {

bool LatticeKey::operator<(LatticeKey const& other) const
{
    // An ordered map treats two keys as one only if all five numbers match exactly.
    return std::make_tuple(offset.x(), offset.y(), size.width(), size.height(), rotation)
        < std::make_tuple(other.offset.x(), other.offset.y(), other.size.width(), other.size.height(),
                          other.rotation);
}

bool LatticeKey::operator==(LatticeKey const& other) const
{
    return offset == other.offset && qFuzzyCompare(size.width(), other.size.width())
        && qFuzzyCompare(size.height(), other.size.height()) && qFuzzyCompare(rotation, other.rotation);
}

} // namespace GridManipulation
