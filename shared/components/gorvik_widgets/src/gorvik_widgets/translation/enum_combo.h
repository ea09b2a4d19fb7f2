#pragma once

#include "enum_combo_base.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Fills a combo box with the values of an enumeration (or int), each item
// carrying its value as an int under Qt::UserRole, and re-texts the items on
// a language change without adding, removing or reordering any, so that the
// current item stays and the combo box emits nothing. The combo box is a
// child of the owning widget and outlives this object. GUI thread only.
template <class T>
class EnumCombo : public EnumComboBase
{
public:
    using TextFunction = std::function<QString(T)>;

    // Appends one item per value, in order, after any items already there.
    template <class Values>
    EnumCombo(QComboBox* combo, Values const& values, TextFunction text)
        : m_combo(combo)
        , m_text(std::move(text))
    {
        for (T const& value : values)
            m_combo->insertItem(m_combo->count(), QIcon(), m_text(value), QVariant(int(value)));
    }

    template <class Values>
    static std::unique_ptr<EnumCombo> create(QComboBox* combo, Values const& values, QString (*text)(T))
    {
        return std::make_unique<EnumCombo>(combo, values, TextFunction(text));
    }

    // Every item of the combo box, also those it held before, takes the text
    // of its item data (0 when it carries none).
    void retranslate() override
    {
        QSignalBlocker const blocker(m_combo);
        for (int i = 0; i < m_combo->count(); ++i) {
            QVariant const data = m_combo->itemData(i, Qt::UserRole);
            int value = 0;
            if (data.type() == QVariant::Int) {
                value = data.toInt();
            } else {
                bool ok = false;
                value = data.toInt(&ok);
                if (!ok)
                    value = 0;
            }
            m_combo->setItemText(i, m_text(static_cast<T>(value)));
        }
    }

    // The current item's value; 0 without a current item or readable data.
    int currentValue() const
    {
        bool ok = false;
        int const value = m_combo->currentData(Qt::UserRole).toInt(&ok);
        return ok ? value : 0;
    }

    QComboBox* comboBox() const { return m_combo; }

private:
    QComboBox* m_combo;
    TextFunction m_text;
};
