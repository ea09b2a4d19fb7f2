/*
 * Converts a pack id to and from the attributes of a single element. Parsing gives parseAttributes
 * one handler per attribute, each of which converts its text and sets one field of the id; writing
 * puts out the same three attributes.
 */
#include "fixture_pack_id_streamer.h"

#include "manifest_values_p.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/software_version.h>

#include <QUuid>

FixturePackIdStreamer::FixturePackIdStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FixturePackId>(streamVersion)
{
}

void FixturePackIdStreamer::parse(QXmlStreamReader& reader, FixturePackId& id)
{
    using HalcyteXml::Attr::FirmwareVersion;
    using HalcyteXml::Attr::Issue;
    using HalcyteXml::Attr::SourceUUID;
    AttributeParserMap const attributes{
        {SourceUUID,
            [&id](QXmlStreamAttribute const& attribute, FixturePackId&) {
                id.uuid = QUuid(attribute.value().toString());
            }},
        {FirmwareVersion,
            [&id](QXmlStreamAttribute const& attribute, FixturePackId&) {
                // Version 3.5.1 with a build byte of 0 becomes 0x03050100.
                id.firmwareVersion
                    = ManifestValues::versionWord(SoftwareVersion::fromString(attribute.value().toString()));
            }},
        {Issue,
            [&id](QXmlStreamAttribute const& attribute, FixturePackId&) {
                bool ok = false;
                // Read as 16 bits, then cut to the low byte: "300" gives 44, while "70000" does
                // not fit and gives 0.
                quint16 const issue = attribute.value().toUShort(&ok, 10);
                id.issue = ok ? quint8(issue & 0xFF) : 0;
            }},
    };
    parseAttributes(reader, id, attributes);
    // Comes after the attributes, which belong to the start tag, and leaves the reader on this
    // element's end tag.
    reader.skipCurrentElement();
}

void FixturePackIdStreamer::write(QXmlStreamWriter& writer, FixturePackId const& id)
{
    writer.writeStartElement(HalcyteXml::Tag::PackId);
    writer.writeAttribute(HalcyteXml::Attr::SourceUUID, id.uuid.toString());
    writer.writeAttribute(HalcyteXml::Attr::FirmwareVersion, id.getFirmwareVersion().toString(false));
    writer.writeAttribute(HalcyteXml::Attr::Issue, QString::number(id.issue));
    writer.writeEndElement();
}
