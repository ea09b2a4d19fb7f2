#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Default-constructed objects whose addresses never change while they are
// in use, handed out from chunks of `chunkSize` and taken back onto a free
// list: the topology links its devices and segments by pointer, and a heap
// block of their own for each was most of the cost of building it. Clearing
// resets every object but keeps the chunks for the next fill; they go with
// the slots. Not thread-safe.
template <typename T, std::size_t chunkSize = 256>
class StableSlots
{
public:
    T* acquire()
    {
        if (!m_free.empty()) {
            T* const slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        if (m_used == m_chunks.size() * chunkSize)
            m_chunks.push_back(std::make_unique<T[]>(chunkSize));
        T* const slot = &m_chunks[m_used / chunkSize][m_used % chunkSize];
        ++m_used;
        return slot;
    }

    // The object becomes a default one again, letting go of what it held.
    void release(T* slot)
    {
        *slot = T();
        m_free.push_back(slot);
    }

    // Objects in use.
    std::size_t size() const { return m_used - m_free.size(); }

    void clear()
    {
        for (std::size_t index = 0; index < m_used; ++index)
            m_chunks[index / chunkSize][index % chunkSize] = T();
        m_free.clear();
        m_used = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::vector<T*> m_free;
    // Slots ever handed out from the chunks, free ones included.
    std::size_t m_used = 0;
};
