#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/ivra/ivra_mode_data.h>

// Switches the module colour management of on-screen colour adjustment.
class EnableModuleCMSCommand : public SingletonFieldCommand<IvraModeData, bool>
{
public:
    explicit EnableModuleCMSCommand(bool value, QUndoCommand* parent = nullptr);
    ~EnableModuleCMSCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
