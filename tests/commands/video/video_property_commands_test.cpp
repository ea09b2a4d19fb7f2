/*
 * Checks the commands that each set one field of the video properties. A table of setters runs
 * through one shared test for refusal of an equal value, undo and redo; the tests after it cover
 * commands that depart from that pattern or have limits of their own, such as clamping and
 * narrowing. Values are read back through video, and a fresh fixture starts with default
 * properties, which the table relies on.
 */
#include "video_database.h"

#include <commands/video/video_property_commands.h>

#include <cmath>
#include <limits>

namespace VideoPropertyCommandsTestCases {

using VideoPropertyCommandsTest = VideoDatabaseTest;

// One case per checked setter: a command asking for the stored default,
// one asking for another value, and how to read the field.
struct SetterCase {
    char const* name;
    // Factories rather than ready commands, because run takes over the command it is given and
    // each use needs a new one.
    std::function<std::unique_ptr<ArchiveCommand>()> same;
    std::function<std::unique_ptr<ArchiveCommand>()> other;
    std::function<bool(VideoProperties const&)> holdsOther;
};

// The first command of each row repeats the default of its field, such as 12 for the bit depth or
// 60 for the genlock rate. If a default changes, its row has to change with it, or the request is
// no longer refused.
SetterCase const setterCases[] = {
    {"bit depth", [] { return std::make_unique<SetOutputBitDepth>(12); },
     [] { return std::make_unique<SetOutputBitDepth>(10); },
     [](VideoProperties const& v) { return v.outputBitDepth == 10; }},
    {"frame delay", [] { return std::make_unique<SetFrameDelay>(0); },
     [] { return std::make_unique<SetFrameDelay>(3); }, [](VideoProperties const& v) { return v.frameDelay == 3; }},
    {"genlock source", [] { return std::make_unique<SetGenlockSource>(VideoInputKey{VideoInputType::Internal, 0}); },
     [] { return std::make_unique<SetGenlockSource>(VideoInputKey{VideoInputType::Internal, 1}); },
     [](VideoProperties const& v) { return v.genlockSettings().source == VideoInputKey{VideoInputType::Internal, 1}; }},
    {"genlock rate", [] { return std::make_unique<SetGenlockFrameRate>(FrameRate{60.0, false}); },
     [] { return std::make_unique<SetGenlockFrameRate>(FrameRate{50.0, false}); },
     [](VideoProperties const& v) { return v.genlockSettings().frameRate.rate == 50.0; }},
    {"phase mode", [] { return std::make_unique<SetGenlockPhaseOffsetMode>(PhaseOffsetType::None); },
     [] { return std::make_unique<SetGenlockPhaseOffsetMode>(PhaseOffsetType::Fraction); },
     [](VideoProperties const& v) { return v.genlockSettings().phaseOffsetType == PhaseOffsetType::Fraction; }},
    {"phase fraction", [] { return std::make_unique<SetGenlockPhaseOffsetFraction>(0.0); },
     [] { return std::make_unique<SetGenlockPhaseOffsetFraction>(0.25); },
     [](VideoProperties const& v) { return v.genlockSettings().phaseOffset == 0.25; }},
    {"multiplication", [] { return std::make_unique<SetFrameRateMultiplicationFactor>(1); },
     [] { return std::make_unique<SetFrameRateMultiplicationFactor>(4); },
     [](VideoProperties const& v) { return v.frameRateMultiplicationFactor == 4; }},
    {"remapping enabled", [] { return std::make_unique<SetFrameRemappingEnabled>(true); },
     [] { return std::make_unique<SetFrameRemappingEnabled>(false); },
     [](VideoProperties const& v) { return !v.cameraSettings().frameRemappingEnabled; }},
    {"marker lock", [] { return std::make_unique<SetHiddenMarkerLockEnabled>(false); },
     [] { return std::make_unique<SetHiddenMarkerLockEnabled>(true); },
     [](VideoProperties const& v) { return v.cameraSettings().hiddenMarkerLockEnabled; }},
};

TEST_F(VideoPropertyCommandsTest, AnEqualValuePushesNothingAnotherIsExchangedBothWays)
{
    for (SetterCase const& c : setterCases) {
        SCOPED_TRACE(c.name);
        // Drops the step left over for redo by the case before, so the count below covers this
        // case alone.
        m_stack.clear();
        VideoProperties const before = *video();
        std::unique_ptr<ArchiveCommand> same = c.same();
        EXPECT_FALSE(same->prepare());
        // An equal value is refused without an error message, as it is no failure.
        EXPECT_FALSE(same->errorMessage());

        ASSERT_TRUE(run(c.other()));
        EXPECT_EQ(m_stack.count(), 1);
        EXPECT_TRUE(c.holdsOther(*video()));
        EXPECT_FALSE(*video() == before) << "only the field changes";
        m_stack.undo();
        EXPECT_TRUE(*video() == before);
        m_stack.redo();
        EXPECT_TRUE(c.holdsOther(*video())) << "redo writes the value again";
        // Leaves the properties at their defaults, which the next row expects.
        m_stack.undo();
    }
}

TEST_F(VideoPropertyCommandsTest, RotationAndLowLatencyAlwaysStep)
{
    // These two commands do not compare with the stored value: 0 over 0 and false over false still
    // make two steps, whose undo changes nothing.
    ASSERT_TRUE(run(std::make_unique<SetInputRotation>(0)));
    ASSERT_TRUE(run(std::make_unique<SetLowLatencyEnabled>(false)));
    EXPECT_EQ(m_stack.count(), 2);
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(video()->inputRotation, 0);
    EXPECT_FALSE(video()->lowLatencyEnabled);

    ASSERT_TRUE(run(std::make_unique<SetInputRotation>(270)));
    ASSERT_TRUE(run(std::make_unique<SetLowLatencyEnabled>(true)));
    EXPECT_EQ(video()->inputRotation, 270);
    EXPECT_TRUE(video()->lowLatencyEnabled);
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(video()->inputRotation, 0);
    EXPECT_FALSE(video()->lowLatencyEnabled);
    // Redo goes forward one step only, so the rotation returns while low latency stays off.
    m_stack.redo();
    EXPECT_EQ(video()->inputRotation, 270);
}

TEST_F(VideoPropertyCommandsTest, PhaseFractionIsClampedBeforeItIsCompared)
{
    struct Case {
        double requested;
        double stored;
    };
    // Requests are limited to the range -1 to 1: 2.5 is stored as 1.0 and -7.0 as -1.0, while 0.5
    // passes unchanged.
    Case const cases[] = {{2.5, 1.0}, {-7.0, -1.0}, {0.5, 0.5}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.requested);
        ASSERT_TRUE(run(std::make_unique<SetGenlockPhaseOffsetFraction>(c.requested)));
        EXPECT_EQ(video()->genlockSettings().phaseOffset, c.stored);
        m_stack.undo();
    }
    ASSERT_TRUE(run(std::make_unique<SetGenlockPhaseOffsetFraction>(1.0)));
    // The limit is applied before the comparison. 2.5 becomes 1.0, equals the stored value and is
    // refused; compared as given, it would have made a step that changes nothing.
    EXPECT_FALSE(SetGenlockPhaseOffsetFraction(2.5).prepare()) << "2.5 over a stored 1.0";
}

