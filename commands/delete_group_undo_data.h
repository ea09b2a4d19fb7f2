#pragma once

#include <archive/object_ptr.h>

#include <vector>

class Group;

// A removed group and the live-control slots that were assigned to it.
struct DeleteGroupUndoData {
    Archive::ConstObjectPtr<Group> group;
    std::vector<unsigned> liveControlIndexes;
};
