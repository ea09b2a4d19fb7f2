/*
 * Describes the question about keeping a firmware file entirely in a static table; the message has
 * no processor name to insert, so the form can translate it alone.
 */
#include "import_processor_firmware_dialog.h"

namespace {

Ui::ChoiceDialog::Layout const& importProcessorFirmwareDialogLayout()
{
    // Saving comes first and gives 2, loading once comes second and gives 3, as in Result.
    static Ui::ChoiceDialog::Layout const layout{
        "ImportProcessorFirmwareDialog", 368, 231,
        QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog", "Import Firmware"), ":/icons/firmware_reload_32x32.png",
        "infoLabel", true,
        QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog",
                          "The processor will load the firmware and restart. Do you want to:"),
        {
         {"saveButton", QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog", "Save the firmware file on processor"),
          QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog", "The file can be loaded again from the processor later"),
          ":/icons/firmware_reload_32x32.png"},
         {"doNotSaveButton", QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog", "Do not save firmware file on processor"),
          QT_TRANSLATE_NOOP("ImportProcessorFirmwareDialog", "The processor loads the file once and forgets it"),
          ":/icons/firmware_delete_32x32.png"},
        }};
    return layout;
}

} // namespace

// No retranslate() is needed: the table's message is not null, so the form sets it at construction
// and again on each language change.
ImportProcessorFirmwareDialog::ImportProcessorFirmwareDialog(QWidget* parent)
    : ChoiceDialog(importProcessorFirmwareDialogLayout(), parent)
{
}
