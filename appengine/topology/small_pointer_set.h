#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A set of pointers kept in the order they were inserted, holding the first
// two inline: a cable segment feeds one device, a branch a few, and a
// node-based set allocated for every device of the network. Membership is a
// linear search, which is what a handful of pointers wants. Plain value.
template <typename T>
class SmallPointerSet
{
public:
    using const_iterator = T* const*;

    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t count(T* item) const { return std::find(begin(), end(), item) == end() ? 0 : 1; }

    // False when the pointer is in the set already.
    bool insert(T* item)
    {
        if (count(item) != 0)
            return false;
        if (m_size < inlineCapacity) {
            m_inline[m_size++] = item;
            return true;
        }
        if (m_size == inlineCapacity)
            m_spill.assign(m_inline, m_inline + inlineCapacity);
        m_spill.push_back(item);
        ++m_size;
        return true;
    }

    // The number of pointers removed, 0 or 1; the others keep their order.
    std::size_t erase(T* item)
    {
        T** const first = m_size <= inlineCapacity ? m_inline : m_spill.data();
        T** const last = first + m_size;
        T** const found = std::find(first, last, item);
        if (found == last)
            return 0;
        std::copy(found + 1, last, found);
        --m_size;
        if (m_size == inlineCapacity) {
            std::copy(m_spill.begin(), m_spill.begin() + inlineCapacity, m_inline);
            std::vector<T*>().swap(m_spill);
        } else if (m_size > inlineCapacity) {
            m_spill.pop_back();
        }
        return 1;
    }

private:
    static constexpr std::size_t inlineCapacity = 2;

    T* const* data() const { return m_size <= inlineCapacity ? m_inline : m_spill.data(); }

    T* m_inline[inlineCapacity] = {};
    // Every pointer, once there are more than fit inline.
    std::vector<T*> m_spill;
    std::size_t m_size = 0;
};
