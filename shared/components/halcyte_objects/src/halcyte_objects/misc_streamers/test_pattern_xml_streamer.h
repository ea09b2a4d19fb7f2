#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <utility>

// Reads and writes one test pattern of a fixture type, its id and name, as
// the attributes of an empty "TestPattern" element. Ids 0 to 31 belong to
// built-in patterns and 255 to none, so a template names ids 32 to 254.
class TestPatternXmlStreamer : public HalcyteXmlStreamer<std::pair<unsigned char, QString>>
{
public:
    using type = std::pair<unsigned char, QString>;

    explicit TestPatternXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, type& pattern) override;
    void write(QXmlStreamWriter& writer, type const& pattern) override;
};
