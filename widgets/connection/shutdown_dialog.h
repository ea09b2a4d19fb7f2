#pragma once

#include "choice_dialog.h"

// Asks, when the user leaves the program while connected to a processor with no project open, whether to disconnect (2) or shut the processor down (3).
// Cancel gives 0. GUI thread only.
class ShutdownDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Cancelled = 0,
        Disconnect = 2,
        Shutdown = 3,
    };

    explicit ShutdownDialog(QWidget* parent = nullptr);

protected:
    void retranslate() override;
};
