#pragma once

#include "welk_status_form.h"
#include "status_form_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

// The status form of the Welk processors; the status page makes it and
// gives it the platform configuration's status model. GUI thread only.
class WelkStatusWidget : public TranslatableWidget<StatusFormWidget, Ui::WelkStatusWidget>
{
    Q_OBJECT

public:
    explicit WelkStatusWidget(QWidget* parent = nullptr);
    ~WelkStatusWidget() override;

protected:
    QString productTypeText(unsigned int code) const override;

private:
    StatusFormUi const& statusForm() const override { return *this; }
};
