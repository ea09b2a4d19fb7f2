#pragma once

#include "status_form_ui.h"

namespace Ui {

// The W6 status form: firmware, hardware, network, temperatures and fans on
// the left; the DVI, SDI, DMX, Ethernet and Ethernet expansion IO cards and
// six ports' dropped packets on the right.
class W6StatusWidget : public StatusFormUi
{
public:
    static StatusFormTable const& statusTable();

    void setupUi(QWidget* form) { setupForm(form, statusTable()); }
    void retranslateUi(QWidget* form) { retranslateForm(form); }
};

} // namespace Ui
