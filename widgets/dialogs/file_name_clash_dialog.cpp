/*
 * Offers four buttons with texts of their own and records the pressed one in m_choice. The
 * recorded value is needed because the result of exec() for such buttons is not a Choice; the
 * caller reads it after the box has closed.
 */
#include "file_name_clash_dialog.h"

#include <QCheckBox>
#include <QPushButton>

FileNameClashDialog::FileNameClashDialog(QString fileName)
    : QMessageBox(nullptr)
    , m_applyToAll(new QCheckBox(tr("Apply to all")))
{
    setWindowTitle(tr("File name conflict"));
    setText(tr("File named ") + QLatin1Char('"') + fileName + QLatin1Char('"')
            + tr(" already exists in the specified directory."));

    struct Answer {
        QString text;
        ButtonRole role;
        Choice choice;
    };
    // Cancel is the only entry with RejectRole, so QMessageBox takes it as the escape button and
    // Esc gives the same answer as pressing it.
    Answer const answers[] = {
        {tr("Replace"), DestructiveRole, Replace},
        {tr("Keep Both"), ActionRole, KeepBoth},
        {tr("Skip"), ActionRole, Skip},
        {tr("Cancel"), RejectRole, Cancel},
    };
    for (Answer const& answer : answers) {
        QPushButton* const button = addButton(answer.text, answer.role);
        int const choice = answer.choice;
        // Direct, so that the choice is set before the box closes.
        connect(button, &QPushButton::clicked, this, [this, choice] { m_choice = choice; }, Qt::DirectConnection);
    }
    // The check box was created without a parent; from here the message box owns it.
    setCheckBox(m_applyToAll);
}

FileNameClashDialog::~FileNameClashDialog() = default;

bool FileNameClashDialog::getDoNotOpenDialogFlag() const
{
    return m_applyToAll->checkState() != Qt::Unchecked;
}
