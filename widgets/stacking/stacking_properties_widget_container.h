#pragma once

#include <widgets/property_view/properties_widget_container.h>
#include "stack_group_properties.h"

#include <QPointer>

#include <memory>
#include <vector>

class QIcon;
class StackingOverlayWidget;

// A panel bound to a stacking property model: its header carries a stacking
// button, with which only the stack's Leader enables or disables the stack
// group, and while this processor is an active member the panel's body and
// actions are disabled and covered by stacking overlays, a click on which
// flashes the button. Derived panels pass their stacking property changes
// on to updatePropertyValue. Owned like any panel by whoever shows it; it
// owns its overlays. GUI thread only.
class StackingPropertiesWidgetContainer : public PropertiesWidgetContainer
{
    Q_OBJECT

public:
    class StackingWidgetAction;

    explicit StackingPropertiesWidgetContainer(QWidget* parent = nullptr);
    ~StackingPropertiesWidgetContainer() override;

    void setPropertyModel(AbstractPropertyModel* model) override;
    // Follows properties 1 to 3; other properties are ignored.
    void updatePropertyValue(int property, QVariant const& value) override;
    void retranslate() override;

    // Flips the stack group's enabled state through the model.
    void stackingToggled();
    void updateStacking();
    void updateStackingAction();
    bool isStackingControllable() const { return m_controllable; }
    void setStackingControllable(bool controllable);
    void retranslateStackingAction();
    void flashStackingStatusWidget();
    QString getStackGroupName() const;
    static QIcon getStackingIconImage(bool on);
    // Uncovers and enables the stacked controls, or covers and disables them.
    void enableStackedProperties(bool enable);

    StackingWidgetAction* stackingAction() const { return m_stackingAction; }
    StackGroupProperties const& stackGroupProperties() const { return m_state; }
    // The overlays alive now; empty unless stacking disables the panel.
    std::vector<StackingOverlayWidget*> stackingOverlays() const;

protected:
    virtual void setStackedWidgetsEnabled(bool enable);
    virtual void setStackedActionsEnabled(bool enable);
    // New overlays, not yet bound; the container takes them over.
    virtual std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const;

private:
    void deleteStackingOverlays();

    StackingWidgetAction* m_stackingAction;
    // Guarded: an overlay also dies with the widget it covers.
    std::vector<QPointer<StackingOverlayWidget>> m_overlays;
    StackGroupProperties m_state;
    bool m_controllable = true;
};
