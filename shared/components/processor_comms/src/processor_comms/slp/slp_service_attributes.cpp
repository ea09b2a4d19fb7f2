#include "slp_service_attributes.h"

#include "slp_attribute_list.h"

#include <QStringList>

namespace {

// A value set in code as the text a list would carry for it.
QString slpServiceAttributeText(QVariant const& value)
{
    if (value.type() == QVariant::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.type() != QVariant::List && value.type() != QVariant::StringList) {
        QString const text = value.toString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    QStringList texts;
    for (QVariant const& element : value.toList())
        texts << slpServiceAttributeText(element);
    return texts.isEmpty() ? QStringLiteral("") : texts.join(QLatin1Char(','));
}

} // namespace

void SLPServiceAttributes::setAttribute(QString const& name, QVariant const& value)
{
    if (value.isValid()) {
        m_values.insert(name, value);
        m_texts.insert(name, slpServiceAttributeText(value));
    } else {
        m_values.remove(name);
        m_texts.remove(name);
    }
}

QVariant SLPServiceAttributes::getValue(QString const& name) const
{
    return m_values.value(name);
}

QString SLPServiceAttributes::toString() const
{
    QStringList entries;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        QVariant const& v = it.value();
        QString const tag = SLP::escapeAttributeTag(it.key());
        if (tag.isEmpty() || v.type() == QVariant::ByteArray)
            continue;
        if (v.type() != QVariant::List && v.type() != QVariant::StringList) {
            entries << QStringLiteral("(%1=%2)").arg(tag, SLP::writeAttributeValue(v));
            continue;
        }
        QStringList values;
        for (QVariant const& element : v.toList())
            if (element.type() != QVariant::ByteArray && element.type() != QVariant::List)
                values << SLP::writeAttributeValue(element);
        // An attribute without values is a keyword.
        entries << (values.isEmpty() ? tag : QStringLiteral("(%1=%2)").arg(tag, values.join(QLatin1Char(','))));
    }
    return entries.join(QLatin1Char(','));
}

void SLPServiceAttributes::fromString(QString const& text)
{
    m_values.clear();
    m_texts.clear();
    for (SLP::Attribute const& attribute : SLP::readAttributeList(text)) {
        QString const written = attribute.written.join(QLatin1Char(','));
        m_texts.insert(attribute.tag, written.isNull() ? QStringLiteral("") : written);
        if (attribute.values.size() == 1)
            m_values.insert(attribute.tag, attribute.values.front());
        else if (attribute.keyword || !attribute.values.isEmpty())
            m_values.insert(attribute.tag, attribute.values);
    }
}
