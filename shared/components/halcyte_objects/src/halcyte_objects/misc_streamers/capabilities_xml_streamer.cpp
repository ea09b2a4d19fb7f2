/*
 * Converts between a word of capability bits and a list of named XML elements, with one table
 * serving both directions. Reading sends each Capability child to parseCapability, which looks up
 * its text and adds the bit; writing walks the table and emits the names whose bits are set.
 */
#include "capabilities_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

using Gorvik::Detail::BoundMemberFunc;

CapabilitiesXmlStreamer::CapabilityTable const CapabilitiesXmlStreamer::capabilities{
    {QStringLiteral("VariableBitsPerColour"), 1},
    {QStringLiteral("PixelLayouts"), 2},
    {QStringLiteral("FramerateLock"), 4},
    {QStringLiteral("ColourCorrection"), 8},
    {QStringLiteral("SubDisplaySupport"), 32},
    {QStringLiteral("ColourData"), 64},
};

CapabilitiesXmlStreamer::CapabilitiesXmlStreamer(
    unsigned int streamVersion, QXmlStreamReader::ReadElementTextBehaviour unknownElementMode)
    : HalcyteXmlStreamer<unsigned int>(streamVersion, unknownElementMode)
{
}

void CapabilitiesXmlStreamer::parse(QXmlStreamReader& reader, unsigned int& bits)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::Capability, BoundMemberFunc(this, &CapabilitiesXmlStreamer::parseCapability)},
    };
    parseElements(reader, bits, elements);
}

void CapabilitiesXmlStreamer::write(QXmlStreamWriter& writer, unsigned int const& bits)
{
    writer.writeStartElement(HalcyteXml::Tag::Capabilities);
    for (auto const& [name, bit] : capabilities) {
        // Bits without a table entry are lost in a round trip: 21 (16 + 4 + 1) writes
        // FramerateLock and VariableBitsPerColour, which read back into an empty word as 5.
        if (bits & bit)
            writer.writeTextElement(HalcyteXml::Tag::Capability, name);
    }
    writer.writeEndElement();
}

void CapabilitiesXmlStreamer::parseCapability(QXmlStreamReader& reader, unsigned int& bits)
{
    QString const name = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return;
    auto const found = capabilities.find(name);
    // Bits are only ever added, so a repeated name does no harm, but the caller must pass in 0 to
    // get just the bits of the file.
    if (found != capabilities.end())
        bits |= found->second;
}
