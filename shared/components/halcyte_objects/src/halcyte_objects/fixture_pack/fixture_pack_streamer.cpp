/*
 * Turns a pack manifest into a FixturePack and back. Reading goes from parse to one method per
 * section, which hands ids, files and fixtures to their own streamers; the stream version given to
 * the constructor selects the date form and whether a configuration part has to be made up. Once
 * all sections are in, missing tool versions are filled from the pack's version. Writing puts out
 * metadata, files and fixtures in that order.
 */
#include "fixture_pack_streamer.h"

#include "file_entry_streamer.h"
#include "fixture_entry_streamer.h"
#include "fixture_pack_id_streamer.h"
#include "manifest_values_p.h"

#include <halcyte_objects/vocabulary/file_type.h>
#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

#include <QLocale>

#include <utility>

using Gorvik::Detail::BoundMemberFunc;

namespace {

// Shared by reading and writing. The comparison is exact, so "True" or "1" reads as not built in.
QString const builtInText = QStringLiteral("true");
// The English form of creation dates before stream version 56.
QString const legacyDateFormat = QStringLiteral("d MMMM yyyy hh:mm:ss");

// The build byte is not looked at, so 0.0.0 with a build number counts as no version too.
bool hasNoVersion(SoftwareVersion const& version)
{
    return version.majorVersion() == 0 && version.minorVersion() == 0 && version.patchVersion() == 0;
}

} // namespace

FixturePackStreamer::FixturePackStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FixturePack>(streamVersion)
{
}

void FixturePackStreamer::parse(QXmlStreamReader& reader, FixturePack& pack)
{
    using namespace HalcyteXml;
    AttributeParserMap const attributes{
        {Attr::FormatVersion,
            [&pack](QXmlStreamAttribute const& attribute, FixturePack&) {
                bool ok = false;
                uint const value = attribute.value().toUInt(&ok, 10);
                // Only the low 16 bits are kept: "65538" reads as 2, and text that is no number as
                // 0.
                pack.formatVersion = ok ? quint16(value & 0xFFFF) : 0;
            }},
    };
    ElementParserMap const elements{
        {Tag::MetaData, BoundMemberFunc(this, &FixturePackStreamer::parseMetadata)},
        {Tag::FileList, BoundMemberFunc(this, &FixturePackStreamer::parseFileList)},
        {Tag::FixtureList, BoundMemberFunc(this, &FixturePackStreamer::parseFixtureList)},
    };
    // The attributes have to be read while the reader still stands on the root's start tag;
    // parsing the child elements moves it on.
    parseAttributes(reader, pack, attributes);
    parseElements(reader, pack, elements);
    // Must come last: it needs the firmware version from the metadata as well as the complete file
    // and fixture lists.
    fillLegacyToolVersions(pack);
}

void FixturePackStreamer::parseMetadata(QXmlStreamReader& reader, FixturePack& pack)
{
    using namespace HalcyteXml;
    auto const text
        = [](QXmlStreamReader& xml) { return xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement); };
    unsigned int const version = getStreamVersion();
    // Several handlers write straight into the pack they captured by reference, so this map must
    // not outlive the call.
    ElementParserMap const elements{
        {Tag::PackId, BoundMemberFunc(this, &FixturePackStreamer::parsePackId)},
        {Tag::Name, makeElementParser(pack.name)},
        {Tag::BuiltIn, [&pack, text](QXmlStreamReader& xml, FixturePack&) { pack.builtIn = text(xml) == builtInText; }},
        {Tag::Issue,
            [&pack, text](QXmlStreamReader& xml, FixturePack&) {
                QString const letter = text(xml);
                // Only the first character counts: "A" gives 0, and an empty text or an unknown
                // letter gives 0xFF. This sets the same field as the Issue attribute of PackId, so
                // the later element wins; writeMetadata puts the letter after PackId.
                int const index = letter.isEmpty() ? -1 : FixturePack::issueString.indexOf(letter.at(0));
                pack.id.issue = index < 0 ? 0xFF : quint8(index);
            }},
        {Tag::Author, makeElementParser(pack.author)},
        {Tag::Type,
            [&pack, text](QXmlStreamReader& xml, FixturePack&) { pack.type = FixturePack::strToType(text(xml)); }},
        {Tag::CreationSource, BoundMemberFunc(this, &FixturePackStreamer::parseCreationSource)},
        {Tag::CreationDate,
            [&pack, text, version](QXmlStreamReader& xml, FixturePack&) {
                QString const date = text(xml);
                // Text that does not fit the expected form gives an invalid date and no error. The
                // older form is read with the English locale so that month names do not depend on
                // the system's language.
                pack.creationDate = version >= isoDateVersion
                    ? QDateTime::fromString(date, Qt::ISODate)
                    : QLocale(QLocale::English).toDateTime(date, legacyDateFormat);
            }},
        {Tag::CreationNote, makeElementParser(pack.creationNote)},
    };
    parseElements(reader, pack, elements);
}

