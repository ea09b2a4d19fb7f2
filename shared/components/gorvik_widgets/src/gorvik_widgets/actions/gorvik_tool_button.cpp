/*
 * Copies the default action's visibility to the button, both when that action changes and when the
 * widget is polished, which happens before it is first shown.
 */
#include "gorvik_tool_button.h"

#include <QAction>
#include <QActionEvent>

GorvikToolButton::GorvikToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

void GorvikToolButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    if (event->action() && event->action() == defaultAction())
        setVisible(event->action()->isVisible());
}

bool GorvikToolButton::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && defaultAction())
        setVisible(defaultAction()->isVisible());
    return QToolButton::event(event);
}
