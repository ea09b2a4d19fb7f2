/*
 * Applies stored presets to the edit preset through the undo stack and checks what changes, what
 * undo takes back and which events go out. The tests store presets under numbers, run the command
 * for a number and compare the serialized parts of the edit preset before and after.
 * Applied-preset id, fade time and transition need their own checks, since they are left out of
 * those bytes.
 */
#include "preset_commands_test.h"

#include <commands/presets/apply_preset_command.h>
#include <commands/presets/preset_applied_event.h>

#include <qt_printers.h>

#include <string>

namespace ApplyPresetCommandTestCases {

class ApplyPresetCommandTest : public PresetCommandsTest
{
protected:
    static std::unique_ptr<ApplyPresetCommand> apply(double number)
    {
        return std::make_unique<ApplyPresetCommand>(number);
    }

    // The edit preset's parts, without the applied-preset id, fade time and
    // transition, which undo leaves as they are.
    static QByteArray editParts()
    {
        // Copying into a plain Preset drops what EditPreset adds, such as activePresetId. Fade
        // time and transition belong to Preset itself, so they are set to fixed values; otherwise
        // the bytes would still differ after an undo.
        Preset parts(*editPreset());
        parts.fadeTime = 0;
        parts.transition = DirectTransition;
        return streamBytes([&](BinaryOutStream& out) { parts.save(out); });
    }

    // Each event as "<preset id>:<group ids>" or "<preset id>:-" without a
    // group set.
    ApplicationEventRecorder<PresetAppliedEvent, std::string> applied{[](PresetAppliedEvent const& event) {
        // An event for preset 5 that sets groups 0 and 2 starts with an empty text, grows to "0"
        // and "0,2" and ends as "5:0,2".
        std::string groups = event.setsGroupMask() ? "" : "-";
        for (auto id = event.groupIds().find_first(); id != bitvector::npos; id = event.groupIds().find_next(id))
            groups += (groups.empty() ? "" : ",") + std::to_string(id);
        return std::to_string(event.getObjectId()) + ":" + groups;
    }};
};

TEST_F(ApplyPresetCommandTest, APositionPresetMovesOnlyItsGroupsAndNamesThemBothWays)
{
    unsigned int const id = addTrackedPreset(2, [](Preset& p) {
        fillPosition(p, {1});
        p.fadeTime = 300;
        p.transition = FadeThroughBlack;
    });
    QByteArray const before = editParts();
    ASSERT_TRUE(run(apply(2)));
    QByteArray const after = editParts();
    PositionPreset const* position = editPreset()->positionPreset();
    EXPECT_EQ(position->transformation(1).offset, QPointF(5, 5));
    EXPECT_EQ(position->transformation(1).rotation, 45.0);
    // Group 1 takes the offset (5, 5) and rotation 45 of fillPosition. Group 0 and the colour
    // strength 111 are not in the preset and keep the fixture's values.
    EXPECT_EQ(position->transformation(0).offset, QPointF(10, 20));
    EXPECT_EQ(editPreset()->colourPreset()->colourReplace.strength, 111);
    EXPECT_EQ(editPreset()->activePresetId, id);
    EXPECT_EQ(editPreset()->fadeTime, 300u);
    EXPECT_EQ(editPreset()->transition, FadeThroughBlack);

    m_stack.undo();
    EXPECT_EQ(editParts(), before);
    EXPECT_EQ(editPreset()->positionPreset()->transformation(1).offset, QPointF(30, 40));
    EXPECT_EQ(editPreset()->activePresetId, id);
    EXPECT_EQ(editPreset()->fadeTime, 300u);
    EXPECT_EQ(editPreset()->transition, FadeThroughBlack);
    m_stack.redo();
    EXPECT_EQ(editParts(), after);
    std::string const event = std::to_string(id) + ":1";
    // One event each for the first run, the undo and the redo, all with the same text, so
    // listeners learn of the moved group in both directions.
    EXPECT_EQ(applied.events, (std::vector<std::string>{event, event, event}));
}

TEST_F(ApplyPresetCommandTest, AnEmptyPresetStillSetsIdFadeAndTransition)
{
    unsigned int const id = addTrackedPreset(4, [](Preset& p) { p.fadeTime = 1200; });
    QByteArray const before = editParts();
    ASSERT_TRUE(run(apply(4)));
    // The preset holds no parts, so the bytes stay equal although id and fade time change; the
    // event carries no group set.
    EXPECT_EQ(editParts(), before);
    EXPECT_EQ(editPreset()->activePresetId, id);
    EXPECT_EQ(editPreset()->fadeTime, 1200u);
    EXPECT_EQ(applied.events, (std::vector<std::string>{std::to_string(id) + ":-"}));
}

TEST_F(ApplyPresetCommandTest, ApplyingOneNumberTwiceIsOneStepBackToTheStart)
{
    addTrackedPreset(2, [](Preset& p) {
        fillColour(p, 7);
        fillPosition(p, {0, 1});
    });
    addTrackedPreset(3, [](Preset& p) { fillColour(p, 9); });
    QByteArray const before = editParts();
    ASSERT_TRUE(run(apply(2)));
    ASSERT_TRUE(run(apply(2)));
    // The second run joins the first step. Its undo must lead to the state before the first run,
    // not to the one between the two.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(editPreset()->colourPreset()->colourReplace.strength, 7);
    ASSERT_TRUE(run(apply(3)));
    EXPECT_EQ(m_stack.count(), 2) << "another number is a step of its own";
    // The first undo takes back strength 9, the second strength 7 and the placements, which ends
    // at the fixture's 111.
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(editParts(), before);
}

TEST_F(ApplyPresetCommandTest, VideoSettingsExchangeOrJoinAndTheInputSwitchesBack)
{
    struct Case {
        char const* name;
        VideoInputKey input;
        bool joins; // the edit preset holds no settings for the input
    };
    Case const cases[] = {{"an input the edit preset holds", hdmi0, false},
                          {"an input the edit preset lacks", hdmi2, true}};
    double number = 20;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one project, so the steps of the previous case are dropped and the
        // presets get numbers of their own, 21 and 22.
        m_stack.clear();
        // HDMI 1 is the input of neither case, so both have to switch the current input and undo
        // has to switch it back.
        edit([&] { modPreset(0)->setCurrentInputKey(hdmi1); });
        addTrackedPreset(++number, [&](Preset& p) { fillVideo(p, c.input, 70, QRect(8, 8, 64, 32)); });
        QByteArray const before = editParts();
        ASSERT_TRUE(run(apply(number)));
        EXPECT_EQ(editPreset()->currentInputKey(), c.input);
        EXPECT_EQ(editPreset()->videoInputPreset(c.input)->properties.brightness, 70);
        EXPECT_EQ(editPreset()->activeAreaPreset()->activeArea, QRect(8, 8, 64, 32));
        m_stack.undo();
        EXPECT_EQ(editPreset()->currentInputKey(), hdmi1);
        EXPECT_EQ(editPreset()->activeAreaPreset()->activeArea, QRect(0, 0, 100, 50));
        if (c.joins) {
            // The added settings stay; only the current input goes back.
            EXPECT_EQ(editPreset()->videoInputPreset(c.input)->properties.brightness, 70);
        } else {
            // Brightness 70 and 50 changed places, so undo restores the parts byte for byte. The
            // joining case cannot compare bytes, because the HDMI 2 settings remain in the edit
            // preset.
            EXPECT_EQ(editPreset()->videoInputPreset(c.input)->properties.brightness, 50);
            EXPECT_EQ(editParts(), before);
        }
    }
}

