/*
 * Tests removing fixtures together with everything that refers to them, and putting it all back.
 * removeFixtures moves what it takes out into a DeleteFixtureUndoData record, and restoreFixtures
 * returns it and leaves the record empty for another run. The setup builds a small project in
 * which links, groups, presets, live control, marker overrides and fixture errors depend on one
 * another. Snapshots of the affected arrays, taken before and after, show whether a restore was
 * complete. The live control tracker and the fixture topology are global and lie outside the
 * database, so setup and teardown handle them separately.
 */
#include "project_database.h"

#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_topology_access.h>
#include <commands/live_control_tracker.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/video/camera_settings.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>

#include <memory>

using namespace HalcyteOperations;

namespace {

Archive::ObjectTag tag(unsigned int arrayId, unsigned int id)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, arrayId, id);
}

ColourGains gains(quint16 value)
{
    // Only red is set, which is enough to tell the entries of a preset apart.
    ColourGains result;
    result.red = value;
    return result;
}

// A small project: panels 0 to 2 of one type and panel 3 of a second type,
// linked 0 -> 1 -> 2 -> 3 on the default output; an unused root-node type;
// group A = {1, 3} and group B = {0}; two stored presets, live control and
// marker overrides that refer to the groups.
class FixtureRemovalOperationsTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Fixture 3 will be the sole user of the second type, so removing that fixture leaves the
        // type without a use.
        panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 5.0));
        loneType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 2), FixtureClass::Fixture, 10.0));
        rootNodeType = addTemplate(makeTemplate(FixTemplateKey(1, 2, 1), FixtureClass::RootNode));
        layer = addLayer();
        for (int i = 0; i < 3; ++i)
            addFixture(panelType, layer, QPointF(10 * i, 0));
        addFixture(loneType, layer, QPointF(40, 0));
        link(0, 255, 1);
        link(1, 255, 2);
        link(2, 255, 3);
        // Group A consists of just the fixtures that most tests remove, so it becomes empty and
        // has to go. Group B keeps fixture 0 and has to stay.
        groupA = addGroup({1, 3}, QPointF(5, 5), QPointF(1, 1));
        groupB = addGroup({0}, QPointF(7, 7), QPointF(2, 2));
        edit([&] {
            // Adjustment items exist for 1 and 3 alone, the two fixtures that are removed together
            // later.
            for (unsigned int fixtureId : {1u, 3u}) {
                unsigned int id = fixtureId;
                Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, id,
                                   Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(fixtureId, panelType)),
                                   Archive::CurrentDatabase);
            }
            // Fixture 1 is the one with an error; the other fixtures have none.
            Archive::ObjectPtr<FixtureErrors>(Archive::getMod(Halcyte::fixtureErrorsTag))
                ->addError(FixtureError{1, FixtureErrorType::IncorrectRedundancyCabling}, QVariant(1));
            Archive::ObjectPtr<VideoProperties> video(Archive::getMod(Halcyte::videoPropertiesTag));
            CameraSettings camera = video->cameraSettings();
            camera.groupHiddenMarkerParameters[groupA] = camera.hiddenMarkerParameters;
            video->setCameraSettings(camera);
        });
        // This preset has content for group A only, so it has nothing left once that group is gone
        // and is deleted with it.
        onlyAPreset = addPreset(3, [&](Preset& preset) {
            smart_ptr<PositionPreset> position(new PositionPreset);
            position->addGroup(groupA, QPointF(1, 2), QPointF(3, 4), 30);
            preset.swapContents(position);
        });
        // This preset also holds values for group B and fixture 0, so it has to survive with these
        // parts alone.
        sharedPreset = addPreset(5, [&](Preset& preset) {
            smart_ptr<PositionPreset> position(new PositionPreset);
            position->addGroup(groupA, QPointF(1, 2), QPointF(3, 4), 30);
            position->addGroup(groupB, QPointF(5, 6), QPointF(7, 8), 40);
            preset.swapContents(position);
            smart_ptr<ColourPreset> colour(new ColourPreset);
            ColourParameters parameters;
            parameters.brightnessLimit = 2500;
            colour->setColourParameters(tag(Halcyte::GROUP_ARRAY_ID, groupA), parameters);
            colour->setColourGains(tag(Halcyte::GROUP_ARRAY_ID, groupA), gains(11));
            colour->setColourGains(tag(Halcyte::FIXTURE_ARRAY_ID, 1), gains(22));
            colour->setColourGains(tag(Halcyte::FIXTURE_ARRAY_ID, 0), gains(33));
            preset.swapContents(colour);
        });
        edit([&] {
            LiveControlProfileTemplate controls;
            // Slots 0 and 1 control the properties 14 and 15 and go to group A, slot 2 goes to
            // group B. The same two properties are bits 14 and 15 in the mask 0x3 << 14 given to
            // the tracker below.
            for (quint8 property : {quint8(14), quint8(15), quint8(16)}) {
                LiveControlDef def;
                def.property = property;
                controls.push_back(def);
            }
            Archive::ObjectPtr<LiveControlProfile> profile(Archive::getMod(Halcyte::liveControlProfileTag));
            *profile = controls;
            profile->assignGroup({0, 1}, groupA);
            profile->assignGroup({2}, groupB);
            for (unsigned int slot = 0; slot < 3; ++slot) {
                unsigned int id = slot;
                auto* value = new LiveControlValue;
                // The stored value of a slot names the same group as the profile does, so a
                // removal has to change both places.
                value->groupId = slot < 2 ? groupA : groupB;
                Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(value),
                                   Archive::CurrentDatabase);
            }
        });
        // The tracker is shared by the whole process, so entries from an earlier test are cleared
        // before this one sets its own.
        LiveControlTracker::get().clear();
        LiveControlTracker::get().setControlled(groupA, bitvector(31, 0x3u << 14));
        topology = std::make_unique<FixtureTopology>(panels);
        // The topology is told of the project after the fixtures and links have been committed.
        topology->onProjectOpened();
        setFixtureTopology(topology.get());
    }
    void TearDown() override
    {
        // The global pointer is withdrawn before the topology it points to is destroyed.
        setFixtureTopology(nullptr);
        topology.reset();
        LiveControlTracker::get().clear();
        ProjectDatabaseTest::TearDown();
    }

    static std::initializer_list<unsigned int> restoredArrays()
    {
        // An initializer list does not own its elements. Being static keeps the array behind it
        // alive, so the copy returned to the caller stays valid.
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::MISC_ARRAY_ID,     Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID,
            Halcyte::GROUP_ARRAY_ID,    Halcyte::PRESET_ARRAY_ID,           Halcyte::CONTROL_ARRAY_ID,
            Halcyte::LAYER_ARRAY_ID,    Halcyte::USAGE_TRACKER_ARRAY_ID,    Halcyte::IVRA_ITEMS_ARRAY_ID};
        return arrays;
    }

    unsigned int next(unsigned int fixtureId, quint8 port) const
    {
        // The result is 0xFFFFFFFF where the port leads to no fixture.
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId)->nextId(port);
    }

    // The topology is constructed with this object, so it is declared first and destroyed last.
    PanelTopology panels;
    std::unique_ptr<FixtureTopology> topology;
    unsigned int panelType = 0;
    unsigned int loneType = 0;
    unsigned int rootNodeType = 0;
    unsigned int layer = 0;
    unsigned int groupA = 0;
    unsigned int groupB = 0;
    unsigned int onlyAPreset = 0;
    unsigned int sharedPreset = 0;
};

