#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// What a user does to the controls of the outside-control panels, through
// real events.
namespace ControlPanelEvents {

// Opens the list and clicks the row, as a user picks an entry (even the
// one already shown).
inline void pick(QComboBox* combo, int row)
{
    combo->showPopup();
    QAbstractItemView* const view = combo->view();
    QModelIndex const index = view->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(index);
    QPoint const centre = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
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
