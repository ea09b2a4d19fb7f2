/*
 * Supplies the table of texts and icons for the close-project question and puts the processor's
 * identity into its message. The base class builds the form from the table and numbers the buttons
 * by their position in it.
 */
#include "close_project_dialog.h"

#include <QLabel>

namespace {

Ui::ChoiceDialog::Layout const& closeProjectDialogLayout()
{
    // Built on the first call and kept until the program ends, as the form holds a pointer to it.
    // The order of the choices must match Result: first 2, second 3, third 4. QT_TRANSLATE_NOOP
    // only marks the strings; the form translates them.
    static Ui::ChoiceDialog::Layout const layout{
        "CloseProjectDialog", 367, 299, QT_TRANSLATE_NOOP("CloseProjectDialog", "Close Project"), ":/icons/project_close_32x32.png", "label", false, nullptr,
        {
         {"closeButton", QT_TRANSLATE_NOOP("CloseProjectDialog", "Close the project on the processor"),
          QT_TRANSLATE_NOOP("CloseProjectDialog", "You will remain connected to the processor"), ":/icons/project_close_32x32.png"},
         {"disconnectButton", QT_TRANSLATE_NOOP("CloseProjectDialog", "Disconnect from the processor"),
          QT_TRANSLATE_NOOP("CloseProjectDialog", "The project will remain open on the processor"), ":/icons/disconnect_32x32.png"},
         {"shutdownButton", QT_TRANSLATE_NOOP("CloseProjectDialog", "Shutdown the processor"),
          QT_TRANSLATE_NOOP("CloseProjectDialog", "Disconnect from the processor and shut it down cleanly"), ":/icons/shutdown_32x32.png"},
        }};
    return layout;
}

} // namespace

CloseProjectDialog::CloseProjectDialog(QWidget* parent)
    : ChoiceDialog(closeProjectDialogLayout(), parent)
{
    // Replaces the placeholder message, since the base constructor does not call retranslate().
    retranslate();
}

void CloseProjectDialog::retranslate()
{
    form().messageLabel->setText(choiceDialogConnectedProcessorMessage(
        "CloseProjectDialog", QT_TRANSLATE_NOOP("CloseProjectDialog", "The current project is open on the processor %1. Do you want to:")));
}
