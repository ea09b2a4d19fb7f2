/*
 * Maps the attributes of one XML element to a calibration entry and back, filtering by scope as it
 * reads. Reading gives each known attribute to its own handler, and a handler that finds a bad
 * value throws a translated text. The scope and id handlers share a skip flag, so an entry outside
 * the filter ends with the marker id whichever of the two runs first.
 */
#include "col_cal_entry_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <gorvik_core/bound_member_func.h>

#include <QCoreApplication>

using Gorvik::Detail::BoundMemberFunc;

namespace {

QString colCalText(char const* text)
{
    return QCoreApplication::translate("ColCalEntryXmlStreamer", text);
}

} // namespace

ColCalEntryXmlStreamer::ColCalEntryXmlStreamer(unsigned int streamVersion, ScopeType scopeFilter)
    : HalcyteXmlStreamer<ColCalEntry>(streamVersion)
    , m_scopeFilter(scopeFilter)
{
}

void ColCalEntryXmlStreamer::parse(QXmlStreamReader& reader, ColCalEntry& entry)
{
    // The flag belongs to one entry; left set, it would stop the next entry read by this streamer
    // from getting its id.
    m_skip = false;
    AttributeParserMap attributes{
        {HalcyteXml::Attr::id, BoundMemberFunc(this, &ColCalEntryXmlStreamer::parseId)},
        {HalcyteXml::Attr::name, BoundMemberFunc(this, &ColCalEntryXmlStreamer::parseName)},
        {HalcyteXml::Attr::type, BoundMemberFunc(this, &ColCalEntryXmlStreamer::parseFormat)},
        {HalcyteXml::Attr::scope, BoundMemberFunc(this, &ColCalEntryXmlStreamer::parseScope)},
    };
    if (getStreamVersion() >= 58)
        attributes.emplace(HalcyteXml::Attr::hasMlcData, BoundMemberFunc(this, &ColCalEntryXmlStreamer::parseHasMlcData));
    parseAttributes(reader, entry, attributes);
    // Comes after the attributes because they belong to the start element, and this call moves the
    // reader on to the matching end element.
    reader.skipCurrentElement();
}

void ColCalEntryXmlStreamer::write(QXmlStreamWriter& writer, ColCalEntry const& entry)
{
    writer.writeStartElement(HalcyteXml::Tag::ColourCalibration);
    writer.writeAttribute(HalcyteXml::Attr::id, QString::number(entry.id));
    writer.writeAttribute(HalcyteXml::Attr::name, entry.name);
    // An unset scope and All are both written as no attribute, so these two cannot be told apart
    // in the file.
    if (entry.scope != ScopeType(-1) && entry.scope != ScopeType::All)
        writer.writeAttribute(HalcyteXml::Attr::scope, scopeTypeToStr(entry.scope));
    writer.writeAttribute(HalcyteXml::Attr::type, calibrationTypeToStr(entry.format));
    if (entry.format == CalibrationType::QuorvelCalibration)
        writer.writeAttribute(HalcyteXml::Attr::hasMlcData, entry.hasMlcData ? QStringLiteral("1") : QStringLiteral("0"));
    writer.writeEndElement();
}

void ColCalEntryXmlStreamer::parseId(QXmlStreamAttribute const& attribute, ColCalEntry& entry)
{
    // When the scope was handled first, the marker id is already in place and must not be
    // overwritten.
    if (m_skip)
        return;
    bool ok = false;
    quint32 const id = attribute.value().toUInt(&ok, 10);
    // A bad id leaves 0 in the entry before the error is thrown, not the value it held before.
    entry.id = ok ? id : 0;
    if (!ok)
        throw colCalText("Bad colour calibration id");
}

void ColCalEntryXmlStreamer::parseName(QXmlStreamAttribute const& attribute, ColCalEntry& entry)
{
    entry.name = attribute.value().toString();
    if (entry.name.isEmpty())
        throw colCalText("Colour Calibration %1 must have a name").arg(entry.id);
}

void ColCalEntryXmlStreamer::parseFormat(QXmlStreamAttribute const& attribute, ColCalEntry& entry)
{
    entry.format = strToCalibrationType(QString::fromLatin1(attribute.value().toLatin1()));
}

void ColCalEntryXmlStreamer::parseScope(QXmlStreamAttribute const& attribute, ColCalEntry& entry)
{
    QString const text = attribute.value().toString();
    entry.scope = strToScopeType(text);
    if (entry.scope == ScopeType(-1))
        throw colCalText("Unrecognised scope value: %1").arg(text);
    // The id is replaced here for the case where it was read before the scope; the flag covers the
    // opposite order. An entry without a scope attribute never gets here and so is not filtered.
    if (!matchesScope(m_scopeFilter, entry.scope)) {
        entry.id = 0xFFFFFFFF;
        m_skip = true;
    }
}

void ColCalEntryXmlStreamer::parseHasMlcData(QXmlStreamAttribute const& attribute, ColCalEntry& entry)
{
    bool ok = false;
    uint const value = attribute.value().toUInt(&ok, 10);
    // Text that is not a number counts as false without an error: "1" and "2" give true, "0" and
    // "true" give false.
    entry.hasMlcData = ok && value != 0;
}