TEST_F(VideoPropertyCommandsTest, GenlockRateComparesTheFractionalFlagAndTreatsNanAsAChange)
{
    EXPECT_FALSE(SetGenlockFrameRate(FrameRate{60.0, false}).prepare());
    // The rate is the stored 60.0 and only the flag differs, which is enough for a change.
    ASSERT_TRUE(run(std::make_unique<SetGenlockFrameRate>(FrameRate{60.0, true})));
    EXPECT_EQ(video()->genlockSettings().frameRate.rate, 60.0);
    EXPECT_TRUE(video()->genlockSettings().frameRate.fractional);
    m_stack.undo();
    EXPECT_FALSE(video()->genlockSettings().frameRate.fractional);
    // NaN compares unequal to every number, so the request counts as a change and prepare accepts
    // it.
    EXPECT_TRUE(SetGenlockFrameRate(FrameRate{std::numeric_limits<double>::quiet_NaN(), false}).prepare());
}

TEST_F(VideoPropertyCommandsTest, WidthsAreKeptWhenWrittenAndRestored)
{
    // The low byte is written; the comparison widens the stored depth, so
    // 0x10C differs from 12 although its low byte does not.
    ASSERT_TRUE(run(std::make_unique<SetOutputBitDepth>(0x10A)));
    EXPECT_EQ(video()->outputBitDepth, 0x0A);
    m_stack.undo();
    EXPECT_EQ(video()->outputBitDepth, 12);
    // 0x10C is 268, which differs from the stored 12, so it is accepted even though its low byte
    // is 0x0C, or 12, as well.
    EXPECT_TRUE(SetOutputBitDepth(0x10C).prepare());

    // The factor is set directly, since this start value needs more than 8 bits: 0x102 is 258.
    editVideo([](VideoProperties& v) { v.frameRateMultiplicationFactor = 0x102; });
    ASSERT_TRUE(run(std::make_unique<SetFrameRateMultiplicationFactor>(3)));
    EXPECT_EQ(video()->frameRateMultiplicationFactor, 3u);
    m_stack.undo();
    // The old factor is held in 8 bits for undo, so 258 comes back as 2 and not as it was.
    EXPECT_EQ(video()->frameRateMultiplicationFactor, 2u) << "the low 8 bits come back";
}

TEST_F(VideoPropertyCommandsTest, MarkerLockKeepsItsTextThroughUndo)
{
    // The text depends on the requested value and can be had without building a command.
    EXPECT_EQ(SetHiddenMarkerLockEnabled::commandText(true), "Lock Hidden Marker Controls");
    EXPECT_EQ(SetHiddenMarkerLockEnabled::commandText(false), "Unlock Hidden Marker Controls");
    ASSERT_TRUE(run(std::make_unique<SetHiddenMarkerLockEnabled>(true)));
    EXPECT_EQ(m_stack.undoText(), "Lock Hidden Marker Controls");
    m_stack.undo();
    EXPECT_FALSE(video()->cameraSettings().hiddenMarkerLockEnabled);
    // After the undo the marker lock is off, but the step keeps the text it was given for locking;
    // it does not follow the stored state.
    EXPECT_EQ(m_stack.redoText(), "Lock Hidden Marker Controls");
    m_stack.redo();
    EXPECT_TRUE(video()->cameraSettings().hiddenMarkerLockEnabled);
}

} // namespace VideoPropertyCommandsTestCases
