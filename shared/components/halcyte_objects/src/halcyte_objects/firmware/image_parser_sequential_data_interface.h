#pragma once

#include "abstract_sequential_data_interface.h"
#include "image_types.h"

#include <cstdint>
#include <memory>

namespace Firmware {
namespace ImageInfoV2 {

class ImageParser;

// Hands the bytes of one section of a parsed image to a builder, so that a
// section can be copied from one image into another; always in Read mode.
// The section is verified once by the parser and then read in parts.
class ImageParserSequentialDataInterface : public AbstractSequentialDataInterface
{
public:
    ImageParserSequentialDataInterface(std::shared_ptr<ImageParser> parser, SectionIdentifier const& identifier,
                                       std::uint32_t sectionLength);

    bool init() override;
    bool finish() override;
    std::uint32_t getSize() const override;
    bool read(ByteVector& bytes) override;
    bool write(void const* data, std::uint32_t len) override;

private:
    std::shared_ptr<ImageParser> m_parser;
    SectionIdentifier m_identifier;
    std::uint32_t m_sectionLength;
    std::uint32_t m_position = 0;
};

} // namespace ImageInfoV2
} // namespace Firmware
