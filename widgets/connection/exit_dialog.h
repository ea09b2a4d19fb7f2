#pragma once

#include "choice_dialog.h"

// Asks, when the user leaves the program while connected to a processor with a project open, whether to leave the project open (2), close it (3) or shut the processor down (4).
// Cancel gives 0. GUI thread only.
class ExitDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Cancelled = 0,
        LeaveProjectOpen = 2,
        CloseProject = 3,
        Shutdown = 4,
    };

    explicit ExitDialog(QWidget* parent = nullptr);

protected:
    void retranslate() override;
};
