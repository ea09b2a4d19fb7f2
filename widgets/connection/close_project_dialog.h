#pragma once

#include "choice_dialog.h"

// Asks what to do with a project open on the connected processor: close it (2), disconnect (3) or shut the processor down (4).
// Cancel gives 0. GUI thread only.
class CloseProjectDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Cancelled = 0,
        CloseProject = 2,
        Disconnect = 3,
        Shutdown = 4,
    };

    explicit CloseProjectDialog(QWidget* parent = nullptr);

protected:
    void retranslate() override;
};
