/*
 * Tests the reset commands for the global hidden marker settings and for the per-group overrides.
 * Each test prepares camera settings with editCamera, runs a command, then checks the committed
 * settings and the undo stack. Undo has to bring back the exact earlier record, and resets of the
 * same scope have to collapse into one step.
 */
#include "marker_database.h"

#include <commands/markers/hidden_marker_param_commands.h>
#include <commands/markers/reset_hidden_marker_controls_command.h>

#include <qt_printers.h>

namespace ResetHiddenMarkerControlsTestCases {

using ResetHiddenMarkerControlsTest = MarkerDatabaseTest;

TEST_F(ResetHiddenMarkerControlsTest, AGlobalResetIsAlwaysAStep)
{
    // The settings already hold their defaults here, so the reset changes no value and still has
    // to be accepted and pushed.
    ASSERT_TRUE(HiddenMarker::Command::resetControls());
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), "Reset Hidden Markers Controls");
    m_stack.undo();
    EXPECT_TRUE(global() == HiddenMarkerParameters());
}

TEST_F(ResetHiddenMarkerControlsTest, AResetRestoresTheDefaultsAndUndoTheWholeRecord)
{
    HiddenMarkerParameters changed;
    changed.markersMode = HiddenMarker::Custom;
    changed.image = {QStringLiteral("logo.png"), QByteArray("\x89PNG", 4)};
    // Eight bits with 0 and 2 on differ from the default, which is one single bit that is on, so
    // both size and content have to be reset.
    changed.outputFrames = boost::dynamic_bitset<>(8, 0x5);
    for (auto& controls : changed.doroVavuvidColourControls)
        controls.markerSeed = 7;
    editCamera([&](CameraSettings& c) { c.hiddenMarkerParameters = changed; });

    ASSERT_TRUE(HiddenMarker::Command::resetControls());
    HiddenMarkerParameters const reset = global();
    EXPECT_TRUE(reset == HiddenMarkerParameters());
    // The three default seeds differ from one another, so a reset that wrote one value into all
    // entries would fail here.
    EXPECT_EQ(reset.doroVavuvidColourControls[0].markerSeed, 100);
    EXPECT_EQ(reset.doroVavuvidColourControls[1].markerSeed, 200);
    EXPECT_EQ(reset.doroVavuvidColourControls[2].markerSeed, 300);
    EXPECT_EQ(reset.outputFrames.size(), 1u);
    EXPECT_TRUE(reset.outputFrames.test(0));
    m_stack.undo();
    EXPECT_TRUE(global() == changed);
}

TEST_F(ResetHiddenMarkerControlsTest, AGroupResetTouchesOnlyGroupsWithAnOverride)
{
    HiddenMarkerParameters own;
    own.image = {QStringLiteral("logo.png"), QByteArray("img")};
    own.backgroundGain = 3;
    editCamera([&](CameraSettings& c) { c.groupHiddenMarkerParameters[2] = own; });

    // Group 2 has an override and group 1 has none. The reset sets group 2 to defaults but keeps
    // its entry, and it must not create an entry for group 1.
    ASSERT_TRUE(HiddenMarker::Command::resetOverrideControls(groupSet({1, 2})));
    EXPECT_EQ(m_stack.text(0), "Reset Override Hidden Markers Controls");
    EXPECT_EQ(camera().groupHiddenMarkerParameters.count(1), 0u);
    EXPECT_TRUE(camera().groupHiddenMarkerParameters.at(2) == HiddenMarkerParameters());
    m_stack.undo();
    EXPECT_EQ(camera().groupHiddenMarkerParameters.count(1), 0u);
    EXPECT_TRUE(camera().groupHiddenMarkerParameters.at(2) == own);

    // An empty group set is refused and leaves the stack at the one step pushed before.
    EXPECT_FALSE(HiddenMarker::Command::resetOverrideControls(groupSet({})));
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(ResetHiddenMarkerControlsTest, ResetsOfOneScopeMerge)
{
    struct Case {
        char const* name;
        bool firstGlobal;
        bool secondGlobal;
        int steps;
    };
    // The scope decides whether two resets merge. Group resets merge even when their groups
    // differ: {1} followed by {2} is one step.
    Case const cases[] = {
        {"global twice", true, true, 1},
        {"global then groups", true, false, 2},
        {"groups then groups", false, false, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Three different gains, 9, 1 and 2, show after the undo that each value went back to its
        // own place.
        editCamera([](CameraSettings& cs) {
            cs.hiddenMarkerParameters.backgroundGain = 9;
            cs.groupHiddenMarkerParameters[1].backgroundGain = 1;
            cs.groupHiddenMarkerParameters[2].backgroundGain = 2;
        });
        ASSERT_TRUE(c.firstGlobal ? HiddenMarker::Command::resetControls()
                                  : HiddenMarker::Command::resetOverrideControls(groupSet({1})));
        ASSERT_TRUE(c.secondGlobal ? HiddenMarker::Command::resetControls()
                                   : HiddenMarker::Command::resetOverrideControls(groupSet({2})));
        EXPECT_EQ(m_stack.count(), c.steps);
        // After a merge one undo must restore what both resets changed, so the merged step has to
        // hold the old values of groups 1 and 2.
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_EQ(global().backgroundGain, 9);
        EXPECT_EQ(camera().groupHiddenMarkerParameters.at(1).backgroundGain, 1);
        EXPECT_EQ(camera().groupHiddenMarkerParameters.at(2).backgroundGain, 2);
        // The stack is emptied so that the next row counts its steps from zero.
        m_stack.clear();
    }
}

} // namespace ResetHiddenMarkerControlsTestCases
