/*
 * Switches per-group marker overrides on or off and keeps enough to reverse it. Building a record
 * only reads the video properties and narrows the groups to those that would change. Applying it
 * moves marker parameters between the record and the camera settings, in a direction that follows
 * from the enable flag and backwards together.
 */
#include <commands/hidden_marker_override_operation.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <utility>

namespace HiddenMarker::Operation {

namespace {

// Calls f with every set bit, ascending: the group ids of the override map.
template <typename F>
void forEachSetBit(boost::dynamic_bitset<> const& bits, F&& f)
{
    for (auto g = bits.find_first(); g != boost::dynamic_bitset<>::npos; g = bits.find_next(g))
        f(unsigned(g));
}

} // namespace

OverrideUndoData buildOverrideUndoData(boost::dynamic_bitset<> const& groups, bool enable)
{
    OverrideUndoData data;
    data.groups = groups;
    data.enable = enable;

    Archive::ConstObjectPtr<VideoProperties> const properties = Archive::getFromContext(Halcyte::videoPropertiesTag);
    if (!properties) {
        // Without video properties there is nothing to switch.
        data.groups.reset();
        return data;
    }
    CameraSettings const& camera = properties->cameraSettings();
    // The scan runs over the caller's set, so clearing bits in the record's copy does not disturb
    // it.
    forEachSetBit(groups, [&](unsigned g) {
        bool const hasOverride = camera.groupHiddenMarkerParameters.count(g) != 0;
        if (enable && !hasOverride)
            data.parameters.emplace(g, camera.hiddenMarkerParameters);
        else if (enable == hasOverride)
            data.groups.reset(g);
    });
    return data;
}

OverrideUndoData applyOverrideUndoData(OverrideUndoData&& data, bool backwards)
{
    if (data.groups.none())
        return std::move(data);

    Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
    if (!properties)
        return std::move(data);

    // Works on a copy of the settings, which reaches the project only through setCameraSettings at
    // the end.
    CameraSettings camera = properties->cameraSettings();
    auto& overrides = camera.groupHiddenMarkerParameters;
    // Overrides are removed when a disable runs forwards (false, false) or an enable is undone
    // (true, true); the two other cases insert.
    bool const removing = data.enable == backwards;
    if (removing) {
        forEachSetBit(data.groups, [&](unsigned g) {
            auto const found = overrides.find(g);
            if (found == overrides.end())
                return;
            // Takes the parameters as they are now, so edits made since the override was switched
            // on come back with a redo.
            data.parameters[g] = std::move(found->second);
            overrides.erase(found);
        });
    } else {
        for (auto it = data.parameters.begin(); it != data.parameters.end();) {
            // An override that exists by now is not overwritten; its record stays in the map.
            if (overrides.count(it->first) == 0) {
                overrides.emplace(it->first, std::move(it->second));
                it = data.parameters.erase(it);
            } else {
                ++it;
            }
        }
    }
    properties->setCameraSettings(camera);
    return std::move(data);
}

OverrideUndoData setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable)
{
    return applyOverrideUndoData(buildOverrideUndoData(groups, enable), false);
}

void undoSetOverrideEnabled(OverrideUndoData&& data)
{
    applyOverrideUndoData(std::move(data), true);
}

} // namespace HiddenMarker::Operation
