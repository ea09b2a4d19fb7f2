#pragma once

#include <halcyte_objects/live_control/live_control_profile.h>

#include <gorvik_core/bitvector.h>

#include <algorithm>
#include <vector>

// Whether the indexes name at least one control and only controls the
// profile holds, as every command that binds controls to a target requires.
inline bool areBindableControls(LiveControlProfile const& profile, std::vector<unsigned int> const& indexes)
{
    unsigned int const count = profile.count();
    return !indexes.empty()
        && std::none_of(indexes.begin(), indexes.end(), [count](unsigned int i) { return i >= count; });
}

// The properties the controls take over from their target.
inline bitvector controllablePropertiesOf(LiveControlProfile const& profile, std::vector<unsigned int> const& indexes)
{
    LiveControlProfileTemplate::PropertySet const properties = profile.getControllableProperties(indexes);
    return bitvector(properties.size(), properties.to_ulong());
}
