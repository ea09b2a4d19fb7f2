#include "spectral_database.h"

#include <commands/spectral/clarivane_commands.h>

#include <qt_printers.h>

#include <map>

namespace ClarivaneCommandsTestCases {

using ClarivaneCommandsTest = SpectralDatabaseTest;

// group id -> spectral boost of its own parameters
using Boosts = std::map<unsigned, double>;

Boosts groupBoosts(ColourPreset const& colour)
{
    Boosts boosts;
    for (auto const& [group, parameters] : colour.groupClarivaneParameters)
        boosts[group] = parameters.spectralBoost;
    return boosts;
}

TEST_F(ClarivaneCommandsTest, PresetEditsChangeTheParameterAndUndoRestoresIt)
{
    struct Case {
        char const* name;
        std::function<bool()> edit;
        std::function<bool(ClarivaneParameters const&)> changed;
        char const* text;
    };
    Case const cases[] = {
        {"enabled", [] { return Clarivane::Command::setEnabled(true, 1); }, [](auto const& p) { return p.enabled; },
         "Set Clarivane Enabled"},
        {"preference", [] { return Clarivane::Command::setSpectralPreference(50.0, 1); },
         [](auto const& p) { return p.spectralPreference == 50.0; }, "Set Spectral Prefrence"},
        {"boost", [] { return Clarivane::Command::setSpectralBoost(2.0, 1); },
         [](auto const& p) { return p.spectralBoost == 2.0; }, "Set Spectral Boost"},
        {"balance enabled", [] { return Clarivane::Command::setSpectralBalanceEnabled(true, 1); },
         [](auto const& p) { return p.spectralBalanceEnabled; }, "Set Spectral Balance Enabled"},
        {"red", [] { return Clarivane::Command::setRedSpectralBalance(0.5, 1); },
         [](auto const& p) { return p.redSpectralBalance == 0.5; }, "Set Red Spectral Balance"},
        {"green", [] { return Clarivane::Command::setGreenSpectralBalance(0.5, 1); },
         [](auto const& p) { return p.greenSpectralBalance == 0.5; }, "Set Green Spectral Balance"},
        {"blue", [] { return Clarivane::Command::setBlueSpectralBalance(-0.5, 1); },
         [](auto const& p) { return p.blueSpectralBalance == -0.5; }, "Set Blue Spectral Balance"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.edit());
        EXPECT_TRUE(c.changed(colour().globalClarivaneParameters));
        EXPECT_EQ(m_stack.text(0), c.text);
        m_stack.undo();
        EXPECT_TRUE(colour().globalClarivaneParameters == ClarivaneParameters());
        m_stack.redo();
        EXPECT_TRUE(c.changed(colour().globalClarivaneParameters));
        m_stack.undo();
        m_stack.clear();
    }
    EXPECT_FALSE(Clarivane::Command::setSpectralBoost(1.0, 1));
    EXPECT_FALSE(Clarivane::Command::setEnabled(false, 1));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ClarivaneCommandsTest, AGroupOverrideChangesOnlyTheGroupsThatDiffer)
{
    editColour([](ColourPreset& c) {
        c.groupClarivaneParameters[1].spectralBoost = 3.0;
        c.groupClarivaneParameters[2].spectralBoost = 5.0;
        c.groupClarivaneParameters[3].spectralBoost = 4.0;
    });
    ASSERT_TRUE(Clarivane::Command::overrideSpectralBoost(groupSet({1, 2, 3}), 5.0, 1));
    EXPECT_EQ(m_stack.text(0), "Override Spectral Boost");
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 5.0}, {2, 5.0}, {3, 5.0}}));
    m_stack.undo();
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 3.0}, {2, 5.0}, {3, 4.0}}));
    EXPECT_FALSE(Clarivane::Command::overrideSpectralBoost(groupSet({2}), 5.0, 1));
}

