#pragma once

#include "fixture_pack_fixture_entry.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads one "Fixture" element of a pack manifest (its key attributes and
// children) and writes the children of one; the pack streamer writes the
// element itself with the key of its map entry. From stream version 46 the
// firmware parts come from "Firmware" with its "Part" and "Option"
// children; older manifests give them as "Fpga" and "Nios" texts.
class FixtureEntryStreamer : public HalcyteXmlStreamer<FixturePackFixtureEntry>
{
public:
    using type = FixturePackFixtureEntry;

    // The first stream version whose fixtures list their firmware parts.
    static constexpr unsigned int firmwarePartsVersion = 46;

    explicit FixtureEntryStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, FixturePackFixtureEntry& entry) override;
    void write(QXmlStreamWriter& writer, FixturePackFixtureEntry const& entry) override;

    void parseFirmwareParts(QXmlStreamReader& reader, FixturePackFixtureEntry& entry);
    // Appends one part; a part without a section type is an error.
    void parsePart(QXmlStreamReader& reader, FixturePackFixtureEntry& entry);
    // Adds one file to the part appended last; the first file of a card type
    // wins.
    void parseOption(QXmlStreamReader& reader, FixturePackFixtureEntry& entry);
    void writeFirmwareParts(QXmlStreamWriter& writer, FixturePackFixtureEntry const& entry);
};
