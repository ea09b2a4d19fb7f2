#include "fixture_entry_streamer.h"

#include "fixture_pack.h"
#include "manifest_values_p.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

#include <QObject>

#include <optional>

using Gorvik::Detail::BoundMemberFunc;

namespace {

using Firmware::SectionHeader::Types;

// The card type of a file that serves every card type without its own.
constexpr qint32 everyCardType = -1;

} // namespace

FixtureEntryStreamer::FixtureEntryStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<FixturePackFixtureEntry>(streamVersion)
{
}

void FixtureEntryStreamer::parse(QXmlStreamReader& reader, FixturePackFixtureEntry& entry)
{
    using namespace HalcyteXml;
    AttributeParserMap const attributes{
        {Attr::ManufacturerId,
            [&entry](QXmlStreamAttribute const& attribute, FixturePackFixtureEntry&) {
                entry.key.manufacturerId
                    = quint16(ManifestValues::prefixedNumber(attribute.value().toString()) & 0xFFFF);
            }},
        {Attr::FamilyId, makeAttributeParser(entry.key.familyId)},
        {Attr::ProductId, makeAttributeParser(entry.key.productId)},
    };

    // Older manifests name the FPGA image and the soft-processor firmware in
    // elements of their own.
    auto const legacyPart = [&entry](Types type) {
        return [&entry, type](QXmlStreamReader& xml, FixturePackFixtureEntry&) {
            FixturePackFirmwarePart part;
            part.type = type;
            part.files[everyCardType] = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            entry.firmwareParts.push_back(std::move(part));
        };
    };

    ElementParserMap elements{
        {Tag::Name, makeElementParser(entry.name)},
        {Tag::Class,
            [&entry](QXmlStreamReader& xml, FixturePackFixtureEntry&) {
                entry.fixtureClass = strToFixtureClass(xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            }},
        {Tag::TilesmithVersion, makeElementParser(entry.tilesmithVersion)},
        {Tag::Revision,
            [&entry](QXmlStreamReader& xml, FixturePackFixtureEntry&) {
                entry.revision
                    = ManifestValues::revision(xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            }},
        {Tag::ReleaseNote, makeElementParser(entry.releaseNote)},
    };
    if (getStreamVersion() >= firmwarePartsVersion) {
        elements.emplace(Tag::Firmware, BoundMemberFunc(this, &FixtureEntryStreamer::parseFirmwareParts));
    } else {
        elements.emplace(Tag::Fpga, legacyPart(Firmware::SectionHeader::FpgaImage));
        elements.emplace(Tag::Nios, legacyPart(Firmware::SectionHeader::NiosFirmware));
    }

    parseAttributes(reader, entry, attributes);
    parseElements(reader, entry, elements);
}

void FixtureEntryStreamer::write(QXmlStreamWriter& writer, FixturePackFixtureEntry const& entry)
{
    using namespace HalcyteXml;
    writer.writeTextElement(Tag::Name, entry.name);
    writer.writeTextElement(Tag::Class, fixtureClassToStr(entry.fixtureClass));
    if (entry.fixtureClass != FixtureClass::Subdevice)
        writeFirmwareParts(writer, entry);
    writer.writeTextElement(Tag::TilesmithVersion, entry.tilesmithVersion.toString(false));
    writer.writeTextElement(Tag::Revision, QString::number(entry.revision));
    writer.writeTextElement(Tag::ReleaseNote, entry.releaseNote);
}

void FixtureEntryStreamer::parseFirmwareParts(QXmlStreamReader& reader, FixturePackFixtureEntry& entry)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::Part, BoundMemberFunc(this, &FixtureEntryStreamer::parsePart)},
    };
    parseElements(reader, entry, elements);
}

void FixtureEntryStreamer::parsePart(QXmlStreamReader& reader, FixturePackFixtureEntry& entry)
{
    // Section types are bytes in firmware images: 0 and anything wider are
    // no section type.
    std::optional<Types> type;
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::SectionType,
            [&type](QXmlStreamAttribute const& attribute, FixturePackFixtureEntry&) {
                bool ok = false;
                uint const value = attribute.value().toUInt(&ok, 10);
                if (ok && value != 0 && value <= 0xFF)
                    type = Types(value);
                else
                    type.reset();
            }},
    };
    parseAttributes(reader, entry, attributes);
    if (!type) {
        reader.raiseError(QObject::tr("Section type is missing from firmware part."));
        return;
    }

    FixturePackFirmwarePart part;
    part.type = *type;
    entry.firmwareParts.push_back(std::move(part));
    ElementParserMap const elements{
        {HalcyteXml::Tag::Option, BoundMemberFunc(this, &FixtureEntryStreamer::parseOption)},
    };
    parseElements(reader, entry, elements);
}

void FixtureEntryStreamer::parseOption(QXmlStreamReader& reader, FixturePackFixtureEntry& entry)
{
    FixturePackFirmwarePart& part = entry.firmwareParts.back();
    qint32 cardType = everyCardType;
    QString file;
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::CardType,
            [&cardType, &part](QXmlStreamAttribute const& attribute, FixturePackFixtureEntry&) {
                bool ok = false;
                quint32 const value = attribute.value().toUInt(&ok, 10);
                cardType = ok ? qint32(value) : 0;
                if (part.type == Firmware::SectionHeader::FpgaImage && ok && value == 0xFFFFFFFF)
                    throw QObject::tr("Card type for firmware part \"%1\" is invalid.").arg(int(part.type));
            }},
        {HalcyteXml::Attr::File,
            [&file, &part](QXmlStreamAttribute const& attribute, FixturePackFixtureEntry&) {
                file = attribute.value().toString();
                if (file.isEmpty())
                    throw QObject::tr("File option is missing from firmware part \"%1\".").arg(int(part.type));
            }},
    };
    parseAttributes(reader, entry, attributes);
    reader.skipCurrentElement();
    // An option that names no file adds nothing: kept, it would be written
    // back as an empty file, which no reader takes.
    if (!file.isEmpty())
        part.files.emplace(cardType, file);
}

void FixtureEntryStreamer::writeFirmwareParts(QXmlStreamWriter& writer, FixturePackFixtureEntry const& entry)
{
    using namespace HalcyteXml;
    writer.writeStartElement(Tag::Firmware);
    for (FixturePackFirmwarePart const& part : entry.firmwareParts) {
        writer.writeComment(FixturePack::firmwarePartToString(part.type));
        writer.writeStartElement(Tag::Part);
        writer.writeAttribute(Attr::SectionType, QString::number(uint(part.type)));
        bool const fpga = part.type == Firmware::SectionHeader::FpgaImage;
        for (auto const& [cardType, file] : part.files) {
            writer.writeStartElement(Tag::Option);
            // A file for every card type has no card type of its own, which
            // is how it reads back.
            if (fpga && cardType >= 0)
                writer.writeAttribute(Attr::CardType, QString::number(cardType));
            writer.writeAttribute(Attr::File, file);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
