#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QAction>
#include <QMap>
#include <QString>
#include <QVariant>

// A property model over maps of values and flags, with an optional switch
// for property 0; every change through it is announced as the real models
// announce theirs.
class StatusTileModel : public AbstractPropertyModel
{
public:
    explicit StatusTileModel(QString name = QString())
        : m_name(std::move(name))
    {
    }

    QString name() const override { return m_name; }
    QVariant value(int propertyId) const override { return m_values.value(propertyId); }
    Flags flags(int propertyId) const override { return m_flags.value(propertyId, Editable | Visible); }
    QAction* action(int propertyId) const override { return propertyId == 0 ? m_switch : nullptr; }

    void put(int propertyId, QVariant const& value)
    {
        m_values.insert(propertyId, value);
        emitValueChanged(propertyId);
    }
    // Stores without announcing, as a model does between its signals.
    void store(int propertyId, QVariant const& value) { m_values.insert(propertyId, value); }
    void setFlags(int propertyId, Flags flags)
    {
        m_flags.insert(propertyId, flags);
        emitFlagsChanged(propertyId);
    }
    void storeFlags(int propertyId, Flags flags) { m_flags.insert(propertyId, flags); }
    QAction* addSwitch()
    {
        m_switch = new QAction(this);
        m_switch->setCheckable(true);
        return m_switch;
    }

private:
    QString m_name;
    QMap<int, QVariant> m_values;
    QMap<int, Flags> m_flags;
    QAction* m_switch = nullptr;
};

// The visible flag with a model's own flag bits, as the output model reports
// an out-of-range or overloaded value.
inline AbstractPropertyModel::Flags visibleWith(unsigned int bits)
{
    return AbstractPropertyModel::Flags(QFlag(int(bits))) | AbstractPropertyModel::Visible;
}
