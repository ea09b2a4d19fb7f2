#include "abstract_property_model.h"

AbstractPropertyModel::AbstractPropertyModel(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<AbstractPropertyModel::Flags>("AbstractPropertyModel::Flags");
}

AbstractPropertyModel::~AbstractPropertyModel() = default;

QString AbstractPropertyModel::name() const
{
    return QString();
}

int AbstractPropertyModel::tag() const
{
    return m_tag;
}

QVariant AbstractPropertyModel::value(int) const
{
    return QVariant();
}

bool AbstractPropertyModel::setValue(int, QVariant const&)
{
    return false;
}

bool AbstractPropertyModel::offsetValue(int, QVariant const&)
{
    return false;
}

QVariant AbstractPropertyModel::metaData(int, int) const
{
    return QVariant();
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(int) const
{
    return Editable | Visible;
}

QAction* AbstractPropertyModel::action(int) const
{
    return nullptr;
}

void AbstractPropertyModel::retranslate() {}

void AbstractPropertyModel::emitValueChanged(int propertyId)
{
    emit valueChanged(propertyId, value(propertyId));
}

void AbstractPropertyModel::emitFlagsChanged(int propertyId)
{
    emit flagsChanged(propertyId, flags(propertyId));
}
