/*
 * Keeps the project's own copies of fixture templates in step with the usage tracker, which finds
 * template ids by key. Lookups ask the tracker first and then the fixture library. Adding clones a
 * template into the project array and registers it, while removing takes it out of both and hands
 * the object back for undo. cacheUsage fills the trackers from the objects already stored, and the
 * last two functions deal with fixture classes.
 */
#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>

#include <fixture_library/fixture_library.h>

#include <archive/archive_types.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <QObject>

namespace HalcyteOperations {

namespace {

constexpr unsigned int kNoId = 0xFFFFFFFF;

// Null both when there is no library instance and when the library does not know the key, so
// callers need just one check.
FixtureTemplate const* libraryTemplate(FixTemplateKey const& key)
{
    FixtureLibrary const* library = FixtureLibrary::pInstance.get();
    return library ? library->getFixtureTemplate(key) : nullptr;
}

// Array, tracker and undo record change together here. An id that resolves to no object leaves all
// three untouched.
void removeTemplate(unsigned int templateId, FixtureUsageTracker& tracker, FixtureTemplateUndoData& undo)
{
    Archive::ConstObjectPtr<FixtureTemplate> const stored(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
    if (!stored)
        return;
    Archive::removeObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, stored, Archive::CurrentDatabase);
    tracker.removeFixtureTemplate(*stored);
    undo.templates.push_back(stored);
}

} // namespace

// Each failed step falls back to the library: no tracker, no id for the key, or no object under
// that id. As id is written only for a project template, a caller can set it to 0xFFFFFFFF
// beforehand to tell the two sources apart.
FixtureTemplate const* getFixtureTemplate(FixTemplateKey const& key, unsigned* id)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    if (!tracker)
        return libraryTemplate(key);
    unsigned int const templateId = tracker->getFixtureTemplateId(key);
    if (templateId == kNoId)
        return libraryTemplate(key);
    Archive::ConstObjectPtr<FixtureTemplate> const stored(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
    if (!stored)
        return libraryTemplate(key);
    if (id)
        *id = templateId;
    // The database keeps the object while it is in the array (or the open
    // context), which outlives the caller's use of it.
    return stored.get();
}

unsigned findOrAddFixtureTemplate(FixTemplateKey const& key)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    // The tracker is asked before the library so that a key the project already has does not get a
    // second copy.
    if (tracker) {
        unsigned int const templateId = tracker->getFixtureTemplateId(key);
        if (templateId != kNoId)
            return templateId;
    }
    FixtureTemplate const* fromLibrary = libraryTemplate(key);
    if (!fromLibrary)
        return kNoId;
    return addFixtureTemplate(*fromLibrary);
}

unsigned addFixtureTemplate(FixtureTemplate const& fixtureTemplate)
{
    unsigned int id = kNoId;
    // The project stores a clone because the argument may belong to the fixture library, as it
    // does when findOrAddFixtureTemplate calls. addObject writes the new id into its second
    // argument.
    Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id,
                       Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate.clone()), Archive::CurrentDatabase);
    // Read through the context, where the object was just added. The tracker registers this stored
    // object and not the argument, which is not the one in the project array.
    Archive::ConstObjectPtr<FixtureTemplate> const stored(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase));
    Archive::ObjectPtr<FixtureUsageTracker> const tracker(Archive::getMod(Halcyte::fixtureUsageTag));
    tracker->addFixtureTemplate(*stored);
    // States stay behind when templates are removed. A key that comes back while the tracker still
    // knows its state therefore skips this step and gets no second state or colorimetry.
    if (tracker->getFixtureTemplateStateId(fixtureTemplate.key()) == kNoId)
        addFixtureTemplateState(*stored, *tracker);
    return id;
}

// Does not check whether the key already has a state, so the caller must, as addFixtureTemplate
// does. The state is read back after adding so that the tracker registers the stored object.
void addFixtureTemplateState(FixtureTemplate const& fixtureTemplate, FixtureUsageTracker& tracker)
{
    unsigned int stateId = kNoId;
    Archive::addObject(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, stateId,
                       Archive::ObjectPtr<Archive::ObjectBase>(new FixtureTemplateState(fixtureTemplate.key())),
                       Archive::CurrentDatabase);
    Archive::ConstObjectPtr<FixtureTemplateState> const state(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, stateId, Archive::CurrentDatabase));
    tracker.addFixtureTemplateState(*state);
    // Receives the new colorimetry's id, which is not needed further; the object is built from the
    // template itself.
    unsigned int colorimetryId = kNoId;
    Archive::addObject(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, colorimetryId,
                       Archive::ObjectPtr<Archive::ObjectBase>(new OutputColorimetry(fixtureTemplate)),
                       Archive::CurrentDatabase);
}

