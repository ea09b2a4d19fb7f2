/*
 * Sets the name, fade time or transition of several presets at once and checks that undo and redo
 * exchange old and new values. The commands take a set of ids, and the rename also takes a preset
 * number. Targets that do not exist or already hold the value are passed over, and when none
 * remains, prepare() returns false without a message.
 */
#include "preset_commands_test.h"

#include <commands/presets/set_preset_fade_time_command.h>
#include <commands/presets/set_preset_name_command.h>
#include <commands/presets/set_preset_transition_command.h>

#include <qt_printers.h>

namespace PresetFieldCommandsTestCases {

// Presets 1 "A", 2 "B" and 3 "A", each with fade time 300000 and a
// direct transition.
class PresetFieldCommandsTest : public PresetCommandsTest
{
protected:
    void SetUp() override
    {
        PresetCommandsTest::SetUp();
        char const* const names[] = {"A", "B", "A"};
        for (int i = 0; i < 3; ++i) {
            // Ids are collected in the order of the numbers, so ids3[0] belongs to preset 1 and
            // names() lists the presets by number.
            ids3.push_back(addPreset(i + 1, [&](Preset& p) {
                p.name = QString::fromLatin1(names[i]);
                p.fadeTime = 300000;
            }));
        }
    }

    QStringList names() const
    {
        QStringList list;
        for (unsigned int id : ids3)
            list << preset(id)->name;
        return list;
    }

    std::vector<unsigned int> ids3;
};

TEST_F(PresetFieldCommandsTest, RenamingChangesOnlyThePresetsThatDiffer)
{
    auto command = std::make_unique<SetPresetNameCommand>(presetIds({ids3[0], ids3[1], ids3[2]}), QStringLiteral("B"));
    // Preset 2 is already called "B", so just presets 1 and 3 get an entry, and undo has two names
    // to give back.
    EXPECT_EQ(command->values().size(), 2u);
    ASSERT_TRUE(runUndoRedo(std::move(command)));
    EXPECT_EQ(names(), QStringList({"B", "B", "B"}));
    m_stack.undo();
    EXPECT_EQ(names(), QStringList({"A", "B", "A"}));
    m_stack.redo();

    // 2.0 is a preset number here, not an id. The first rename was redone above, so this one makes
    // the second step.
    ASSERT_TRUE(runUndoRedo(std::make_unique<SetPresetNameCommand>(2.0, QStringLiteral("Two"))));
    EXPECT_EQ(names(), QStringList({"B", "Two", "B"}));
    EXPECT_EQ(m_stack.count(), 2) << "renames never merge";
}

TEST_F(PresetFieldCommandsTest, NothingToChangeLeavesNoStep)
{
    struct Case {
        // Makes the command when its case runs. The lambdas may refer to the bit vector all, which
        // has to outlive them.
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>()> make;
    };
    bitvector const all = presetIds({ids3[0], ids3[1], ids3[2]});
    Case const cases[] = {
        {"the same name", [&] { return std::make_unique<SetPresetNameCommand>(presetIds({ids3[0], ids3[2]}), "A"); }},
        {"a number without preset", [&] { return std::make_unique<SetPresetNameCommand>(9.0, "Nine"); }},
        {"ids without preset", [&] { return std::make_unique<SetPresetNameCommand>(presetIds({40, 41}), "X"); }},
        {"the edit preset's id",
         [&] { return std::make_unique<SetPresetNameCommand>(presetIds({Halcyte::editPresetTag.getObjId()}), "X"); }},
        {"the edit preset's fade time",
         [&] { return std::make_unique<SetPresetFadeTimeCommand>(presetIds({Halcyte::editPresetTag.getObjId()}), 7u); }},
        {"the same fade time", [&] { return std::make_unique<SetPresetFadeTimeCommand>(all, 300000u); }},
        {"the same transition", [&] { return std::make_unique<SetPresetTransitionCommand>(all, DirectTransition); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ArchiveCommand> command = c.make();
        // Calls prepare() directly, without the runner or the undo stack, since the refusal is
        // decided there.
        EXPECT_FALSE(command->prepare());
        EXPECT_FALSE(command->errorMessage());
    }
}

TEST_F(PresetFieldCommandsTest, FadeTimeAndTransitionExchangeTheirValues)
{
    // Id 40 names no preset and is skipped without stopping the other two. Preset 1 is left out
    // and has to keep its values.
    bitvector const some = presetIds({ids3[1], ids3[2], 40});
    ASSERT_TRUE(runUndoRedo(std::make_unique<SetPresetFadeTimeCommand>(some, 500u)));
    EXPECT_EQ(preset(ids3[0])->fadeTime, 300000u);
    EXPECT_EQ(preset(ids3[2])->fadeTime, 500u);
    ASSERT_TRUE(runUndoRedo(std::make_unique<SetPresetTransitionCommand>(some, FadeThroughBlack)));
    EXPECT_EQ(preset(ids3[0])->transition, DirectTransition);
    EXPECT_EQ(preset(ids3[1])->transition, FadeThroughBlack);
}

} // namespace PresetFieldCommandsTestCases
