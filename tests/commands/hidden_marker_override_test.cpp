/*
 * Checks switching the hidden marker override of groups on and off, both through the plain
 * operations and through the undoable command built on them. Overrides live in the camera settings
 * of the video properties, keyed by group id, next to one global record. Switching on copies the
 * global record for groups that lack one; switching off takes the records out and keeps them for
 * undo. The helpers reduce records to their background gain, so that states compare as small maps.
 * Direct edits of the camera settings go past the undo stack and stand for changes the command
 * does not know about.
 */
#include "single_object_command_test.h"

#include <commands/archive_command.h>
#include <commands/hidden_marker_override_enabled_command.h>
#include <commands/hidden_marker_override_operation.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <qt_printers.h>
#include <test_database.h>

#include <gtest/gtest.h>

#include <QUndoStack>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

using HiddenMarker::Operation::OverrideUndoData;

// A marker record told apart by its background gain.
HiddenMarkerParameters markers(qint32 gain)
{
    HiddenMarkerParameters parameters;
    parameters.backgroundGain = gain;
    return parameters;
}

// The size defaults to the 200 entries of the group array. Ids must lie below it, so tests that
// name groups past the array ask for a larger set.
boost::dynamic_bitset<> groupSet(std::initializer_list<unsigned> ids, std::size_t size = 200)
{
    boost::dynamic_bitset<> set(size);
    for (unsigned id : ids)
        set.set(id);
    return set;
}

// Lists the ids in rising order, which lets tests compare sets of different sizes and gives
// readable failures. An empty set yields an empty list.
std::vector<unsigned> setBits(boost::dynamic_bitset<> const& set)
{
    std::vector<unsigned> ids;
    for (auto g = set.find_first(); g != boost::dynamic_bitset<>::npos; g = set.find_next(g))
        ids.push_back(unsigned(g));
    return ids;
}

// group id -> background gain of its override
using Gains = std::map<unsigned, qint32>;

Gains gainsOf(std::map<unsigned, HiddenMarkerParameters> const& parameters)
{
    Gains gains;
    for (auto const& [group, record] : parameters)
        gains[group] = record.backgroundGain;
    return gains;
}

// A project database whose video properties hold a global marker record
// (gain 10) and the overrides a test adds; the command runner pushes
// accepted commands on a stack.
class HiddenMarkerOverrideTest : public SingleObjectCommandTest
{
protected:
    void SetUp() override
    {
        auto* properties = new VideoProperties;
        // A local copy of the settings, so a change takes effect only once it is set back on the
        // properties.
        CameraSettings camera = properties->cameraSettings();
        camera.hiddenMarkerParameters = markers(10);
        properties->setCameraSettings(camera);
        // A fatal failure inside open would end only open itself; the macro ends the set-up too.
        ASSERT_NO_FATAL_FAILURE(open(Halcyte::videoPropertiesTag, properties));
    }

    // Changes the committed camera settings in an edit of their own.
    template <typename Change>
    void editCamera(Change const& change)
    {
        // The object is fetched for modification between creating and committing the context, and
        // the change gets a copy of the settings that is written back before the commit.
        m_db->createContext();
        Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
        CameraSettings camera = properties->cameraSettings();
        change(camera);
        properties->setCameraSettings(camera);
        m_db->commitContext();
    }
    void setOverrides(Gains const& gains)
    {
        editCamera([&](CameraSettings& camera) {
            // Cleared first, so the given map replaces the overrides and does not add to them.
            camera.groupHiddenMarkerParameters.clear();
            for (auto const& [group, gain] : gains)
                camera.groupHiddenMarkerParameters[group] = markers(gain);
        });
    }
    void setGlobalGain(qint32 gain)
    {
        editCamera([&](CameraSettings& camera) { camera.hiddenMarkerParameters = markers(gain); });
    }
    Archive::ConstObjectPtr<VideoProperties> committed() const { return Archive::get(Halcyte::videoPropertiesTag); }
    Gains overrides() const
    {
        // Copied into the map type that gainsOf takes, which also sorts the groups for comparison.
        std::map<unsigned, HiddenMarkerParameters> records;
        for (auto const& [group, record] : committed()->cameraSettings().groupHiddenMarkerParameters)
            records.emplace(group, record);
        return gainsOf(records);
    }

};

