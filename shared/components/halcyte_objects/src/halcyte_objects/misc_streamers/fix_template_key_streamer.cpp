#include "fix_template_key_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

FixTemplateKeyStreamer::FixTemplateKeyStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FixTemplateKey>(streamVersion)
{
}

void FixTemplateKeyStreamer::parse(QXmlStreamReader& reader, FixTemplateKey& key)
{
    AttributeParserMap const attributes{
        // C notation; text that is no number reads as 0.
        {HalcyteXml::Attr::ManufacturerId,
            [](QXmlStreamAttribute const& attribute, FixTemplateKey& target) {
                bool ok = false;
                qulonglong const id = attribute.value().toULongLong(&ok, 0);
                target.manufacturerId = ok ? quint16(id & 0xFFFF) : 0;
            }},
        {HalcyteXml::Attr::FamilyId, makeAttributeParser(key.familyId)},
        {HalcyteXml::Attr::ProductId, makeAttributeParser(key.productId)},
    };
    parseAttributes(reader, key, attributes);
    reader.skipCurrentElement();
}

void FixTemplateKeyStreamer::write(QXmlStreamWriter& writer, FixTemplateKey const& key)
{
    write(writer, HalcyteXml::Tag::Identity, key);
}

void FixTemplateKeyStreamer::write(QXmlStreamWriter& writer, QString const& elementName, FixTemplateKey const& key)
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(HalcyteXml::Attr::ManufacturerId, FixTemplateKey::getManuIdHexStr(key.manufacturerId));
    writer.writeAttribute(HalcyteXml::Attr::FamilyId, QString::number(key.familyId));
    writer.writeAttribute(HalcyteXml::Attr::ProductId, QString::number(key.productId));
    writer.writeEndElement();
}
