/*
 * Each child element is dispatched by its tag to a handler, and both handlers share one helper
 * that turns text into a link point or raises an error on the reader. As writing can omit the
 * whole element, an absent element has to mean centre for whoever reads the template back.
 */
#include "topology_links_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

#include <QObject>

using Gorvik::Detail::BoundMemberFunc;

namespace {

// Assigns the point only after both the read and the name lookup succeed. LinkPoint(-1) is the
// lookup's result for an unknown name. The early return keeps the reader's own error from being
// replaced by the one about the name.
void readLinkPoint(QXmlStreamReader& reader, LinkPoint& point)
{
    QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return;
    LinkPoint const read = strToLinkPoint(text);
    if (read == LinkPoint(-1))
        reader.raiseError(QObject::tr("Bad link point name"));
    else
        point = read;
}

} // namespace

TopologyLinksXmlStreamer::TopologyLinksXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<TopologyLinks>(streamVersion)
{
}

void TopologyLinksXmlStreamer::parse(QXmlStreamReader& reader, TopologyLinks& links)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::LinkIn, BoundMemberFunc(this, &TopologyLinksXmlStreamer::parseLinkIn)},
        {HalcyteXml::Tag::LinkOut, BoundMemberFunc(this, &TopologyLinksXmlStreamer::parseLinkOut)},
    };
    parseElements(reader, links, elements);
}

void TopologyLinksXmlStreamer::write(QXmlStreamWriter& writer, TopologyLinks const& links)
{
    // One point away from the centre is enough to write both children.
    if (links.linkIn == LinkPoint::Centre && links.linkOut == LinkPoint::Centre)
        return;
    writer.writeStartElement(HalcyteXml::Tag::CanvasProperties);
    writer.writeTextElement(HalcyteXml::Tag::LinkIn, linkPointToStr(links.linkIn));
    writer.writeTextElement(HalcyteXml::Tag::LinkOut, linkPointToStr(links.linkOut));
    writer.writeEndElement();
}

void TopologyLinksXmlStreamer::parseLinkIn(QXmlStreamReader& reader, TopologyLinks& links)
{
    readLinkPoint(reader, links.linkIn);
}

void TopologyLinksXmlStreamer::parseLinkOut(QXmlStreamReader& reader, TopologyLinks& links)
{
    readLinkPoint(reader, links.linkOut);
}
