/*
 * Reads and writes the manufacturer table one element at a time. For each element
 * parseManufacturer empties two members, lets parseId and parseName fill them, and inserts the
 * pair if both are set. Those members are shared state, so one streamer can serve only one read at
 * a time.
 */
#include "manufacturers_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

using Gorvik::Detail::BoundMemberFunc;

ManufacturersXmlStreamer::ManufacturersXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<ManufacturerMap>(streamVersion)
{
}

void ManufacturersXmlStreamer::parse(QXmlStreamReader& reader, ManufacturerMap& table)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::Manufacturer, BoundMemberFunc(this, &ManufacturersXmlStreamer::parseManufacturer)},
    };
    parseElements(reader, table, elements);
}

void ManufacturersXmlStreamer::write(QXmlStreamWriter& writer, ManufacturerMap const& table)
{
    writer.writeStartElement(HalcyteXml::Tag::Manufacturers);
    for (auto const& pair : table.left) {
        writer.writeStartElement(HalcyteXml::Tag::Manufacturer);
        // Padded to four digits but not cut: 0x2A becomes "0x002a", 0x12345 stays "0x12345".
        writer.writeAttribute(HalcyteXml::Attr::Id, QStringLiteral("0x%1").arg(pair.first, 4, 16, QLatin1Char('0')));
        writer.writeTextElement(HalcyteXml::Tag::Name, pair.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void ManufacturersXmlStreamer::parseManufacturer(QXmlStreamReader& reader, ManufacturerMap& table)
{
    // Without the reset, an element lacking its id or name would take over the previous one's.
    m_id.reset();
    m_name.reset();
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::Id, BoundMemberFunc(this, &ManufacturersXmlStreamer::parseId)},
    };
    ElementParserMap const elements{
        {HalcyteXml::Tag::Name, BoundMemberFunc(this, &ManufacturersXmlStreamer::parseName)},
    };
    parseAttributes(reader, table, attributes);
    parseElements(reader, table, elements);
    // A pair whose id or name is present already leaves the table as it is.
    if (m_id && m_name)
        table.insert(ManufacturerMap::value_type(*m_id, *m_name));
}

void ManufacturersXmlStreamer::parseId(QXmlStreamAttribute const& attribute, ManufacturerMap&)
{
    bool ok = false;
    quint32 const id = attribute.value().toUInt(&ok, 0);
    // Unreadable text still counts as an id, so the element is kept under 0.
    m_id = ok ? id : 0;
}

void ManufacturersXmlStreamer::parseName(QXmlStreamReader& reader, ManufacturerMap&)
{
    // An empty element gives an empty name, which also counts as present.
    m_name = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}
