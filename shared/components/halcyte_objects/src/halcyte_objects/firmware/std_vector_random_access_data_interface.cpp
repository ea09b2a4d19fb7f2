#include "std_vector_random_access_data_interface.h"

#include <os/debug.h>

#include <cstring>
#include <new>

namespace Firmware {
namespace ImageInfoV2 {

StdVectorRandomAccessDataInterface::StdVectorRandomAccessDataInterface()
    : StdVectorRandomAccessDataInterface(std::vector<Location>{ImageLocation})
{
}

StdVectorRandomAccessDataInterface::StdVectorRandomAccessDataInterface(std::vector<Location> const& locations)
    : AbstractRandomAccessDataInterface(ReadWrite::Write)
{
    for (Location location : locations) {
        if (!m_writeData.count(location))
            m_writeData[location] = std::make_shared<ByteVector>();
    }
}

StdVectorRandomAccessDataInterface::StdVectorRandomAccessDataInterface(std::shared_ptr<ByteVector const> data)
    : AbstractRandomAccessDataInterface(ReadWrite::Read)
{
    m_readData[ImageLocation] = std::move(data);
}

bool StdVectorRandomAccessDataInterface::init()
{
    for (auto& [location, data] : m_writeData) {
        if (!data) {
            _gDebugTrace(0, "StdVectorRandomAccessDataInterface::init() - nullptr??\n");
            return false;
        }
        data->clear();
    }
    return true;
}

bool StdVectorRandomAccessDataInterface::finish()
{
    return true;
}

std::shared_ptr<ByteVector> StdVectorRandomAccessDataInterface::getWriteData(Location location) const
{
    auto const it = m_writeData.find(location);
    if (it == m_writeData.end()) {
        _gDebugTrace(0, "StdVectorRandomAccessDataInterface::getWriteData() - location %u not supported\n",
                     location);
        return nullptr;
    }
    return it->second;
}

bool StdVectorRandomAccessDataInterface::readInternal(void* buffer, std::uint32_t len, std::uint64_t offset,
                                                      Location location) const
{
    auto const it = m_readData.find(location);
    if (it == m_readData.end()) {
        _gDebugTrace(0, "StdVectorRandomAccessDataInterface::readInternal() - location %u not supported\n",
                     location);
        return false;
    }
    ByteVector const* data = it->second.get();
    if (!data) {
        _gDebugTrace(0, "StdVectorRandomAccessDataInterface::init() - nullptr??\n");
        return false;
    }
    // Compared without forming offset + len, which could wrap.
    if (offset > data->size() || len > data->size() - offset) {
        _gDebugTrace(0,
                     "StdVectorRandomAccessDataInterface::readInternal() - location %u, offset: 0x%lx + len: 0x%x "
                     "out of bounds\n",
                     location, static_cast<unsigned long>(offset), len);
        return false;
    }
    if (len > 0)
        std::memcpy(buffer, data->data() + offset, len);
    return true;
}

bool StdVectorRandomAccessDataInterface::writeInternal(void const* data, std::uint32_t len, std::uint64_t offset,
                                                       Location location)
{
    auto const it = m_writeData.find(location);
    if (it == m_writeData.end() || !it->second) {
        _gDebugTrace(0, "StdVectorRandomAccessDataInterface::writeInternal() - location %u not supported\n",
                     location);
        return false;
    }
    ByteVector& target = *it->second;
    if (offset > target.max_size() || len > target.max_size() - offset) {
        _gDebugTrace(0,
                     "StdVectorRandomAccessDataInterface::writeInternal() - location %u, offset: 0x%lx + len: 0x%x "
                     "out of bounds\n",
                     location, static_cast<unsigned long>(offset), len);
        return false;
    }
    std::uint64_t const end = offset + len;
    if (target.size() < end) {
        try {
            target.resize(std::size_t(end));
        } catch (std::bad_alloc const&) {
            _gDebugTrace(0,
                         "StdVectorRandomAccessDataInterface::writeInternal() - location %u, offset: 0x%lx + len: "
                         "0x%x out of memory\n",
                         location, static_cast<unsigned long>(offset), len);
            return false;
        }
    }
    if (len > 0)
        std::memcpy(target.data() + offset, data, len);
    return true;
}

} // namespace ImageInfoV2
} // namespace Firmware
