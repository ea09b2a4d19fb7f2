/*
 * Maps a whole revision log between XML and RevisionLog, leaving each release to a
 * RevisionEntryStreamer made with the same stream version.
 */
#include "revision_log_streamer.h"

#include "revision_entry_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <utility>

RevisionLogStreamer::RevisionLogStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<RevisionLog>(streamVersion)
{
}

void RevisionLogStreamer::parse(QXmlStreamReader& reader, RevisionLog& log)
{
    // Each entry is moved to the end of the list, which keeps document order.
    auto const append
        = [](RevisionLog& target, RevisionLog::Entry entry) { target.entries.push_back(std::move(entry)); };
    ElementParserMap const elements{
        {HalcyteXml::Tag::Name, makeElementParser(log.name)},
        {HalcyteXml::Tag::Revision,
            makeCollectionElementParser<RevisionEntryStreamer>(RevisionEntryStreamer(getStreamVersion()), append)},
    };
    parseElements(reader, log, elements);
}

void RevisionLogStreamer::write(QXmlStreamWriter& writer, RevisionLog const& log)
{
    writer.writeStartElement(HalcyteXml::Tag::RevisionLog);
    writer.writeTextElement(HalcyteXml::Tag::Name, log.name);
    RevisionEntryStreamer entryStreamer(getStreamVersion());
    // One streamer serves all entries, since each write opens and closes its own element inside
    // the root.
    for (RevisionLog::Entry const& entry : log.entries)
        entryStreamer.write(writer, entry);
    writer.writeEndElement();
}
