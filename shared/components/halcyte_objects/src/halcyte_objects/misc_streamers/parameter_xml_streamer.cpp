#include "parameter_xml_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

#include <QCoreApplication>

#include <array>
#include <optional>

namespace {

char const* const parameterXmlContext = "ParameterXmlStreamer";

QString parameterText(char const* text)
{
    return QCoreApplication::translate(parameterXmlContext, text);
}

std::array<char const*, 5> const typeTexts{"unsignedint", "signedint", "string", "bytearray", "boolean"};
std::array<char const*, 11> const unitTexts{"dimensionless", "bitmask", "decicelcius", "degrees", "centipercent",
    "decipercent", "revolutionsperminute", "percent", "minutes", "hertzres16", "volts"};
std::array<char const*, 4> const accessTexts{nullptr, "readonly", "writeonly", "readwrite"};

template <std::size_t N> QString textOf(std::array<char const*, N> const& texts, unsigned int value)
{
    if (value >= N || texts[value] == nullptr)
        return QStringLiteral("????");
    return QLatin1String(texts[value]);
}

// The index of the exact (case-sensitive) text, if it is one of the table's.
template <std::size_t N> std::optional<unsigned int> indexOf(std::array<char const*, N> const& texts, QString const& text)
{
    for (unsigned int i = 0; i < N; ++i) {
        if (texts[i] != nullptr && text == QLatin1String(texts[i]))
            return i;
    }
    return std::nullopt;
}

QString elementText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

void parseFlag(QXmlStreamReader& reader, Parameter& target, Parameter::Property property, char const* error)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    if (text == QLatin1String("true"))
        target.setProperties(target.properties() | property);
    else if (text == QLatin1String("false"))
        target.setProperties(target.properties() & ~Parameter::Properties(property));
    else
        reader.raiseError(parameterText(error));
}

bool isNumeric(Parameter const& parameter)
{
    Parameter::Type const type = parameter.type();
    return (type == Parameter::UnsignedInt || type == Parameter::SignedInt || type == Parameter::Boolean)
        && parameter.unit() != Parameter::BitMask;
}

// A decimal number as the raw 32 bits of the parameter's values.
std::optional<quint32> readValue(QString const& text, bool isSigned)
{
    bool ok = false;
    if (isSigned) {
        qint32 const value = text.toInt(&ok, 10);
        return ok ? std::optional<quint32>(quint32(value)) : std::nullopt;
    }
    // Qt's unsigned conversions take a leading minus sign in some versions.
    if (text.trimmed().startsWith(QLatin1Char('-')))
        return std::nullopt;
    quint32 const value = text.toUInt(&ok, 10);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

bool lessThan(quint32 a, quint32 b, bool isSigned)
{
    return isSigned ? qint32(a) < qint32(b) : a < b;
}

using ElementParsers = HalcyteXmlStreamer<Parameter>::ElementParserMap;
using AttributeParsers = HalcyteXmlStreamer<Parameter>::AttributeParserMap;

AttributeParsers const& attributeParsers()
{
    static AttributeParsers const parsers{
        {HalcyteXml::Attr::Pid,
            [](QXmlStreamAttribute const& attribute, Parameter& target) {
                bool ok = false;
                qulonglong const number = attribute.value().toULongLong(&ok, 0);
                target.setPid(PID(ok ? quint16(number & 0xFFFF) : PID::invalidId, target.pid().instance));
            }},
        {HalcyteXml::Attr::instance,
            [](QXmlStreamAttribute const& attribute, Parameter& target) {
                bool ok = false;
                qulonglong const number = attribute.value().toULongLong(&ok, 10);
                target.setPid(PID(target.pid().id, ok ? quint16((number - 1) & 0xFFFF) : quint16(255)));
            }},
        {HalcyteXml::Attr::Scope,
            [](QXmlStreamAttribute const& attribute, Parameter& target) {
                target.setScope(strToScopeType(attribute.value().toString()));
            }},
    };
    return parsers;
}

ElementParsers const& staticElementParsers()
{
    static ElementParsers const parsers{
        {HalcyteXml::Tag::Name, &ParameterXmlStreamer::parseName},
        {HalcyteXml::Tag::Size, &ParameterXmlStreamer::parseSize},
        {HalcyteXml::Tag::Type, &ParameterXmlStreamer::parseType},
        {HalcyteXml::Tag::Unit, &ParameterXmlStreamer::parseUnit},
        {HalcyteXml::Tag::Access, &ParameterXmlStreamer::parseAccess},
        {HalcyteXml::Tag::Visible, &ParameterXmlStreamer::parseVisible},
        {HalcyteXml::Tag::Cacheable, &ParameterXmlStreamer::parseCacheable},
        {HalcyteXml::Tag::Persistent, &ParameterXmlStreamer::parsePersistent},
        {HalcyteXml::Tag::Custom, &ParameterXmlStreamer::parseCustom},
        {HalcyteXml::Tag::Scope, &ParameterXmlStreamer::parseScope},
    };
    return parsers;
}

// Collects the element's text; an empty one is the given error.
HalcyteXmlStreamer<Parameter>::ElementParser valueCollector(QString& value, char const* error)
{
    return [&value, error](QXmlStreamReader& reader, Parameter&) {
        value = elementText(reader);
        if (!reader.hasError() && value.isEmpty())
            reader.raiseError(parameterText(error));
    };
}

} // namespace

