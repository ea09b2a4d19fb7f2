#include "fixture_pack_order_streamer.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id_streamer.h>
#include <halcyte_objects/xml/halcyte_xml.h>

FixturePackOrderStreamer::FixturePackOrderStreamer()
    : HalcyteXmlStreamer<std::vector<FixturePackId>>(currentStreamVersion)
{
}

void FixturePackOrderStreamer::parse(QXmlStreamReader& reader, std::vector<FixturePackId>& order)
{
    unsigned int const version = getStreamVersion();
    ElementParserMap const parsers{
        {HalcyteXml::Tag::PackId,
            [version](QXmlStreamReader& r, std::vector<FixturePackId>& target) {
                FixturePackId id; // starts invalid
                FixturePackIdStreamer(version).parse(r, id);
                target.push_back(id);
            }},
    };
    parseElements(reader, order, parsers);
}

void FixturePackOrderStreamer::write(QXmlStreamWriter& writer, std::vector<FixturePackId> const& order)
{
    FixturePackIdStreamer idStreamer(getStreamVersion());
    writer.writeStartElement(HalcyteXml::Tag::PackOrder);
    for (FixturePackId const& id : order)
        idStreamer.write(writer, id);
    writer.writeEndElement();
}
