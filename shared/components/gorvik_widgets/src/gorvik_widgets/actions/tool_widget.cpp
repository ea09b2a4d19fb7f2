/*
 * Keeps the shown widget in step with the first entry of QWidget's own action list. The action
 * setters do not switch directly: they insert or remove actions, Qt answers with an action event,
 * and actionEvent calls switchTo, which drops the old widget and builds the next. Icon size,
 * auto-raise and button style are stored here too, so that each new tool button starts with them.
 */
#include "tool_widget.h"

#include <QAction>
#include <QActionEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

ToolWidget::ToolWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::ToolButton);
    setSizePolicy(policy);
}

ToolWidget::ToolWidget(QAction* action, QWidget* parent)
    : ToolWidget(parent)
{
    QList<QAction*> const present = actions();
    insertAction(present.isEmpty() ? nullptr : present.first(), action);
}

ToolWidget::~ToolWidget()
{
    // A widget lent by a QWidgetAction has to go back to it before ~QWidget deletes the children.
    removeDefaultWidget();
}

QAction* ToolWidget::defaultAction() const
{
    QList<QAction*> const present = actions();
    return present.isEmpty() ? nullptr : present.first();
}

void ToolWidget::setDefaultAction(QAction* action)
{
    if (!action)
        return;
    QList<QAction*> const present = actions();
    insertAction(present.isEmpty() ? nullptr : present.first(), action);
}

void ToolWidget::swapDefaultAction(QAction* action)
{
    QAction* const current = defaultAction();
    if (current == action)
        return;
    // The removal alone already switches to the next action in the list, if there is one; with a
    // null action that one stays shown.
    if (current)
        removeAction(current);
    setDefaultAction(action);
}

QSize ToolWidget::iconSize() const
{
    if (m_iconSize.width() >= 0 && m_iconSize.height() >= 0)
        return m_iconSize;
    int const extent = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    return QSize(extent, extent);
}

void ToolWidget::setIconSize(QSize const& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    setToolButtonProperty("iconSize", size);
}

void ToolWidget::setAutoRaise(bool autoRaise)
{
    if (autoRaise == m_autoRaise)
        return;
    m_autoRaise = autoRaise;
    setToolButtonProperty("autoRaise", autoRaise);
}

void ToolWidget::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    if (style == m_toolButtonStyle)
        return;
    m_toolButtonStyle = style;
    setToolButtonProperty("toolButtonStyle", QVariant::fromValue(style));
}

void ToolWidget::setToolButtonProperty(char const* name, QVariant const& value)
{
    // Any other property set through here is not stored and is gone once the button is replaced.
    if (m_defaultWidget && !qobject_cast<QWidgetAction*>(m_defaultAction.data()))
        m_defaultWidget->setProperty(name, value);
}

void ToolWidget::actionEvent(QActionEvent* event)
{
    QWidget::actionEvent(event);
    // Qt updates the list before it sends the event, so defaultAction() already gives the new
    // first action.
    if (event->type() == QEvent::ActionAdded && event->action() == defaultAction())
        switchTo(event->action());
    else if (event->type() == QEvent::ActionRemoved && event->action() == m_defaultAction)
        switchTo(defaultAction());
}

void ToolWidget::removeDefaultWidget()
{
    if (!m_defaultWidget)
        return;
    QWidget* const widget = m_defaultWidget;
    m_layout->removeWidget(widget);
    // m_defaultAction must still be the action that supplied the widget: it decides between
    // handing the widget back and deleting it.
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(m_defaultAction.data())) {
        widgetAction->releaseWidget(widget);
    } else {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    m_defaultWidget = nullptr;
}

void ToolWidget::switchTo(QAction* action)
{
    // Null equals m_defaultAction also after the action was destroyed, as QPointer clears itself;
    // a widget still left is then removed.
    if (action == m_defaultAction && (action || !m_defaultWidget))
        return;
    removeDefaultWidget();
    m_defaultAction = action;
    if (!action)
        return;
    QWidget* widget = nullptr;
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
        widget = widgetAction->requestWidget(nullptr);
        if (widget)
            widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    } else {
        auto* button = new QToolButton(this);
        button->setAutoRaise(m_autoRaise);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(iconSize());
        button->setToolButtonStyle(m_toolButtonStyle);
        button->setDefaultAction(action);
        widget = button;
    }
    m_defaultWidget = widget;
    // The layout is empty by now, so QStackedLayout makes the added widget current.
    if (widget)
        m_layout->addWidget(widget);
}
