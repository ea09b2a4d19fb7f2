/*
 * Records chosen kinds of parts from the edit preset into a stored preset and checks the result
 * through undo and redo. A number in use has its parts replaced while name, fade time and
 * transition stay; a free number gets a new preset, which also enters the directory. The group
 * usage tracker has to follow in both directions. Whether a preset is created is settled in
 * prepare(), before the command is pushed, so the directory may have changed by the time it runs.
 */
#include "preset_commands_test.h"

#include "../fixtures/object_event_recorder.h"

#include <commands/presets/preset_recorded_event.h>
#include <commands/presets/record_preset_command.h>

#include <qt_printers.h>

namespace RecordPresetCommandTestCases {

class RecordPresetCommandTest : public PresetCommandsTest
{
protected:
    // kinds selects the parts to record. groups names the groups to place when positions are
    // recorded; left empty, it gives a position recording nothing to store.
    std::unique_ptr<RecordPresetCommand> record(double number, Preset::Kinds kinds, std::set<unsigned int> groups = {})
    {
        return std::make_unique<RecordPresetCommand>(number, kinds, std::move(groups));
    }

    ApplicationEventRecorder<PresetRecordedEvent, unsigned int> recorded{
        [](PresetRecordedEvent const& event) { return event.getObjectId(); }};
};

TEST_F(RecordPresetCommandTest, ColourOnlyOverColourAndPositionLeavesColourOnly)
{
    unsigned int const id = addTrackedPreset(3, [](Preset& p) {
        fillColour(p, 5);
        fillPosition(p, {1});
        p.name = QStringLiteral("Kept");
        p.fadeTime = 700;
        p.transition = FadeThroughBlack;
    });
    ASSERT_TRUE(usage()->groupHasPositionPreset(1));
    auto const before = snapshot(presetArrays());

    ASSERT_TRUE(runUndoRedo(record(3, Preset::ColourKind)));
    Archive::ConstObjectPtr<Preset> const after = preset(id);
    EXPECT_EQ(after->kinds(), Preset::Kinds(Preset::ColourKind));
    EXPECT_EQ(after->colourPreset()->colourReplace.strength, 111);
    // The preset's kinds are replaced, not merged: strength 5 becomes the edit preset's 111, and
    // the placement of group 1 goes because positions were not asked for. The tracker then no
    // longer counts group 1.
    EXPECT_FALSE(after->positionPreset());
    EXPECT_EQ(after->name, QStringLiteral("Kept"));
    EXPECT_EQ(after->fadeTime, 700u);
    EXPECT_EQ(after->transition, FadeThroughBlack);
    EXPECT_FALSE(usage()->groupHasPositionPreset(1));
    EXPECT_EQ(recorded.events, (std::vector<unsigned int>{id})) << "announced after the first run only";

    m_stack.undo();
    EXPECT_EQ(snapshot(presetArrays()), before);
    // Undo returns the old colour and placement, and with them the tracker's entry for group 1.
    EXPECT_EQ(preset(id)->colourPreset()->colourReplace.strength, 5);
    EXPECT_TRUE(usage()->groupHasPositionPreset(1));
}

TEST_F(RecordPresetCommandTest, AFreeNumberGetsANewPresetThatUndoTakesOutAndRedoPutsBack)
{
    ObjectEventRecorder objects;
    auto const before = snapshot(presetArrays());
    ASSERT_TRUE(runUndoRedo(record(5, Preset::ColourKind | Preset::VideoKind | Preset::GraviskKind)));
    auto const position = directory()->lookup(5);
    ASSERT_NE(position, directory()->end());
    unsigned int const id = position.id();
    Archive::ConstObjectPtr<Preset> const created = preset(id);
    EXPECT_TRUE(created->name.isEmpty());
    EXPECT_EQ(created->fadeTime, 0u);
    EXPECT_EQ(created->transition, DirectTransition);
    EXPECT_EQ(created->kinds(), Preset::ColourKind | Preset::VideoKind | Preset::GraviskKind);
    // The video kind carries three things together: the current input key, the settings of that
    // input and the active area.
    EXPECT_EQ(created->currentInputKey(), hdmi0);
    EXPECT_EQ(created->videoInputPreset(hdmi0)->properties.brightness, 50);
    EXPECT_EQ(created->activeAreaPreset()->activeArea, QRect(0, 0, 100, 50));
    EXPECT_EQ(recorded.events, (std::vector<unsigned int>{id}));
    // The undo announced the removal before taking the preset out.
    ASSERT_EQ(objects.records.size(), 1u);
    EXPECT_FALSE(objects.records[0].created);
    EXPECT_EQ(objects.records[0].arrayId, Halcyte::PRESET_ARRAY_ID);
    // The expected vector is id + 1 bits long, just enough for the bit of this id.
    EXPECT_EQ(objects.records[0].ids, ids({id}, id + 1));

    m_stack.undo();
    EXPECT_EQ(directory()->lookup(5), directory()->end());
    EXPECT_FALSE(preset(id));
    EXPECT_EQ(snapshot(presetArrays()), before);
    m_stack.redo();
    // Redo must bring the preset back under the same object id, not a newly chosen one, so that
    // the id taken from the first run still finds it.
    EXPECT_EQ(directory()->lookup(5).id(), id);
}

TEST_F(RecordPresetCommandTest, RecordingEnablesThePresetAndUndoGivesTheFlagBack)
{
    for (bool const enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        m_stack.clear();
        double const number = enabled ? 11 : 12;
        unsigned int const id = addTrackedPreset(number, [&](Preset& p) { p.enabled = enabled; });
        ASSERT_TRUE(run(record(number, Preset::ColourKind)));
        EXPECT_TRUE(preset(id)->enabled);
        // The undo, redo, undo sequence shows that the old flag survives a redo. Preset 12 goes
        // from disabled to enabled and back twice, while preset 11 stays enabled throughout.
        m_stack.undo();
        EXPECT_EQ(preset(id)->enabled, enabled);
        m_stack.redo();
        EXPECT_TRUE(preset(id)->enabled);
        m_stack.undo();
        EXPECT_EQ(preset(id)->enabled, enabled);
    }
}

TEST_F(RecordPresetCommandTest, VideoWithoutSettingsForTheCurrentInputRecordsAreaAndKey)
{
    // The edit preset holds settings for HDMI 0 alone, so with HDMI 1 current there are none to
    // copy. The new preset still counts as a video preset through its active area.
    edit([&] { modPreset(0)->setCurrentInputKey(hdmi1); });
    ASSERT_TRUE(runUndoRedo(record(6, Preset::VideoKind)));
    Archive::ConstObjectPtr<Preset> const created = preset(directory()->lookup(6).id());
    EXPECT_EQ(created->kinds(), Preset::Kinds(Preset::VideoKind));
    EXPECT_EQ(created->currentInputKey(), hdmi1);
    EXPECT_TRUE(created->videoInputPresets().empty());
    EXPECT_EQ(created->activeAreaPreset()->activeArea, QRect(0, 0, 100, 50));
}

TEST_F(RecordPresetCommandTest, AGroupTheEditPresetDoesNotPlaceGetsAZeroTransformation)
{
    // Group 1 is placed in the edit preset and is copied with offset (30, 40) and rotation 90.
    // Group 7 is not, yet it must appear in the group mask, with everything at zero.
    ASSERT_TRUE(runUndoRedo(record(4, Preset::PositionKind, {1, 7})));
    PositionPreset const* const position = preset(directory()->lookup(4).id())->positionPreset();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->groupMask(), (std::set<quint32>{1, 7}));
    EXPECT_EQ(position->transformation(1).offset, QPointF(30, 40));
    EXPECT_EQ(position->transformation(1).rotation, 90.0);
    PositionPreset::Transformation const zero = position->transformation(7);
    EXPECT_EQ(zero.offset, QPointF());
    EXPECT_EQ(zero.anchor, QPointF());
    EXPECT_EQ(zero.rotation, 0.0);
    // A zero transformation counts as a placement for the tracker too, until undo removes the
    // preset.
    EXPECT_TRUE(usage()->groupHasPositionPreset(7));
    m_stack.undo();
    EXPECT_FALSE(usage()->groupHasPositionPreset(7));
}