TEST_F(FixtureRemovalOperationsTest, RemovingTakesEverythingThatDependsOnTheFixturesAndRestoringPutsItBack)
{
    auto const before = snapshot(restoredArrays());
    DeleteFixtureUndoData undo;
    edit([&] { removeFixtures(ids({1, 3}), undo); });

    // The fixtures, their adjustment items and incoming links from staying fixtures.
    EXPECT_FALSE(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 1));
    EXPECT_FALSE(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 3));
    EXPECT_FALSE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, 1));
    EXPECT_EQ(next(0, 255), 0xFFFFFFFFu);
    EXPECT_EQ(next(2, 255), 0xFFFFFFFFu);
    // The key is the removed fixture, the value the staying fixture before it and the port used: 1
    // was reached from 0 and 3 from 2. The link 1 -> 2 is missing because it belongs to fixture 1
    // and is kept with it.
    EXPECT_EQ(undo.links, (std::map<unsigned, std::pair<unsigned, quint8>>{{1, {0, 255}}, {3, {2, 255}}}));
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures(), (std::set<quint32>{0, 2}));
    EXPECT_FALSE(stored<FixtureErrors>(Halcyte::fixtureErrorsTag)->hasError(1u));
    // Two of four fixtures are left, and the tracker has to agree with the array.
    EXPECT_EQ(committedTracker()->fixtureCount(), 2);

    // The emptied group with its presets, live control and marker override.
    EXPECT_FALSE(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupA));
    EXPECT_TRUE(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupB));
    EXPECT_FALSE(stored<Preset>(Halcyte::PRESET_ARRAY_ID, onlyAPreset));
    // The number 3 has to leave the directory together with the preset, or it would lead to a
    // deleted object.
    EXPECT_FALSE(stored<PresetDirectory>(Halcyte::presetDirectoryTag)->contains(3));
    Archive::ConstObjectPtr<Preset> const shared = stored<Preset>(Halcyte::PRESET_ARRAY_ID, sharedPreset);
    EXPECT_EQ(shared->positionPreset()->groupMask(), (std::set<quint32>{groupB}));
    EXPECT_TRUE(shared->colourPreset()->groupColourParameters().empty());
    EXPECT_TRUE(shared->colourPreset()->groupColourGains().empty());
    // Of the gains for the fixtures 0 and 1, those of fixture 0 remain.
    EXPECT_EQ(shared->colourPreset()->fixtureColourGains().size(), 1u);
    EXPECT_EQ(stored<Preset>(Halcyte::editPresetTag)->positionPreset()->groupMask(), (std::set<quint32>{groupB}));
    Archive::ConstObjectPtr<LiveControlProfile> const profile =
        stored<LiveControlProfile>(Halcyte::liveControlProfileTag);
    // The slots of the removed group are set to no group but keep their place, so group B is still
    // in slot 2.
    EXPECT_EQ(profile->groupIds(), (std::vector<quint32>{0xFFFFFFFF, 0xFFFFFFFF, groupB}));
    EXPECT_EQ(stored<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, 1)->groupId, 0xFFFFFFFFu);
    EXPECT_TRUE(LiveControlTracker::get().getControlled(groupA).none());
    EXPECT_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().groupHiddenMarkerParameters.count(
                  groupA),
              0u);

    // The type no fixture uses any more, and the unused root-node type.
    EXPECT_TRUE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, panelType));
    EXPECT_FALSE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, loneType));
    EXPECT_FALSE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootNodeType));

    edit([&] { restoreFixtures(undo); });
    // Comparing whole arrays also catches a reference that the single checks above do not look at.
    EXPECT_EQ(snapshot(restoredArrays()), before);
    // The tracker is not part of the snapshot, so its mask is compared on its own.
    EXPECT_EQ(LiveControlTracker::get().getControlled(groupA), bitvector(31, 0x3u << 14));
    // Restoring hands the contents back to the project, so the record has to be empty and must not
    // mix old entries with those of the next removal.
    EXPECT_TRUE(undo.fixtures.empty());
    EXPECT_TRUE(undo.adjustmentItems.empty());
    EXPECT_TRUE(undo.links.empty());
    EXPECT_TRUE(undo.groups.empty());
    EXPECT_TRUE(undo.presetGains.empty());
    EXPECT_TRUE(undo.groupPresetData.empty());
    EXPECT_TRUE(undo.fixtureTemplates.templates.empty());

    // The record serves the next forward run again.
    edit([&] { removeFixtures(ids({1, 3}), undo); });
    EXPECT_FALSE(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupA));
    edit([&] { restoreFixtures(undo); });
    EXPECT_EQ(snapshot(restoredArrays()), before);
}

