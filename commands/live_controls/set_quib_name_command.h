/*
 * Applies one text to all the listed units, with running and undoing inherited from the base
 * class.
 */
#pragma once

#include <commands/live_controls/set_quib_properties_command.h>

#include <QString>

#include <set>

// Gives data-distribution units a name.
class SetQuibNameCommand : public SetQuibPropertiesCommand
{
public:
    SetQuibNameCommand(std::set<QuibPosition> const& positions, QString const& value);
    ~SetQuibNameCommand() override;
};
