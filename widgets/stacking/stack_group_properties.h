#pragma once

#include <halcyte_objects/stacking/stacking_mode.h>

// A stacking panel's record of what its model last reported: this
// processor's role, whether the stack group is shared across the stack and
// whether it is stacked on this processor now.
struct StackGroupProperties
{
    StackingMode mode = StackingMode::Disabled;
    bool enabled = false;
    bool active = false;

    // The Leader drives this stage: its controls are disabled and covered.
    bool isActiveMember() const { return mode == StackingMode::Member && active; }

    bool operator==(StackGroupProperties const& other) const
    {
        return mode == other.mode && enabled == other.enabled && active == other.active;
    }
    bool operator!=(StackGroupProperties const& other) const { return !(*this == other); }
};
