#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/project_properties.h>

// Sets what the processor's freeze button does. An unchanged value is still
// an undo step.
class SetFreezeButtonBehaviourCommand
    : public SingletonFieldCommand<ProjectProperties, ProjectProperties::FreezeButtonBehaviour>
{
public:
    explicit SetFreezeButtonBehaviourCommand(ProjectProperties::FreezeButtonBehaviour value);
    ~SetFreezeButtonBehaviourCommand() override;
};
