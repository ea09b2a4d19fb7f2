#pragma once

#include "status_form_ui.h"

namespace Ui {

// The Welk family's status form (X9, KV70): firmware, hardware with the main board and computer-on-module, network, six temperatures and three fans on the left; the Ethernet IO card, its temperatures and the engine timing on the right.
class WelkStatusWidget : public StatusFormUi
{
public:
    static StatusFormTable const& statusTable();

    void setupUi(QWidget* form) { setupForm(form, statusTable()); }
    void retranslateUi(QWidget* form) { retranslateForm(form); }
};

} // namespace Ui
