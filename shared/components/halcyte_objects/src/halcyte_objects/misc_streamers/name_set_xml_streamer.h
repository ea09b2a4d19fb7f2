#pragma once

#include <halcyte_objects/data_model/name_set.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes the five names of a name set as the children of a
// "NameSet" element; the older "Name32" to "Name8" stand for variants 1 to 4.
// Nothing is an error; names are trimmed and cut to their length limit.
class NameSetXmlStreamer : public HalcyteXmlStreamer<NameSet>
{
public:
    using type = NameSet;

    explicit NameSetXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, NameSet& names) override;
    // All five entries, empty ones included.
    void write(QXmlStreamWriter& writer, NameSet const& names) override;
};
