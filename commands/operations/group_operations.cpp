/*
 * Removes, restores and creates groups together with what refers to them in presets and live
 * controls. In bulk, removeGroups and removeGroupsFromPresets return records that restoreGroups
 * and restoreGroupsInPresets play back. For a single group, createGroup, deleteGroup and
 * restoreGroup also keep its transformation in the edit preset. Archive objects change inside the
 * edit context, but LiveControlTracker is a separate singleton and has to be updated alongside
 * them. reassignFixtureLayers is independent of groups and moves fixtures between layers.
 */
#include <commands/operations/group_operations.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/live_control_tracker.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <gorvik_core/smart_ptr.h>

namespace HalcyteOperations {

using namespace detail;

namespace {

Archive::ObjectTag groupTag(unsigned groupId)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, groupId);
}

// The edit preset's position part, made when it has none.
PositionPreset& editPositionPart()
{
    Archive::ObjectPtr<Preset> const preset = modify<Preset>(Halcyte::editPresetTag);
    // A new part goes in only when there is none; swapping one in regardless would lose the
    // transformations of the groups already there.
    if (!preset->positionPreset()) {
        smart_ptr<PositionPreset> part(new PositionPreset);
        preset->swapContents(part);
    }
    return *preset->positionPreset();
}

// Takes what the preset holds for the groups out of it; false when it held
// nothing for them.
bool takeGroupsOutOf(unsigned presetId, Preset const& committed, bitvector const& groupIds, GroupPresetData& data)
{
    Archive::ObjectPtr<Preset> mod;
    // Opens the preset at the first change and reuses it afterwards. Whether mod is set at the end
    // therefore also tells whether the preset held anything for the groups.
    auto const open = [&]() -> Preset& {
        if (!mod)
            mod = modify<Preset>(Halcyte::PRESET_ARRAY_ID, presetId);
        return *mod;
    };
    if (ColourPreset const* colour = committed.colourPreset()) {
        forEachId(groupIds, [&](unsigned groupId) {
            Archive::ObjectTag const tag = groupTag(groupId);
            // Only values held for the group itself are taken. The two colour checks are separate
            // because a group can have parameters, gains or both.
            if (colour->colourScope(tag) == ColourPreset::GroupScope) {
                ColourPreset* part = open().colourPreset();
                data.colourParameters[groupId] = part->colourParameters(tag);
                part->clearColourParameters(tag);
            }
            if (colour->colourGainsScope(tag) == ColourPreset::GroupScope) {
                ColourPreset* part = open().colourPreset();
                data.colourGains[groupId] = part->colourGains(tag);
                part->clearColourGains(tag);
            }
        });
    }
    if (PositionPreset const* position = committed.positionPreset()) {
        for (quint32 groupId : position->groupMask()) {
            // The mask may name groups beyond the size of the bit set, so the range is checked
            // before test.
            if (groupId >= groupIds.size() || !groupIds.test(groupId))
                continue;
            data.transformations[groupId] = open().positionPreset()->removeGroup(groupId);
        }
        // Once its last group is gone, an empty position part is swapped for a null one, so that
        // the preset no longer carries it. The edit preset is exempt and keeps its part even when
        // empty.
        if (mod && presetId != Halcyte::editPresetTag.getObjId() && mod->positionPreset()
            && mod->positionPreset()->isEmpty()) {
            smart_ptr<PositionPreset> none;
            mod->swapContents(none);
        }
    }
    return bool(mod);
}

} // namespace

// Ids without a group are skipped. Each record holds the group and the live control slots it had,
// which is what restoreGroups needs. Preset contents are not touched here; removeGroupsFromPresets
// handles those.
std::list<DeleteGroupUndoData> removeGroups(bitvector const& groupIds)
{
    std::list<DeleteGroupUndoData> removed;
    forEachId(groupIds, [&](unsigned groupId) {
        // In the context: the caller may have taken fixtures out of it.
        Archive::ConstObjectPtr<Group> const group = readInContext<Group>(Halcyte::GROUP_ARRAY_ID, groupId);
        if (!group)
            return;
        Archive::removeObject(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase);
        DeleteGroupUndoData record;
        record.group = group;
        record.liveControlIndexes = removeGroupFromLiveControls(groupId);
        // The tracker is no archive object, so this has to be done by hand, just as restoreGroups
        // sets the state again.
        LiveControlTracker::get().clearControlled(groupId);
        removed.push_back(std::move(record));
    });
    return removed;
}

