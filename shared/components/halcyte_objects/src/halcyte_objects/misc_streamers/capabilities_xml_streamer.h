#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <gorvik_core/orderer_case_insensitive.h>

#include <map>

// Reads and writes a fixture type's capability bits as the "Capability"
// children of a "Capabilities" element, one per named bit. Reading adds bits
// to the word and ignores unknown names.
class CapabilitiesXmlStreamer : public HalcyteXmlStreamer<unsigned int>
{
public:
    using type = unsigned int;
    using CapabilityTable = std::map<QString, unsigned int, Gorvik::OrdererCaseInsensitive>;

    // The named bits, looked up in any letter case and written in the table's order.
    static CapabilityTable const capabilities;

    explicit CapabilitiesXmlStreamer(unsigned int streamVersion,
        QXmlStreamReader::ReadElementTextBehaviour unknownElementMode = QXmlStreamReader::SkipChildElements);

    void parse(QXmlStreamReader& reader, unsigned int& bits) override;
    // Also when the word is 0, then without children; unnamed bits are left out.
    void write(QXmlStreamWriter& writer, unsigned int const& bits) override;

    void parseCapability(QXmlStreamReader& reader, unsigned int& bits);
};
