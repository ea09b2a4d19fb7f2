#pragma once

#include "stack_group.h"
#include "stacking_mode.h"

#include <archive/object_base.h>

#include <QString>

#include <set>

// This processor's stacking choices: its role, its stack's id and name, and
// the groups whose settings it shares with the stack. The singleton at array
// 0, object 13, saved with the project; used on the thread that owns the
// project database.
class StackingProperties : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 300; }

    // Mode, id, groups, then the name, which streams before format version
    // 429 lack (it is left empty).
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    StackingProperties* clone() const override;

    bool stackingEnabled(StackGroup group) const;
    // Adds or removes the group; adding a present one or removing an absent
    // one changes nothing.
    void setStackingEnabled(StackGroup group, bool enabled);

    StackingMode stackingMode = StackingMode::Disabled;
    quint8 stackId = 0;
    QString stackingName;
    std::set<StackGroup> enabledGroups;
};

// The type registry's factory: default properties, as a stored object.
void* createStackingProperties();
