/*
 * Implements a map from array id to bit vector in which an array can be present with no bits set,
 * a state that isEmpty() and contains() count as present until removeEmptyArrays() runs.
 */
#include "id_change_set.h"

namespace {

bitvector const& emptyIds()
{
    // Static, because ids() hands out a reference to it.
    static bitvector const empty;
    return empty;
}

} // namespace

bool IdChangeSet::contains(unsigned int arrayId) const
{
    return m_arrays.count(arrayId) != 0;
}

bitvector const& IdChangeSet::ids(unsigned int arrayId) const
{
    auto const found = m_arrays.find(arrayId);
    return found == m_arrays.end() ? emptyIds() : found->second;
}

bitvector& IdChangeSet::modIds(unsigned int arrayId)
{
    return m_arrays[arrayId];
}

void IdChangeSet::remove(unsigned int arrayId)
{
    m_arrays.erase(arrayId);
}

void IdChangeSet::removeEmptyArrays()
{
    for (auto it = m_arrays.begin(); it != m_arrays.end();) {
        // erase() invalidates the iterator, so the loop goes on from the one it returns.
        if (it->second.none())
            it = m_arrays.erase(it);
        else
            ++it;
    }
}

void IdChangeSet::visit(Visitor& visitor) const
{
    for (auto const& [arrayId, ids] : m_arrays) {
        if (!visitor.visit(arrayId))
            continue;
        for (std::size_t objectId : make_bitvector_range(ids))
            visitor.visit(arrayId, static_cast<unsigned int>(objectId));
    }
}
