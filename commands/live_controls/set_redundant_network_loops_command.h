#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/project_properties.h>

#include <QString>

#include <functional>

// Sets which network loops run as redundant loops (bit n: loop n). The user
// may be asked first, because changing redundancy can break the output.
class SetRedundantNetworkLoopsCommand : public SingletonFieldCommand<ProjectProperties, quint32>
{
public:
    // Called with the stored mask, the new mask and the command's undo text;
    // returns whether to go on.
    using Confirmation = std::function<bool(unsigned int, unsigned int, QString const&)>;

    SetRedundantNetworkLoopsCommand(unsigned int loops, Confirmation confirmation);
    ~SetRedundantNetworkLoopsCommand() override;

    // False, silently, when the mask is the stored one; otherwise the
    // confirmation's answer (without a confirmation, a refusal). Only here is
    // the user asked, never on undo or redo.
    bool prepare() override;

private:
    Confirmation m_confirmation;
};
