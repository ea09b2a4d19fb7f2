#pragma once

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/preset/position_preset.h>

#include <archive/object_ptr.h>

#include <vector>

// A removed group, its placement when a command that converts its fixtures'
// geometry keeps it, and the live-control slots that were assigned to it.
struct DeleteGroupUndoData {
    Archive::ConstObjectPtr<Group> group;
    PositionPreset::Transformation transformation;
    std::vector<unsigned> liveControlIndexes;
};
