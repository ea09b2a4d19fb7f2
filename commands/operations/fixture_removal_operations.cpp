/*
 * Takes fixtures out of the project along with their groups, layers, incoming links, adjustment
 * items, preset gains, templates and errors, and puts them back from an undo record.
 * removeFixtures first handles each fixture and collects the groups and templates left without
 * users, then removes those in bulk. restoreFixtures goes the other way, with templates and groups
 * back before the fixtures that refer to them. The usage tracker has to be told of each fixture
 * removed or added, because the choice of unused templates rests on it.
 */
#include <commands/operations/fixture_removal_operations.h>

#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_topology_access.h>
#include <commands/operations/group_operations.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <appengine/topology/fixture_topology.h>

namespace HalcyteOperations {

using namespace detail;

namespace {

constexpr std::size_t groupCapacity = 200;
constexpr std::size_t templateCapacity = FixtureUsageTracker::templateCapacity;

Archive::ObjectTag fixtureTag(unsigned fixtureId)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::FIXTURE_ARRAY_ID, fixtureId);
}

// An id past the end of the bit set counts as not set, so test is not called out of range: with a
// size of 64, id 80 gives false.
bool isSet(bitvector const& ids, unsigned id)
{
    return id < ids.size() && ids.test(id);
}

} // namespace

// Ids without a fixture object are skipped and leave nothing in the record. Groups and templates
// are only marked inside the loop, since later fixtures in the same set may still have to be taken
// out of them.
void removeFixtures(bitvector const& fixtureIds, DeleteFixtureUndoData& undo)
{
    bitvector emptiedGroups(groupCapacity);
    bitvector unusedTemplates(templateCapacity);
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    FixtureTopology const* topology = fixtureTopology();
    forEachId(fixtureIds, [&](unsigned fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture = readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        if (!fixture)
            return;
        unsigned const groupId = fixture->groupId();
        if (groupId != Fixture::noGroup) {
            Archive::ObjectPtr<Group> const group = modify<Group>(Halcyte::GROUP_ARRAY_ID, groupId);
            group->removeFixture(fixtureId);
            // Checked after each removal, so the bit is set when the last member goes: if group 12
            // holds fixtures 3 and 4, removing 3 sets nothing and removing 4 sets bit 12. Ids from
            // groupCapacity up would not fit the bit set and are not marked.
            if (group->fixtures().empty() && groupId < groupCapacity)
                emptiedGroups.set(groupId);
        }
        if (fixture->layerId() != Fixture::noLayer)
            modify<Layer>(Halcyte::LAYER_ARRAY_ID, fixture->layerId())->removeFixture(fixtureId);
        if (topology) {
            std::pair<quint32, quint8> const previous = topology->getPreviousFixture(fixtureId);
            // Only a link from a fixture that stays needs cutting. In a chain 3, 4, 5 with 4 and 5
            // removed, 3 loses its link and links[4] records 3 with its port. Nothing is recorded
            // for 5, because 4 keeps its own link to 5 in the stored object.
            if (previous.first != FixtureTopology::noFixture && !isSet(fixtureIds, previous.first)) {
                setLinkFromPreviousFixture(previous.first, previous.second, noId);
                undo.links[fixtureId] = previous;
            }
        }
        // This handle goes into the record and is still read after the removal, for the tracker
        // and the template id.
        undo.fixtures.push_back(fixture);
        Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
        Archive::ConstObjectPtr<IvraItems> const items = read<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId);
        if (items) {
            undo.adjustmentItems.push_back(items);
            Archive::removeObject(Halcyte::IVRA_ITEMS_ARRAY_ID, items, Archive::CurrentDatabase);
        }
        // The tracker must drop the fixture before the check below, or the fixture being removed
        // would still count as a user of its template. With two fixtures on template 7, bit 7 is
        // set at the second one.
        tracker->removeFixture(*fixture);
        unsigned const templateId = fixture->templateId();
        if (!tracker->isFixtureTemplateUsed(templateId) && templateId < templateCapacity)
            unusedTemplates.set(templateId);
    });
    undo.presetGains = removeFixturesFromPresets(fixtureIds);
    if (emptiedGroups.any()) {
        // Runs after the loop, so the recorded groups no longer list the removed fixtures. The
        // preset and override steps take the same set of emptied groups.
        undo.groups.splice(undo.groups.end(), removeGroups(emptiedGroups));
        undo.groupPresetData = removeGroupsFromPresets(emptiedGroups);
        undo.overrideUndoData = HiddenMarker::Operation::setOverrideEnabled(emptiedGroups, false);
    }
    if (unusedTemplates.any()) {
        // This may also return root-node templates that were not asked for; splicing moves them
        // all into the record, so they are restored too.
        FixtureTemplateUndoData removed = removeFixtureTemplates(unusedTemplates);
        undo.fixtureTemplates.templates.splice(undo.fixtureTemplates.templates.end(), removed.templates);
    }
    clearFixtureErrors(fixtureIds);
}

