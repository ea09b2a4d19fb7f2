#pragma once

#include "choice_dialog.h"

// Asks, when the user loads a firmware file of this computer into the
// connected processor, whether the processor keeps the file (2) or only
// loads it (3). Cancel gives 0. GUI thread only.
class ImportProcessorFirmwareDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Cancelled = 0,
        Save = 2,
        DoNotSave = 3,
    };

    explicit ImportProcessorFirmwareDialog(QWidget* parent = nullptr);
};
