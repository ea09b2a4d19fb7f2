#pragma once

#include <QIcon>
#include <QSignalBlocker>
#include <QVariant>

// What the fixture and group panels show alike.
namespace ObjectPanelFields {

// The lock button's picture: closed when checked, open otherwise.
inline QIcon lockIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/locked_20x16.png"), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(QStringLiteral(":/icons/locked_20x16@2x.png"), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(QStringLiteral(":/icons/unlocked_20x16.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/icons/unlocked_20x16@2x.png"), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// Shows a model number in a position or rotation field, or the field's mixed
// look for an invalid value, without sending it back.
template <class Field>
void showNumber(Field* field, QVariant const& value)
{
    QSignalBlocker const blocker(field);
    if (value.isValid()) {
        field->setValue(value.toDouble());
        field->setEditMode(Field::SingleValue);
    } else {
        field->setEditMode(Field::MixedValues);
    }
}

} // namespace ObjectPanelFields
