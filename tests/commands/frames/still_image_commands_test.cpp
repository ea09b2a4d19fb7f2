/*
 * Tests the commands for the test pattern and the fallback frame, which all work on one State
 * value gathered from the video mode, the fallback frame and the project properties. Most cases
 * write a starting state with setState(), run a command and compare the text of the current state
 * after the run, the undo and the redo. Further tests cover modes that keep the fallback frame
 * hidden, which stored objects a change replaces, and a project without the live video mode.
 */
#include "frame_store_database.h"

#include <commands/frames/set_fallback_frame_command.h>
#include <commands/frames/set_fallback_frame_enabled_command.h>
#include <commands/frames/set_test_pattern_enabled_command.h>
#include <commands/frames/set_test_pattern_type_command.h>
#include <commands/frames/video_settings_operations.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace StillImageCommandsTestCases {

using State = VideoSettingsOperations::State;

// Wraps a built-in pattern number. The explicit index matters because the other alternative also
// holds a number: pattern(5) and storedFrame(5) are different selections.
TestPatternTypeOrFrame pattern(int type)
{
    return TestPatternTypeOrFrame(std::in_place_index<0>, TestPatternType(type));
}

TestPatternTypeOrFrame storedFrame(unsigned int id)
{
    return TestPatternTypeOrFrame(std::in_place_index<1>, id);
}

// Gives a state as one line, so that comparing states also prints what differs. A shown frame 5
// with fallback frame 2 enabled but not active reads "test pattern on frame 5, fallback on id 2,
// freeze frame none". A field added to State has to be added here as well, or these comparisons
// will not notice it.
std::string describe(State const& s)
{
    std::string const shown = s.testPatternOrFrame.index() == 0
                                  ? "pattern " + std::to_string(int(std::get<0>(s.testPatternOrFrame)))
                                  : "frame " + std::to_string(std::get<1>(s.testPatternOrFrame));
    return std::string("test pattern ") + (s.testPatternEnabled ? "on" : "off") + " " + shown + ", fallback "
           + (s.fallbackFrameEnabled ? "on" : "off") + " id " + std::to_string(qint64(s.fallbackFrameId))
           + (s.fallbackFrameActive ? " active" : "") + ", freeze frame "
           + (s.freezeButtonFrame ? std::to_string(*s.freezeButtonFrame) : "none");
}

class StillImageCommandsTest : public FrameStoreDatabaseTest
{
protected:
    // Spreads a State over its three objects in a single edit(), without using the stack. It
    // leaves the blocking flags of the video mode alone.
    void setState(State const& s)
    {
        edit([&] {
            Archive::ObjectPtr<VideoModeState> const m(Archive::getMod(Halcyte::videoModeStateTag));
            m->testPatternEnabled = s.testPatternEnabled;
            m->testPatternOrFrame = s.testPatternOrFrame;
            // The names cross over here: the mode's fallbackFrameEnabled says whether the frame is
            // showing and belongs to fallbackFrameActive, while the state's fallbackFrameEnabled
            // goes into the fallback object below.
            m->fallbackFrameEnabled = s.fallbackFrameActive;
            Archive::ObjectPtr<FallbackFrame> const f(Archive::getMod(Halcyte::fallbackFrameTag));
            f->enabled = s.fallbackFrameEnabled;
            f->frame = s.fallbackFrameId;
            Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag))->freezeButtonFrame =
                s.freezeButtonFrame;
        });
    }
    // Dereferences the result, so the live video mode must exist.
    static std::string current() { return describe(*VideoSettingsOperations::getCurrentState()); }
};

// Builds a state without a freeze button frame. The arguments follow the order in which describe()
// prints them.
State make(bool patternOn, TestPatternTypeOrFrame shown, bool fallbackOn, quint32 fallbackId, bool active)
{
    State s;
    s.testPatternEnabled = patternOn;
    s.testPatternOrFrame = shown;
    s.fallbackFrameEnabled = fallbackOn;
    s.fallbackFrameId = fallbackId;
    s.fallbackFrameActive = active;
    return s;
}