TEST_F(ApplyPresetCommandTest, AVideoPresetWithoutActiveAreaKeepsTheEditPresetsArea)
{
    // For a null rectangle fillVideo adds no active-area part, so applying has nothing to put in
    // place of (0, 0, 100 x 50).
    addTrackedPreset(5, [](Preset& p) { fillVideo(p, hdmi1, 70, QRect()); });
    ASSERT_TRUE(run(apply(5)));
    EXPECT_EQ(editPreset()->currentInputKey(), hdmi1);
    EXPECT_EQ(editPreset()->activeAreaPreset()->activeArea, QRect(0, 0, 100, 50));
    m_stack.undo();
    EXPECT_EQ(editPreset()->currentInputKey(), hdmi0);
    EXPECT_EQ(editPreset()->activeAreaPreset()->activeArea, QRect(0, 0, 100, 50));
}

TEST_F(ApplyPresetCommandTest, ADisabledOrMissingPresetLeavesNoStep)
{
    addTrackedPreset(6, [](Preset& p) {
        fillColour(p, 1);
        p.enabled = false;
    });
    auto const before = snapshot(presetArrays());
    // Number 6 is stored but disabled, 36 was not stored at all. Both are refused without a
    // message, a step or an event.
    for (double const number : {6.0, 36.0}) {
        std::unique_ptr<ApplyPresetCommand> refused;
        EXPECT_FALSE(run(apply(number), &refused));
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->errorMessage());
    }
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(snapshot(presetArrays()), before);
    EXPECT_TRUE(applied.events.empty());
}

} // namespace ApplyPresetCommandTestCases
