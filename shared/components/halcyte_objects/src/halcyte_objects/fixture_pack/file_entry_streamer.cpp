#include "file_entry_streamer.h"

#include "manifest_values_p.h"

#include <halcyte_objects/vocabulary/text_constants.h>
#include <halcyte_objects/xml/halcyte_xml.h>

namespace {

QString const goldenText = QStringLiteral("Golden");
QString const debugText = QStringLiteral("Debug");

} // namespace

FileEntryStreamer::FileEntryStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FixturePackFileEntry>(streamVersion)
{
}

void FileEntryStreamer::parse(QXmlStreamReader& reader, FixturePackFileEntry& entry)
{
    using namespace HalcyteXml;
    AttributeParserMap const attributes{
        {Attr::FileType,
            [&entry](QXmlStreamAttribute const& attribute, FixturePackFileEntry&) {
                entry.type = Halcyte::strToFileType(attribute.value().toString());
            }},
        {Attr::Type,
            [&entry](QXmlStreamAttribute const& attribute, FixturePackFileEntry&) {
                entry.golden = attribute.value() == goldenText;
            }},
        {Attr::TilesmithVersion, makeAttributeParser(entry.tilesmithVersion)},
        {Attr::Revision,
            [&entry](QXmlStreamAttribute const& attribute, FixturePackFileEntry&) {
                entry.revision = ManifestValues::revision(attribute.value().toString());
            }},
        {Attr::Version, makeAttributeParser(entry.version)},
    };
    parseAttributes(reader, entry, attributes);
    entry.name = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

void FileEntryStreamer::write(QXmlStreamWriter& writer, FixturePackFileEntry const& entry)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::File);
    writer.writeAttribute(Attr::FileType, Halcyte::fileTypeToStr(entry.type));
    switch (entry.type) {
    case FileType::FixtureConfig:
    case FileType::FixtureDefinition:
        writer.writeAttribute(Attr::Type, entry.golden ? goldenText : debugText);
        writer.writeAttribute(Attr::TilesmithVersion, entry.tilesmithVersion.toString(false));
        writer.writeAttribute(Attr::Revision, QString::number(entry.revision));
        break;
    case FileType::ManufacturerList:
        writer.writeAttribute(Attr::TilesmithVersion, entry.tilesmithVersion.toString(false));
        writer.writeAttribute(Attr::Revision, QString::number(entry.revision));
        break;
    case FileType::FpgaImage:
    case FileType::NiosImage:
        writer.writeAttribute(Attr::Version, entry.version.toString(QString::fromLatin1(Halcyte::versionFormat)));
        break;
    default:
        break;
    }
    writer.writeCharacters(entry.name);
    writer.writeEndElement();
}
