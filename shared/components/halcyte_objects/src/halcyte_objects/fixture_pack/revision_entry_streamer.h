#pragma once

#include "revision_log.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes one "Revision" element of a revision log: the attributes
// "FirmwareVersion" and "Issue", then "Author", "CreationSource" (attributes
// "Organisation" and "Machine"), "CreationDate" and "CreationNote".
class RevisionEntryStreamer : public HalcyteXmlStreamer<RevisionLog::Entry>
{
public:
    using type = RevisionLog::Entry;

    explicit RevisionEntryStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, RevisionLog::Entry& entry) override;
    // Writes every element and attribute whatever its value.
    void write(QXmlStreamWriter& writer, RevisionLog::Entry const& entry) override;

    void parseCreationSource(QXmlStreamReader& reader, RevisionLog::Entry& entry);
};
