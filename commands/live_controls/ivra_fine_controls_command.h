#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/ivra/ivra_mode_data.h>

// Shows or hides the fine controls of on-screen colour adjustment.
class IvraFineControlsCommand : public SingletonFieldCommand<IvraModeData, bool>
{
public:
    explicit IvraFineControlsCommand(bool value, QUndoCommand* parent = nullptr);
    ~IvraFineControlsCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
