/*
 * Holds the table for the three-way exit question and sets its message, which includes the
 * identity of the connected processor.
 */
#include "exit_dialog.h"

#include <QLabel>

namespace {

Ui::ChoiceDialog::Layout const& exitDialogLayout()
{
    // The order differs from the close-project dialog: closing the project is the second button
    // here and gives 3, while there it is the first and gives 2. Results of the two dialogs are
    // therefore not interchangeable.
    static Ui::ChoiceDialog::Layout const layout{
        "ExitDialog", 368, 297, QT_TRANSLATE_NOOP("ExitDialog", "Exit Quorvel Remote"), ":/icons/exit_32x32.png", "label", true, nullptr,
        {
         {"disconnectButton", QT_TRANSLATE_NOOP("ExitDialog", "Leave the project open on the processor"),
          QT_TRANSLATE_NOOP("ExitDialog", "Control will be returned to the processor"), ":/icons/disconnect_32x32.png"},
         {"closeButton", QT_TRANSLATE_NOOP("ExitDialog", "Close the project on the processor"),
          QT_TRANSLATE_NOOP("ExitDialog", "Control will be returned to the processor"), ":/icons/project_close_32x32.png"},
         {"shutdownButton", QT_TRANSLATE_NOOP("ExitDialog", "Shutdown the processor"),
          QT_TRANSLATE_NOOP("ExitDialog", "Disconnect from the processor and shut it down cleanly"), ":/icons/shutdown_32x32.png"},
        }};
    return layout;
}

} // namespace

ExitDialog::ExitDialog(QWidget* parent)
    : ChoiceDialog(exitDialogLayout(), parent)
{
    // Called here because the label exists only once the base constructor has run setupUi().
    retranslate();
}

void ExitDialog::retranslate()
{
    form().messageLabel->setText(choiceDialogConnectedProcessorMessage(
        "ExitDialog", QT_TRANSLATE_NOOP("ExitDialog", "Quorvel Remote is currently connected to the processor %1 which has a project open. Do you want to:")));
}
