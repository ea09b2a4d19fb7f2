/*
 * Maps one revision record between XML and a RevisionLog::Entry: reading hands tables of field
 * handlers to the inherited parseAttributes and parseElements, while writing emits the same names
 * straight to the writer in a fixed order.
 */
#include "revision_entry_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

using Gorvik::Detail::BoundMemberFunc;

RevisionEntryStreamer::RevisionEntryStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<RevisionLog::Entry>(streamVersion)
{
}

void RevisionEntryStreamer::parse(QXmlStreamReader& reader, RevisionLog::Entry& entry)
{
    using namespace HalcyteXml;
    // The handlers are tied to the fields of this particular entry, so both tables are built anew
    // on each call and cannot be shared between entries.
    AttributeParserMap const attributes{
        {Attr::FirmwareVersion, makeAttributeParser(entry.firmwareVersion)},
        {Attr::Issue, makeAttributeParser(entry.issue)},
    };
    ElementParserMap const elements{
        {Tag::Author, makeElementParser(entry.author)},
        {Tag::CreationSource, BoundMemberFunc(this, &RevisionEntryStreamer::parseCreationSource)},
        {Tag::CreationDate, makeElementParser(entry.creationDate)},
        {Tag::CreationNote, makeElementParser(entry.creationNote)},
    };
    // Attributes come first because the reader offers them only while it stands on the start tag;
    // parseElements moves it on to the children.
    parseAttributes(reader, entry, attributes);
    parseElements(reader, entry, elements);
}

void RevisionEntryStreamer::write(QXmlStreamWriter& writer, RevisionLog::Entry const& entry)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::Revision);
    // Qt accepts attributes only directly after the start element, so both must be written before
    // the first child.
    writer.writeAttribute(Attr::FirmwareVersion, entry.firmwareVersion);
    writer.writeAttribute(Attr::Issue, entry.issue);
    writer.writeTextElement(Tag::Author, entry.author);
    writer.writeStartElement(Tag::CreationSource);
    writer.writeAttribute(Attr::Organisation, entry.organisation);
    writer.writeAttribute(Attr::Machine, entry.machine);
    writer.writeEndElement();
    writer.writeTextElement(Tag::CreationDate, entry.creationDate);
    writer.writeTextElement(Tag::CreationNote, entry.creationNote);
    writer.writeEndElement();
}

void RevisionEntryStreamer::parseCreationSource(QXmlStreamReader& reader, RevisionLog::Entry& entry)
{
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::Organisation, makeAttributeParser(entry.organisation)},
        {HalcyteXml::Attr::Machine, makeAttributeParser(entry.machine)},
    };
    parseAttributes(reader, entry, attributes);
    // The data sits in attributes alone. Skipping moves the reader to the matching end tag, past
    // any content, so the caller can go on with the next sibling.
    reader.skipCurrentElement();
}
