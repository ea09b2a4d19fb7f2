#pragma once

#include "revision_log.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes "revision_log.xml": a "RevisionLog" root holding the
// pack's "Name" and one "Revision" per release, in order. The stream version
// does not change the layout.
class RevisionLogStreamer : public HalcyteXmlStreamer<RevisionLog>
{
public:
    using type = RevisionLog;

    explicit RevisionLogStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, RevisionLog& log) override;
    void write(QXmlStreamWriter& writer, RevisionLog const& log) override;
};
