/*
 * Streams one section out of a parser in caller-sized pieces. init() rewinds the position and has
 * the parser judge the section, each read() continues where the previous one stopped, and finish()
 * asks for the verdict again. The length is the one given at construction and is not looked up in
 * the parser, so the caller must pass the section's own length.
 */
#include "image_parser_sequential_data_interface.h"

#include "image_parser.h"

#include <os/debug.h>

#include <algorithm>

namespace Firmware {
namespace ImageInfoV2 {

ImageParserSequentialDataInterface::ImageParserSequentialDataInterface(std::shared_ptr<ImageParser> parser,
                                                                       SectionIdentifier const& identifier,
                                                                       std::uint32_t sectionLength)
    : AbstractSequentialDataInterface(ReadWrite::Read)
    , m_parser(std::move(parser))
    , m_identifier(identifier)
    , m_sectionLength(sectionLength)
{
}

bool ImageParserSequentialDataInterface::init()
{
    // Rewinding first lets the same object deliver the section again from its start.
    m_position = 0;
    if (!m_parser) {
        _gDebugTrace(0, "ImageParserSequentialDataInterface::init() - parser is nullptr\n");
        return false;
    }
    RetCode const rc = m_parser->validateSection(m_identifier);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0,
                     "ImageParserSequentialDataInterface::init() - validateSection() for section (%u, %u, %u) "
                     "returned %s (%x)\n",
                     m_identifier.type, m_identifier.subType, m_identifier.index, retCodeToString(rc),
                     static_cast<unsigned>(rc));
        return false;
    }
    return true;
}

bool ImageParserSequentialDataInterface::finish()
{
    // The parser caches each section's verdict, so asking again does not verify the bytes a second
    // time.
    return m_parser && m_parser->validateSection(m_identifier) == RetCode::Ok;
}

std::uint32_t ImageParserSequentialDataInterface::getSize() const
{
    return m_sectionLength;
}

bool ImageParserSequentialDataInterface::read(ByteVector& bytes)
{
    if (!m_parser)
        return false;
    // The vector's incoming size is the request, and it is shrunk to what remains: at position 96
    // of 100, a 16-byte request returns 4 bytes. The comparison keeps the unsigned subtraction
    // from wrapping. At the end the vector comes back empty, which is how a caller sees that
    // nothing is left.
    std::uint32_t const left = m_position < m_sectionLength ? m_sectionLength - m_position : 0;
    auto const n = std::uint32_t(std::min<std::size_t>(bytes.size(), left));
    bytes.resize(n);
    RetCode const rc = m_parser->readSection(m_identifier, m_position, bytes.data(), n);
    m_position += n;
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParserSequentialDataInterface::read() - readSection(%u, %u, %u) returned %s (%x)\n",
                     m_identifier.type, m_identifier.subType, m_identifier.index, retCodeToString(rc),
                     static_cast<unsigned>(rc));
        return false;
    }
    return true;
}

bool ImageParserSequentialDataInterface::write(void const*, std::uint32_t)
{
    _gDebugTrace(0, "ImageParserSequentialDataInterface::write() - Not supported\n");
    return false;
}

} // namespace ImageInfoV2
} // namespace Firmware
