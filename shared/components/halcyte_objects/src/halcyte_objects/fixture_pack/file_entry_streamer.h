#pragma once

#include "fixture_pack_file_entry.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes one "File" element of a pack manifest: the file's name as
// text, its kind in "FileType" and, by kind, "Type" (golden or debug),
// "TilesmithVersion", "Revision" or "Version".
class FileEntryStreamer : public HalcyteXmlStreamer<FixturePackFileEntry>
{
public:
    using type = FixturePackFileEntry;

    explicit FileEntryStreamer(unsigned int streamVersion);

    // Reads every attribute whatever the kind; unreadable values give -1 for
    // the kind, 0 for versions and revision.
    void parse(QXmlStreamReader& reader, FixturePackFileEntry& entry) override;
    void write(QXmlStreamWriter& writer, FixturePackFileEntry const& entry) override;
};
