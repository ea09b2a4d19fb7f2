#pragma once

#include <cstdint>

// The kinds of firmware part that make up a receiver card's firmware; the
// value is the section type of the part in a layered firmware image.
namespace Firmware {
namespace SectionHeader {

enum Types : std::uint8_t {
    FpgaImage = 1,
    NiosFirmware = 2,
    Configuration = 3,
    QuibFirmware = 4,
    QuibGraphics = 5,
    QuibBlobs = 6,
};

// "FPGA", "Nios FW", "Config", "Quib FW", "Quib Graphics", "Quib Blobs";
// "Unknown" for another value.
char const* typeToString(Types type);

} // namespace SectionHeader
} // namespace Firmware
