#pragma once

#include <gorvik_core/orderer_case_insensitive.h>
#include <gorvik_core/software_version.h>

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QXmlStreamAttribute>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <map>
#include <utility>

// The base of every XML document reader and writer. A concrete streamer
// implements parse (read the current element into a T) and write (write a T
// as one element); the base reads and writes whole documents with their
// "StreamVersion" mark, dispatches child elements and attributes through
// tables of small parser functions (names match in any letter case), makes
// the common parsers and forms the error texts.
//
// Streamers are small values, copied into the parser functions that use
// them, and work on one thread at a time. A parser made by a factory holds a
// reference to the variable it fills and a pointer to the streamer that made
// it, so it is valid only during the parse call that built it.
template <typename T> class XmlStreamer
{
public:
    using ElementParser = std::function<void(QXmlStreamReader&, T&)>;
    // Reports a bad value by throwing the message text as a QString.
    using AttributeParser = std::function<void(QXmlStreamAttribute const&, T&)>;
    using ElementParserMap = std::map<QString, ElementParser, Gorvik::OrdererCaseInsensitive>;
    using AttributeParserMap = std::map<QString, AttributeParser, Gorvik::OrdererCaseInsensitive>;

    // The stream version this system writes.
    static constexpr unsigned int currentStreamVersion = 60;

    explicit XmlStreamer(unsigned int streamVersion,
        QXmlStreamReader::ReadElementTextBehaviour unknownElementMode = QXmlStreamReader::SkipChildElements)
        : m_streamVersion(streamVersion)
        , m_unknownElementMode(unknownElementMode)
    {
    }

    unsigned int getStreamVersion() const { return m_streamVersion; }

    // Reads a whole document into the target; the stream version becomes the
    // one the document declares (0 when none). A non-null root name must
    // match the first element's name in any letter case. Gives the success
    // flag and the error text (empty on success). Values read before an
    // error stay in the target.
    std::pair<bool, QString> load(QIODevice* device, T& target, QString const& rootName = QString());
    // Writes the XML head, the "StreamVersion" instruction and the source;
    // false when the device refuses the writes.
    bool save(QIODevice* device, T const& source);

    virtual void parse(QXmlStreamReader& reader, T& target) = 0;
    virtual void write(QXmlStreamWriter& writer, T const& source) = 0;

    // With the reader on a start tag: hands each child element to its parser,
    // skips the others as the unknown-element mode says, and leaves the
    // reader on the end tag (or stops at the first error).
    void parseElements(QXmlStreamReader& reader, T& target, ElementParserMap const& parsers);
    // With the reader on a start tag: hands each attribute to its parser; a
    // message thrown by a parser becomes the reader's error and the next
    // attribute is still read. Attributes without a parser are ignored.
    void parseAttributes(QXmlStreamReader& reader, T& target, AttributeParserMap const& parsers);

    // The element's text, with a child element being an error.
    ElementParser makeElementParser(QString& value);
    // The text as an unsigned decimal number, true when not 0; other text
    // sets false and is an error.
    ElementParser makeElementParser(bool& value);
    // SoftwareVersion::fromString of the text; never an error.
    ElementParser makeElementParser(SoftwareVersion& value);

    // The low 8 bits of an unsigned decimal value; other text stores 0 and is
    // an error.
    AttributeParser makeAttributeParser(unsigned char& value);
    AttributeParser makeAttributeParser(SoftwareVersion& value);
    AttributeParser makeAttributeParser(QString& value);

    // One element becomes one new item, parsed by a copy of the streamer and
    // handed to the adder.
    template <typename S>
    ElementParser makeCollectionElementParser(S streamer, std::function<void(T&, typename S::type)> adder);
    // A wrapper element whose children named itemName are items.
    template <typename S, typename F> ElementParser makeCollectionParser(S streamer, F adder, QString const& itemName);
    // The element is parsed by a copy of the streamer into the part of the
    // target that the selector gives, or into a fixed variable.
    template <typename S> ElementParser makeSubstreamer(S streamer, std::function<typename S::type&(T&)> selector);
    template <typename S> ElementParser makeSubstreamer(S streamer, typename S::type& value);

protected:
    // Streamers live on the stack or inside parser functions and are never
    // deleted through this base.
    ~XmlStreamer() = default;
    XmlStreamer(XmlStreamer const&) = default;
    XmlStreamer& operator=(XmlStreamer const&) = default;

    QString const& currentElementName() const { return m_currentElement; }
    QString const& currentAttributeName() const { return m_currentAttribute; }

private:
    unsigned int m_streamVersion;
    QXmlStreamReader::ReadElementTextBehaviour m_unknownElementMode;
    QString m_currentElement;
    QString m_currentAttribute;
};

