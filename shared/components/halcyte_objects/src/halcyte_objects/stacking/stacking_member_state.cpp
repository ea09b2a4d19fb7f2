/*
 * Streams the reported stack state, keeps the set of active groups and labels the leader with the
 * same helper that labels the members.
 */
#include "stacking_member_state.h"

#include "stacking_label.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_stackingMemberStateFactory(StackingMemberState::_getClassTag(), &createStackingMemberState,
                                                       &typeid(Archive::ObjectBase));

} // namespace

void StackingMemberState::load(InStream& in)
{
    in >> leaderPresent >> activeGroups >> leaderName >> leaderIdentifier >> stackName;
}

void StackingMemberState::save(OutStream& out) const
{
    // This order differs from that of the member declarations: the groups come second, ahead of
    // the three strings. load has to match it.
    out << leaderPresent << activeGroups << leaderName << leaderIdentifier << stackName;
}

StackingMemberState* StackingMemberState::clone() const
{
    return new StackingMemberState(*this);
}

bool StackingMemberState::stackingActive(StackGroup group) const
{
    return activeGroups.count(group) != 0;
}

// Can be repeated freely: inserting a present group or erasing an absent one leaves the set as it
// was.
void StackingMemberState::setStackingActive(StackGroup group, bool active)
{
    if (active)
        activeGroups.insert(group);
    else
        activeGroups.erase(group);
}

// Does not consult leaderPresent, so the caller decides whether there is a leader to show. With
// name and identifier both empty, the label is empty.
QString StackingMemberState::leaderLabel() const
{
    return Stacking::processorLabel(leaderName, leaderIdentifier);
}

void* createStackingMemberState()
{
    return static_cast<Archive::ObjectBase*>(new StackingMemberState);
}