TEST_F(ClarivaneCommandsTest, AGroupWithoutItsOwnParametersEditsThePresetWideOnes)
{
    ASSERT_TRUE(Clarivane::Command::overrideSpectralPreference(groupSet({4}), 20.0, 1));
    EXPECT_EQ(m_stack.text(0), "Override Spectral Prefrence");
    EXPECT_TRUE(colour().groupClarivaneParameters.empty());
    EXPECT_EQ(colour().globalClarivaneParameters.spectralPreference, 20.0);
    m_stack.undo();
    EXPECT_EQ(colour().globalClarivaneParameters.spectralPreference, 100.0);
}

TEST_F(ClarivaneCommandsTest, NumberEditsOfOneGestureMergeAndSwitchesNever)
{
    editColour([](ColourPreset& c) {
        c.groupClarivaneParameters[1];
        c.groupClarivaneParameters[2];
    });
    struct Case {
        char const* name;
        std::function<bool()> first;
        std::function<bool()> second;
        int steps;
    };
    Case const cases[] = {
        {"same key and parameter", [] { return Clarivane::Command::setSpectralBoost(2.0, 7); },
         [] { return Clarivane::Command::setSpectralBoost(3.0, 7); }, 1},
        {"another key", [] { return Clarivane::Command::setSpectralBoost(2.0, 7); },
         [] { return Clarivane::Command::setSpectralBoost(3.0, 8); }, 2},
        {"another parameter", [] { return Clarivane::Command::setRedSpectralBalance(0.2, 7); },
         [] { return Clarivane::Command::setGreenSpectralBalance(0.3, 7); }, 2},
        {"same groups", [] { return Clarivane::Command::overrideSpectralBoost(groupSet({1, 2}), 2.0, 7); },
         [] { return Clarivane::Command::overrideSpectralBoost(groupSet({1, 2}), 3.0, 7); }, 1},
        {"other groups", [] { return Clarivane::Command::overrideSpectralBoost(groupSet({1, 2}), 2.0, 7); },
         [] { return Clarivane::Command::overrideSpectralBoost(groupSet({1}), 3.0, 7); }, 2},
        {"switches", [] { return Clarivane::Command::setEnabled(true, 7); },
         [] { return Clarivane::Command::setEnabled(false, 7); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourPreset const before = colour();
        ASSERT_TRUE(c.first());
        ASSERT_TRUE(c.second());
        EXPECT_EQ(m_stack.count(), c.steps);
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_FALSE(colour() != before);
        m_stack.clear();
    }
}

TEST_F(ClarivaneCommandsTest, GivingAndTakingOwnParametersRoundTripsExactlyThoseGroups)
{
    editColour([](ColourPreset& c) {
        c.globalClarivaneParameters.spectralBoost = 2.0;
        c.groupClarivaneParameters[3].spectralBoost = 9.0;
    });
    ASSERT_TRUE(Clarivane::Command::setOverrideEnabled(groupSet({1, 3}), true));
    EXPECT_EQ(m_stack.text(0), "Enable Clarivane Override");
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 2.0}, {3, 9.0}}));
    // An edit of the new group's own parameters travels with the undo and redo.
    editColour([](ColourPreset& c) { c.groupClarivaneParameters[1].spectralBoost = 6.0; });
    m_stack.undo();
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{3, 9.0}}));
    m_stack.redo();
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 6.0}, {3, 9.0}}));

    EXPECT_FALSE(Clarivane::Command::setOverrideEnabled(groupSet({1, 3}), true));
    EXPECT_FALSE(Clarivane::Command::setOverrideEnabled(groupSet({5}), false));

    ASSERT_TRUE(Clarivane::Command::setOverrideEnabled(groupSet({3, 5}), false));
    EXPECT_EQ(m_stack.text(1), "Enable Clarivane Override");
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 6.0}}));
    m_stack.undo();
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 6.0}, {3, 9.0}}));
    m_stack.redo();
    EXPECT_EQ(groupBoosts(colour()), (Boosts{{1, 6.0}}));
}

} // namespace ClarivaneCommandsTestCases