TEST_F(StillImageCommandsTest, EachCommandMakesItsWantedStateAndUndoRestoresTheFormer)
{
    constexpr quint32 none = State::noFrame;
    struct Case {
        char const* name;
        State before;
        std::function<std::unique_ptr<ArchiveCommand>()> make;
        QString title;
        // An empty value means that the command would change nothing and is refused.
        std::optional<State> after; // none: refused
    };
    // The rows show how the settings interact. Switching the test pattern on hides an active
    // fallback frame but leaves it enabled, as in the first row, where active goes from true to
    // false. Switching the pattern off does not show the fallback frame again by itself. Enabling
    // the fallback frame shows it at once, unless the test pattern is on.
    Case const cases[] = {
        {"a stored frame as the test pattern, switched on", make(false, pattern(0), true, 2, true),
         [] { return std::make_unique<SetTestPatternType>(storedFrame(5), true); }, QStringLiteral("Set Test Pattern"),
         make(true, storedFrame(5), true, 2, false)},
        {"another pattern, left off", make(false, pattern(0), true, 2, true),
         [] { return std::make_unique<SetTestPatternType>(pattern(3), false); }, QStringLiteral("Set Test Pattern"),
         make(false, pattern(3), true, 2, true)},
        {"the selected pattern again", make(false, pattern(3), false, none, false),
         [] { return std::make_unique<SetTestPatternType>(pattern(3), false); }, QStringLiteral("Set Test Pattern"),
         std::nullopt},
        {"test pattern off with the fallback frame enabled", make(true, pattern(1), true, 2, false),
         [] { return std::make_unique<SetTestPatternEnabled>(false); }, QStringLiteral("Set Test Pattern Enabled"),
         make(false, pattern(1), true, 2, false)},
        {"test pattern on", make(false, pattern(1), true, 2, true),
         [] { return std::make_unique<SetTestPatternEnabled>(true); }, QStringLiteral("Set Test Pattern Enabled"),
         make(true, pattern(1), true, 2, false)},
        {"test pattern on when on", make(true, pattern(1), false, none, false),
         [] { return std::make_unique<SetTestPatternEnabled>(true); }, QStringLiteral("Set Test Pattern Enabled"),
         std::nullopt},
        {"fallback enabled under the test pattern", make(true, pattern(1), false, 2, false),
         [] { return std::make_unique<SetFallbackFrameEnabled>(true); }, QStringLiteral("Set fallback frame enabled"),
         make(true, pattern(1), true, 2, false)},
        {"fallback enabled without a test pattern", make(false, pattern(1), false, 2, false),
         [] { return std::make_unique<SetFallbackFrameEnabled>(true); }, QStringLiteral("Set fallback frame enabled"),
         make(false, pattern(1), true, 2, true)},
        {"fallback disabled", make(false, pattern(1), true, 2, true),
         [] { return std::make_unique<SetFallbackFrameEnabled>(false); }, QStringLiteral("Set fallback frame enabled"),
         make(false, pattern(1), false, 2, false)},
        {"another fallback frame, left disabled", make(false, pattern(0), false, none, false),
         [] { return std::make_unique<SetFallbackFrame>(5, false); }, QStringLiteral("Set Fallback Frame"),
         make(false, pattern(0), false, 5, false)},
        {"a fallback frame, enabled", make(false, pattern(0), false, none, false),
         [] { return std::make_unique<SetFallbackFrame>(5, true); }, QStringLiteral("Set Fallback Frame"),
         make(false, pattern(0), true, 5, true)},
        {"the same fallback frame", make(false, pattern(0), true, 5, true),
         [] { return std::make_unique<SetFallbackFrame>(5, true); }, QStringLiteral("Set Fallback Frame"),
         std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setState(c.before);
        std::unique_ptr<ArchiveCommand> command = c.make();
        EXPECT_EQ(command->text(), c.title);
        // An assertion rather than an expectation, because the undo and redo below make sense only
        // if the command was pushed.
        ASSERT_EQ(run(std::move(command)), c.after.has_value());
        if (!c.after) {
            // Zero is the right count even after earlier cases, since each accepted one clears the
            // stack at its end.
            EXPECT_EQ(m_stack.count(), 0);
            EXPECT_EQ(current(), describe(c.before));
            continue;
        }
        EXPECT_EQ(current(), describe(*c.after));
        m_stack.undo();
        // The undo also brings back the active flag, so a fallback frame hidden by the test
        // pattern shows again.
        EXPECT_EQ(current(), describe(c.before));
        m_stack.redo();
        EXPECT_EQ(current(), describe(*c.after));
        // The next case overwrites the settings directly, which the commands still on the stack
        // would not know about.
        m_stack.clear();
    }
}

// Each of the four mode flags is enough to keep an enabled fallback frame from showing. The
// command still succeeds and stores the enabled setting.
TEST_F(StillImageCommandsTest, ABlockingModeKeepsTheFallbackFrameFromShowing)
{
    struct Case {
        char const* name;
        // A pointer to member lets every row set just its own flag in the same code.
        bool VideoModeState::*flag;
    };
    Case const cases[] = {
        {"freeze", &VideoModeState::freezeEnabled},
        {"blackout", &VideoModeState::blackoutEnabled},
        {"blocked", &VideoModeState::blocksFallbackFrame},
        {"colour adjustment", &VideoModeState::ivraModeEnabled},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        State const before = make(false, pattern(0), false, 2, false);
        setState(before);
        // Set after setState() and outside the stack, so the undo below leaves the flag on.
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& m) { m.*c.flag = true; });

        ASSERT_TRUE(run(std::make_unique<SetFallbackFrameEnabled>(true)));
        // Without the flag the last argument would be true, because enabling the frame with no
        // test pattern on shows it.
        EXPECT_EQ(current(), describe(make(false, pattern(0), true, 2, false)));
        m_stack.undo();
        EXPECT_EQ(current(), describe(before));

        // The undo kept the state as it was stored, not as it was wanted.
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& m) { m.*c.flag = false; });
        m_stack.redo();
        // Nothing blocks the frame any more, so a newly run command would make it active. The redo
        // instead repeats the stored result, in which active is false.
        EXPECT_EQ(current(), describe(make(false, pattern(0), true, 2, false)));
        m_stack.clear();
    }
}

