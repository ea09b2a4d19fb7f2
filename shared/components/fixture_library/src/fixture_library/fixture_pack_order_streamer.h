#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <vector>

// The "PackOrder" document: one "PackId" child per pack, first pack first.
// Reading keeps duplicates and invalid ids as they stand.
class FixturePackOrderStreamer : public HalcyteXmlStreamer<std::vector<FixturePackId>>
{
public:
    using type = std::vector<FixturePackId>;

    FixturePackOrderStreamer();
    FixturePackOrderStreamer(FixturePackOrderStreamer const&) = default;
    virtual ~FixturePackOrderStreamer() = default;

    void parse(QXmlStreamReader& reader, std::vector<FixturePackId>& order) override;
    void write(QXmlStreamWriter& writer, std::vector<FixturePackId> const& order) override;
};
