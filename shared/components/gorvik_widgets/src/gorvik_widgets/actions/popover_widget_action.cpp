/*
 * Makes a tool button for each widget asked of the action and opens the one shared content widget
 * at the button that was clicked, or at the one inside a given container. Disabling the action
 * reaches the open popover through the changed signal.
 */
#include "popover_widget_action.h"

#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_pointer.h>

#include <QToolBar>
#include <QToolButton>

PopoverWidgetAction::PopoverWidgetAction(QWidget* content, QKeySequence const& shortcut, QObject* parent)
    : QWidgetAction(parent)
    , m_shortcut(shortcut)
    , m_content(content)
{
    setEnabled(content != nullptr);
    connect(this, &QAction::changed, this, &PopoverWidgetAction::closeWhenDisabled);
}

PopoverWidgetAction::PopoverWidgetAction(QWidget* content, QObject* parent)
    : PopoverWidgetAction(content, QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QObject* parent)
    : PopoverWidgetAction(nullptr, QKeySequence(), parent)
{
}

void PopoverWidgetAction::setPopoverContent(QWidget* content)
{
    m_content = content;
    setEnabled(content != nullptr);
}

void PopoverWidgetAction::closeWhenDisabled()
{
    // The changed signal comes for text, icon and other changes too, so the state is checked here.
    if (!isEnabled() && m_content && m_content->isVisible())
        Popover::close(m_content);
}

QWidget* PopoverWidgetAction::createWidget(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(this);
    if (auto* bar = qobject_cast<QToolBar*>(parent)) {
        button->setToolButtonStyle(bar->toolButtonStyle());
        button->setIconSize(bar->iconSize());
    }
    // The shortcut belongs to the button, so pressing it clicks that button and the popover opens
    // there.
    if (!m_shortcut.isEmpty())
        button->setShortcut(m_shortcut);
    // With this action as the receiver, sender() in onClick is the clicked button.
    connect(button, &QToolButton::clicked, this, [this] { onClick(); });
    return button;
}

void PopoverWidgetAction::onClick()
{
    // The pointer turns null when the content is destroyed elsewhere; a click then opens nothing.
    if (!m_content)
        return;
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        openAt(button);
}

void PopoverWidgetAction::openAt(QWidget* button)
{
    // The geometry is in the coordinates of the button's parent, which is why the parent is passed
    // with it.
    Popover::showWidgetInPopover(m_content, button->parentWidget(), button->geometry(), m_edge, true, nullptr);
}

void PopoverWidgetAction::showPopover(QWidget* container)
{
    if (!isEnabled() || !m_content)
        return;
    // The action may have a button in several containers; the first one found inside this
    // container is used, and a null container opens nothing.
    for (QWidget* widget : createdWidgets()) {
        if (container && container->isAncestorOf(widget)) {
            Popover::closeAll();
            openAt(widget);
            return;
        }
    }
}
