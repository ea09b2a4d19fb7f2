/*
 * Converts pixel counts, physical sizes and LDM counts between XML child elements and a dimensions
 * value. Reading dispatches each child to a small handler, which passes its field and error text
 * to a shared helper; the helper stores a good number or raises the error on the reader. Once the
 * children are done, parse checks the four required values together. Writing leaves out unset
 * values: the whole element if a required one is missing, or just the LDM pair.
 */
#include "dimensions_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

#include <QCoreApplication>

#include <optional>

using Gorvik::Detail::BoundMemberFunc;

namespace {

QString dimensionsText(char const* text)
{
    return QCoreApplication::translate("DimensionsXmlStreamer", text);
}

// A count that is not 0, or the error raised.
std::optional<qulonglong> readCount(QXmlStreamReader& reader, char const* error)
{
    QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    // Set for instance when the element holds a child element; the reader's own error is then kept
    // and the field stays as it was.
    if (reader.hasError())
        return std::nullopt;
    bool ok = false;
    qulonglong const count = text.toULongLong(&ok, 10);
    if (ok && count != 0)
        return count;
    reader.raiseError(dimensionsText(error));
    return std::nullopt;
}

void readPixels(QXmlStreamReader& reader, quint32& field, char const* error)
{
    QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return;
    // The conversion fails for negative numbers, fractions and anything above 4294967295, so these
    // raise the error instead of being cut to fit.
    bool ok = false;
    quint32 const count = text.toUInt(&ok, 10);
    if (ok && count != 0)
        field = count;
    else
        reader.raiseError(dimensionsText(error));
}

void readSize(QXmlStreamReader& reader, double& field, char const* error)
{
    QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return;
    bool ok = false;
    double const size = text.toDouble(&ok);
    // Written as "above 0", the test turns down NaN as well as zero and negative sizes, since each
    // comparison with NaN is false.
    if (ok && size > 0)
        field = size;
    else
        reader.raiseError(dimensionsText(error));
}

} // namespace

DimensionsXmlStreamer::DimensionsXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<Dimensions>(streamVersion)
{
}

void DimensionsXmlStreamer::parse(QXmlStreamReader& reader, Dimensions& dimensions)
{
    ElementParserMap const elements{
        {HalcyteXml::Tag::HorizontalPixels, BoundMemberFunc(this, &DimensionsXmlStreamer::parseHorizontalPixels)},
        {HalcyteXml::Tag::VerticalPixels, BoundMemberFunc(this, &DimensionsXmlStreamer::parseVerticalPixels)},
        {HalcyteXml::Tag::Width, BoundMemberFunc(this, &DimensionsXmlStreamer::parseWidth)},
        {HalcyteXml::Tag::Height, BoundMemberFunc(this, &DimensionsXmlStreamer::parseHeight)},
        {HalcyteXml::Tag::HorizontalLDMs, BoundMemberFunc(this, &DimensionsXmlStreamer::parseHorizontalLDMs)},
        {HalcyteXml::Tag::VerticalLDMs, BoundMemberFunc(this, &DimensionsXmlStreamer::parseVerticalLDMs)},
        {HalcyteXml::Tag::PixelPitch, BoundMemberFunc(this, &DimensionsXmlStreamer::parsePixelPitch)},
    };
    parseElements(reader, dimensions, elements);

    // A missing pixel count would otherwise reach the template as 0xFFFFFFFF pixels.
    auto const badCount = [](quint32 count) { return count == 0 || count == 0xFFFFFFFF; };
    // Tests the final values, not which elements were seen, so a value that the caller had already
    // filled in passes without its element. The negated comparisons also catch NaN. LDM counts are
    // not tested, which makes them optional.
    if (badCount(dimensions.horizontalPixels) || badCount(dimensions.verticalPixels) || !(dimensions.width > 0)
        || !(dimensions.height > 0)) {
        reader.raiseError(dimensionsText("Invalid dimensions"));
    }
}

void DimensionsXmlStreamer::write(QXmlStreamWriter& writer, Dimensions const& dimensions)
{
    // These are the markers for unset values, compared exactly; returning before the start element
    // is written leaves no empty element behind.
    if (dimensions.width == -1.0 || dimensions.height == -1.0 || dimensions.horizontalPixels == 0xFFFFFFFF
        || dimensions.verticalPixels == 0xFFFFFFFF) {
        return;
    }
    writer.writeStartElement(HalcyteXml::Tag::Dimensions);
    writer.writeTextElement(HalcyteXml::Tag::HorizontalPixels, QString::number(dimensions.horizontalPixels));
    writer.writeTextElement(HalcyteXml::Tag::VerticalPixels, QString::number(dimensions.verticalPixels));
    writer.writeTextElement(HalcyteXml::Tag::Width, QString::number(dimensions.width, 'g', 6));
    writer.writeTextElement(HalcyteXml::Tag::Height, QString::number(dimensions.height, 'g', 6));
    auto const setLdm = [](quint16 count) { return count != 0 && count != 0xFFFF; };
    // The LDM counts go out as a pair or not at all, so if just one is set, neither is written.
    if (setLdm(dimensions.horizontalLdms) && setLdm(dimensions.verticalLdms)) {
        writer.writeTextElement(HalcyteXml::Tag::HorizontalLDMs, QString::number(dimensions.horizontalLdms));
        writer.writeTextElement(HalcyteXml::Tag::VerticalLDMs, QString::number(dimensions.verticalLdms));
    }
    writer.writeEndElement();
}

void DimensionsXmlStreamer::parseHorizontalPixels(QXmlStreamReader& reader, Dimensions& dimensions)
{
    readPixels(reader, dimensions.horizontalPixels, "Bad horizontal pixels value");
}

void DimensionsXmlStreamer::parseVerticalPixels(QXmlStreamReader& reader, Dimensions& dimensions)
{
    readPixels(reader, dimensions.verticalPixels, "Bad vertical pixels value");
}

void DimensionsXmlStreamer::parseWidth(QXmlStreamReader& reader, Dimensions& dimensions)
{
    readSize(reader, dimensions.width, "Bad width value");
}

void DimensionsXmlStreamer::parseHeight(QXmlStreamReader& reader, Dimensions& dimensions)
{
    readSize(reader, dimensions.height, "Bad height value");
}

void DimensionsXmlStreamer::parseHorizontalLDMs(QXmlStreamReader& reader, Dimensions& dimensions)
{
    // The check for 0 is made on the full count before it is narrowed: 65537 is stored as 1, while
    // 65536 is stored as 0, which write treats as unset. On an error the field keeps its value.
    if (auto const count = readCount(reader, "Bad horizontal LDMs value"))
        dimensions.horizontalLdms = quint16(*count & 0xFFFF);
}

void DimensionsXmlStreamer::parseVerticalLDMs(QXmlStreamReader& reader, Dimensions& dimensions)
{
    if (auto const count = readCount(reader, "Bad vertical LDMs value"))
        dimensions.verticalLdms = quint16(*count & 0xFFFF);
}

void DimensionsXmlStreamer::parsePixelPitch(QXmlStreamReader& reader, Dimensions&)
{
    // The text still has to be read, as this is what moves the reader to the end of the element.
    // The number is not checked, but a nested element raises an error.
    reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}
