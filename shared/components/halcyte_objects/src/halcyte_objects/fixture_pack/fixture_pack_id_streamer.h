#pragma once

#include "fixture_pack_id.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes the "PackId" element that names a fixture pack: the
// attributes "SourceUUID" (braced, lower-case), "FirmwareVersion" (short
// version text) and "Issue" (decimal), no content. Used by the pack manifest
// and by other documents that name a pack.
class FixturePackIdStreamer : public HalcyteXmlStreamer<FixturePackId>
{
public:
    using type = FixturePackId;

    explicit FixturePackIdStreamer(unsigned int streamVersion);

    // Unreadable values give the null UUID, version 0.0 and issue 0.
    void parse(QXmlStreamReader& reader, FixturePackId& id) override;
    void write(QXmlStreamWriter& writer, FixturePackId const& id) override;
};
