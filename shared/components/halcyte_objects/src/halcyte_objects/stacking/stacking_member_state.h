#pragma once

#include "stack_group.h"

#include <archive/object_base.h>

#include <QString>

#include <set>

// What the connected processor reports of its stack: whether it knows a
// leader, who that is, the stack's name as the leader announces it, and the
// groups stacked on it right now. The live singleton at array 9, object 16,
// kept in step with the processor, never saved, left at its defaults offline.
class StackingMemberState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 301; }

    // The same layout in every format version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    StackingMemberState* clone() const override;

    bool stackingActive(StackGroup group) const;
    void setStackingActive(StackGroup group, bool active);

    // The leader's name with its identifier in parentheses, or the
    // identifier alone when the name is empty.
    QString leaderLabel() const;

    bool leaderPresent = false;
    QString leaderName;
    QString leaderIdentifier;
    QString stackName;
    std::set<StackGroup> activeGroups;
};

// The type registry's factory: a default state, as a stored object.
void* createStackingMemberState();
