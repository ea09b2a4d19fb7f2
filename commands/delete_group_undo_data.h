#pragma once

#include <halcyte_objects/canvas/group.h>

#include <archive/object_ptr.h>

#include <vector>

// A removed group and the live-control slots that were assigned to it.
struct DeleteGroupUndoData {
    Archive::ConstObjectPtr<Group> group;
    std::vector<unsigned> liveControlIndexes;
};
