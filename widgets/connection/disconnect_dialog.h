#pragma once

#include "choice_dialog.h"

// Asks what to do with the connected processor when the user disconnects: disconnect only (2) or shut it down too (3).
// Cancel gives 0. GUI thread only.
class DisconnectDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Cancelled = 0,
        Disconnect = 2,
        Shutdown = 3,
    };

    explicit DisconnectDialog(QWidget* parent = nullptr);

protected:
    void retranslate() override;
};