void FixturePackStreamer::parsePackId(QXmlStreamReader& reader, FixturePack& pack)
{
    // Fills the pack's id in place, with the stream version of the manifest around it.
    FixturePackIdStreamer(getStreamVersion()).parse(reader, pack.id);
}

void FixturePackStreamer::parseCreationSource(QXmlStreamReader& reader, FixturePack& pack)
{
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::Organisation, makeAttributeParser(pack.organisation)},
        {HalcyteXml::Attr::Machine, makeAttributeParser(pack.machine)},
    };
    parseAttributes(reader, pack, attributes);
    reader.skipCurrentElement();
}

void FixturePackStreamer::parseFileList(QXmlStreamReader& reader, FixturePack& pack)
{
    auto const add = [](FixturePack& target, FixturePack::FileEntry entry) {
        // The manifest and the manufacturer list are implied by every pack.
        if (entry.type == FileType::Manifest || entry.type == FileType::ManufacturerList)
            return;
        // The set keeps the first of two entries that compare equal; a later one is dropped.
        target.files.insert(std::move(entry));
    };
    ElementParserMap const elements{
        {HalcyteXml::Tag::File,
            makeCollectionElementParser<FileEntryStreamer>(FileEntryStreamer(getStreamVersion()), add)},
    };
    parseElements(reader, pack, elements);
}

void FixturePackStreamer::parseFixtureList(QXmlStreamReader& reader, FixturePack& pack)
{
    // One streamer serves all fixtures. The handler holds it by reference, so it has to live until
    // parseElements returns.
    FixtureEntryStreamer entryStreamer(getStreamVersion());
    unsigned int const version = getStreamVersion();
    ElementParserMap const elements{
        {HalcyteXml::Tag::Fixture,
            [&entryStreamer, version](QXmlStreamReader& xml, FixturePack& target) {
                // A fresh entry for each element, so nothing carries over from the fixture before.
                FixturePack::FixtureEntry entry;
                entryStreamer.parse(xml, entry);
                // Older packs have one configuration part per fixture, named by its key.
                if (version < FixtureEntryStreamer::firmwarePartsVersion) {
                    // Built only after the entry is parsed, because the file name is derived from
                    // the key just read.
                    FixturePack::FirmwarePart config;
                    config.type = Firmware::SectionHeader::Configuration;
                    config.files[-1] = FixTemplateKey::getFixtureFilename(entry.key, FileType::FixtureConfig);
                    entry.firmwareParts.push_back(std::move(config));
                }
                FixTemplateKey const& key = entry.key;
                // A key with a part still at all ones is incomplete and its fixture is left out:
                // manufacturer 1, family 2, product 0xFF is dropped.
                bool const complete = key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
                // The key refers into the entry being moved. This works because std::move is only
                // a cast: the map looks up the key before the assignment takes the entry's
                // content. A later fixture with the same key replaces the earlier one.
                if (complete)
                    target.fixtures[key] = std::move(entry);
            }},
    };
    parseElements(reader, pack, elements);
}

// Decides by release line, from old to new. True for 2.9, 3.4.7 and 3.5.0; for 3.5.1 Beta 2 but
// not Beta 3; for 3.6.0 Debug 19 but not Debug 20; false for 4.0.
bool FixturePackStreamer::hasLegacyToolVersions(SoftwareVersion const& packVersion)
{
    unsigned char const major = packVersion.majorVersion();
    unsigned char const minor = packVersion.minorVersion();
    unsigned char const patch = packVersion.patchVersion();
    SoftwareVersion::BuildType const buildType = packVersion.buildType();
    unsigned char const build = packVersion.buildNumber();
    if (major < 3 || (major == 3 && minor <= 4))
        return true;
    if (major != 3)
        return false;
    // From here on the major version is 3 and the minor at least 5.
    if (minor == 5 && patch == 0)
        return true;
    // Debug builds of 3.5.1 count whatever their number, Beta builds up to 2, other build types
    // not at all.
    if (minor == 5 && patch == 1)
        return buildType == SoftwareVersion::Debug || (buildType == SoftwareVersion::Beta && build <= 2);
    // Build 0 is outside the range, unlike in the 3.5.1 case.
    if (minor == 6 && patch == 0)
        return buildType == SoftwareVersion::Debug && build >= 1 && build <= 19;
    return false;
}

