#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/project_properties.h>

// Switches the processor's front-panel buttons on or off. An unchanged value
// is still an undo step.
class SetButtonsEnabledCommand : public SingletonFieldCommand<ProjectProperties, bool>
{
public:
    explicit SetButtonsEnabledCommand(bool value);
    ~SetButtonsEnabledCommand() override;
};
