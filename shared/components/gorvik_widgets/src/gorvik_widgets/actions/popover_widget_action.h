#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QWidgetAction>

// An action whose tool buttons open a content widget in a popover under the
// button (a tool bar's panels, for example). Enabled exactly while it has
// content; disabling it closes the content's popover. The content is not
// owned. GUI thread only.
class PopoverWidgetAction : public QWidgetAction
{
public:
    PopoverWidgetAction(QWidget* content, QKeySequence const& shortcut, QObject* parent);
    PopoverWidgetAction(QWidget* content, QObject* parent);
    explicit PopoverWidgetAction(QObject* parent);

    void setPopoverContent(QWidget* content);
    QWidget* popoverContent() const { return m_content; }
    // The side of the button that the popover opens on.
    void setEdge(Qt::Edge edge) { m_edge = edge; }
    Qt::Edge edge() const { return m_edge; }

    // Opens the popover at this action's button inside container, closing any
    // other popover first; only while enabled.
    void showPopover(QWidget* container);

protected:
    QWidget* createWidget(QWidget* parent) override;
    // Opens the popover at the clicked button.
    virtual void onClick();

private:
    void openAt(QWidget* button);
    void closeWhenDisabled();

    Qt::Edge m_edge = Qt::BottomEdge;
    QKeySequence m_shortcut;
    QPointer<QWidget> m_content;
};
