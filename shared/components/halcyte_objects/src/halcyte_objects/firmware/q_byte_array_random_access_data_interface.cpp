/*
 * Serves reads from a byte array held in memory, as the image location only. There is nothing to
 * open or flush, so init() and finish() just succeed, while writes are refused.
 */
#include "q_byte_array_random_access_data_interface.h"

#include <os/debug.h>

#include <cstring>

namespace Firmware {
namespace ImageInfoV2 {

QByteArrayRandomAccessDataInterface::QByteArrayRandomAccessDataInterface(QByteArray const& data)
    : AbstractRandomAccessDataInterface(ReadWrite::Read)
    , m_data(data)
{
}

bool QByteArrayRandomAccessDataInterface::init()
{
    return true;
}

bool QByteArrayRandomAccessDataInterface::finish()
{
    return true;
}

bool QByteArrayRandomAccessDataInterface::readInternal(void* buffer, std::uint32_t len, std::uint64_t offset,
                                                       Location location) const
{
    if (location != ImageLocation) {
        _gDebugTrace(0, "QByteArrayRandomAccessDataInterface::readInternal() - location %u not supported\n",
                     location);
        return false;
    }
    auto const size = std::uint64_t(m_data.size());
    // Subtracting after the first test avoids the overflow that offset + len could have. With 100
    // bytes, offset 90 and len 20, 20 exceeds the 10 left and the read fails; offset 100 with len
    // 0 passes.
    if (offset > size || len > size - offset) {
        _gDebugTrace(0,
                     "QByteArrayRandomAccessDataInterface::readInternal() - location %u, offset: 0x%lx + len: 0x%x "
                     "out of bounds\n",
                     0u, static_cast<unsigned long>(offset), len);
        return false;
    }
    // memcpy needs valid pointers even for zero bytes, and an empty read may come with a null
    // buffer.
    if (len > 0)
        std::memcpy(buffer, m_data.constData() + offset, len);
    return true;
}

bool QByteArrayRandomAccessDataInterface::writeInternal(void const*, std::uint32_t, std::uint64_t, Location)
{
    return false;
}

} // namespace ImageInfoV2
} // namespace Firmware
