#pragma once

#include <commands/groups/abstract_set_group_rotation_command.h>

#include <gorvik_core/bitvector.h>

// Sets the groups' rotation to the given angle, as given (not brought into
// any range). GUI thread.
class SetGroupRotationCommand : public AbstractSetGroupRotationCommand
{
public:
    SetGroupRotationCommand(bitvector const& groupIds, double degrees);
    ~SetGroupRotationCommand() override;
};
