/*
 * Records one absolute angle for each stored group in the base class's map; ids without a group
 * are skipped, and repeated turns do not add up.
 */
#include <commands/groups/set_group_rotation_command.h>

#include <commands/groups/group_command_support_p.h>

SetGroupRotationCommand::SetGroupRotationCommand(bitvector const& groupIds, double degrees)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        if (GroupCommandSupport::storedGroup(groupId))
            m_rotations.emplace(groupId, degrees);
    });
}

SetGroupRotationCommand::~SetGroupRotationCommand() = default;
