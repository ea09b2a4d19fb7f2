/*
 * Ties the button to one action group: setting a group fills a menu with its actions, and
 * triggering one of them, from the menu or by the wheel, comes back through the group's signal to
 * setAction, which shows it. The wheel handler therefore only activates an action and never
 * touches the button's look itself.
 */
#include "action_group_tool_button.h"

#include <gorvik_widgets/input/wheel_delta.h>

#include <QActionGroup>
#include <QMenu>
#include <QWheelEvent>

ActionGroupToolButton::ActionGroupToolButton(QWidget* parent)
    : TranslatableWidget(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setPopupMode(QToolButton::InstantPopup);
}

ActionGroupToolButton::ActionGroupToolButton(QAction* action, QWidget* parent)
    : ActionGroupToolButton(parent)
{
    // The menu stays the action's own: m_menu is left null, so the destructor does not delete it
    // and the wheel does nothing until a group is set.
    if (action)
        setMenu(action->menu());
}

ActionGroupToolButton::~ActionGroupToolButton()
{
    delete m_menu;
}

void ActionGroupToolButton::setActionGroup(QActionGroup* group)
{
    if (!group || group == m_group)
        return;
    // Has to come before m_group is overwritten, or triggers of the old group would still change
    // the button.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    connect(group, &QActionGroup::triggered, this, &ActionGroupToolButton::setAction);
    if (!m_fallbackAction) {
        group->setExclusive(true);
        delete m_menu;
        m_menu = new QMenu(this);
        m_menu->addActions(group->actions());
        setMenu(m_menu);
    }
    setAction(group->checkedAction());
}

void ActionGroupToolButton::setAction(QAction* action)
{
    // An action outside the menu, or null when nothing is checked, resets the button below.
    if (action && m_menu && m_menu->actions().contains(action)) {
        setText(action->text());
        setIcon(action->icon());
        // A button that is not checkable ignores setChecked, so this goes first.
        setCheckable(true);
        setChecked(true);
        return;
    }
    setText(m_fallbackAction ? m_fallbackAction->text() : QString());
    setIcon(m_fallbackAction ? m_fallbackAction->icon() : QIcon());
    setChecked(false);
    setCheckable(false);
}

void ActionGroupToolButton::wheelEvent(QWheelEvent* event)
{
    if (!m_group || !m_menu || m_menu->actions().isEmpty())
        return;
    QList<QAction*> const actions = m_menu->actions();
    int const count = actions.size();
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    int start = actions.indexOf(m_group->checkedAction());
    if (start < 0)
        start = delta > 0 ? 0 : count - 1;
    // Toward the user (a negative delta) steps down the menu, away steps up.
    int const step = delta <= 0 ? 1 : count - 1;
    // Adding count - 1 modulo count is one step back without going negative. With four actions and
    // index 1 checked, down tries 2, 3, 0 and up tries 0, 3, 2, passing over disabled ones; back
    // at the start it ends without a trigger.
    for (int i = (start + step) % count; i != start; i = (i + step) % count) {
        if (actions.at(i)->isEnabled()) {
            actions.at(i)->activate(QAction::Trigger);
            return;
        }
    }
}

void ActionGroupToolButton::retranslate()
{
    // The method is looked up by name at run time, so doRetranslate has to remain a slot or
    // otherwise invokable.
    QMetaObject::invokeMethod(this, "doRetranslate", Qt::QueuedConnection);
}

void ActionGroupToolButton::doRetranslate()
{
    if (m_group && m_group->checkedAction())
        setText(m_group->checkedAction()->text());
}
