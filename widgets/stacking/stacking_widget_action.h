#pragma once

#include "stacking_properties_widget_container.h"

#include <QWidgetAction>

class QVariantAnimation;

// The stacking button of a stacking panel's header: shown unless this
// processor is not stacked, usable only on a controllable Leader, its icon
// on while the group is enabled (Leader) or stacked now (Member). While this
// processor is an active member its buttons show their text too. It can
// flash its buttons green. Owned by the panel. GUI thread only.
class StackingPropertiesWidgetContainer::StackingWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit StackingWidgetAction(QObject* parent);
    ~StackingWidgetAction() override;

    void setState(StackGroupProperties const& state, bool controllable);
    bool isActiveMember() const { return m_activeMember; }
    QVariantAnimation* flashAnimation() const { return m_flashAnimation; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QVariantAnimation* m_flashAnimation;
    bool m_activeMember = false;
};