template <typename T>
std::pair<bool, QString> XmlStreamer<T>::load(QIODevice* device, T& target, QString const& rootName)
{
    QXmlStreamReader reader(device);
    m_streamVersion = 0;

    auto const headError = [&reader] {
        return std::make_pair(
            false, QObject::tr("Error near line %1: ").arg(reader.lineNumber()) + reader.errorString());
    };

    while (!reader.isStartElement() && !reader.isProcessingInstruction()) {
        reader.readNext();
        if (reader.hasError())
            return headError();
    }
    // Only the unbroken run of instructions right before the first element
    // (or at the head of the document) can carry the version.
    while (reader.isProcessingInstruction()) {
        if (reader.processingInstructionTarget() == QLatin1String("StreamVersion")) {
            bool ok = false;
            unsigned int const version = reader.processingInstructionData().toUInt(&ok, 10);
            m_streamVersion = ok ? version : 0;
        }
        reader.readNext();
        if (reader.hasError())
            return headError();
    }
    if (!reader.isStartElement() && !reader.readNextStartElement())
        return {false, reader.errorString()};

    if (!rootName.isNull() && reader.name().compare(rootName, Qt::CaseInsensitive) != 0) {
        return {false,
            QObject::tr("The document's root element is \"%1\", not \"%2\".").arg(reader.name().toString(), rootName)};
    }

    parse(reader, target);
    if (reader.hasError())
        return {false, reader.errorString()};
    return {true, QString()};
}

template <typename T> bool XmlStreamer<T>::save(QIODevice* device, T const& source)
{
    QXmlStreamWriter writer(device);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeProcessingInstruction(QStringLiteral("StreamVersion"), QString::number(m_streamVersion));
    write(writer, source);
    writer.writeEndDocument();
    return !writer.hasError();
}

template <typename T>
void XmlStreamer<T>::parseElements(QXmlStreamReader& reader, T& target, ElementParserMap const& parsers)
{
    if (reader.hasError())
        return;
    while (reader.readNextStartElement()) {
        m_currentElement = reader.name().toString();
        auto const found = parsers.find(m_currentElement);
        if (found != parsers.end())
            found->second(reader, target);
        else
            reader.readElementText(m_unknownElementMode);
        if (reader.hasError())
            return;
    }
}

template <typename T>
void XmlStreamer<T>::parseAttributes(QXmlStreamReader& reader, T& target, AttributeParserMap const& parsers)
{
    QXmlStreamAttributes const attributes = reader.attributes();
    for (QXmlStreamAttribute const& attribute : attributes) {
        m_currentAttribute = attribute.name().toString();
        auto const found = parsers.find(m_currentAttribute);
        if (found == parsers.end())
            continue;
        try {
            found->second(attribute, target);
        } catch (QString const& message) {
            reader.raiseError(message);
        }
    }
}

template <typename T> typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeElementParser(QString& value)
{
    return [&value](QXmlStreamReader& reader, T&) {
        value = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    };
}

template <typename T> typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeElementParser(bool& value)
{
    return [this, &value](QXmlStreamReader& reader, T&) {
        QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return;
        bool ok = false;
        qulonglong const number = text.toULongLong(&ok, 10);
        value = ok && number != 0;
        if (!ok)
            reader.raiseError(QStringLiteral("Invalid element ") + m_currentElement + QStringLiteral(" got: ") + text);
    };
}

template <typename T> typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeElementParser(SoftwareVersion& value)
{
    return [&value](QXmlStreamReader& reader, T&) {
        value = SoftwareVersion::fromString(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
    };
}

template <typename T> typename XmlStreamer<T>::AttributeParser XmlStreamer<T>::makeAttributeParser(unsigned char& value)
{
    return [this, &value](QXmlStreamAttribute const& attribute, T&) {
        QString const text = attribute.value().toString();
        bool ok = false;
        qulonglong const number = text.toULongLong(&ok, 10);
        value = ok ? static_cast<unsigned char>(number & 0xFF) : 0;
        if (!ok) {
            throw QStringLiteral("Invalid attribute ") + m_currentAttribute + QStringLiteral(" in ") + m_currentElement
                + QStringLiteral(" got: ") + text;
        }
    };
}

template <typename T>
typename XmlStreamer<T>::AttributeParser XmlStreamer<T>::makeAttributeParser(SoftwareVersion& value)
{
    return [&value](QXmlStreamAttribute const& attribute, T&) {
        value = SoftwareVersion::fromString(attribute.value().toString());
    };
}

template <typename T> typename XmlStreamer<T>::AttributeParser XmlStreamer<T>::makeAttributeParser(QString& value)
{
    return [&value](QXmlStreamAttribute const& attribute, T&) { value = attribute.value().toString(); };
}

template <typename T>
template <typename S>
typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeCollectionElementParser(
    S streamer, std::function<void(T&, typename S::type)> adder)
{
    return [streamer, adder](QXmlStreamReader& reader, T& target) mutable {
        typename S::type item{};
        streamer.parse(reader, item);
        adder(target, std::move(item));
    };
}

template <typename T>
template <typename S, typename F>
typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeCollectionParser(
    S streamer, F adder, QString const& itemName)
{
    std::function<void(T&, typename S::type)> itemAdder(adder);
    return [this, streamer, itemAdder, itemName](QXmlStreamReader& reader, T& target) {
        ElementParserMap const parsers{{itemName, makeCollectionElementParser(streamer, itemAdder)}};
        parseElements(reader, target, parsers);
    };
}

template <typename T>
template <typename S>
typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeSubstreamer(
    S streamer, std::function<typename S::type&(T&)> selector)
{
    return
        [streamer, selector](QXmlStreamReader& reader, T& target) mutable { streamer.parse(reader, selector(target)); };
}

template <typename T>
template <typename S>
typename XmlStreamer<T>::ElementParser XmlStreamer<T>::makeSubstreamer(S streamer, typename S::type& value)
{
    return [streamer, &value](QXmlStreamReader& reader, T&) mutable { streamer.parse(reader, value); };
}
