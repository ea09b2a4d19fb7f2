#pragma once

#include <commands/live_controls/set_quib_properties_command.h>

#include <set>

// Sets the screen brightness of data-distribution units, in percent.
class SetQuibScreenBrightnessCommand : public SetQuibPropertiesCommand
{
public:
    // The field holds 0 to 255; a larger value is taken as 255.
    SetQuibScreenBrightnessCommand(std::set<QuibPosition> const& positions, unsigned int value);
    ~SetQuibScreenBrightnessCommand() override;

    // Merges a newer command that recorded exactly the same units; the
    // older one keeps the settings from before the first edit.
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    bool mergeWith(SetQuibScreenBrightnessCommand const* other);
};
