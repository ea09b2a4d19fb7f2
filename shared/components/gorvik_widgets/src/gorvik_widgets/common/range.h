#pragma once

// An inclusive range of values, minimum then maximum: the argument of the
// widget library's setRange operations.
template <typename T>
struct Range
{
    T minimum{};
    T maximum{};

    Range() = default;
    Range(T min, T max) : minimum(min), maximum(max) {}

    T clamp(T value) const { return value < minimum ? minimum : (maximum < value ? maximum : value); }

    bool operator==(Range const& other) const { return minimum == other.minimum && maximum == other.maximum; }
    bool operator!=(Range const& other) const { return !(*this == other); }
};
