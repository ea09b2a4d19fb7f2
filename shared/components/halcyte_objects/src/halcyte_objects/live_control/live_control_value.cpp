/*
 * Streams one control's value along with what the control drives, and prepares such an object from
 * a profile. Loading and saving share one field order without a version check, so a change to one
 * needs the same change in the other.
 */
#include "live_control_value.h"

#include "controllable.h"
#include "live_control_profile.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_liveControlValueFactory(LiveControlValue::_getClassTag(), &createLiveControlValue,
                                                    &typeid(Archive::ObjectBase));

} // namespace

void LiveControlValue::load(InStream& in)
{
    in >> property >> target >> sourceKey >> groupId >> value;
}

void LiveControlValue::save(OutStream& out) const
{
    out << property << target << sourceKey << groupId << value;
}

LiveControlValue* LiveControlValue::clone() const
{
    return new LiveControlValue(*this);
}

void LiveControlValue::initFromProfile(LiveControlProfile const& profile, unsigned int i)
{
    // The index is not checked here, so it must be below the profile's count; the binding getters
    // used below do check theirs and return the unbound markers.
    LiveControlDef const& control = profile.controlDef(i);
    property = control.property;
    target = control.target;
    switch (target) {
    case Controllable::Group:
        groupId = profile.groupId(i);
        break;
    case Controllable::VideoInput:
        sourceKey = profile.sourceKey(i);
        break;
    default:
        sourceKey = LiveControlProfile::noSourceKey;
        groupId = LiveControlProfile::noGroup;
        break;
    }
    // Infinity makes hasValue() false, so a value left from an earlier use is not taken for a
    // current one.
    value = std::numeric_limits<double>::infinity();
}

void* createLiveControlValue()
{
    return static_cast<Archive::ObjectBase*>(new LiveControlValue);
}
