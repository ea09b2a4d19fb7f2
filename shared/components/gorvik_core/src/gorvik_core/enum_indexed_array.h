#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace Gorvik {

// A fixed-size array indexed by the enumerators First up to End (End
// excluded), which must be contiguous. Elements are value-initialised (zero
// for numbers). A plain value; no shared state.
template <typename Enum, typename T, Enum First, Enum End>
class EnumIndexedArray
{
    static_assert(std::is_enum_v<Enum>, "EnumIndexedArray is indexed by an enumeration");
    using Underlying = std::underlying_type_t<Enum>;
    static_assert(static_cast<Underlying>(End) > static_cast<Underlying>(First),
                  "EnumIndexedArray needs a non-empty range");

public:
    static constexpr std::size_t Size = static_cast<std::size_t>(static_cast<Underlying>(End) - static_cast<Underlying>(First));

    using value_type = T;
    using iterator = typename std::array<T, Size>::iterator;
    using const_iterator = typename std::array<T, Size>::const_iterator;

    constexpr EnumIndexedArray() = default;

    // An index outside the range is a programming error, as for std::array.
    constexpr T& operator[](Enum index) { return m_values[position(index)]; }
    constexpr T const& operator[](Enum index) const { return m_values[position(index)]; }

    static constexpr std::size_t size() { return Size; }
    // The enumerator of a position 0 to size() - 1.
    static constexpr Enum key(std::size_t position)
    {
        return static_cast<Enum>(static_cast<Underlying>(First) + static_cast<Underlying>(position));
    }

    iterator begin() { return m_values.begin(); }
    iterator end() { return m_values.end(); }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }

    void fill(T const& value) { m_values.fill(value); }

    friend bool operator==(EnumIndexedArray const& l, EnumIndexedArray const& r) { return l.m_values == r.m_values; }
    friend bool operator!=(EnumIndexedArray const& l, EnumIndexedArray const& r) { return !(l == r); }

private:
    static constexpr std::size_t position(Enum index)
    {
        return static_cast<std::size_t>(static_cast<Underlying>(index) - static_cast<Underlying>(First));
    }

    std::array<T, Size> m_values{};
};

} // namespace Gorvik
