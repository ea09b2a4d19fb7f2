#pragma once

#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes the children of an "OperatingMode" element: its name set,
// id and description. The caller writes the element's own tags. Nothing is
// an error; an id that is no number reads as 0.
class OperatingModeEntryXmlStreamer : public HalcyteXmlStreamer<OperatingModeEntry>
{
public:
    using type = OperatingModeEntry;

    explicit OperatingModeEntryXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, OperatingModeEntry& entry) override;
    void write(QXmlStreamWriter& writer, OperatingModeEntry const& entry) override;
};
