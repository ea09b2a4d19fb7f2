#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/project_properties.h>

// Sets the stored frame the freeze button shows, or none. An unchanged value
// is still an undo step.
class SetFreezeButtonFrameCommand : public SingletonFieldCommand<ProjectProperties, std::optional<quint32>>
{
public:
    explicit SetFreezeButtonFrameCommand(std::optional<unsigned int> value);
    ~SetFreezeButtonFrameCommand() override;
};
