#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/stacking/stacking_properties.h>

// Sets the name of this processor's stack.
class SetStackingNameCommand : public SingletonFieldCommand<StackingProperties, QString>
{
public:
    explicit SetStackingNameCommand(QString const& value, QUndoCommand* parent = nullptr);
    ~SetStackingNameCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
