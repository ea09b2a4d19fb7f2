#pragma once

#include "ivra_mode_tool_bar_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

// The tool bar of on-screen colour adjustment: the selection-mode and
// test-colour buttons, plain views of the adjustment tool's global actions,
// each under its key, and the momentary video button, which shows live
// video while held. Keeps no state of its own. Made without a parent by the
// main widget, which places it in its tool-bar stack. GUI thread only.
class IvraModeToolBarWidget : public TranslatableWidget<QWidget, Ui::IvraModeToolBarWidget>
{
    Q_OBJECT

public:
    explicit IvraModeToolBarWidget(QWidget* parent = nullptr);
    ~IvraModeToolBarWidget() override;

protected:
    void retranslate() override;
};