TEST_F(FixtureRemovalOperationsTest, OnlyLinksFromStayingFixturesAreRecorded)
{
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> removed;
        std::map<unsigned, std::pair<unsigned, quint8>> links;
    };
    // With 1 and 2 removed together, the link from 0 is recorded, but not the one between them.
    // Fixture 0 has nothing before it, so no link is recorded for it.
    Case const cases[] = {
        {"two linked together", {1, 2}, {{1, {0, 255}}}},
        {"the second of a pair", {2}, {{2, {1, 255}}}},
        {"a chain's start", {0}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const before = snapshot(restoredArrays());
        DeleteFixtureUndoData undo;
        edit([&] { removeFixtures(ids(c.removed), undo); });
        EXPECT_EQ(undo.links, c.links);
        // The recorded port of the staying fixture must lead nowhere while its neighbour is gone.
        for (auto const& entry : c.links)
            EXPECT_EQ(next(entry.second.first, entry.second.second), 0xFFFFFFFFu);
        // Each row restores the project, so the next one starts from the same state without a new
        // setup.
        edit([&] { restoreFixtures(undo); });
        EXPECT_EQ(snapshot(restoredArrays()), before);
    }
}

TEST_F(FixtureRemovalOperationsTest, TheEditPresetKeepsAnEmptyPositionPart)
{
    DeleteFixtureUndoData undo;
    // Without the fixtures 0, 1 and 3 both groups are empty, so no group is left for the edit
    // preset.
    edit([&] { removeFixtures(ids({0, 1, 3}), undo); });
    PositionPreset const* position = stored<Preset>(Halcyte::editPresetTag)->positionPreset();
    // Unlike a stored preset, which is deleted when nothing remains, the edit preset stays and its
    // position part is present but empty.
    ASSERT_TRUE(position);
    EXPECT_TRUE(position->isEmpty());
    EXPECT_EQ(undo.groups.size(), 2u);
    // The record keeps the number a stored preset had, so that it can return under it. For the
    // edit preset it holds infinity in place of a number.
    EXPECT_EQ(undo.groupPresetData.at(onlyAPreset).presetNumber, 3.0);
    EXPECT_EQ(undo.groupPresetData.at(Halcyte::editPresetTag.getObjId()).presetNumber,
              std::numeric_limits<double>::infinity());
}