// Opening an object for modification replaces it on commit, so a changed address tells that it was
// opened. Objects whose part of the state stays equal must keep their address.
TEST_F(StillImageCommandsTest, OnlyTheObjectsWhosePartChangesAreOpened)
{
    struct Case {
        char const* name;
        std::function<void(State&)> want;
        // Which of the three objects is expected to be replaced.
        bool mode, fallback, project;
    };
    // The active flag is kept in the video mode, so that row expects a new mode object and an
    // untouched fallback object. The last row wants the state that is already there and must open
    // nothing.
    Case const cases[] = {
        {"freeze-button frame", [](State& s) { s.freezeButtonFrame = 4; }, false, false, true},
        {"fallback id", [](State& s) { s.fallbackFrameId = 4; }, false, true, false},
        {"active flag", [](State& s) { s.fallbackFrameActive = true; }, true, false, false},
        {"pattern", [](State& s) { s.testPatternOrFrame = storedFrame(0); }, true, false, false},
        {"nothing", [](State&) {}, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const modeBefore = mode();
        auto const fallbackBefore = fallback();
        auto const projectBefore = project();
        State wanted = *VideoSettingsOperations::getCurrentState();
        // Copied before the row changes wanted; it serves both as the expected return value and
        // for the clean-up at the end.
        State const former = wanted;
        c.want(wanted);
        State returned;
        // Calls the operation directly instead of through a command. It returns the state that was
        // in force before the call, which is what an undo needs to keep.
        edit([&] { returned = VideoSettingsOperations::setStateWherePossible(wanted); });
        EXPECT_EQ(describe(returned), describe(former));
        EXPECT_EQ(current(), describe(wanted));
        EXPECT_EQ(mode().get() != modeBefore.get(), c.mode);
        EXPECT_EQ(fallback().get() != fallbackBefore.get(), c.fallback);
        EXPECT_EQ(project().get() != projectBefore.get(), c.project);
        // Restores the start for the next row. It has to follow the address checks, as it may
        // replace the same objects again.
        edit([&] { VideoSettingsOperations::setStateWherePossible(former); });
    }
}

// With the video mode object gone there is no current state, so the commands have nothing to start
// from and are refused. The state is queried directly here because current() would dereference the
// empty result.
TEST_F(StillImageCommandsTest, WithoutTheLiveModeNothingRuns)
{
    edit([] { Archive::removeObject(Halcyte::MISC_STATE_ARRAY_ID, Archive::get(Halcyte::videoModeStateTag), 0); });
    EXPECT_FALSE(VideoSettingsOperations::getCurrentState());
    EXPECT_FALSE(run(std::make_unique<SetTestPatternEnabled>(true)));
    EXPECT_FALSE(run(std::make_unique<SetFallbackFrame>(1, true)));
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace StillImageCommandsTestCases
