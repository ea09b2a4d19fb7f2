#include "fan_control_setting_entry_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

FanControlSettingEntryXmlStreamer::FanControlSettingEntryXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FanControlSettingEntry>(streamVersion)
{
}

void FanControlSettingEntryXmlStreamer::parse(QXmlStreamReader& reader, FanControlSettingEntry& entry)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::Id,
            [](QXmlStreamReader& r, FanControlSettingEntry& target) {
                bool ok = false;
                quint32 const id = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toUInt(&ok, 10);
                target.value = ok ? id : 0;
            }},
        {HalcyteXml::Tag::Name,
            [](QXmlStreamReader& r, FanControlSettingEntry& target) {
                target.name = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            }},
    };
    parseElements(reader, entry, elements);
}

void FanControlSettingEntryXmlStreamer::write(QXmlStreamWriter& writer, FanControlSettingEntry const& entry)
{
    writer.writeTextElement(HalcyteXml::Tag::Id, QString::number(entry.value));
    writer.writeTextElement(HalcyteXml::Tag::Name, entry.name);
}
