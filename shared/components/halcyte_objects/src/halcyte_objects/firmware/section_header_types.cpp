/*
 * Turns a section type into a fixed label; the final return covers a number cast to the enum that
 * matches no case.
 */
#include "section_header_types.h"

namespace Firmware {
namespace SectionHeader {

char const* typeToString(Types type)
{
    switch (type) {
    case FpgaImage: return "FPGA";
    case NiosFirmware: return "Nios FW";
    case Configuration: return "Config";
    case QuibFirmware: return "Quib FW";
    case QuibGraphics: return "Quib Graphics";
    case QuibBlobs: return "Quib Blobs";
    }
    return "Unknown";
}

} // namespace SectionHeader
} // namespace Firmware
