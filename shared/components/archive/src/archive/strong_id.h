#pragma once

#include <functional>

namespace Archive {
namespace Detail {

// An id that names objects of one class only, so that ids of different
// classes do not mix: StrongId<Preset, unsigned int, 4294967295u>.
// A default id is the invalid value.
template <typename T, typename Rep, Rep Invalid>
class StrongId
{
public:
    using value_type = Rep;

    constexpr StrongId() = default;
    constexpr explicit StrongId(Rep value)
        : m_value(value)
    {
    }

    constexpr Rep value() const { return m_value; }
    constexpr bool isValid() const { return m_value != Invalid; }
    static constexpr StrongId invalid() { return StrongId(); }

    constexpr bool operator==(StrongId other) const { return m_value == other.m_value; }
    constexpr bool operator!=(StrongId other) const { return m_value != other.m_value; }
    constexpr bool operator<(StrongId other) const { return m_value < other.m_value; }

private:
    Rep m_value = Invalid;
};

} // namespace Detail
} // namespace Archive

template <typename T, typename Rep, Rep Invalid>
struct std::hash<Archive::Detail::StrongId<T, Rep, Invalid>> {
    std::size_t operator()(Archive::Detail::StrongId<T, Rep, Invalid> id) const { return std::hash<Rep>()(id.value()); }
};