void FixturePackStreamer::fillLegacyToolVersions(FixturePack& pack) const
{
    // An id still at its default has major version 255, so such a pack is left alone.
    SoftwareVersion const packVersion = pack.id.getFirmwareVersion();
    if (!hasLegacyToolVersions(packVersion))
        return;
    for (auto& [key, entry] : pack.fixtures) {
        Q_UNUSED(key)
        if (hasNoVersion(entry.tilesmithVersion))
            entry.tilesmithVersion = packVersion;
    }
    // The tool version takes no part in the set's order, but set entries are
    // constant: rebuild the set.
    std::set<FixturePack::FileEntry> files;
    // Taken by value, as the copy is what gets changed.
    for (FixturePack::FileEntry entry : pack.files) {
        if (hasNoVersion(entry.tilesmithVersion))
            entry.tilesmithVersion = packVersion;
        // The entries arrive in the set's own order, so the end is the right hint and each
        // insertion avoids a search.
        files.insert(files.end(), std::move(entry));
    }
    pack.files = std::move(files);
}

void FixturePackStreamer::write(QXmlStreamWriter& writer, FixturePack const& pack)
{
    writer.writeStartElement(HalcyteXml::Tag::FixturePackage);
    // Attributes must be written before any child element, while the start tag is still open.
    writer.writeAttribute(HalcyteXml::Attr::FormatVersion, QString::number(pack.formatVersion));
    writeMetadata(writer, pack);
    writeFileList(writer, pack);
    writeFixtureList(writer, pack);
    writer.writeEndElement();
}

void FixturePackStreamer::writeMetadata(QXmlStreamWriter& writer, FixturePack const& pack)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::MetaData);
    FixturePackIdStreamer(getStreamVersion()).write(writer, pack.id);
    writer.writeTextElement(Tag::Name, pack.name);
    // Left out when false; reading a manifest without this element leaves the pack's flag as it
    // was.
    if (pack.builtIn)
        writer.writeTextElement(Tag::BuiltIn, builtInText);
    writer.writeTextElement(Tag::Issue, QString(pack.id.getIssueLetter()));
    writer.writeTextElement(Tag::Type, FixturePack::typeStr(pack.type));
    writer.writeTextElement(Tag::Author, pack.author);
    writer.writeStartElement(Tag::CreationSource);
    writer.writeAttribute(Attr::Organisation, pack.organisation);
    writer.writeAttribute(Attr::Machine, pack.machine);
    writer.writeEndElement();
    writer.writeTextElement(Tag::CreationDate, pack.creationDate.toString(Qt::ISODate));
    writer.writeTextElement(Tag::CreationNote, pack.creationNote);
    writer.writeEndElement();
}

void FixturePackStreamer::writeFileList(QXmlStreamWriter& writer, FixturePack const& pack)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::FileList);
    // parseFileList keeps these two out of the pack's files, so they are written here, ahead of
    // the listed ones.
    for (auto const& [type, file] : {std::make_pair(FileType::Manifest, FixturePack::GeneratedFile::Manifest),
             std::make_pair(FileType::ManufacturerList, FixturePack::GeneratedFile::Manufacturers)}) {
        writer.writeStartElement(Tag::File);
        writer.writeAttribute(Attr::FileType, Halcyte::fileTypeToStr(type));
        writer.writeCharacters(FixturePack::fileName2Str(file));
        writer.writeEndElement();
    }
    FileEntryStreamer fileStreamer(getStreamVersion());
    for (FixturePack::FileEntry const& entry : pack.files)
        fileStreamer.write(writer, entry);
    writer.writeEndElement();
}

void FixturePackStreamer::writeFixtureList(QXmlStreamWriter& writer, FixturePack const& pack)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::FixtureList);
    FixtureEntryStreamer entryStreamer(getStreamVersion());
    for (auto const& [key, entry] : pack.fixtures) {
        writer.writeStartElement(Tag::Fixture);
        // The key goes out here, before the entry streamer adds to the element, although on
        // reading that streamer supplies the key. The manufacturer is hexadecimal, family and
        // product are decimal.
        writer.writeAttribute(Attr::ManufacturerId, FixTemplateKey::getManuIdHexStr(key.manufacturerId));
        writer.writeAttribute(Attr::FamilyId, QString::number(key.familyId));
        writer.writeAttribute(Attr::ProductId, QString::number(key.productId));
        entryStreamer.write(writer, entry);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
