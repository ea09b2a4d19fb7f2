#pragma once

#include "image_types.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Storage addressed by (location, offset) that images are read from and
// written to, used in passes: init(), reads or writes, finish(). Failures
// write one trace and return false. Owned through shared pointers; used by
// one thread at a time.
class AbstractRandomAccessDataInterface
{
public:
    explicit AbstractRandomAccessDataInterface(ReadWrite mode)
        : m_mode(mode)
    {
    }
    virtual ~AbstractRandomAccessDataInterface() = default;

    ReadWrite getMode() const { return m_mode; }

    virtual bool init() = 0;
    virtual bool finish() = 0;

    // Reads exactly len bytes at the offset of the location; refused in Write mode.
    bool read(void* buffer, std::uint32_t len, std::uint64_t offset, Location location) const;
    // Writes exactly len bytes there; refused in Read mode.
    bool write(void const* data, std::uint32_t len, std::uint64_t offset, Location location);

protected:
    virtual bool readInternal(void* buffer, std::uint32_t len, std::uint64_t offset, Location location) const = 0;
    virtual bool writeInternal(void const* data, std::uint32_t len, std::uint64_t offset, Location location) = 0;

    ReadWrite m_mode;
};

} // namespace ImageInfoV2
} // namespace Firmware
