#include "abstract_random_access_data_interface.h"

#include <os/debug.h>

namespace Firmware {
namespace ImageInfoV2 {

bool AbstractRandomAccessDataInterface::read(void* buffer, std::uint32_t len, std::uint64_t offset,
                                             Location location) const
{
    if (m_mode == ReadWrite::Write) {
        _gDebugTrace(0, "AbstractRandomAccessDataInterface::read() - In Write mode\n");
        return false;
    }
    return readInternal(buffer, len, offset, location);
}

bool AbstractRandomAccessDataInterface::write(void const* data, std::uint32_t len, std::uint64_t offset,
                                              Location location)
{
    if (m_mode == ReadWrite::Read) {
        _gDebugTrace(0, "AbstractRandomAccessDataInterface::write() - In Read mode\n");
        return false;
    }
    return writeInternal(data, len, offset, location);
}

} // namespace ImageInfoV2
} // namespace Firmware
