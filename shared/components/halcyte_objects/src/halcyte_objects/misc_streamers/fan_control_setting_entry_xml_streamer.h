#pragma once

#include <halcyte_objects/data_model/fan_control_setting_entry.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes the children "Id" and "Name" of a "FanControlSetting"
// element; the caller writes the element's own tags. An id that is no number
// reads as 0.
class FanControlSettingEntryXmlStreamer : public HalcyteXmlStreamer<FanControlSettingEntry>
{
public:
    using type = FanControlSettingEntry;

    explicit FanControlSettingEntryXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, FanControlSettingEntry& entry) override;
    void write(QXmlStreamWriter& writer, FanControlSettingEntry const& entry) override;
};
