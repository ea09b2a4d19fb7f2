#include "platform_key_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

using Gorvik::Detail::BoundMemberFunc;

namespace {

int numberOf(QXmlStreamAttribute const& attribute)
{
    bool ok = false;
    uint const number = attribute.value().toUInt(&ok, 10);
    return ok ? int(number) : 0;
}

} // namespace

PlatformKeyStreamer::PlatformKeyStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<PlatformKey>(streamVersion)
{
}

bool PlatformKeyStreamer::readsNumbers() const
{
    return getStreamVersion() < 3;
}

void PlatformKeyStreamer::parse(QXmlStreamReader& reader, PlatformKey& key)
{
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::PhysicalLayer, BoundMemberFunc(this, &PlatformKeyStreamer::parsePhysicalLayer)},
        {HalcyteXml::Attr::FPGAType, BoundMemberFunc(this, &PlatformKeyStreamer::parseFpga)},
        {HalcyteXml::Attr::LEDDriverType, BoundMemberFunc(this, &PlatformKeyStreamer::parseFpga)},
        {HalcyteXml::Attr::CardType, BoundMemberFunc(this, &PlatformKeyStreamer::parseBoard)},
    };
    parseAttributes(reader, key, attributes);
    reader.skipCurrentElement();
}

void PlatformKeyStreamer::write(QXmlStreamWriter& writer, PlatformKey const& key)
{
    writer.writeStartElement(HalcyteXml::Tag::Platform);
    writer.writeAttribute(HalcyteXml::Attr::CardType, QLatin1String(cardTypeStr(key.cardType)));
    writer.writeAttribute(HalcyteXml::Attr::FPGAType, QLatin1String(fpgaTypeStr(key.fpgaType)));
    writer.writeAttribute(HalcyteXml::Attr::PhysicalLayer, QLatin1String(physicalLayerTypeStr(key.physicalLayer)));
    writer.writeEndElement();
}

void PlatformKeyStreamer::parsePhysicalLayer(QXmlStreamAttribute const& attribute, PlatformKey& key)
{
    key.physicalLayer = readsNumbers() ? PhysicalLayerType(numberOf(attribute))
                                       : strToPhysicalLayerType(attribute.value().toLocal8Bit().constData());
}

void PlatformKeyStreamer::parseFpga(QXmlStreamAttribute const& attribute, PlatformKey& key)
{
    key.fpgaType
        = readsNumbers() ? FpgaType(numberOf(attribute)) : strToFpgaType(attribute.value().toLocal8Bit().constData());
}

void PlatformKeyStreamer::parseBoard(QXmlStreamAttribute const& attribute, PlatformKey& key)
{
    key.cardType
        = readsNumbers() ? CardType(numberOf(attribute)) : strToCardType(attribute.value().toLocal8Bit().constData());
}
