#pragma once

#include "stacking_widget_action.h"

#include <QPointer>
#include <QToolButton>

// A stacking action's button: bold text beside the icon (the icon on the
// right) while this processor is an active member, the icon alone
// otherwise; it paints the action's green flash over itself. GUI thread only.
class StackingWidgetButton : public QToolButton
{
    Q_OBJECT

public:
    StackingWidgetButton(StackingPropertiesWidgetContainer::StackingWidgetAction& action, QWidget* parent);
    ~StackingWidgetButton() override;

    void updateLabelVisibility();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<StackingPropertiesWidgetContainer::StackingWidgetAction> m_action;
};
