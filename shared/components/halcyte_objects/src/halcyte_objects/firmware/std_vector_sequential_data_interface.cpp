#include "std_vector_sequential_data_interface.h"

#include <os/debug.h>

#include <algorithm>

namespace Firmware {
namespace ImageInfoV2 {

StdVectorSequentialDataInterface::StdVectorSequentialDataInterface(ReadWrite mode, ByteVector const* source)
    : AbstractSequentialDataInterface(mode)
    , m_source(source)
{
}

bool StdVectorSequentialDataInterface::init()
{
    m_position = 0;
    if (m_mode == ReadWrite::Read && !m_source) {
        _gDebugTrace(0, "StdVectorSequentialDataInterface::init() ::Read but readData is nullptr\n");
        return false;
    }
    m_written.clear();
    return true;
}

bool StdVectorSequentialDataInterface::finish()
{
    return true;
}

std::uint32_t StdVectorSequentialDataInterface::getSize() const
{
    if (m_mode == ReadWrite::Read)
        return m_source ? std::uint32_t(m_source->size()) : 0;
    return std::uint32_t(m_written.size());
}

bool StdVectorSequentialDataInterface::read(ByteVector& bytes)
{
    if (m_mode != ReadWrite::Read) {
        _gDebugTrace(0, "StdVectorSequentialDataInterface::read() - In ::Write mode\n");
        return false;
    }
    if (!m_source || m_position > m_source->size()) {
        _gDebugTrace(0, "StdVectorSequentialDataInterface::read() - offset out of bounds\n");
        return false;
    }
    std::size_t const n = std::min(bytes.size(), m_source->size() - m_position);
    bytes.assign(m_source->begin() + std::ptrdiff_t(m_position), m_source->begin() + std::ptrdiff_t(m_position + n));
    m_position += std::uint32_t(n);
    return true;
}

bool StdVectorSequentialDataInterface::write(void const* data, std::uint32_t len)
{
    if (m_mode != ReadWrite::Write) {
        _gDebugTrace(0, "StdVectorSequentialDataInterface::write() - In Read mode\n");
        return false;
    }
    auto const* bytes = static_cast<std::uint8_t const*>(data);
    m_written.insert(m_written.end(), bytes, bytes + len);
    return true;
}

ByteVector const* StdVectorSequentialDataInterface::getWriteData() const
{
    return m_mode == ReadWrite::Write ? &m_written : nullptr;
}

} // namespace ImageInfoV2
} // namespace Firmware
