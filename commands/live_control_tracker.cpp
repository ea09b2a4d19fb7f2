/*
 * Keeps track of which properties are under live control, globally, per group and per video input,
 * and passes changed control values on to registered callbacks. The controlled sets are rebuilt
 * from the stored profile when a project opens and can be adjusted afterwards with setControlled
 * and clearControlled. Callbacks live separately, in one list per control index, and are dropped
 * when the profile changes or the project closes. Sets kept in the maps have one bit per property,
 * and rotationControlledGroups repeats the rotation bit of the groups for indexes below
 * groupCount.
 */
#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Full width with no bit set. New map entries start from this, so setting a property bit below
// propertyCount stays in range.
bitvector noProperties()
{
    return bitvector(Controllable::propertyCount);
}

bitvector geometrySet()
{
    bitvector set = noProperties();
    set.set(Controllable::XOffset);
    set.set(Controllable::YOffset);
    set.set(Controllable::RotationOffset);
    return set;
}

bool holdsRotation(bitvector const& properties)
{
    // Callers pass sets that are not fitted yet, so the width is checked before the bit is tested.
    return properties.size() > Controllable::RotationOffset && properties.test(Controllable::RotationOffset);
}

// Sets of another width are fitted to the property count, so that the
// bitwise operations see equal sizes.
bitvector fitted(bitvector properties)
{
    // A wider set loses its extra bits and a narrower one gains cleared bits.
    properties.resize(Controllable::propertyCount);
    return properties;
}

// Keys of the internal type stand for no input and are kept out of the map.
bool isNoKey(VideoInputKey const& key)
{
    return key.type == VideoInputType::Internal;
}

} // namespace

LiveControlTracker& LiveControlTracker::get()
{
    // Allocated once and not deleted, so the reference stays valid even while other static objects
    // are destroyed at exit.
    static LiveControlTracker* const tracker = new LiveControlTracker;
    return *tracker;
}

LiveControlTracker::LiveControlTracker()
    : globalControlled(noProperties())
    , geometryProperties(geometrySet())
    , rotationControlledGroups(groupCount)
{
}

// Without a stored profile the sets are emptied, so nothing carries over from an earlier project.
// Callbacks are not touched.
void LiveControlTracker::onProjectOpened()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile = Archive::get(Halcyte::liveControlProfileTag);
    if (profile)
        rebuild(*profile);
    else
        clear();
}

void LiveControlTracker::onProjectClosed()
{
    clear();
    clearCallbacks();
}

void LiveControlTracker::onControlArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        // The id is used as an index into m_valueCallbacks, so larger ids must be skipped.
        if (change.objectId >= controlCount)
            continue;
        Archive::ConstObjectPtr<LiveControlValue> const after = change.newObject;
        // A removed object has no new state to report.
        if (!after)
            continue;
        double const value = after->value;
        // Positive infinity is not passed on, but the next finite value is, because it differs
        // from the old one.
        if (value == std::numeric_limits<double>::infinity())
            continue;
        Archive::ConstObjectPtr<LiveControlValue> const before = change.oldObject;
        if (before && before->value == value)
            continue;
        // A callback may register or remove callbacks: walk a copy.
        std::vector<CallbackEntry> const entries = m_valueCallbacks[change.objectId];
        // Callbacks registered during this walk are first called on a later change.
        for (CallbackEntry const& entry : entries) {
            if (entry.callback)
                entry.callback(value);
        }
    }
}

// Only the callbacks go, so their owners have to register again. The controlled sets keep their
// content until rebuild or another call changes them.
void LiveControlTracker::onLiveControlProfileChange(Archive::ObjectChangeSignal const&)
{
    clearCallbacks();
}

// Starts from empty sets, so earlier setControlled calls are lost as well. Controls that share a
// target are merged: two controls on group 2, one for XOffset and one for RotationOffset, give one
// entry with two bits.
void LiveControlTracker::rebuild(LiveControlProfile const& profile)
{
    clear();
    for (unsigned int i = 0; i < profile.count(); ++i) {
        LiveControlDef const& def = profile.controlDef(i);
        // The property becomes a bit index below, so it must lie within the set.
        if (def.property >= Controllable::propertyCount)
            continue;
        switch (def.target) {
        case Controllable::Global:
            globalControlled.set(def.property);
            break;
        case Controllable::VideoInput: {
            VideoInputKey const key = profile.sourceKey(i);
            if (!isNoKey(key))
                videoInputControlled.try_emplace(key, noProperties()).first->second.set(def.property);
            break;
        }
        case Controllable::Group: {
            unsigned int const groupId = profile.groupId(i);
            if (groupId == LiveControlProfile::noGroup)
                break;
            // The entry is created on first use and found again for later controls of the same
            // group.
            groupControlled.try_emplace(groupId, noProperties()).first->second.set(def.property);
            // The map takes any group id, but the bit vector has only groupCount bits; a larger id
            // is recorded in the map alone.
            if (def.property == Controllable::RotationOffset && groupId < groupCount)
                rotationControlledGroups.set(groupId);
            break;
        }
        default:
            break;
        }
    }
}

