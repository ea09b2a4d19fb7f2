#pragma once

#include "status_form_ui.h"

namespace Ui {

// The Pelgrave family's status form (Q7, J4): firmware and hardware on the left; network, four ports' dropped packets, one temperature and two fans on the right.
class PelgraveStatusWidget : public StatusFormUi
{
public:
    static StatusFormTable const& statusTable();

    void setupUi(QWidget* form) { setupForm(form, statusTable()); }
    void retranslateUi(QWidget* form) { retranslateForm(form); }
};

} // namespace Ui
