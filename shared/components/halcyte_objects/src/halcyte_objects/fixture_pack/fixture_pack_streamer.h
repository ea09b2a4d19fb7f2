#pragma once

#include "fixture_pack.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

class SoftwareVersion;

// Reads and writes "manifest.xml", the description of a fixture pack: a
// "FixturePackage" root holding the pack's metadata ("MetaData"), its files
// ("FileList") and its fixture types with their firmware parts
// ("FixtureList"). Reading adds to what the pack holds already. Writes the
// layout of stream version 60; reads every older layout.
class FixturePackStreamer : public HalcyteXmlStreamer<FixturePack>
{
public:
    using type = FixturePack;

    // The first stream version whose creation dates are in ISO 8601 form;
    // older ones use the English form "5 March 2019 10:20:30".
    static constexpr unsigned int isoDateVersion = 56;

    explicit FixturePackStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, FixturePack& pack) override;
    void write(QXmlStreamWriter& writer, FixturePack const& pack) override;

    void parseMetadata(QXmlStreamReader& reader, FixturePack& pack);
    void parsePackId(QXmlStreamReader& reader, FixturePack& pack);
    void parseCreationSource(QXmlStreamReader& reader, FixturePack& pack);
    void parseFileList(QXmlStreamReader& reader, FixturePack& pack);
    void parseFixtureList(QXmlStreamReader& reader, FixturePack& pack);

    // Whether packs of this firmware version were made by tools that left
    // their own version out, so that a tool version of 0.0.0 stands for the
    // pack's version.
    static bool hasLegacyToolVersions(SoftwareVersion const& packVersion);

private:
    void writeMetadata(QXmlStreamWriter& writer, FixturePack const& pack);
    void writeFileList(QXmlStreamWriter& writer, FixturePack const& pack);
    void writeFixtureList(QXmlStreamWriter& writer, FixturePack const& pack);
    void fillLegacyToolVersions(FixturePack& pack) const;
};