TEST_F(HiddenMarkerOverrideTest, TheRecordKeepsOnlyTheGroupsThatChange)
{
    struct Case {
        char const* name;
        Gains existing;
        std::initializer_list<unsigned> groups;
        bool enable;
        // Groups whose state really changes, a subset of the groups asked for.
        std::vector<unsigned> switched;
        Gains parameters;
    };
    // In the first case group 4 keeps its own record, so only 2 is switched and gets the global
    // gain 10. In the second, group 2 has nothing to switch off. Its parameters are empty because
    // the records are collected when the switch is carried out, not when the data is built.
    Case const cases[] = {
        {"enabling copies the global record for groups without one", {{4, 40}}, {2, 4}, true, {2}, {{2, 10}}},
        {"disabling keeps the groups that have one", {{4, 40}, {7, 70}}, {2, 4, 7}, false, {4, 7}, {}},
        {"enabling groups that all have one", {{1, 11}}, {1}, true, {}, {}},
        {"disabling groups without one", {}, {1, 3}, false, {}, {}},
        {"an empty set", {{1, 11}}, {}, true, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setOverrides(c.existing);
        OverrideUndoData const data = HiddenMarker::Operation::buildOverrideUndoData(groupSet(c.groups), c.enable);
        EXPECT_EQ(setBits(data.groups), c.switched);
        EXPECT_EQ(data.enable, c.enable);
        EXPECT_EQ(gainsOf(data.parameters), c.parameters);
    }
}

TEST_F(HiddenMarkerOverrideTest, OperationRemovesAndRestoresAGroupsOverride)
{
    setOverrides({{3, 30}, {5, 50}});
    m_db->createContext();
    // The operation works in the context its caller opens and commits. The result is not const
    // because the undo takes it by move.
    OverrideUndoData removed = HiddenMarker::Operation::setOverrideEnabled(groupSet({3}), false);
    m_db->commitContext();
    EXPECT_EQ(overrides(), (Gains{{5, 50}}));
    // Now the removed record is in the data, which is what the undo puts back.
    EXPECT_EQ(gainsOf(removed.parameters), (Gains{{3, 30}}));
    EXPECT_EQ(setBits(removed.groups), std::vector<unsigned>{3});

    m_db->createContext();
    HiddenMarker::Operation::undoSetOverrideEnabled(std::move(removed));
    m_db->commitContext();
    EXPECT_EQ(overrides(), (Gains{{3, 30}, {5, 50}}));
}

TEST_F(HiddenMarkerOverrideTest, OperationWithNothingToSwitchLeavesTheVideoPropertiesUnopened)
{
    setOverrides({{1, 11}});
    // An empty set, a group that is on already, and two groups that are off already.
    for (auto const& [groups, enable] :
         {std::pair(groupSet({}), true), std::pair(groupSet({1}), true), std::pair(groupSet({2, 3}), false)}) {
        auto const before = committed();
        m_db->createContext();
        OverrideUndoData const data = HiddenMarker::Operation::setOverrideEnabled(groups, enable);
        m_db->commitContext();
        EXPECT_TRUE(data.groups.none());
        EXPECT_TRUE(data.parameters.empty());
        // Compares addresses and not contents: the same object must still be the committed one,
        // which an edit writing back equal values would not ensure.
        EXPECT_EQ(committed().get(), before.get());
    }
    EXPECT_EQ(overrides(), (Gains{{1, 11}}));
}

TEST_F(HiddenMarkerOverrideTest, SwitchingOnCopiesTheGlobalRecordOfWhenTheCommandWasMade)
{
    setOverrides({{4, 40}});
    auto command = std::make_unique<HiddenMarkerOverrideEnabledCommand>(groupSet({2, 4}), true);
    // Changed between building and running the command. The expected gain of 10 for group 2 shows
    // that the constructor takes the copy.
    setGlobalGain(99);
    ASSERT_TRUE(ArchiveCommand::execute(std::move(command)));
    EXPECT_EQ(overrides(), (Gains{{2, 10}, {4, 40}}));
    EXPECT_EQ(m_stack.text(0), "Enable Hidden Markers Override");

    m_stack.undo();
    // Group 4 was in the set too but had its own override before, so the undo leaves it alone.
    EXPECT_EQ(overrides(), (Gains{{4, 40}}));
}

TEST_F(HiddenMarkerOverrideTest, SwitchingOffAndUndoingBringsBackTheWholeRecord)
{
    // Sets several fields besides the gain, because a restore that kept only part of the record
    // would pass a comparison of gains.
    HiddenMarkerParameters full = markers(33);
    full.markersMode = HiddenMarker::Custom;
    full.image = CustomMarkersImage{QStringLiteral("logo.png"), QByteArray("\x89PNG", 4)};
    full.redSpyControls.markerSeed = 7;
    full.outputFrames = bitvector(8, 0x5);
    editCamera([&](CameraSettings& camera) { camera.groupHiddenMarkerParameters[6] = full; });

    ASSERT_TRUE(HiddenMarker::Command::setOverrideEnabled(groupSet({6}), false));
    EXPECT_TRUE(overrides().empty());
    EXPECT_EQ(m_stack.text(0), "Disable Hidden Markers Override");
    m_stack.undo();
    // Stops the test when the record is missing, before at(6) relies on it.
    ASSERT_EQ(committed()->cameraSettings().groupHiddenMarkerParameters.count(6), 1u);
    EXPECT_TRUE(committed()->cameraSettings().groupHiddenMarkerParameters.at(6) == full);
}

TEST_F(HiddenMarkerOverrideTest, RedoPutsBackTheRecordsUndoTookOut)
{
    ASSERT_TRUE(HiddenMarker::Command::setOverrideEnabled(groupSet({2}), true));
    // A later edit of the new override, then a change of the global record
    // (say from the processor) while the switch is undone.
    editCamera([](CameraSettings& camera) { camera.groupHiddenMarkerParameters[2].backgroundGain = 77; });
    // The undo takes out the override as it is now, with gain 77, and not the copy of 10 made at
    // the start.
    m_stack.undo();
    EXPECT_TRUE(overrides().empty());
    setGlobalGain(55);
    m_stack.redo();
    // The redo puts back the record that was taken out: neither the 10 from construction nor the
    // new global 55.
    EXPECT_EQ(overrides(), (Gains{{2, 77}}));
    // A second round shows that the record is handed over again on each undo and does not get lost
    // after the first redo.
    m_stack.undo();
    m_stack.redo();
    EXPECT_EQ(overrides(), (Gains{{2, 77}}));
}

TEST_F(HiddenMarkerOverrideTest, SwitchesInOneDirectionMergeAndOppositeOnesDoNot)
{
    ASSERT_TRUE(HiddenMarker::Command::setOverrideEnabled(groupSet({1}), true));
    ASSERT_TRUE(HiddenMarker::Command::setOverrideEnabled(groupSet({3}), true));
    // Unlike the colour or rotation of groups, these switches merge although their groups differ;
    // the merged entry covers 1 and 3.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(overrides(), (Gains{{1, 10}, {3, 10}}));
    m_stack.undo();
    EXPECT_TRUE(overrides().empty());
    m_stack.redo();
    EXPECT_EQ(overrides(), (Gains{{1, 10}, {3, 10}}));

    ASSERT_TRUE(HiddenMarker::Command::setOverrideEnabled(groupSet({1}), false));
    // The opposite direction starts a new entry, even though group 1 belongs to the entry before
    // it.
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(overrides(), (Gains{{3, 10}}));
    m_stack.undo();
    // One undo takes back the switching off alone, and group 1 returns with its gain of 10.
    EXPECT_EQ(overrides(), (Gains{{1, 10}, {3, 10}}));
}

TEST_F(HiddenMarkerOverrideTest, ASwitchThatChangesNothingIsRefusedSilently)
{
    setOverrides({{1, 11}});
    struct Case {
        char const* name;
        boost::dynamic_bitset<> groups;
        bool enable;
    };
    // The last set names only group 250, past the 200 groups of the array. Once it is dropped
    // nothing is left to switch, as with the empty set.
    Case const cases[] = {
        {"all on already", groupSet({1}), true},
        {"none on", groupSet({2, 5}), false},
        {"empty set", groupSet({}), true},
        {"only groups past the array", groupSet({250}, 300), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Prepared directly to see that no message is set; the call further down then goes through
        // the runner, which must refuse as well.
        HiddenMarkerOverrideEnabledCommand command(c.groups, c.enable);
        EXPECT_FALSE(command.prepare());
        EXPECT_FALSE(command.errorMessage().has_value());
        EXPECT_FALSE(HiddenMarker::Command::setOverrideEnabled(c.groups, c.enable));
    }
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(overrides(), (Gains{{1, 11}}));
}

TEST_F(HiddenMarkerOverrideTest, GroupsPastTheArrayAreDropped)
{
    HiddenMarkerOverrideEnabledCommand const command(groupSet({5, 199, 200, 260}, 300), true);
    // The set is cut from 300 to 200 entries, so 199 is the last group kept and 200 the first one
    // dropped.
    EXPECT_EQ(command.undoData().groups.size(), 200u);
    EXPECT_EQ(setBits(command.undoData().groups), (std::vector<unsigned>{5, 199}));
    // Copies of the global record are made for the remaining groups only.
    EXPECT_EQ(gainsOf(command.undoData().parameters), (Gains{{5, 10}, {199, 10}}));
}

// Needs no database, since the text is asked of the class and depends on the direction alone.
TEST(HiddenMarkerOverrideCommandText, NamesTheDirection)
{
    EXPECT_EQ(HiddenMarkerOverrideEnabledCommand::commandText(true), "Enable Hidden Markers Override");
    EXPECT_EQ(HiddenMarkerOverrideEnabledCommand::commandText(false), "Disable Hidden Markers Override");
}

} // namespace
