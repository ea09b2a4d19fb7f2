#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 register update over the polynomial 0x04C11DB7, most significant
// bit first, without any start or final inversion: the common core of the
// non-reflected CRC-32 variants. Table-driven, eight bytes per step.
namespace Crc32MsbFirst {

std::uint32_t update(std::uint32_t crc, void const* data, std::size_t length);

} // namespace Crc32MsbFirst
