#pragma once

#include "bitvector_fwd.h"

#include <boost/dynamic_bitset.hpp>

#include <cstddef>
#include <functional>
#include <utility>


// Walks the set bits of a bitvector in ascending order; every iterator past
// the last set bit equals every other (positions are compared, not vectors).
class bitvector_iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using pointer = std::size_t const*;
    using reference = std::size_t const&;

    bitvector_iterator() = default;
    explicit bitvector_iterator(bitvector const& bits)
        : m_bits(&bits)
        , m_position(bits.find_first())
    {
    }

    std::size_t const& operator*() const { return m_position; }
    std::size_t const* operator->() const { return &m_position; }
    bitvector_iterator& operator++()
    {
        m_position = m_bits->find_next(m_position);
        return *this;
    }
    bitvector_iterator operator++(int)
    {
        bitvector_iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(bitvector_iterator const& other) const { return m_position == other.m_position; }
    bool operator!=(bitvector_iterator const& other) const { return m_position != other.m_position; }

private:
    bitvector const* m_bits = nullptr;
    std::size_t m_position = bitvector::npos;
};

struct bitvector_range {
    bitvector_iterator first;
    bitvector_iterator second;
    bitvector_iterator begin() const { return first; }
    bitvector_iterator end() const { return second; }
};

// For range loops over the set bits: for (std::size_t id : make_bitvector_range(v))
inline bitvector_range make_bitvector_range(bitvector const& bits)
{
    return {bitvector_iterator(bits), bitvector_iterator()};
}

// Writes (size + 7) / 8 bytes, bit i into bit i % 8 of byte i / 8.
void bitvectorToBytes(bitvector const& bits, unsigned char* bytes);
// Reads the vector's current size in bits from the bytes; the size is not changed.
void bytesToBitvector(bitvector& bits, unsigned char const* bytes);

// Calls fn(first, last) for every maximal run of consecutive set bits, in
// ascending order, both ends inclusive.
void batchedCallback(bitvector const& bits, std::function<void(unsigned long, unsigned long)> const& fn);

namespace Gorvik {

constexpr unsigned int NoBit = 0xFFFFFFFFu;

// A vector of the given size, all clear, with `bit` set unless it is NoBit.
bitvector makeBitvector(unsigned long size, unsigned int bit = NoBit);

// False for a position at or beyond the size.
bool safeBitvectorTest(bitvector const& bits, unsigned int position);
// Beyond the size: grows to position + 1 bits when `grow`, else returns false.
bool safeBitvectorSet(bitvector& bits, unsigned int position, bool grow);
// Beyond the size: returns false; never grows.
bool safeBitvectorReset(bitvector& bits, unsigned int position);
bool safeBitvectorFlip(bitvector& bits, unsigned int position, bool grow);

} // namespace Gorvik
