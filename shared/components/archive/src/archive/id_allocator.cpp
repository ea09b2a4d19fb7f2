#include "id_allocator.h"

namespace Archive {

bool IdAllocator::allocateId(unsigned int& id)
{
    if (m_free.size() > ReuseThreshold) {
        id = takeFront();
        return true;
    }
    if (m_next <= m_highest) {
        id = m_next++;
        return true;
    }
    if (m_free.empty())
        return false;
    id = takeFront();
    return true;
}

bool IdAllocator::reserveId(unsigned int id)
{
    if (id > m_highest)
        return false;
    if (id < m_next) {
        auto const it = m_positions.find(id);
        if (it == m_positions.end())
            return false;
        m_free.erase(it->second);
        m_positions.erase(it);
        return true;
    }
    unsigned int const first = m_next;
    m_next = id + 1;
    for (unsigned int skipped = first; skipped < id; ++skipped)
        deallocateId(skipped);
    return true;
}

void IdAllocator::deallocateId(unsigned int id)
{
    // An id never handed out (at or past next, or above the highest) would
    // later be handed out twice, once fresh and once from the list.
    if (id >= m_next || id > m_highest || m_positions.count(id) != 0)
        return;
    m_positions.emplace(id, m_free.insert(m_free.end(), id));
}

void IdAllocator::reset()
{
    m_free.clear();
    m_positions.clear();
    m_next = 0;
}

unsigned int IdAllocator::takeFront()
{
    unsigned int const id = m_free.front();
    m_free.pop_front();
    m_positions.erase(id);
    return id;
}

} // namespace Archive
