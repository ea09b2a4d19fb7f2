#pragma once

#include <halcyte_objects/fixture_template/topology_links.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes a fixture type's link points as the "LinkIn" and
// "LinkOut" children of a "CanvasProperties" element, which is left out
// when both points are the centre.
class TopologyLinksXmlStreamer : public HalcyteXmlStreamer<TopologyLinks>
{
public:
    using type = TopologyLinks;

    explicit TopologyLinksXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, TopologyLinks& links) override;
    void write(QXmlStreamWriter& writer, TopologyLinks const& links) override;

    // The exact key text of a link point; another text is an error and
    // leaves the point as it was.
    void parseLinkIn(QXmlStreamReader& reader, TopologyLinks& links);
    void parseLinkOut(QXmlStreamReader& reader, TopologyLinks& links);
};