TEST_F(RecordPresetCommandTest, NothingLeftToRecordIsRefusedSilently)
{
    std::unique_ptr<RecordPresetCommand> refused;
    // A position recording without groups and a recording without kinds both come out empty, so no
    // preset 1 is created and no step is left.
    EXPECT_FALSE(run(record(1, Preset::PositionKind), &refused));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->errorMessage());
    EXPECT_FALSE(run(record(1, {})));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(RecordPresetCommandTest, AnyNumberTakesTheLowestFreeNumberAndUndoFindsIt)
{
    addTrackedPreset(1, [](Preset&) {});
    addTrackedPreset(3, [](Preset&) {});
    auto const before = snapshot(presetArrays());
    // Numbers 1 and 3 are taken, so the new preset gets 2. Undo has to remove it by the number it
    // was given, as anyNumber does not say which one that is.
    ASSERT_TRUE(runUndoRedo(record(PresetDirectory::anyNumber, Preset::ColourKind)));
    auto const position = directory()->lookup(2);
    ASSERT_NE(position, directory()->end());
    EXPECT_EQ(preset(position.id())->kinds(), Preset::Kinds(Preset::ColourKind));
    m_stack.undo();
    EXPECT_EQ(snapshot(presetArrays()), before);
}

TEST_F(RecordPresetCommandTest, ANumberTakenAfterPrepareFailsAndLeavesTheOtherPresetAlone)
{
    auto command = record(9, Preset::ColourKind);
    // Number 9 is still free here, so the command settles on creating a preset. The number is then
    // taken before the push.
    ASSERT_TRUE(command->prepare());
    EXPECT_TRUE(command->createsPreset());
    unsigned int const other = addTrackedPreset(9, [](Preset& p) { p.name = QStringLiteral("Other"); });
    auto const before = snapshot(presetArrays());
    // Pushing runs the command, and release() hands its ownership to the stack. The insertion
    // fails, so nothing may change and no event may go out.
    m_stack.push(command.release()); // the directory refuses the number: error 28
    EXPECT_EQ(snapshot(presetArrays()), before);
    EXPECT_TRUE(recorded.events.empty());
    // Undoing the failed command must not remove the preset that now holds number 9.
    m_stack.undo();
    EXPECT_EQ(snapshot(presetArrays()), before);
    EXPECT_EQ(directory()->lookup(9).id(), other);
}

