#pragma once

#include <commands/groups/delete_group_undo_data.h>
#include <commands/groups/group_preset_data.h>

#include <halcyte_objects/preset/position_preset.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>
#include <QRectF>

#include <list>
#include <map>
#include <vector>

class Group;
class LiveControlProfile;

// Removing and restoring groups with their preset data and live-control
// slots, making and deleting a group around fixtures, and keeping live
// control and layers in step. Runs inside the caller's open edit context.
// GUI thread.
namespace HalcyteOperations {

std::list<DeleteGroupUndoData> removeGroups(bitvector const& groupIds);
// Empties the list.
void restoreGroups(std::list<DeleteGroupUndoData>& groups);
std::map<unsigned, GroupPresetData> removeGroupsFromPresets(bitvector const& groupIds);
void restoreGroupsInPresets(std::map<unsigned, GroupPresetData> const& data);

// Returns the group's offset: the top-left corner of `bounds`.
QPointF createGroup(bitvector const& fixtureIds, unsigned& groupId, QRectF const& bounds);
// Returns the transformation's offset; releases `group`.
QPointF restoreGroup(unsigned& groupId, Archive::ConstObjectPtr<Group>& group,
                     PositionPreset::Transformation& transformation);
void deleteGroup(bitvector const& fixtureIds, unsigned& groupId, Archive::ConstObjectPtr<Group>& group,
                 PositionPreset::Transformation& transformation);

// Group 0xFFFFFFFF unassigns.
void assignGroupToLiveControls(LiveControlProfile& profile, std::vector<unsigned> const& controls, unsigned groupId);
std::vector<unsigned> removeGroupFromLiveControls(unsigned groupId);
// Fixture id to layer id; leaves the previous layers in the map.
void reassignFixtureLayers(std::map<unsigned, unsigned>& fixtureLayers);

} // namespace HalcyteOperations
