#pragma once

#include <array>
#include <cstdint>

namespace ToskelProtocol {

// A panel's parametric layout as the processor hands it to panels. The desktop
// side only keeps and forwards it, so the 32 bytes stay opaque here.
struct ParametricLayoutEntry
{
    static constexpr std::size_t size = 32;

    std::array<std::uint8_t, size> bytes {};

    bool operator==(ParametricLayoutEntry const& other) const { return bytes == other.bytes; }
    bool operator!=(ParametricLayoutEntry const& other) const { return !(*this == other); }
};

static_assert(sizeof(ParametricLayoutEntry) == ParametricLayoutEntry::size,
              "the entry travels byte for byte in connect packets");

} // namespace ToskelProtocol
