#pragma once

#include <array>
#include <cstdint>

// The six bytes of a network interface's hardware address, in transmission
// order. All zero stands for no address.
struct MacAddress
{
    std::array<std::uint8_t, 6> bytes{};

    friend bool operator==(MacAddress const& a, MacAddress const& b) { return a.bytes == b.bytes; }
    friend bool operator!=(MacAddress const& a, MacAddress const& b) { return !(a == b); }
};