void restoreFixtures(DeleteFixtureUndoData& undo)
{
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    // Templates and groups come first: the loop below registers fixtures that use those templates
    // and opens the groups by id. Restored groups come back empty and are filled again as each
    // fixture adds itself.
    restoreFixtureTemplates(undo.fixtureTemplates);
    restoreGroups(undo.groups);
    for (Archive::ConstObjectPtr<Fixture> const& fixture : undo.fixtures) {
        unsigned const fixtureId = fixture->getObjectId();
        Archive::restoreObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
        tracker->addFixture(*fixture);
        auto const link = undo.links.find(fixtureId);
        // An entry exists only for a fixture whose predecessor stayed in the project; the other
        // links come back inside the restored fixtures themselves.
        if (link != undo.links.end())
            setLinkFromPreviousFixture(link->second.first, link->second.second, fixtureId);
        if (fixture->layerId() != Fixture::noLayer)
            modify<Layer>(Halcyte::LAYER_ARRAY_ID, fixture->layerId())->addFixture(fixtureId);
        if (fixture->groupId() != Fixture::noGroup)
            modify<Group>(Halcyte::GROUP_ARRAY_ID, fixture->groupId())->addFixture(fixtureId);
    }
    undo.fixtures.clear();
    undo.links.clear();
    for (Archive::ConstObjectPtr<IvraItems> const& items : undo.adjustmentItems)
        Archive::restoreObject(Halcyte::IVRA_ITEMS_ARRAY_ID, items, Archive::CurrentDatabase);
    undo.adjustmentItems.clear();
    restoreFixturesInPresets(undo.presetGains);
    restoreGroupsInPresets(undo.groupPresetData);
    HiddenMarker::Operation::undoSetOverrideEnabled(std::move(undo.overrideUndoData));
    // The old value has been moved from, so a fresh one leaves the record in a defined, empty
    // state.
    undo.overrideUndoData = HiddenMarker::Operation::OverrideUndoData();
    undo.presetGains.clear();
    undo.groupPresetData.clear();
}

// Returns the removed gains by preset id and then fixture id, the form restoreFixturesInPresets
// takes. Presets in which no listed fixture has gains of its own are absent from the result.
PresetFixtureGains removeFixturesFromPresets(bitvector const& fixtureIds)
{
    PresetFixtureGains removed;
    Archive::TypedObjectIterator<Preset> presets(
        Archive::getIterator(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        ColourPreset const* colour = presets->colourPreset();
        if (!colour)
            continue;
        unsigned const presetId = presets->getObjectId();
        // Opened at the first fixture that has something to remove, so presets that need no change
        // are not opened for modification.
        Archive::ObjectPtr<Preset> mod;
        forEachId(fixtureIds, [&](unsigned fixtureId) {
            Archive::ObjectTag const tag = fixtureTag(fixtureId);
            // Gains found at another scope, such as a group's, are not this fixture's own and stay
            // in the preset.
            if (colour->colourGainsScope(tag) != ColourPreset::FixtureScope)
                return;
            if (!mod)
                mod = modify<Preset>(Halcyte::PRESET_ARRAY_ID, presetId);
            // The gains must be copied out before the next call clears them.
            removed[presetId][fixtureId] = mod->colourPreset()->colourGains(tag);
            mod->colourPreset()->clearColourGains(tag);
        });
    }
    return removed;
}

void restoreFixturesInPresets(PresetFixtureGains const& gains)
{
    for (auto const& preset : gains) {
        Archive::ObjectPtr<Preset> const mod = modify<Preset>(Halcyte::PRESET_ARRAY_ID, preset.first);
        ColourPreset* colour = mod->colourPreset();
        // A preset without a colour part has nowhere to put the gains and is passed over.
        if (!colour)
            continue;
        for (auto const& fixture : preset.second)
            colour->setColourGains(fixtureTag(fixture.first), fixture.second);
    }
}

void clearFixtureErrors(bitvector const& fixtureIds)
{
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::getFromContext(Halcyte::fixtureErrorsTag));
    if (!errors)
        return;
    bool any = false;
    // Looks before opening, so the error object is modified only when at least one of the fixtures
    // has an error.
    forEachId(fixtureIds, [&](unsigned fixtureId) { any = any || errors->hasError(fixtureId); });
    if (!any)
        return;
    Archive::ObjectPtr<FixtureErrors> const mod = modify<FixtureErrors>(Halcyte::fixtureErrorsTag);
    forEachId(fixtureIds, [&](unsigned fixtureId) { mod->clearErrors(fixtureId); });
}

void clearFixtureErrors(unsigned fixtureId)
{
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::getFromContext(Halcyte::fixtureErrorsTag));
    if (errors && errors->hasError(fixtureId))
        modify<FixtureErrors>(Halcyte::fixtureErrorsTag)->clearErrors(fixtureId);
}

// Passing noId as nextId cuts the link at that port, as removeFixtures does; restoreFixtures
// passes the fixture's id to join it again.
void setLinkFromPreviousFixture(unsigned fixtureId, quint8 port, unsigned nextId)
{
    if (fixtureId == noId)
        return;
    if (Archive::ObjectPtr<Fixture> const fixture = modifyIfPresent<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId))
        fixture->setNextId(nextId, port);
}

} // namespace HalcyteOperations
