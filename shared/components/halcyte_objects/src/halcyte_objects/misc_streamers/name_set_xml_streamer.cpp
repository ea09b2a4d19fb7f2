#include "name_set_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

namespace {

HalcyteXmlStreamer<NameSet>::ElementParser entryParser(unsigned int index)
{
    return [index](QXmlStreamReader& reader, NameSet& names) {
        names.setEntry(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement), index);
    };
}

} // namespace

NameSetXmlStreamer::NameSetXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<NameSet>(streamVersion)
{
}

void NameSetXmlStreamer::parse(QXmlStreamReader& reader, NameSet& names)
{
    namespace Tag = HalcyteXml::Tag;
    ElementParserMap const elements{
        {Tag::Name, entryParser(0)},
        {Tag::NameVariant1, entryParser(1)},
        {Tag::Name32, entryParser(1)},
        {Tag::NameVariant2, entryParser(2)},
        {Tag::Name24, entryParser(2)},
        {Tag::NameVariant3, entryParser(3)},
        {Tag::Name16, entryParser(3)},
        {Tag::NameVariant4, entryParser(4)},
        {Tag::Name8, entryParser(4)},
    };
    parseElements(reader, names, elements);
}

void NameSetXmlStreamer::write(QXmlStreamWriter& writer, NameSet const& names)
{
    namespace Tag = HalcyteXml::Tag;
    writer.writeStartElement(Tag::NameSet);
    QString const* const tags[] = {&Tag::Name, &Tag::NameVariant1, &Tag::NameVariant2, &Tag::NameVariant3,
        &Tag::NameVariant4};
    for (unsigned int i = 0; i < ::NameSet::entryCount; ++i)
        writer.writeTextElement(*tags[i], names.entry(i));
    writer.writeEndElement();
}