void LiveControlTracker::clear()
{
    // Reset clears the bits and keeps the width, which later set and test calls rely on.
    globalControlled.reset();
    rotationControlledGroups.reset();
    groupControlled.clear();
    videoInputControlled.clear();
}

bool LiveControlTracker::isActiveAreaControlled() const
{
    return globalControlled.test(Controllable::ActiveAreaTop) || globalControlled.test(Controllable::ActiveAreaLeft)
        || globalControlled.test(Controllable::ActiveAreaWidth) || globalControlled.test(Controllable::ActiveAreaHeight);
}

// Returns a copy. An unknown group gives a full-width empty set, so callers need no special case.
bitvector LiveControlTracker::getControlled(unsigned int groupId) const
{
    auto const found = groupControlled.find(groupId);
    return found == groupControlled.end() ? noProperties() : found->second;
}

bitvector LiveControlTracker::getControlled(VideoInputKey const& key) const
{
    auto const found = videoInputControlled.find(key);
    return found == videoInputControlled.end() ? noProperties() : found->second;
}

bool LiveControlTracker::isGroupGeometryControlled(unsigned int groupId) const
{
    auto const found = groupControlled.find(groupId);
    // Both sets have the same width, because every stored set starts as noProperties and is only
    // combined with fitted ones.
    return found != groupControlled.end() && found->second.intersects(geometryProperties);
}

bool LiveControlTracker::isAnyGroupGeometryControlled(bitvector const& groupIds) const
{
    for (auto g = groupIds.find_first(); g != bitvector::npos; g = groupIds.find_next(g)) {
        if (isGroupGeometryControlled(unsigned(g)))
            return true;
    }
    return false;
}

// Adds to what the group already has and does not replace it. The rotation bit is kept in step
// with the map.
void LiveControlTracker::setControlled(unsigned int groupId, bitvector const& properties)
{
    if (groupId == LiveControlProfile::noGroup)
        return;
    groupControlled.try_emplace(groupId, noProperties()).first->second |= fitted(properties);
    if (holdsRotation(properties) && groupId < groupCount)
        rotationControlledGroups.set(groupId);
}

void LiveControlTracker::clearControlled(unsigned int groupId)
{
    if (groupId == LiveControlProfile::noGroup)
        return;
    groupControlled.erase(groupId);
    if (groupId < groupCount)
        rotationControlledGroups.reset(groupId);
}

// Removes only the given properties: XOffset and YOffset less YOffset and RotationOffset leaves
// XOffset. The entry may end up empty and stays in the map, which reads the same as no entry.
void LiveControlTracker::clearControlled(unsigned int groupId, bitvector const& properties)
{
    if (groupId == LiveControlProfile::noGroup)
        return;
    auto const found = groupControlled.find(groupId);
    if (found != groupControlled.end())
        found->second -= fitted(properties);
    if (holdsRotation(properties) && groupId < groupCount)
        rotationControlledGroups.reset(groupId);
}

// Works like the group version, but there is no separate rotation record to update for video
// inputs.
void LiveControlTracker::setControlled(VideoInputKey const& key, bitvector const& properties)
{
    if (isNoKey(key))
        return;
    videoInputControlled.try_emplace(key, noProperties()).first->second |= fitted(properties);
}

void LiveControlTracker::clearControlled(VideoInputKey const& key)
{
    if (!isNoKey(key))
        videoInputControlled.erase(key);
}

void LiveControlTracker::clearControlled(VideoInputKey const& key, bitvector const& properties)
{
    if (isNoKey(key))
        return;
    auto const found = videoInputControlled.find(key);
    if (found != videoInputControlled.end())
        found->second -= fitted(properties);
}

// Each owner has at most one callback per control, so a second call replaces the first. An empty
// function is stored too, and is passed over when values are reported.
void LiveControlTracker::setCallback(void* owner, unsigned int controlIndex, Callback callback)
{
    if (controlIndex >= controlCount)
        return;
    std::vector<CallbackEntry>& slot = m_valueCallbacks[controlIndex];
    auto const found =
        std::find_if(slot.begin(), slot.end(), [owner](CallbackEntry const& entry) { return entry.owner == owner; });
    if (found != slot.end())
        found->callback = std::move(callback);
    else
        slot.push_back({owner, std::move(callback)});
}

// The owner pointer serves only as a key and is compared, not followed. An object whose callback
// uses it should call this before it goes away.
void LiveControlTracker::clearCallbacks(void* owner)
{
    for (std::vector<CallbackEntry>& slot : m_valueCallbacks) {
        slot.erase(std::remove_if(slot.begin(), slot.end(),
                                  [owner](CallbackEntry const& entry) { return entry.owner == owner; }),
                   slot.end());
    }
}

void LiveControlTracker::clearCallbacks()
{
    for (std::vector<CallbackEntry>& slot : m_valueCallbacks)
        slot.clear();
}