FixtureTemplateUndoData removeFixtureTemplates(bitvector const& templateIds)
{
    FixtureTemplateUndoData undo;
    Archive::ObjectPtr<FixtureUsageTracker> const tracker(Archive::getMod(Halcyte::fixtureUsageTag));
    for (auto id = templateIds.find_first(); id != bitvector::npos; id = templateIds.find_next(id))
        removeTemplate(unsigned(id), *tracker, undo);
    // Asked for only after the first pass, because removing templates from the tracker can leave
    // root nodes without users. The orphans join the same record behind the requested templates,
    // so one restore brings back both.
    bitvector const orphans = tracker->getOrphanedRootNodes();
    for (auto id = orphans.find_first(); id != bitvector::npos; id = orphans.find_next(id))
        removeTemplate(unsigned(id), *tracker, undo);
    return undo;
}

// The reverse of removeTemplate for each entry: array first, then tracker. No state or colorimetry
// is added, since removal left those in place.
void restoreFixtureTemplates(FixtureTemplateUndoData& undo)
{
    Archive::ObjectPtr<FixtureUsageTracker> const tracker(Archive::getMod(Halcyte::fixtureUsageTag));
    for (Archive::ConstObjectPtr<FixtureTemplate> const& stored : undo.templates) {
        Archive::restoreObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, stored, Archive::CurrentDatabase);
        tracker->addFixtureTemplate(*stored);
    }
    undo.templates.clear();
}

// Each tracker is filled independently, and a missing one is skipped without affecting the others.
// Nothing is reset first: the objects are added to whatever the trackers already hold.
void cacheUsage()
{
    Archive::ObjectPtr<VideoInputUsageTracker> const inputs(Archive::getMod(Halcyte::videoInputUsageTag));
    if (inputs) {
        Archive::TypedObjectIterator<VideoInputState> states(
            Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase));
        while (states.next())
            inputs->addVideoInput(*states);
    }
    Archive::ObjectPtr<FixtureUsageTracker> const fixtures(Archive::getMod(Halcyte::fixtureUsageTag));
    if (fixtures) {
        Archive::TypedObjectIterator<FixtureTemplate> templates(
            Archive::getIteratorFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Archive::CurrentDatabase));
        while (templates.next())
            fixtures->addFixtureTemplate(*templates);
        // Fixtures follow the templates they refer to, the same order that restoreFixtures keeps.
        Archive::TypedObjectIterator<Fixture> placed(
            Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
        while (placed.next())
            fixtures->addFixture(*placed);
    }
    Archive::ObjectPtr<GroupUsageTracker> const groups(Archive::getMod(Halcyte::groupUsageTag));
    if (groups) {
        Archive::TypedObjectIterator<Preset> presets(
            Archive::getIteratorFromContext(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
        while (presets.next())
            groups->addPreset(*presets);
    }
}

// A missing panel, or one whose template neither the project nor the library knows, is ignored and
// not treated as a mismatch. Two panels of class Fixture and one unresolved panel give Fixture; a
// further RootNode panel makes it -1.
int getCommonFixtureClassForPanels(bitvector const& panelIds)
{
    int common = -1;
    // Marks that a first class has been taken, so that the starting value -1 is not compared with
    // a real class and reported as a difference.
    bool found = false;
    for (auto id = panelIds.find_first(); id != bitvector::npos; id = panelIds.find_next(id)) {
        Archive::ConstObjectPtr<Panel> const panel(
            Archive::get(Halcyte::PANEL_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        if (!panel)
            continue;
        FixtureTemplate const* fixtureTemplate = getFixtureTemplate(panel->templateKey());
        if (!fixtureTemplate)
            continue;
        int const cls = int(fixtureTemplate->fixtureClass());
        if (!found) {
            common = cls;
            found = true;
        } else if (cls != common) {
            return -1;
        }
    }
    return common;
}

QString getFixtureClassString(FixtureClass fixtureClass, unsigned long count)
{
    // The default word covers a value outside the cases below. QT_TR_NOOP only marks the text for
    // translation; the lookup happens in tr at the end.
    char const* word = QT_TR_NOOP("device");
    switch (fixtureClass) {
    case FixtureClass::Fixture:
        word = QT_TR_NOOP("panel");
        break;
    case FixtureClass::RootNode:
        word = QT_TR_NOOP("root node");
        break;
    case FixtureClass::Subdevice:
        word = QT_TR_NOOP("sub-fixture");
        break;
    case FixtureClass::DistributionUnit:
        word = QT_TR_NOOP("YX");
        break;
    }
    // The count only selects the plural form. The words contain no %n, so the number itself does
    // not appear in the result.
    return QObject::tr(word, "", int(count));
}

} // namespace HalcyteOperations