ParameterXmlStreamer::ParameterXmlStreamer(
    unsigned int streamVersion, ScopeType scopeFilter, OccurrenceCounts const& occurrences)
    : HalcyteXmlStreamer<Parameter>(streamVersion)
    , m_scopeFilter(scopeFilter)
    , m_occurrences(occurrences)
{
}

QString ParameterXmlStreamer::typeStr(Parameter::Type type)
{
    return textOf(typeTexts, type);
}

QString ParameterXmlStreamer::unitStr(Parameter::Unit unit)
{
    return textOf(unitTexts, unit);
}

QString ParameterXmlStreamer::accessStr(unsigned int access)
{
    return textOf(accessTexts, access);
}

void ParameterXmlStreamer::parse(QXmlStreamReader& reader, Parameter& target)
{
    target.setProperties(target.properties() | Parameter::Visible);
    parseAttributes(reader, target, attributeParsers());

    QString minimumText;
    QString maximumText;
    QString defaultText;
    ElementParsers elements = staticElementParsers();
    elements[HalcyteXml::Tag::Default] = valueCollector(defaultText, "Bad item default");
    elements[HalcyteXml::Tag::Minimum] = valueCollector(minimumText, "Bad item minimum");
    elements[HalcyteXml::Tag::Maximum] = valueCollector(maximumText, "Bad item maximum");
    parseElements(reader, target, elements);

    check(reader, target, minimumText, maximumText, defaultText);
}

void ParameterXmlStreamer::check(QXmlStreamReader& reader, Parameter& target, QString const& minimumText,
    QString const& maximumText, QString const& defaultText) const
{
    quint16 const id = target.pid().id;
    if (id == PID::invalidId) {
        reader.raiseError(parameterText("Bad PID value"));
        return;
    }
    auto const invalidate = [&target] { target.setPid(PID(PID::invalidId, target.pid().instance)); };
    if (target.pid().instance >= 256) {
        invalidate();
        reader.raiseError(parameterText("Bad instance value"));
    }
    if (target.scope() == ScopeType(-1)) {
        invalidate();
        reader.raiseError(parameterText("Unrecognised scope value"));
    } else if (!matchesScope(m_scopeFilter, target.scope())) {
        invalidate();
        return;
    }

    // The id as read names the item, even when it has been cleared above.
    auto const itemError = [&](char const* text) {
        reader.raiseError(parameterText(text).arg(QString::number(id), target.name()));
    };
    if (target.size() == 0) {
        itemError("item %1 (%2) must have a size");
        return;
    }

    bool const isSigned = target.type() == Parameter::SignedInt;
    if (!minimumText.isEmpty() || !maximumText.isEmpty()) {
        if (!isNumeric(target)) {
            itemError("item %1 (%2) has a range specified but is not a numeric type");
            return;
        }
        quint32 minimum = target.minimum();
        quint32 maximum = target.maximum();
        if (!minimumText.isEmpty()) {
            auto const value = readValue(minimumText, isSigned);
            if (!value) {
                itemError("item %1 (%2) has a bad minimum value");
                return;
            }
            minimum = *value;
        }
        if (!maximumText.isEmpty()) {
            auto const value = readValue(maximumText, isSigned);
            if (!value) {
                itemError("item %1 (%2) has a bad maximum value");
                return;
            }
            maximum = *value;
        }
        if (lessThan(maximum, minimum, isSigned)) {
            itemError("item %1 (%2) minimum value is greater than maximum value");
            return;
        }
        target.setMinimum(minimum);
        target.setMaximum(maximum);
    }

    if (defaultText.isEmpty())
        return;
    if (!isNumeric(target)) {
        itemError("item %1 (%2) has a default specified but is not a numeric type");
        return;
    }
    auto const value = readValue(defaultText, isSigned);
    if (!value) {
        itemError("item %1 (%2) has a bad default value");
        return;
    }
    if (lessThan(*value, target.minimum(), isSigned) || lessThan(target.maximum(), *value, isSigned)) {
        itemError("item %1 (%2) has a default specified but it is not between the minimum and maximum values");
        return;
    }
    target.setDefaultValue(*value);
}

