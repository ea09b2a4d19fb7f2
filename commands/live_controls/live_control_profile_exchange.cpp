/*
 * Swaps whole profile versions and then makes everything derived from the profile agree with it
 * again. The swap alone touches neither the tracker nor the live values, so a caller that changes
 * the profile needs the synchronising step after it. That step reads the profile through the edit
 * context, rebuilds the tracker, and reconciles the control array in three passes: update, remove,
 * add.
 */
#include <commands/live_controls/live_control_profile_exchange_p.h>
#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

#include <vector>

namespace LiveControlProfileExchange {

void exchangeLiveControlProfile(Archive::ConstObjectPtr<LiveControlProfile>& kept)
{
    auto const& tag = Halcyte::liveControlProfileTag;
    Archive::ConstObjectPtr<LiveControlProfile> const current(Archive::get(tag));
    if (!current)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), tag.getDbId());
    Archive::replaceObject(tag.getArrayId(), tag.getObjId(), current.getSequenceNum(),
                           Archive::ConstObjectPtr<Archive::ObjectBase>(kept), tag.getDbId());
    // Assigned only once the replacement has gone through, so if that throws, the caller's handle
    // still holds the version it came with.
    kept = current;
}

void synchroniseLiveControlValues()
{
    auto const& tag = Halcyte::liveControlProfileTag;
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::getFromContext(tag));
    if (!profile)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), tag.getDbId());
    LiveControlTracker::get().rebuild(*profile);

    unsigned int const count = profile->count();
    std::vector<bool> present(count, false);
    std::vector<Archive::ConstObjectPtr<Archive::ObjectBase>> surplus;
    Archive::TypedModObjectIterator<LiveControlValue> values(
        Archive::getModIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
    while (values.next()) {
        unsigned int const id = values->getObjectId();
        // With 3 controls, values 0 to 2 are initialised again in place, while a value with id 5
        // has no control left and goes to the surplus.
        if (id < count) {
            values.getMod()->initFromProfile(*profile, id);
            present[id] = true;
        } else {
            surplus.emplace_back(values.current());
        }
    }
    // Removed after the walk, which steps on from the current object's id.
    for (Archive::ConstObjectPtr<Archive::ObjectBase> const& value : surplus)
        Archive::removeObject(Halcyte::CONTROL_ARRAY_ID, value, Archive::CurrentDatabase);

    // Fills the gaps the walk found: with 3 controls and only values 0 and 2 present, just value 1
    // is created here.
    for (unsigned int i = 0; i < count; ++i) {
        if (present[i])
            continue;
        Archive::ObjectPtr<LiveControlValue> const value(new LiveControlValue);
        value->initFromProfile(*profile, i);
        unsigned int id = i;
        Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(value),
                           Archive::CurrentDatabase);
    }
}

} // namespace LiveControlProfileExchange
