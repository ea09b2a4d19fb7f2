/*
 * Connects the shared reset form to one FeedbackAction. The constructor binds the action to the
 * button, state changes arrive in handleStateChange() and become the text of the state line, and
 * showEvent() refreshes the warning and drops an old result.
 */
#include "reset_settings_page.h"

#include <widgets/style/halcyte_style.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

ResetSettingsPage::ResetSettingsPage(FeedbackAction* action, ProjectOpenQuery projectOpen, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::ResetSettingsWidget>(parent)
    , m_action(action)
    , m_projectOpen(std::move(projectOpen))
{
    gridLayout->setContentsMargins(0, 0, 0, 0);
    descriptionLabel->clear();
    actionButton->setText(QString());
    // Without an action the page stays usable but blank: no description and a button that triggers
    // nothing.
    if (m_action) {
        descriptionLabel->setText(m_action->toolTip());
        actionButton->setDefaultAction(m_action);
        connect(m_action, &FeedbackAction::stateChanged, this, &ResetSettingsPage::handleStateChange);
    }
    // Left blank until showEvent(), because idleWarning() is pure virtual and cannot be called
    // while this base class is being constructed.
    warningLabel->clear();
    warningLabel->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    stateLabel->clear();
}

void ResetSettingsPage::handleStateChange(FeedbackAction::State state)
{
    // Supplied by the derived page, so the same source texts are looked up under that page's own
    // context.
    char const* const context = textContext();
    switch (state) {
    case FeedbackAction::Idle: stateLabel->clear(); break;
    case FeedbackAction::InProgress:
        stateLabel->setText(QCoreApplication::translate(context, "Please wait..."));
        break;
    case FeedbackAction::Succeeded: stateLabel->setText(QCoreApplication::translate(context, "Succeeded")); break;
    case FeedbackAction::Failed: stateLabel->setText(QCoreApplication::translate(context, "Failed")); break;
    }
}

void ResetSettingsPage::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::ResetSettingsWidget>::showEvent(event);
    // A result left from an earlier operation goes; a wait stays.
    if (m_action && m_action->state() != FeedbackAction::InProgress)
        m_action->setState(FeedbackAction::Idle);
    // An empty query counts as "no project open"; calling it unchecked would throw.
    if (m_projectOpen && m_projectOpen())
        warningLabel->setText(QCoreApplication::translate(textContext(),
                                                          "Unavailable when a project is open"));
    else
        warningLabel->setText(idleWarning());
}

void ResetSettingsPage::retranslate()
{
    // Takes the tooltip as it is now, so the action has to be retranslated before the page.
    if (m_action)
        descriptionLabel->setText(m_action->toolTip());
}
