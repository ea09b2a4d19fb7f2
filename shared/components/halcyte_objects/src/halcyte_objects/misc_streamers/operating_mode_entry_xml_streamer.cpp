#include "operating_mode_entry_xml_streamer.h"

#include "name_set_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

namespace {

qulonglong numberOf(QXmlStreamReader& reader)
{
    bool ok = false;
    qulonglong const number
        = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toULongLong(&ok, 10);
    return ok ? number : 0;
}

} // namespace

OperatingModeEntryXmlStreamer::OperatingModeEntryXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<OperatingModeEntry>(streamVersion)
{
}

void OperatingModeEntryXmlStreamer::parse(QXmlStreamReader& reader, OperatingModeEntry& entry)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::NameSet,
            makeSubstreamer<NameSetXmlStreamer>(NameSetXmlStreamer(getStreamVersion()),
                [](OperatingModeEntry& target) -> NameSet& { return target.names; })},
        {HalcyteXml::Tag::Id,
            [](QXmlStreamReader& r, OperatingModeEntry& target) {
                target.operatingModeId = quint8(numberOf(r) & 0xFF);
            }},
        {HalcyteXml::Tag::Description,
            [](QXmlStreamReader& r, OperatingModeEntry& target) {
                target.description = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            }},
    };
    parseElements(reader, entry, elements);
}

void OperatingModeEntryXmlStreamer::write(QXmlStreamWriter& writer, OperatingModeEntry const& entry)
{
    NameSetXmlStreamer(getStreamVersion()).write(writer, entry.names);
    writer.writeTextElement(HalcyteXml::Tag::Id, QString::number(entry.operatingModeId));
    writer.writeTextElement(HalcyteXml::Tag::Description, entry.description);
}
