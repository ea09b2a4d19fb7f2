#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/ivra/ivra_mode_data.h>

// Switches the seam correction of on-screen colour adjustment.
class EnableSeamCorrectionCommand : public SingletonFieldCommand<IvraModeData, bool>
{
public:
    explicit EnableSeamCorrectionCommand(bool value, QUndoCommand* parent = nullptr);
    ~EnableSeamCorrectionCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
