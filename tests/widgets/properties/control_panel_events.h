#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// What a user does to the controls of the outside-control panels, through
// real events.
namespace ControlPanelEvents {

// Opens the list, moves to the row and presses Return, as a user picks an
// entry (even the one already shown).
inline void pick(QComboBox* combo, int row)
{
    combo->showPopup();
    QAbstractItemView* const view = combo->view();
    view->setCurrentIndex(view->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
}

inline int rowOf(QComboBox* combo, QString const& text)
{
    return combo->findText(text);
}

// Replaces the field's text as a user would, keystroke by keystroke,
// without finishing the edit.
inline void retype(QWidget* field, QString const& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

inline QStringList itemTexts(QComboBox const* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace ControlPanelEvents