void ParameterXmlStreamer::write(QXmlStreamWriter& writer, Parameter const& source)
{
    writer.writeStartElement(HalcyteXml::Tag::Parameter);
    quint16 const id = source.pid().id;
    writer.writeAttribute(HalcyteXml::Attr::Pid,
        id < 1051 ? QString::number(id)
                   : QStringLiteral("0x") + QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper());
    auto const count = m_occurrences.find(id);
    if ((count == m_occurrences.end() ? 0 : count->second) != 1 || source.pid().instance != 0)
        writer.writeAttribute(HalcyteXml::Attr::instance, QString::number(quint32(source.pid().instance) + 1));
    if (source.scope() != ScopeType(-1) && source.scope() != ScopeType::All)
        writer.writeAttribute(HalcyteXml::Attr::scope, scopeTypeToStr(source.scope()).toLower());

    writer.writeTextElement(HalcyteXml::Tag::Name, source.xmlName());
    writer.writeTextElement(HalcyteXml::Tag::Size, QString::number(source.size()));
    writer.writeTextElement(HalcyteXml::Tag::Type, typeStr(source.type()));
    if (source.unit() != Parameter::Dimensionless)
        writer.writeTextElement(HalcyteXml::Tag::Unit, unitStr(source.unit()));
    writer.writeTextElement(HalcyteXml::Tag::Access, accessStr(source.access()));
    if (source.testProperty(Parameter::Persistent))
        writer.writeTextElement(HalcyteXml::Tag::Persistent, QStringLiteral("true"));
    if (source.minimum() != 0 || source.maximum() != 0xFFFFFFFF) {
        bool const isSigned = source.type() == Parameter::SignedInt;
        auto const text = [isSigned](quint32 value) {
            return isSigned ? QString::number(qint32(value)) : QString::number(value);
        };
        writer.writeTextElement(HalcyteXml::Tag::Minimum, text(source.minimum()));
        writer.writeTextElement(HalcyteXml::Tag::Maximum, text(source.maximum()));
    }
    if (!source.testProperty(Parameter::Visible))
        writer.writeTextElement(HalcyteXml::Tag::Visible, QStringLiteral("false"));
    if (!source.testProperty(Parameter::Cacheable))
        writer.writeTextElement(HalcyteXml::Tag::Cacheable, QStringLiteral("false"));
    if (source.testProperty(Parameter::Custom))
        writer.writeTextElement(HalcyteXml::Tag::Custom, QStringLiteral("true"));
    writer.writeEndElement();
}

void ParameterXmlStreamer::parseName(QXmlStreamReader& reader, Parameter& target)
{
    target.setName(elementText(reader));
}

void ParameterXmlStreamer::parseSize(QXmlStreamReader& reader, Parameter& target)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    qulonglong const size = text.toULongLong(&ok, 10);
    if (ok && size != 0)
        target.setSize(static_cast<unsigned char>(size & 0xFF));
    else
        reader.raiseError(parameterText("Bad item size"));
}

void ParameterXmlStreamer::parseType(QXmlStreamReader& reader, Parameter& target)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    if (auto const index = indexOf(typeTexts, text))
        target.setType(Parameter::Type(*index));
    else
        reader.raiseError(parameterText("Bad item type"));
}

void ParameterXmlStreamer::parseUnit(QXmlStreamReader& reader, Parameter& target)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    if (auto const index = indexOf(unitTexts, text))
        target.setUnit(Parameter::Unit(*index));
    else
        reader.raiseError(parameterText("Bad unit"));
}

void ParameterXmlStreamer::parseAccess(QXmlStreamReader& reader, Parameter& target)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    if (auto const index = indexOf(accessTexts, text))
        target.setAccess(Parameter::Access(*index));
    else
        reader.raiseError(parameterText("Bad item access value"));
}

void ParameterXmlStreamer::parseVisible(QXmlStreamReader& reader, Parameter& target)
{
    parseFlag(reader, target, Parameter::Visible, "Bad item visible value");
}

void ParameterXmlStreamer::parseCacheable(QXmlStreamReader& reader, Parameter& target)
{
    parseFlag(reader, target, Parameter::Cacheable, "Bad item cacheable value");
}

void ParameterXmlStreamer::parsePersistent(QXmlStreamReader& reader, Parameter& target)
{
    parseFlag(reader, target, Parameter::Persistent, "Bad item persistent value");
}

void ParameterXmlStreamer::parseCustom(QXmlStreamReader& reader, Parameter& target)
{
    parseFlag(reader, target, Parameter::Custom, "Bad item custom value");
}

void ParameterXmlStreamer::parseScope(QXmlStreamReader& reader, Parameter& target)
{
    QString const text = elementText(reader);
    if (reader.hasError())
        return;
    ScopeType const scope = strToScopeType(text);
    target.setScope(scope);
    if (scope == ScopeType(-1))
        reader.raiseError(parameterText("Bad scope type"));
}
