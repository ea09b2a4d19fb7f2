#pragma once

#include "choice_dialog_form.h"

#include <QDialog>

class QEvent;
class QShowEvent;

// A question about the connected processor (or a firmware image) answered
// by one of a few command-link buttons: the first ends the dialog with 2,
// the second with 3, the third with 4; Cancel, Escape and closing the
// window with 0. The dialogs send nothing themselves. GUI thread only.
class ChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ~ChoiceDialog() override;

    Ui::ChoiceDialog const& form() const { return m_ui; }

protected:
    // layout must outlive the dialog (the subclasses pass static tables).
    ChoiceDialog(Ui::ChoiceDialog::Layout const& layout, QWidget* parent);
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Sets the message the dialog (not its form) owns; called on every
    // language change.
    virtual void retranslate() {}

private:
    Ui::ChoiceDialog m_ui;
};

// The message of the processor dialogs: the connected processor's identity
// in the dialog's text.
QString choiceDialogConnectedProcessorMessage(char const* context, char const* text);