TEST_F(RecordPresetCommandTest, AFullPresetArrayRefusesANewPresetWithTheCapacityMessage)
{
    // Fills the directory directly, within one edit, with presets 1 to 128. Together with the edit
    // preset they leave no room in the array.
    edit([&] {
        Archive::ObjectPtr<PresetDirectory> const presets(Archive::getMod(Halcyte::presetDirectoryTag));
        for (int number = 1; number <= 128; ++number) {
            unsigned int id = 0xFFFFFFFF;
            presets->insert(number, Archive::ObjectPtr<Preset>(new Preset), id);
        }
    });
    std::unique_ptr<RecordPresetCommand> refused;
    // Number 200 is free, so a new preset would be needed. Unlike the silent refusals, this one
    // carries a message: 1 preset wanted, 0 possible.
    EXPECT_FALSE(run(record(200, Preset::ColourKind), &refused));
    ASSERT_TRUE(refused);
    ASSERT_TRUE(refused->errorMessage());
    EXPECT_EQ(*refused->errorMessage(),
              QStringLiteral("There is insufficient capacity to add 1 presets in this project.\nYou can only add 0 more."));
    EXPECT_EQ(m_stack.count(), 0);
    // Recording over a stored preset needs no room.
    EXPECT_TRUE(run(record(128, Preset::ColourKind)));
}

} // namespace RecordPresetCommandTestCases
