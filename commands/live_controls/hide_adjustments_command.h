#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/ivra/ivra_mode_data.h>

// Switches whether on-screen colour adjustments are hidden while a key is held.
class HideAdjustmentsCommand : public SingletonFieldCommand<IvraModeData, bool>
{
public:
    explicit HideAdjustmentsCommand(bool value, QUndoCommand* parent = nullptr);
    ~HideAdjustmentsCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