void restoreGroups(std::list<DeleteGroupUndoData>& groups)
{
    for (DeleteGroupUndoData const& record : groups) {
        Archive::restoreObject(Halcyte::GROUP_ARRAY_ID, record.group, Archive::CurrentDatabase);
        // A group that had no live controls needs only its object back.
        if (record.liveControlIndexes.empty())
            continue;
        unsigned const groupId = record.group->getObjectId();
        Archive::ObjectPtr<LiveControlProfile> const profile =
            modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
        assignGroupToLiveControls(*profile, record.liveControlIndexes, groupId);
        LiveControlProfileTemplate::PropertySet const properties =
            profile->getControllableProperties(record.liveControlIndexes);
        // Turns the property set into a bit vector of the same length: with properties 0 and 2
        // set, to_ulong gives 5, and the vector has bits 0 and 2 set.
        LiveControlTracker::get().setControlled(groupId, bitvector(properties.size(), properties.to_ulong()));
    }
    groups.clear();
}

// Returns one entry for each preset that changed, keyed by preset id. A preset left with no
// content is also taken out of the directory, and its number and object are kept for restoring.
std::map<unsigned, GroupPresetData> removeGroupsFromPresets(bitvector const& groupIds)
{
    std::map<unsigned, GroupPresetData> result;
    Archive::TypedObjectIterator<Preset> presets(
        Archive::getIterator(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        unsigned const presetId = presets->getObjectId();
        GroupPresetData data;
        // Unchanged presets leave the loop here, so one that was already empty beforehand is not
        // taken out of the directory.
        if (!takeGroupsOutOf(presetId, *presets, groupIds, data))
            continue;
        // Read in the context to see the preset as it is after the groups were taken out; the
        // iterator's object was read before that change.
        Archive::ConstObjectPtr<Preset> const changed = readInContext<Preset>(Halcyte::PRESET_ARRAY_ID, presetId);
        if (changed && !changed->kinds()) {
            Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
            double const number = directory->numberOf(presetId);
            // anyNumber here means that the directory has no number for this preset, so there is
            // no entry to take.
            if (number != PresetDirectory::anyNumber) {
                data.presetNumber = number;
                data.removedPreset = directory->take(number);
            }
        }
        result[presetId] = std::move(data);
    }
    return result;
}

void restoreGroupsInPresets(std::map<unsigned, GroupPresetData> const& data)
{
    for (auto const& entry : data) {
        GroupPresetData const& record = entry.second;
        // Must come first, because a preset taken out of the directory has to be back before it is
        // opened by its id below.
        if (record.removedPreset) {
            Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
            directory->reinsert(record.presetNumber, record.removedPreset);
        }
        Archive::ObjectPtr<Preset> const preset = modify<Preset>(Halcyte::PRESET_ARRAY_ID, entry.first);
        if (!record.transformations.empty()) {
            // The position part may have been dropped when its last group was removed, so it is
            // made again before the groups are added.
            if (!preset->positionPreset()) {
                smart_ptr<PositionPreset> part(new PositionPreset);
                preset->swapContents(part);
            }
            preset->positionPreset()->addGroups(
                PositionPreset::TransformationMap(record.transformations.begin(), record.transformations.end()));
        }
        ColourPreset* colour = preset->colourPreset();
        // Positions are already restored at this point. Removal clears entries in the colour part
        // but does not drop the part, so none is created here.
        if (!colour)
            continue;
        for (auto const& parameters : record.colourParameters)
            colour->setColourParameters(groupTag(parameters.first), parameters.second);
        for (auto const& gains : record.colourGains)
            colour->setColourGains(groupTag(gains.first), gains.second);
    }
}

// Stores the group's offset and anchor in the edit preset and returns the offset. The fixtures are
// not changed here: neither their group ids nor their positions are set.
QPointF createGroup(bitvector const& fixtureIds, unsigned& groupId, QRectF const& bounds)
{
    Archive::addObject(Halcyte::GROUP_ARRAY_ID, groupId, Archive::ObjectPtr<Archive::ObjectBase>(new Group(fixtureIds)),
                       Archive::CurrentDatabase);
    QPointF const offset = bounds.topLeft();
    // The anchor is the centre measured from the top left corner. Bounds at (10, 20) that are 40
    // wide and 30 high have their centre at (30, 35), which gives offset (10, 20) and anchor (20,
    // 15).
    editPositionPart().addGroup(groupId, offset, bounds.center() - offset, 0);
    return offset;
}

// Takes back what deleteGroup handed out. The group handle is cleared once the object is restored,
// so the id must be read from it before that. Fixtures are left alone, and the offset is returned
// as in createGroup.
QPointF restoreGroup(unsigned& groupId, Archive::ConstObjectPtr<Group>& group,
                     PositionPreset::Transformation& transformation)
{
    Archive::restoreObject(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase);
    groupId = group->getObjectId();
    group = Archive::ConstObjectPtr<Group>();
    editPositionPart().addGroup(groupId, transformation.offset, transformation.anchor, 0);
    return transformation.offset;
}

// Fills group and transformation for a later restoreGroup. The ids in fixtureIds are used as given
// and not compared with the group's own members, so the caller must pass the matching set.
void deleteGroup(bitvector const& fixtureIds, unsigned& groupId, Archive::ConstObjectPtr<Group>& group,
                 PositionPreset::Transformation& transformation)
{
    group = readInContext<Group>(Halcyte::GROUP_ARRAY_ID, groupId);
    // Thrown before anything is modified, so a missing group leaves the fixtures and the edit
    // preset as they were.
    if (!group)
        throw Archive::archive_exception(Archive::FindError, groupId, Halcyte::GROUP_ARRAY_ID,
                                         Archive::CurrentDatabase);
    setGroupIdInFixtures(fixtureIds, noId);
    // Removing the group yields its transformation, whose offset is then added to the fixtures. A
    // fixture at (5, 5) in a group with offset (10, 20) ends at (15, 25) and so keeps its place
    // without the group.
    transformation = editPositionPart().removeGroup(groupId);
    offsetFixtureGeometry(fixtureIds, transformation.offset);
    Archive::removeObject(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase);
}

// The assignment is held twice, in the profile and in each slot's value object, and both must
// change together. Passing noId as the group frees the slots.
void assignGroupToLiveControls(LiveControlProfile& profile, std::vector<unsigned> const& controls, unsigned groupId)
{
    profile.assignGroup(controls, groupId);
    for (unsigned index : controls) {
        // A slot without a value object has nothing else to follow the group.
        if (Archive::ObjectPtr<LiveControlValue> const value =
                modifyIfPresent<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, index))
            value->groupId = groupId;
    }
}

