#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A map from integer ids to small values in one array (open addressing,
// linear probing, at most three quarters full), for look-ups whose key order
// nobody sees: a tree node per entry was a heap block and several cache
// misses per look-up, and on a busy machine the pages of a larger table cost
// more than the probes. A value-initialised value (a null pointer, a zero
// count) marks a free slot, so the caller gives an added key a value other
// than that before anything else touches the map. Pointers to values stay
// valid until the next insertion or erasure. Iteration order is unspecified.
// Not thread-safe.
template <typename Key, typename Value>
class IdHashMap
{
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Null when the key is not in the map.
    Value* find(Key key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    Value const* find(Key key) const
    {
        std::size_t const index = indexOf(key);
        return index == npos ? nullptr : &m_slots[index].value;
    }

    // The key's value, and whether it was added; an added key's value is the
    // value-initialised one, for the caller to set.
    std::pair<Value*, bool> tryEmplace(Key key)
    {
        if (Value* const found = find(key))
            return {found, false};
        if ((m_size + 1) * 4 > m_slots.size() * 3)
            rehash(m_slots.empty() ? minimumCapacity : m_slots.size() * 2);
        std::size_t index = home(key);
        while (used(m_slots[index]))
            index = (index + 1) & mask();
        m_slots[index].key = key;
        ++m_size;
        return {&m_slots[index].value, true};
    }

    // False when the key was not in the map.
    bool erase(Key key)
    {
        std::size_t hole = indexOf(key);
        if (hole == npos)
            return false;
        // Later entries of the probe run move back into the hole unless the
        // hole lies before their home, so that no look-up stops short.
        for (std::size_t index = (hole + 1) & mask(); used(m_slots[index]); index = (index + 1) & mask()) {
            std::size_t const wanted = home(m_slots[index].key);
            bool const stays = hole <= index ? (hole < wanted && wanted <= index) : (hole < wanted || wanted <= index);
            if (!stays) {
                m_slots[hole] = m_slots[index];
                hole = index;
            }
        }
        m_slots[hole] = Slot();
        --m_size;
        return true;
    }

    // Room for `count` entries without growing: a table grown by doubling
    // touches the pages of every size it passed through. Never shrinks.
    void reserve(std::size_t count)
    {
        std::size_t capacity = std::max(m_slots.size(), minimumCapacity);
        while (count * 4 > capacity * 3)
            capacity *= 2;
        if (capacity != m_slots.size())
            rehash(capacity);
    }

    // Keeps the table: the next project fills it again without new pages.
    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Slot());
        m_size = 0;
    }

    // Calls `visit(key, value)` for every entry, in no particular order.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (Slot const& slot : m_slots) {
            if (used(slot))
                visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        Key key{};
        Value value{};
    };

    static constexpr std::size_t minimumCapacity = 16;
    static constexpr std::size_t npos = ~std::size_t(0);

    static bool used(Slot const& slot) { return slot.value != Value{}; }
    std::size_t mask() const { return m_slots.size() - 1; }

    // Fibonacci hashing: ids are often dense or share low bits, and the
    // multiply spreads them over the top bits, which pick the slot.
    std::size_t home(Key key) const
    {
        return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::size_t indexOf(Key key) const
    {
        if (m_size == 0)
            return npos;
        for (std::size_t index = home(key);; index = (index + 1) & mask()) {
            if (!used(m_slots[index]))
                return npos;
            if (m_slots[index].key == key)
                return index;
        }
    }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_shift = 64;
        for (std::size_t bits = capacity; bits > 1; bits >>= 1)
            --m_shift;
        for (Slot const& slot : old) {
            if (!used(slot))
                continue;
            std::size_t index = home(slot.key);
            while (used(m_slots[index]))
                index = (index + 1) & mask();
            m_slots[index] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    // 64 minus log2 of the capacity.
    unsigned int m_shift = 64;
};
