#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/stacking/stacking_properties.h>

// Sets this processor's role in a stack.
class SetStackingModeCommand : public SingletonFieldCommand<StackingProperties, StackingMode>
{
public:
    explicit SetStackingModeCommand(StackingMode value, QUndoCommand* parent = nullptr);
    ~SetStackingModeCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
