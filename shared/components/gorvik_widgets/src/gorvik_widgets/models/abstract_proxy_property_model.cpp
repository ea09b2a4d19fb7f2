#include "abstract_proxy_property_model.h"

AbstractProxyPropertyModel::AbstractProxyPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

AbstractProxyPropertyModel::~AbstractProxyPropertyModel() = default;

void AbstractProxyPropertyModel::setSourceModel(AbstractPropertyModel* source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (!m_source)
        return;
    connect(m_source, &AbstractPropertyModel::valueChanged, this, &AbstractPropertyModel::emitValueChanged);
    connect(m_source, &AbstractPropertyModel::flagsChanged, this, &AbstractPropertyModel::emitFlagsChanged);
}

QString AbstractProxyPropertyModel::name() const
{
    return m_source ? m_source->name() : QString();
}

QVariant AbstractProxyPropertyModel::value(int propertyId) const
{
    return m_source ? m_source->value(propertyId) : QVariant();
}

bool AbstractProxyPropertyModel::setValue(int propertyId, QVariant const& value)
{
    return m_source ? m_source->setValue(propertyId, value) : false;
}

bool AbstractProxyPropertyModel::offsetValue(int propertyId, QVariant const& steps)
{
    return m_source ? m_source->offsetValue(propertyId, steps) : false;
}

QVariant AbstractProxyPropertyModel::metaData(int propertyId, int key) const
{
    return m_source ? m_source->metaData(propertyId, key) : QVariant();
}

AbstractPropertyModel::Flags AbstractProxyPropertyModel::flags(int propertyId) const
{
    return m_source ? m_source->flags(propertyId) : Flags();
}

QAction* AbstractProxyPropertyModel::action(int propertyId) const
{
    return m_source ? m_source->action(propertyId) : nullptr;
}

void AbstractProxyPropertyModel::retranslate()
{
    if (m_source)
        m_source->retranslate();
}
