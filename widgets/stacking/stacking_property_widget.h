#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <halcyte_objects/stacking/stack_group.h>
#include <halcyte_objects/stacking/stacking_mode.h>

// The base of a widget that follows a stacking property model's state: it
// tells updateStackingActiveState() whether this processor is an active
// member of the stack (its role is Member and the stage is stacked now),
// after every change of the role or of the stacked state and after every
// rebinding. Without a model it is never an active member. GUI thread only.
class StackingPropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit StackingPropertyWidget(QWidget* parent = nullptr);
    ~StackingPropertyWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    bool isStackingActive() const;
    bool isStackingMember() const;
    // 10, a group without a name, when the model cannot tell.
    StackGroup stackGroup() const;

    void refreshStackingActiveState();

    // A stacking role as the stacking widgets read it: a StackingMode as it
    // is, another type converted, Disabled when it does not convert.
    static StackingMode stackingModeOf(QVariant const& value);

protected:
    virtual void updateStackingActiveState(bool activeMember);
};
