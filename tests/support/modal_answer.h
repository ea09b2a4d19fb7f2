#pragma once

// Answers modal dialogs in widget tests: the action runs from the event loop
// of the dialog's own exec(), once the dialog is the active modal widget, and
// must close it (through the dialog's own buttons or keys). Header only.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ModalAnswer {

// Runs action on the next modal dialog of type T. A dialog of another type,
// or none after many event-loop passes, fails the test and is closed, so
// that the test goes on rather than hanging.
template <class T>
void next(std::function<void(T*)> action, int passesLeft = 1000)
{
    QTimer::singleShot(0, [action, passesLeft] {
        QWidget* const modal = QApplication::activeModalWidget();
        if (!modal) {
            if (passesLeft > 0)
                next<T>(action, passesLeft - 1);
            else
                ADD_FAILURE() << "no modal dialog appeared";
            return;
        }
        T* const dialog = qobject_cast<T*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            modal->close();
            return;
        }
        action(dialog);
    });
}

// Fails the test and closes the dialog, so that its exec() returns.
inline void fail(QWidget* dialog, char const* what)
{
    ADD_FAILURE() << what;
    dialog->close();
}

inline void click(QWidget* dialog, QAbstractButton* button)
{
    if (!button || !button->isEnabled())
        return fail(dialog, "the button is missing or disabled");
    QTest::mouseClick(button, Qt::LeftButton);
}

// The file dialog's name field.
inline QLineEdit* fileNameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Enters text in the file dialog's name field and presses its accepting
// button (Open, Save or Choose).
inline void enter(QFileDialog* dialog, QString const& text)
{
    QLineEdit* const edit = fileNameEdit(dialog);
    auto* const box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !box)
        return fail(dialog, "not a widget file dialog");
    edit->setText(text);
    QAbstractButton* accept = box->button(QDialogButtonBox::Open);
    if (!accept)
        accept = box->button(QDialogButtonBox::Save);
    click(dialog, accept);
}

inline void cancel(QFileDialog* dialog)
{
    auto* const box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box)
        return fail(dialog, "not a widget file dialog");
    click(dialog, box->button(QDialogButtonBox::Cancel));
}

// Clicks the message box's button that shows text.
inline void clickButton(QMessageBox* box, QString const& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return click(box, button);
    }
    fail(box, "no button with that text");
}

} // namespace ModalAnswer
