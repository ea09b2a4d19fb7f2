#pragma once

#include "w6_status_form.h"
#include "status_form_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

// The status form of the W6 processors; the status page makes it and
// gives it the platform configuration's status model. GUI thread only.
class W6StatusWidget : public TranslatableWidget<StatusFormWidget, Ui::W6StatusWidget>
{
    Q_OBJECT

public:
    explicit W6StatusWidget(QWidget* parent = nullptr);
    ~W6StatusWidget() override;

private:
    StatusFormUi const& statusForm() const override { return *this; }
};
