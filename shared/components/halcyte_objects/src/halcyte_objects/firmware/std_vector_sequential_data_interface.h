#pragma once

#include "abstract_sequential_data_interface.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// A sequential interface over byte vectors: in Read mode it hands out the
// bytes of a source vector that the caller keeps alive; otherwise it
// collects written bytes in a vector of its own.
class StdVectorSequentialDataInterface : public AbstractSequentialDataInterface
{
public:
    // source is read in Read mode and may be null otherwise; not owned.
    StdVectorSequentialDataInterface(ReadWrite mode, ByteVector const* source);

    bool init() override;
    bool finish() override;
    std::uint32_t getSize() const override;
    bool read(ByteVector& bytes) override;
    bool write(void const* data, std::uint32_t len) override;

    // The written bytes in Write mode, else null.
    ByteVector const* getWriteData() const;

private:
    ByteVector const* m_source;
    ByteVector m_written;
    std::uint32_t m_position = 0;
};

} // namespace ImageInfoV2
} // namespace Firmware
