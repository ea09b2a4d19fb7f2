/*
 * Reads and writes a settings record as XML. parse builds a map from element names to small
 * functions and leaves the walk through the document to parseElements; each function fills one
 * field of the target or the digest. The functions are made from member pointers, so one body
 * serves several fields of the same kind. The digest is not part of the record: it lives in
 * m_authDigest, to be set before writing and fetched after parsing.
 */
#include "processor_props_streamer.h"

#include <QHostAddress>

namespace ProcessorProps {
namespace Streaming {

namespace {

using Parser = XmlStreamer<DataV2>::ElementParser;

// The element's text; a nested element is the reader's error.
QString elementText(QXmlStreamReader& reader)
{
    // Reading the text moves the reader to the element's end tag, so each parser calls this
    // exactly once, even for text it then rejects.
    return reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// A bool is true when its text is an unsigned decimal number other than 0;
// any other text gives false.
Parser boolParser(bool DataV1::*field)
{
    return [field](QXmlStreamReader& reader, DataV2& target) {
        bool ok = false;
        qulonglong const number = elementText(reader).toULongLong(&ok, 10);
        // The writer's 1 and 0 read back as true and false, while the word "true" fails the
        // conversion and gives false.
        target.*field = ok && number != 0;
    };
}

// Text that is no IPv4 address leaves the field as it was.
Parser ipV4Parser(quint32 DataV1::*field)
{
    return [field](QXmlStreamReader& reader, DataV2& target) {
        QHostAddress address;
        if (address.setAddress(elementText(reader).trimmed()) && address.protocol() == QAbstractSocket::IPv4Protocol)
            target.*field = address.toIPv4Address();
    };
}

// The value whose XML text equals the element's text exactly; other text
// leaves the field as it was.
template <typename Field> Parser tableParser(Field DataV1::*field, QString (*xmlText)(int), int count, int first)
{
    // The captures are copies because the function runs after tableParser has returned.
    return [field, xmlText, count, first](QXmlStreamReader& reader, DataV2& target) {
        QString const text = elementText(reader);
        // For the log level, first is 130 and count 6, so the values 130 to 135 are tried;
        // "Normal" matches at 132. Case and blanks count in the comparison.
        for (int value = first; value < first + count; ++value) {
            if (xmlText(value) == text) {
                target.*field = Field(value);
                return;
            }
        }
    };
}

void writeIp(QXmlStreamWriter& writer, QString const& name, quint32 address)
{
    writer.writeTextElement(name, QHostAddress(address).toString());
}

void writeBool(QXmlStreamWriter& writer, QString const& name, bool value)
{
    // Digits rather than words, because boolParser accepts only numbers as true.
    writer.writeTextElement(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Used where an empty text means there is nothing to store; without the element, reading leaves
// the target's field alone.
void writeIfNotEmpty(QXmlStreamWriter& writer, QString const& name, QString const& text)
{
    if (!text.isEmpty())
        writer.writeTextElement(name, text);
}

} // namespace

PropertiesStreamer::PropertiesStreamer()
    : HalcyteXmlStreamer<DataV2>(currentStreamVersion, QXmlStreamReader::SkipChildElements)
{
}

void PropertiesStreamer::parse(QXmlStreamReader& reader, DataV2& target)
{
    // Without this, a streamer used for a second document would keep the first one's digest when
    // the second has none.
    m_authDigest.clear();
    ElementParserMap const parsers{
        {QStringLiteral("userName"), [](QXmlStreamReader& r, DataV2& t) { t.userName = elementText(r); }},
        {QStringLiteral("dhcpEnabled"), boolParser(&DataV1::dhcpEnabled)},
        {QStringLiteral("ipAddress"), ipV4Parser(&DataV1::ipAddress)},
        {QStringLiteral("subnetMask"), ipV4Parser(&DataV1::subnetMask)},
        {QStringLiteral("defaultGateway"), ipV4Parser(&DataV1::defaultGateway)},
        {QStringLiteral("logLevel"), tableParser(&DataV1::logLevel, &logLevelXmlString, 6, Critical)},
        {QStringLiteral("syslogEnabled"), boolParser(&DataV1::syslogEnabled)},
        {QStringLiteral("syslogAddress"), ipV4Parser(&DataV1::syslogAddress)},
        {QStringLiteral("autoLoadEnabled"), boolParser(&DataV1::autoLoadEnabled)},
        {QStringLiteral("autoLoadTimeoutSecs"),
            [](QXmlStreamReader& r, DataV2& t) {
                bool ok = false;
                uint const seconds = elementText(r).toUInt(&ok, 10);
                // Text that is no unsigned number sets the timeout to 0 here; the earlier value is
                // not kept.
                t.autoLoadTimeoutSecs = ok ? seconds : 0;
            }},
        {QStringLiteral("keyboardLayout"), tableParser(&DataV1::keyboardLayout, &keyboardLayoutXmlString, 4, 0)},
        {QStringLiteral("resolutionType"), tableParser(&DataV1::resolutionType, &resolutionXmlString, 4, 0)},
        {QStringLiteral("watchdogEnabled"), boolParser(&DataV1::watchdogEnabled)},
        {QStringLiteral("hasPassword"), boolParser(&DataV1::hasPassword)},
        {QStringLiteral("commsPort"),
            [](QXmlStreamReader& r, DataV2& t) {
                bool ok = false;
                uint const port = elementText(r).toUInt(&ok, 10);
                // The range is tested before the narrowing: 65535 is taken, while 65536 would turn
                // into 0 as a 16-bit value and is ignored instead.
                if (ok && port <= 0xFFFF)
                    t.commsPort = quint16(port);
            }},
        {QStringLiteral("authDigest"),
            [this](QXmlStreamReader& r, DataV2&) { m_authDigest = QByteArray::fromBase64(elementText(r).toLatin1()); }},
    };
    parseElements(reader, target, parsers);
}

void PropertiesStreamer::write(QXmlStreamWriter& writer, DataV2 const& source)
{
    writer.writeStartElement(QStringLiteral("ProcessorProperties"));
    writeIfNotEmpty(writer, QStringLiteral("userName"), source.userName);
    writeBool(writer, QStringLiteral("dhcpEnabled"), source.dhcpEnabled);
    writeIp(writer, QStringLiteral("ipAddress"), source.ipAddress);
    writeIp(writer, QStringLiteral("subnetMask"), source.subnetMask);
    writeIp(writer, QStringLiteral("defaultGateway"), source.defaultGateway);
    // A level outside the table has no XML text, so its element is left out.
    writeIfNotEmpty(writer, QStringLiteral("logLevel"), logLevelXmlString(source.logLevel));
    writeBool(writer, QStringLiteral("syslogEnabled"), source.syslogEnabled);
    writeIp(writer, QStringLiteral("syslogAddress"), source.syslogAddress);
    writeBool(writer, QStringLiteral("autoLoadEnabled"), source.autoLoadEnabled);
    writer.writeTextElement(QStringLiteral("autoLoadTimeoutSecs"), QString::number(source.autoLoadTimeoutSecs));
    writeIfNotEmpty(writer, QStringLiteral("keyboardLayout"), keyboardLayoutXmlString(source.keyboardLayout));
    writeIfNotEmpty(writer, QStringLiteral("resolutionType"), resolutionXmlString(int(source.resolutionType)));
    writeBool(writer, QStringLiteral("watchdogEnabled"), source.watchdogEnabled);
    writeBool(writer, QStringLiteral("hasPassword"), source.hasPassword);
    // The test is for presence, not for a value other than 0: a port set to 0 is written, an
    // absent one is not.
    if (source.commsPort)
        writer.writeTextElement(QStringLiteral("commsPort"), QString::number(*source.commsPort));
    // Base64 turns the digest's raw bytes into plain ASCII, so the conversion to text loses
    // nothing. An empty digest writes no element, and parse then ends with an empty one.
    writeIfNotEmpty(writer, QStringLiteral("authDigest"), QString::fromLatin1(m_authDigest.toBase64()));
    writer.writeEndElement();
}

} // namespace Streaming
} // namespace ProcessorProps
