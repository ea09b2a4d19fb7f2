/*
 * Deletes stored presets, a chosen set or all of them, and checks that undo brings them back under
 * their old ids and numbers. The fixture stores three presets whose groups partly overlap, so the
 * group usage tracker can be checked along with the directory. Clearing all first asks through a
 * callback, and the tests count how often it does.
 */
#include "preset_commands_test.h"

#include "../fixtures/object_event_recorder.h"

#include <commands/presets/clear_all_presets_command.h>
#include <commands/presets/clear_presets_command.h>

#include <qt_printers.h>

namespace ClearPresetsCommandTestCases {

// Presets 1 (group 0), 3 (group 1) and 7 (groups 0 and 2), named and placed.
class ClearPresetsCommandTest : public PresetCommandsTest
{
protected:
    void SetUp() override
    {
        PresetCommandsTest::SetUp();
        preset1 = addTrackedPreset(1, [](Preset& p) { fillPosition(p, {0}); });
        preset3 = addTrackedPreset(3, [](Preset& p) {
            fillPosition(p, {1});
            p.name = QStringLiteral("Three");
        });
        preset7 = addTrackedPreset(7, [](Preset& p) {
            fillPosition(p, {0, 2});
            fillColour(p, 17);
        });
    }

    // Builds the confirmation callback with a fixed answer and counts its calls in asked. It
    // captures the fixture, so it must not be called after the test has ended.
    std::function<bool()> answering(bool answer)
    {
        return [this, answer] {
            ++asked;
            return answer;
        };
    }

    // Object ids as given out on storing, not the preset numbers 1, 3 and 7.
    unsigned int preset1 = 0;
    unsigned int preset3 = 0;
    unsigned int preset7 = 0;
    int asked = 0;
};

TEST_F(ClearPresetsCommandTest, DeletedPresetsComeBackWithNumbersIdsAndParts)
{
    ObjectEventRecorder objects;
    // 0 is the edit preset and 40 no object: neither is a stored preset.
    auto command = std::make_unique<ClearPresetsCommand>(presetIds({0, preset3, preset7, 40}));
    ASSERT_EQ(command->records().size(), 2u);
    EXPECT_EQ(command->presetIds(), presetIds({preset3, preset7}));
    auto const before = snapshot(presetArrays());
    ASSERT_TRUE(runUndoRedo(std::move(command)));
    EXPECT_FALSE(preset(preset3));
    EXPECT_FALSE(directory()->contains(7));
    EXPECT_TRUE(directory()->contains(1));
    // Preset 1 still places group 0 after preset 7 is gone. Groups 1 and 2 lose the one preset
    // that placed them.
    EXPECT_TRUE(usage()->groupHasPositionPreset(0));
    EXPECT_FALSE(usage()->groupHasPositionPreset(1));
    EXPECT_FALSE(usage()->groupHasPositionPreset(2));
    // Announced before each redo, never before the undo.
    ASSERT_EQ(objects.records.size(), 2u);
    EXPECT_EQ(objects.records[1].ids, presetIds({preset3, preset7}));

    m_stack.undo();
    EXPECT_EQ(snapshot(presetArrays()), before);
    EXPECT_EQ(directory()->lookup(3).id(), preset3);
    EXPECT_EQ(directory()->lookup(7).id(), preset7);
    EXPECT_EQ(preset(preset3)->name, QStringLiteral("Three"));
    EXPECT_TRUE(usage()->groupHasPositionPreset(2));
}

TEST_F(ClearPresetsCommandTest, IdsWithoutPresetsAreRefusedSilently)
{
    std::unique_ptr<ClearPresetsCommand> refused;
    // 128 is the highest id that fits the 129 bits made by presetIds.
    EXPECT_FALSE(run(std::make_unique<ClearPresetsCommand>(presetIds({0, 40, 128})), &refused));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->errorMessage());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ClearPresetsCommandTest, ClearingAllAsksAndKeepsTheEditPreset)
{
    auto const before = snapshot(presetArrays());
    // A refusal by the user leaves the arrays untouched.
    EXPECT_FALSE(run(std::make_unique<ClearAllPresetsCommand>(answering(false))));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(snapshot(presetArrays()), before);

    ASSERT_TRUE(runUndoRedo(std::make_unique<ClearAllPresetsCommand>(answering(true))));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(directory()->begin(), directory()->end());
    // The edit preset lives in the same array and is the one object left.
    EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase), 1);
    EXPECT_TRUE(editPreset());
    EXPECT_FALSE(usage()->groupHasPositionPreset(0));
    m_stack.undo();
    EXPECT_EQ(snapshot(presetArrays()), before);
    EXPECT_TRUE(usage()->groupHasPositionPreset(0));

    // With nothing stored it asks and then does nothing.
    m_stack.redo();
    asked = 0;
    EXPECT_FALSE(run(std::make_unique<ClearAllPresetsCommand>(answering(true))));
    EXPECT_EQ(asked, 1);
    // The one step is the earlier clearing, redone above; the run with nothing to clear adds none.
    EXPECT_EQ(m_stack.count(), 1);
}

} // namespace ClearPresetsCommandTestCases
