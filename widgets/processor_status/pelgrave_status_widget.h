#pragma once

#include "pelgrave_status_form.h"
#include "status_form_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

// The status form of the Pelgrave processors; the status page makes it and
// gives it the platform configuration's status model. GUI thread only.
class PelgraveStatusWidget : public TranslatableWidget<StatusFormWidget, Ui::PelgraveStatusWidget>
{
    Q_OBJECT

public:
    explicit PelgraveStatusWidget(QWidget* parent = nullptr);
    ~PelgraveStatusWidget() override;

protected:
    QString productTypeText(unsigned int code) const override;

private:
    StatusFormUi const& statusForm() const override { return *this; }
};
