#pragma once

#include <QtGlobal>

#include <list>
#include <unordered_map>

namespace Archive {

// Hands out the object ids of one array: fresh ids in ascending order up to
// the highest allowed, and freed ids first-in first-out, but freed ones only
// once more than the reuse threshold of them wait or the fresh range is
// exhausted (so that a removed object's id is not at once taken by another).
// An id waits in the free list at most once, and only after it was handed out. Guarded by its database's locks.
class IdAllocator
{
public:
    static constexpr unsigned int DefaultHighest = 9999;
    static constexpr quint64 ReuseThreshold = 100;

    IdAllocator() = default;
    explicit IdAllocator(unsigned int highest)
        : m_highest(highest)
    {
    }

    // False when no id is left.
    bool allocateId(unsigned int& id);
    // Takes a given id out of the free pool; false when it is above the
    // highest allowed or already in use.
    bool reserveId(unsigned int id);
    // Queues the id for reuse. An id already waiting, or one never handed
    // out (at or past next, or above the highest), is not queued.
    void deallocateId(unsigned int id);
    // Forgets the free list and starts the fresh range at 0 again.
    void reset();

    unsigned int next() const { return m_next; }
    unsigned int highest() const { return m_highest; }
    std::size_t freeCount() const { return m_free.size(); }
    bool isWaiting(unsigned int id) const { return m_positions.count(id) != 0; }

private:
    unsigned int takeFront();

    unsigned int m_next = 0;
    unsigned int m_highest = DefaultHighest;
    std::list<unsigned int> m_free;
    // Where each waiting id stands in the free list.
    std::unordered_map<unsigned int, std::list<unsigned int>::iterator> m_positions;
};

} // namespace Archive