std::vector<unsigned> removeGroupFromLiveControls(unsigned groupId)
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    if (!profile)
        return {};
    std::vector<unsigned> indexes = profile->controlIndexesForGroup(groupId);
    // The profile is opened for modification only when the group has slots; otherwise the empty
    // list is returned and nothing changes.
    if (!indexes.empty())
        assignGroupToLiveControls(*modify<LiveControlProfile>(Halcyte::liveControlProfileTag), indexes, noId);
    return indexes;
}

// The map goes in with the new layer of each fixture and comes out with the layer it had before.
// Both the layer's member list and the fixture's own layer id are updated.
void reassignFixtureLayers(std::map<unsigned, unsigned>& fixtureLayers)
{
    for (auto& entry : fixtureLayers) {
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        unsigned const previous = fixture->layerId();
        // Removing comes before adding, so a fixture assigned to the layer it is already on
        // remains a member; the other order would drop it.
        if (previous != Fixture::noLayer)
            modify<Layer>(Halcyte::LAYER_ARRAY_ID, previous)->removeFixture(entry.first);
        modify<Layer>(Halcyte::LAYER_ARRAY_ID, entry.second)->addFixture(entry.first);
        fixture->setLayerId(entry.second);
        entry.second = previous;
    }
}

} // namespace HalcyteOperations
