#include "slp_service_attributes.h"

#include <QRegularExpression>
#include <QStringList>

void SLPServiceAttributes::setAttribute(QString const& name, QVariant const& value)
{
    if (value.isValid())
        m_values.insert(name, value);
    else
        m_values.remove(name);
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
        QString text;
        switch (int(v.type())) {
        case QMetaType::Bool:
            text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case QMetaType::Int:
            text = QString::number(v.toInt());
            break;
        case QMetaType::QByteArray:
            continue;
        default:
            text = v.toString();
            break;
        }
        entries << QStringLiteral("(%1=%2)").arg(it.key(), text);
    }
    return entries.join(QLatin1Char(','));
}

void SLPServiceAttributes::fromString(QString const& text)
{
    m_values.clear();
    static QRegularExpression const entry(QStringLiteral("\\((.+?)=(.+?)\\)"));
    static QRegularExpression const number(QStringLiteral("\\A-?[0-9]+\\z"));
    auto it = entry.globalMatch(text);
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        QString const name = m.captured(1);
        QString const value = m.captured(2);
        if (value == QLatin1String("true")) {
            m_values.insert(name, true);
        } else if (value == QLatin1String("false")) {
            m_values.insert(name, false);
        } else if (number.match(value).hasMatch()) {
            bool ok = false;
            int const asInt = value.toInt(&ok, 10);
            if (ok) {
                m_values.insert(name, asInt);
                continue;
            }
            uint const asUnsigned = value.toUInt(&ok, 10);
            if (ok)
                m_values.insert(name, int(asUnsigned));
        } else {
            m_values.insert(name, value);
        }
    }
}
