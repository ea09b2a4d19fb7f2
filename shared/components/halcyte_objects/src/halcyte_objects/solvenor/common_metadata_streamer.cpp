/*
 * Turns a profile's description into its XML element and back. Reading goes through a table from
 * tag to parser, which parseElements() applies; writing emits the elements in a fixed order. The
 * fixture type and the operating modes are left to their own streamers, created with this
 * streamer's version. The firmware travels as one text, joined by versionText() and split by
 * parseVersionText().
 */
#include "common_metadata_streamer.h"

#include "operating_mode_streamer.h"

#include <halcyte_objects/misc_streamers/fix_template_key_streamer.h>
#include <halcyte_objects/xml/halcyte_xml.h>

#include <QStringList>
#include <QUuid>

namespace Solvenor {
namespace MetaDataStreamer {

namespace {

// A version followed by " r" and a revision.
void parseVersionPart(QString const& text, SoftwareVersion& version, quint16& revision)
{
    // "1.2.3 r7" splits into the version text and "7". Text without " r", or with it twice, gives
    // one or three pieces and falls back to the defaults.
    QStringList const pieces = text.split(QStringLiteral(" r"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (pieces.size() != 2) {
        version = SoftwareVersion();
        revision = 0xFFFF;
        return;
    }
    version = SoftwareVersion::fromString(pieces.at(0));
    bool ok = false;
    qulonglong const number = pieces.at(1).toULongLong(&ok, 10);
    // A number wider than 16 bits keeps its low 16 bits, so 65537 gives 1.
    revision = ok ? quint16(number & 0xFFFF) : 0;
}

// A child element inside the text raises a reader error instead of being skipped.
QString elementText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

} // namespace

QString const Common::elementName = QStringLiteral("CommonData");

Common::Common(unsigned int streamVersion)
    : HalcyteXmlStreamer<CommonMetadata>(streamVersion)
{
}

QString Common::versionText(FirmwareVersionRecord const& record)
{
    return record.first.toString(false) + QLatin1Char(' ') + record.second.toString(false) + QStringLiteral(" r")
        + QString::number(record.revision);
}

FirmwareVersionRecord Common::parseVersionText(QString const& text)
{
    FirmwareVersionRecord record;
    // The blank before "r" counts too: "1.0.0 r5" has one blank and holds a single version, "1.0.0
    // 1.1.0 r5" has two. In the second case "1.1.0 r5", all that follows the first blank, goes to
    // parseVersionPart(), which also yields the revision.
    if (text.count(QLatin1Char(' ')) <= 1) {
        parseVersionPart(text, record.first, record.revision);
        record.second = record.first;
    } else {
        int const firstBlank = text.indexOf(QLatin1Char(' '));
        record.first = SoftwareVersion::fromString(text.left(firstBlank));
        parseVersionPart(text.mid(firstBlank + 1), record.second, record.revision);
    }
    return record;
}

void Common::parse(QXmlStreamReader& reader, CommonMetadata& metadata)
{
    // A number already present keeps its first name.
    auto const addMode = [](CommonMetadata& target, OperatingModeStreamer::type mode) {
        target.operatingModes.emplace(mode.first, std::move(mode.second));
    };
    // Some parsers are bound to a field of `metadata` here, others receive the target when called;
    // parseElements() gets the same object, so both fill one description. An id or date that
    // cannot be parsed gives a null id or an invalid timestamp, not a reader error.
    ElementParserMap const elements{
        {HalcyteXml::Tag::Name, makeElementParser(metadata.name)},
        {HalcyteXml::Tag::Id,
            [](QXmlStreamReader& r, CommonMetadata& target) { target.id = QUuid(elementText(r)); }},
        {HalcyteXml::Tag::Identity,
            makeSubstreamer<FixTemplateKeyStreamer>(FixTemplateKeyStreamer(getStreamVersion()), metadata.fixtureType)},
        {HalcyteXml::Tag::Version,
            [](QXmlStreamReader& r, CommonMetadata& target) { target.firmware = parseVersionText(elementText(r)); }},
        {HalcyteXml::Tag::Note, makeElementParser(metadata.note)},
        {HalcyteXml::Tag::Timestamp,
            [](QXmlStreamReader& r, CommonMetadata& target) {
                target.timestamp = QDateTime::fromString(elementText(r), Qt::ISODate);
            }},
        {HalcyteXml::Tag::OperatingModes,
            makeCollectionParser(OperatingModeStreamer(getStreamVersion()), addMode, HalcyteXml::Tag::OperatingMode)},
    };
    parseElements(reader, metadata, elements);
}

void Common::write(QXmlStreamWriter& writer, CommonMetadata const& metadata)
{
    writer.writeStartElement(elementName);
    writer.writeTextElement(HalcyteXml::Tag::Name, metadata.name);
    writer.writeTextElement(HalcyteXml::Tag::Id, metadata.id.toString(QUuid::WithBraces));
    FixTemplateKeyStreamer(getStreamVersion()).write(writer, metadata.fixtureType);
    writer.writeTextElement(HalcyteXml::Tag::Version, versionText(metadata.firmware));
    writer.writeTextElement(HalcyteXml::Tag::Note, metadata.note);
    // Qt::ISODate writes whole seconds; milliseconds are not kept.
    writer.writeTextElement(HalcyteXml::Tag::Timestamp, metadata.timestamp.toString(Qt::ISODate));
    writer.writeStartElement(HalcyteXml::Tag::OperatingModes);
    OperatingModeStreamer modeStreamer(getStreamVersion());
    // The map runs in ascending mode number, so equal maps are written alike.
    for (auto const& mode : metadata.operatingModes)
        modeStreamer.write(writer, mode);
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace MetaDataStreamer
} // namespace Solvenor
