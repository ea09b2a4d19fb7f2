/*
 * Supplies the ChoiceDialog base with a fixed table of two choices and writes the message that
 * names the connected processor.
 */
#include "shutdown_dialog.h"

#include <QLabel>

namespace {

Ui::ChoiceDialog::Layout const& shutdownDialogLayout()
{
    // Built on the first call and kept for the program's life. The texts are only marked for
    // translation here and stay in the source language.
    static Ui::ChoiceDialog::Layout const layout{
        "ShutdownDialog", 368, 231, QT_TRANSLATE_NOOP("ShutdownDialog", "Exit"), ":/icons/exit_32x32.png", "label", true, nullptr,
        {
         {"disconnectButton", QT_TRANSLATE_NOOP("ShutdownDialog", "Disconnect from the processor"),
          QT_TRANSLATE_NOOP("ShutdownDialog", "Control will be returned to the processor"), ":/icons/disconnect_32x32.png"},
         {"shutdownButton", QT_TRANSLATE_NOOP("ShutdownDialog", "Shutdown the processor"),
          QT_TRANSLATE_NOOP("ShutdownDialog", "Disconnect from the processor and shut it down cleanly"), ":/icons/shutdown_32x32.png"},
        }};
    return layout;
}

} // namespace

ShutdownDialog::ShutdownDialog(QWidget* parent)
    : ChoiceDialog(shutdownDialogLayout(), parent)
{
    // A virtual call made while ChoiceDialog is being constructed cannot reach this override, so
    // the message is set here.
    retranslate();
}

void ShutdownDialog::retranslate()
{
    form().messageLabel->setText(choiceDialogConnectedProcessorMessage(
        "ShutdownDialog", QT_TRANSLATE_NOOP("ShutdownDialog", "You are currently connected to the processor %1. Do you want to:")));
}
