#pragma once

#include "mode_select_dialog_form.h"

#include <QDialog>

#include <memory>

class QEvent;

// Asks at start-up which program to run. exec() gives 2 for the remote
// client, 3 for the offline editor and 0 when the user closes the dialog,
// which ends the program. Made without parent. GUI thread only.
class ModeSelectDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result : int {
        Closed = 0,
        Remote = 2,
        Offline = 3,
    };

    explicit ModeSelectDialog(QWidget* parent = nullptr);
    ~ModeSelectDialog() override;

    Ui::ModeSelectDialog const& form() const { return *m_ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::unique_ptr<Ui::ModeSelectDialog> m_ui;
};
