/*
 * Describes the two-button disconnect question as a static table and fills in the message that
 * names the processor.
 */
#include "disconnect_dialog.h"

#include <QLabel>

namespace {

Ui::ChoiceDialog::Layout const& disconnectDialogLayout()
{
    // Row order fixes the result: the first button ends with 2 (Disconnect), the second with 3
    // (Shutdown), so a reordering here needs the same change in Result. The null message leaves
    // the label to retranslate().
    static Ui::ChoiceDialog::Layout const layout{
        "DisconnectDialog", 368, 231, QT_TRANSLATE_NOOP("DisconnectDialog", "Disconnect"), ":/icons/disconnect_32x32.png", "label", true, nullptr,
        {
         {"disconnectButton", QT_TRANSLATE_NOOP("DisconnectDialog", "Disconnect from the processor"),
          QT_TRANSLATE_NOOP("DisconnectDialog", "The processor will not be shutdown"), ":/icons/disconnect_32x32.png"},
         {"shutdownButton", QT_TRANSLATE_NOOP("DisconnectDialog", "Shutdown the processor"),
          QT_TRANSLATE_NOOP("DisconnectDialog", "Disconnect from the processor and shut it down cleanly"), ":/icons/shutdown_32x32.png"},
        }};
    return layout;
}

} // namespace

DisconnectDialog::DisconnectDialog(QWidget* parent)
    : ChoiceDialog(disconnectDialogLayout(), parent)
{
    retranslate();
}

// Runs after the form's own retranslation on a language change, which has just reset the label to
// its placeholder.
void DisconnectDialog::retranslate()
{
    form().messageLabel->setText(choiceDialogConnectedProcessorMessage(
        "DisconnectDialog", QT_TRANSLATE_NOOP("DisconnectDialog", "You are currently connected to the processor %1. Do you want to:")));
}
