/*
 * Carries one operating mode as two attributes of an element without content. parse() maps each
 * attribute to a parser that fills one half of the pair, then moves the reader to the element's
 * end; write() emits the same two attributes.
 */
#include "operating_mode_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

OperatingModeStreamer::OperatingModeStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<type>(streamVersion)
{
}

void OperatingModeStreamer::parse(QXmlStreamReader& reader, type& mode)
{
    // Copied into a string, since the reader's name is valid for the current token only and the
    // message below needs it.
    QString const element = reader.name().toString();
    AttributeParserMap const attributes{
        // The base's number rule, with this element named in the message.
        {HalcyteXml::Attr::id,
            [element](QXmlStreamAttribute const& attribute, type& target) {
                QString const text = attribute.value().toString();
                bool ok = false;
                qulonglong const number = text.toULongLong(&ok, 10);
                // A larger number keeps its low byte: 257 gives 1. Text that is no number sets 0
                // before the throw.
                target.first = ok ? quint8(number & 0xFF) : 0;
                if (!ok) {
                    throw QStringLiteral("Invalid attribute ") + attribute.name().toString() + QStringLiteral(" in ")
                        + element + QStringLiteral(" got: ") + text;
                }
            }},
        {HalcyteXml::Attr::Name, makeAttributeParser(mode.second)},
    };
    parseAttributes(reader, mode, attributes);
    // Skipping leaves the reader at this element's own end tag, whatever the element contains.
    if (!reader.hasError())
        reader.skipCurrentElement();
}

void OperatingModeStreamer::write(QXmlStreamWriter& writer, type const& mode)
{
    writer.writeStartElement(HalcyteXml::Tag::OperatingMode);
    writer.writeAttribute(HalcyteXml::Attr::id, QString::number(mode.first));
    writer.writeAttribute(HalcyteXml::Attr::Name, mode.second);
    writer.writeEndElement();
}
