#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QStackedLayout;

// Shows one widget for its first action: the action's own widget for a
// QWidgetAction, otherwise a flat tool button for it. Adding an action in
// front, or removing the first, switches the widget. GUI thread only.
class ToolWidget : public QWidget
{
public:
    explicit ToolWidget(QWidget* parent = nullptr);
    ToolWidget(QAction* action, QWidget* parent);
    ~ToolWidget() override;

    // Puts a non-null action in front; the previous one stays behind it.
    void setDefaultAction(QAction* action);
    // Replaces the current default action by this one.
    void swapDefaultAction(QAction* action);
    QAction* defaultAction() const;
    QWidget* defaultWidget() const { return m_defaultWidget; }

    QSize iconSize() const;
    void setIconSize(QSize const& size);
    bool autoRaise() const { return m_autoRaise; }
    void setAutoRaise(bool autoRaise);
    Qt::ToolButtonStyle toolButtonStyle() const { return m_toolButtonStyle; }
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    // Sets a property of the tool button shown (not of an action's widget).
    void setToolButtonProperty(char const* name, QVariant const& value);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    void switchTo(QAction* action);
    void removeDefaultWidget();

    QPointer<QAction> m_defaultAction;
    QPointer<QWidget> m_defaultWidget;
    QSize m_iconSize = QSize(-1, -1);
    bool m_autoRaise = true;
    Qt::ToolButtonStyle m_toolButtonStyle = Qt::ToolButtonIconOnly;
    QStackedLayout* m_layout;
};
