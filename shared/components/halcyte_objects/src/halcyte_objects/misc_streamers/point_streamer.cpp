#include "point_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

namespace {

double coordinate(QXmlStreamAttribute const& attribute)
{
    bool ok = false;
    double const value = attribute.value().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

PointStreamer::PointStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<QPointF>(streamVersion)
{
}

void PointStreamer::parse(QXmlStreamReader& reader, QPointF& point)
{
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::x, [](QXmlStreamAttribute const& attribute, QPointF& p) { p.setX(coordinate(attribute)); }},
        {HalcyteXml::Attr::y, [](QXmlStreamAttribute const& attribute, QPointF& p) { p.setY(coordinate(attribute)); }},
    };
    parseAttributes(reader, point, attributes);
    reader.skipCurrentElement();
}

void PointStreamer::write(QXmlStreamWriter& writer, QPointF const& point)
{
    writer.writeAttribute(HalcyteXml::Attr::x, QString::number(point.x(), 'g', 6));
    writer.writeAttribute(HalcyteXml::Attr::y, QString::number(point.y(), 'g', 6));
}
