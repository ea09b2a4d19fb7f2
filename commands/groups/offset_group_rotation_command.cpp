/*
 * Fixes each group's final angle at construction and leaves it in m_rotations, so the delta is
 * applied once.
 */
#include <commands/groups/offset_group_rotation_command.h>

#include <commands/transforms/fixture_rotation.h>
#include <commands/groups/group_command_support_p.h>

OffsetGroupRotationCommand::OffsetGroupRotationCommand(bitvector const& groupIds, double delta)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        // Groups not in the project get no entry. A rotation of 170 turned by 20 is stored as
        // -170.
        if (GroupCommandSupport::storedGroup(groupId))
            m_rotations.emplace(groupId, HalcyteOperations::normalisedRotation(
                                             GroupCommandSupport::placement(groupId).rotation + delta));
    });
}

OffsetGroupRotationCommand::~OffsetGroupRotationCommand() = default;