TEST_F(FixtureRemovalOperationsTest, ARestoredPresetNumberInUseIsADatabaseError)
{
    DeleteFixtureUndoData undo;
    edit([&] { removeFixtures(ids({1, 3}), undo); });
    // The removal freed the number 3, and a new preset takes it before the old one can return.
    addPreset(3, [](Preset&) {});
    // The context is opened by hand because the restore throws halfway, and its partial changes
    // have to be cancelled and not committed.
    m_db->createContext();
    EXPECT_THROW(restoreFixtures(undo), Archive::archive_exception);
    m_db->cancelContext();
}

TEST_F(FixtureRemovalOperationsTest, ErrorsAreClearedOnlyWhereThereAreAny)
{
    Archive::ConstObjectPtr<FixtureErrors> const errors = stored<FixtureErrors>(Halcyte::fixtureErrorsTag);
    edit([] { clearFixtureErrors(ids({0, 2})); });
    // The fixtures 0 and 2 have no errors. The same address as before shows that the edit did not
    // put a new object in the place of the stored one.
    EXPECT_EQ(stored<FixtureErrors>(Halcyte::fixtureErrorsTag).get(), errors.get());
    // The value for no fixture clears nothing and must not be taken to mean all fixtures, so the
    // error of fixture 1 stays.
    edit([] { clearFixtureErrors(0xFFFFFFFFu); });
    EXPECT_TRUE(stored<FixtureErrors>(Halcyte::fixtureErrorsTag)->hasError(1u));
    edit([] { clearFixtureErrors(1u); });
    EXPECT_FALSE(stored<FixtureErrors>(Halcyte::fixtureErrorsTag)->hasError(1u));
}

TEST_F(FixtureRemovalOperationsTest, SettingALinkIgnoresNoFixtureAndMissingFixtures)
{
    edit([] {
        // The arguments are the previous fixture, its port and the fixture to link to. No fixture
        // and the missing fixture 99 are passed over without an exception, so the third call still
        // takes effect and links port 1 of fixture 3 to fixture 0.
        setLinkFromPreviousFixture(0xFFFFFFFF, 255, 2);
        setLinkFromPreviousFixture(99, 255, 2);
        setLinkFromPreviousFixture(3, 1, 0);
    });
    EXPECT_EQ(next(3, 1), 0u);
}

} // namespace
