/*
 * Ties checkability to the look and makes the switch widgets. Each widget has the action as its
 * default action, so its checked and enabled states follow the action and a click on it triggers
 * the action.
 */
#include "toggle_control_action.h"

#include "toggle_control_widget.h"

ToggleControlAction::ToggleControlAction(QObject* parent)
    : ToggleControlAction(ToggleControlType::None, parent)
{
}

ToggleControlAction::ToggleControlAction(ToggleControlType type, QObject* parent)
    : QWidgetAction(parent)
    , m_type(type)
{
    setCheckable(m_type != ToggleControlType::None);
}

ToggleControlAction::~ToggleControlAction() = default;

void ToggleControlAction::setControlType(ToggleControlType type)
{
    if (type == m_type)
        return;
    m_type = type;
    setCheckable(m_type != ToggleControlType::None);
}

QWidget* ToggleControlAction::createWidget(QWidget* parent)
{
    auto* widget = new ToggleControlWidget(m_type, parent);
    widget->setDefaultAction(this);
    // Copied once: a later renaming of the action does not reach the widget.
    widget->setObjectName(objectName());
    return widget;
}
