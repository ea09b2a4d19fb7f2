#pragma once

#include "image_types.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// A source or sink of bytes read or written in order, used in passes:
// init(), reads or writes, finish(). Gives a builder the bytes of one
// section. Owned through shared pointers; used by one thread at a time.
class AbstractSequentialDataInterface
{
public:
    explicit AbstractSequentialDataInterface(ReadWrite mode)
        : m_mode(mode)
    {
    }
    virtual ~AbstractSequentialDataInterface() = default;

    ReadWrite getMode() const { return m_mode; }

    virtual bool init() = 0;
    virtual bool finish() = 0;
    // The number of bytes the source holds.
    virtual std::uint32_t getSize() const = 0;
    // Fills bytes with the next bytes: its size on entry is the most that is
    // read, on return it holds exactly the bytes read (none at the end).
    virtual bool read(ByteVector& bytes) = 0;
    virtual bool write(void const* data, std::uint32_t len) = 0;

protected:
    ReadWrite m_mode;
};

} // namespace ImageInfoV2
} // namespace Firmware
