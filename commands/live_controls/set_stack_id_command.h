#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/stacking/stacking_properties.h>

// Sets the id of this processor's stack.
class SetStackIdCommand : public SingletonFieldCommand<StackingProperties, quint8>
{
public:
    explicit SetStackIdCommand(unsigned char value, QUndoCommand* parent = nullptr);
    ~SetStackIdCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
