/*
 * Makes a checkable action that gives each tool bar showing it a PinWidget bound to it as default
 * action.
 */
#include "pin_action.h"

#include "pin_widget.h"

PinAction::PinAction(QObject* parent)
    : QWidgetAction(parent)
{
    setCheckable(true);
}

PinAction::~PinAction() = default;

QWidget* PinAction::createWidget(QWidget* parent)
{
    auto* const button = new PinWidget(parent);
    button->setDefaultAction(this);
    return button;
}
