/*
 * Parsing gathers the id and the name through a map of attribute handlers, skips to the end of the
 * element and only then checks what it has, reporting through the reader's error state. Writing
 * makes no such checks and emits the pair as it stands.
 */
#include "test_pattern_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <QCoreApplication>

namespace {

QString testPatternText(char const* text)
{
    return QCoreApplication::translate("TestPatternXmlStreamer", text);
}

} // namespace

TestPatternXmlStreamer::TestPatternXmlStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<type>(streamVersion)
{
}

void TestPatternXmlStreamer::parse(QXmlStreamReader& reader, type& pattern)
{
    // Stays false unless the id handler runs and its text converts as a decimal number, so the one
    // test below covers both a missing id and an unreadable one.
    bool idRead = false;
    AttributeParserMap const attributes{
        {HalcyteXml::Attr::Id,
            [&idRead](QXmlStreamAttribute const& attribute, type& target) {
                qulonglong const id = attribute.value().toULongLong(&idRead, 10);
                target.first = static_cast<unsigned char>(id & 0xFF);
            }},
        {HalcyteXml::Attr::Name,
            [](QXmlStreamAttribute const& attribute, type& target) { target.second = attribute.value().toString(); }},
    };
    parseAttributes(reader, pattern, attributes);
    reader.skipCurrentElement();

    // The order of the tests matters: a failed conversion leaves 0 in the id, which would
    // otherwise be reported as a built-in pattern.
    if (!idRead || pattern.first == 255)
        reader.raiseError(testPatternText("Bad test pattern id"));
    else if (pattern.first <= 31)
        reader.raiseError(testPatternText("Test pattern %1 is a built-in pattern").arg(pattern.first));
    if (pattern.second.isEmpty())
        reader.raiseError(testPatternText("Test pattern %1 must have a name").arg(pattern.first));
}

void TestPatternXmlStreamer::write(QXmlStreamWriter& writer, type const& pattern)
{
    writer.writeStartElement(HalcyteXml::Tag::TestPattern);
    writer.writeAttribute(HalcyteXml::Attr::Id, QString::number(pattern.first));
    writer.writeAttribute(HalcyteXml::Attr::Name, pattern.second);
    writer.writeEndElement();
}
