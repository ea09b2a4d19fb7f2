/*
 * Shows the widget's actions as a vertical list of tool buttons. Callers use the ordinary QWidget
 * action calls; Qt reports each change to actionEvent, which creates, shows, hides or removes the
 * matching button. A map from action to button links the two, and later icon size changes reach
 * the buttons through it.
 */
#include "menu_tool_bar.h"

#include <QAction>
#include <QActionEvent>
#include <QToolButton>
#include <QVBoxLayout>

MenuToolBar::MenuToolBar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // This stretch stays the last layout item and pushes the buttons to the top.
    m_layout->addStretch(1);
}

MenuToolBar::~MenuToolBar() = default;

void MenuToolBar::setIconSize(QSize const& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    for (auto const& entry : m_buttons)
        entry.second->setIconSize(size);
}

void MenuToolBar::clear()
{
    // The loop runs over a copy of the list, so removing actions does not disturb it. Each removal
    // reaches actionEvent, which disposes of the button.
    for (QAction* action : actions())
        removeAction(action);
}

QToolButton* MenuToolBar::buttonFor(QAction* action) const
{
    auto const found = m_buttons.find(action);
    return found == m_buttons.end() ? nullptr : found->second;
}

void MenuToolBar::actionEvent(QActionEvent* event)
{
    QAction* action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (m_iconSize.isValid())
            button->setIconSize(m_iconSize);
        button->setAutoRaise(true);
        button->setVisible(action->isVisible());
        m_buttons.emplace(action, button);
        // The new button goes just before the stretch: with two buttons the count is 3, so it is
        // inserted at position 2.
        m_layout->insertWidget(m_layout->count() - 1, button, 0, Qt::AlignLeft);
        break;
    }
    // Text, icon and enabled state follow the action through the button's default action;
    // visibility has to be carried over here.
    case QEvent::ActionChanged:
        if (QToolButton* button = buttonFor(action))
            button->setVisible(action->isVisible());
        break;
    case QEvent::ActionRemoved: {
        auto const found = m_buttons.find(action);
        if (found != m_buttons.end()) {
            // Removal may be triggered by a click on this very button, so deletion waits for the
            // event loop. The map entry goes at once, and later lookups no longer find the button.
            found->second->deleteLater();
            m_buttons.erase(found);
        }
        break;
    }
    default:
        break;
    }
}
