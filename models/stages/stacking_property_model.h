#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/stacking/stack_group.h>
#include <halcyte_objects/stacking/stacking_mode.h>

class StackingMemberState;
class StackingProperties;
namespace Archive {
class ObjectChangeSignal;
}

// The frame of the processing stages that a stack of processors can share:
// properties 0 to 3 tell the stage's stack group, this processor's stacking
// mode, whether the project shares the group across the stack (only that one
// can be set, and only on the stack's Leader, as one undoable step) and
// whether the group is stacked right now. A subclass numbers its own
// properties from 4, answers them first and hands every other id here.
// Follows the project through the hooks its platform configuration calls.
// GUI thread only.
class StackingPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        StackGroupProperty = 0,
        StackingModeProperty = 1,
        StackingEnabledProperty = 2,
        StackingActiveProperty = 3,
    };

    StackingPropertyModel(StackGroup group, QObject* parent);
    ~StackingPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;

    // Subclasses that override it call this version first.
    virtual void onProjectOpened();
    virtual void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal);

    // Runs the undoable switch of the project's sharing of this group;
    // whether it ran (only on the Leader, and only for a change).
    bool setStackingEnabled(bool enabled);
    void refreshStackingProperties(StackingProperties const& properties);
    void refreshStackingMemberState(StackingMemberState const& state);

    // The stack's Leader drives this stage: controls a Member shows are
    // disabled.
    bool isStackingActiveMember() const;

    StackGroup stackGroup() const { return m_group; }
    StackingMode stackingMode() const { return m_mode; }

private:
    StackGroup m_group;
    StackingMode m_mode = StackingMode::Disabled;
    bool m_stackingEnabled = false;
    bool m_stackingActive = false;
};
