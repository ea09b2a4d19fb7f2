/*
 * Turns a stacking group's state into the icon, enabled state and visibility of one action, and
 * makes the buttons that show it.
 */
#include "stacking_widget_action.h"

#include "stacking_widget_button.h"

#include <widgets/style/halcyte_style.h>

#include <QIcon>
#include <QVariantAnimation>

StackingPropertiesWidgetContainer::StackingWidgetAction::StackingWidgetAction(QObject* parent)
    : QWidgetAction(parent)
    , m_flashAnimation(HalcyteStyle::makeFlashAnimation(this))
{
}

StackingPropertiesWidgetContainer::StackingWidgetAction::~StackingWidgetAction() = default;

void StackingPropertiesWidgetContainer::StackingWidgetAction::setState(StackGroupProperties const& state,
                                                                       bool controllable)
{
    // Set before the icon, whose change tells the buttons to re-read it.
    m_activeMember = state.isActiveMember();
    bool const leader = state.mode == StackingMode::Leader;
    // With enabled true and active false, a Leader shows the icon on and a Member shows it off.
    setIcon(getStackingIconImage(leader ? state.enabled : state.active));
    setEnabled(leader && controllable);
    setVisible(state.mode != StackingMode::Disabled);
}

QWidget* StackingPropertiesWidgetContainer::StackingWidgetAction::createWidget(QWidget* parent)
{
    // Several containers can each hold a button; they follow this one action and share its flash
    // animation.
    return new StackingWidgetButton(*this, parent);
}
