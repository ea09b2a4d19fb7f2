#pragma once

#include "reset_settings_widget_form.h"

#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>

#include <functional>

// What the storage format and factory reset pages share: they present one
// global action of the application (its tooltip as the description, the
// action as a button) and follow its state while the processor works; they
// never send anything themselves. The warning line is worked out each time
// the page is shown. GUI thread only.
class ResetSettingsPage : public TranslatableWidget<QWidget, Ui::ResetSettingsWidget>
{
public:
    // Whether a project is open, asked at each show.
    using ProjectOpenQuery = std::function<bool()>;

    void handleStateChange(FeedbackAction::State state);
    FeedbackAction* action() const { return m_action; }

protected:
    ResetSettingsPage(FeedbackAction* action, ProjectOpenQuery projectOpen, QWidget* parent);

    // The page's own warning while no project is open; empty for none.
    virtual QString idleWarning() const = 0;
    // The context of the page's translated texts: its class name.
    virtual char const* textContext() const = 0;

    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    QPointer<FeedbackAction> m_action;
    ProjectOpenQuery m_projectOpen;
};
