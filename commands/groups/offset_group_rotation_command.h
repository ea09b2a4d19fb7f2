#pragma once

#include <commands/groups/abstract_set_group_rotation_command.h>

#include <gorvik_core/bitvector.h>

// Turns each group by the given angle from its rotation now; the result is
// kept above -180 and up to 180 degrees. GUI thread.
class OffsetGroupRotationCommand : public AbstractSetGroupRotationCommand
{
public:
    OffsetGroupRotationCommand(bitvector const& groupIds, double delta);
    ~OffsetGroupRotationCommand() override;
};
