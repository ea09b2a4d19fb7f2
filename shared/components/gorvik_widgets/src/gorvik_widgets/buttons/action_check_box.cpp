/*
 * Keeps the box and its action in step both ways. Changes of the action arrive as action events
 * and are copied by updateFromAction with signals blocked; a click goes through nextCheckState,
 * which flips the box and then triggers the action.
 */
#include "action_check_box.h"

#include <QAction>
#include <QActionEvent>

ActionCheckBox::ActionCheckBox(QWidget* parent) : QCheckBox(parent) {}

ActionCheckBox::ActionCheckBox(QAction* action, QWidget* parent) : QCheckBox(parent)
{
    setAction(action);
}

ActionCheckBox::~ActionCheckBox() = default;

void ActionCheckBox::setAction(QAction* action)
{
    if (m_action) {
        // Cleared first, so the removal event does not find it bound.
        QAction* previous = m_action;
        m_action = nullptr;
        removeAction(previous);
    }
    m_action = action;
    if (action) {
        // Done before addAction, so the change event does not reach this box yet; updateFromAction
        // makes the first copy.
        action->setCheckable(true);
        addAction(action);
        updateFromAction();
    }
}

void ActionCheckBox::setTextVisible(bool visible)
{
    if (visible == m_textVisible)
        return;
    m_textVisible = visible;
    setText(visible && m_action ? m_action->text() : QString());
}

void ActionCheckBox::updateFromAction()
{
    if (!m_action)
        return;
    bool const wasBlocked = blockSignals(true);
    setEnabled(m_action->isEnabled());
    setChecked(m_action->isChecked());
    setVisible(m_action->isVisible());
    if (m_textVisible)
        setText(m_action->text());
    setToolTip(m_action->toolTip());
    blockSignals(wasBlocked);
}

void ActionCheckBox::nextCheckState()
{
    QCheckBox::nextCheckState();
    if (m_action)
        m_action->activate(QAction::Trigger);
}

// Removal also comes when the action is destroyed, so m_action is cleared before it can dangle.
void ActionCheckBox::actionEvent(QActionEvent* event)
{
    if (event->action() != m_action || !m_action)
        return;
    if (event->type() == QEvent::ActionChanged)
        updateFromAction();
    else if (event->type() == QEvent::ActionRemoved)
        m_action = nullptr;
}
