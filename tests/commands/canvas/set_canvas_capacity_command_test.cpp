/*
 * Drives SetCanvasCapacityCommand through prepare, redo and undo and checks what a new capacity
 * pulls along with it: the active area, fixture positions, the genlock and the flag for a
 * non-nominal canvas. Each test first writes its starting state straight into the database, then
 * builds the command, and a successful prepare comes before the first redo. Where undo is tested
 * as a whole, saved bytes of the canvas state are compared, so a leftover that no field check
 * names still shows up.
 */
#include "canvas_database.h"

#include <commands/canvas/set_canvas_capacity_command.h>

#include <halcyte_objects/video/video_properties.h>

#include <qt_printers.h>

namespace SetCanvasCapacityCommandTestCases {

CanvasCapacity capacity(int width, int height, double rate, bool fractional = false, bool ultraLowLatency = false)
{
    // The custom flag is not a parameter here, so it keeps what the CanvasCapacity constructor
    // gives it. A fractional rate is the nominal number plus a flag: 59.94 Hz is written as 60
    // with true.
    CanvasCapacity c(QSize(width, height), FrameRate{rate, fractional});
    c.ultraLowLatency = ultraLowLatency;
    return c;
}

using SetCanvasCapacityCommandTest = CanvasDatabaseTest;

// Calls prepare but never redo, so the stored capacity stays at 1920 x 1080 and 60 Hz and the rows
// do not affect one another.
TEST_F(SetCanvasCapacityCommandTest, AnyOfTheSixFieldsMakesAChange)
{
    CanvasCapacity const current = capacity(1920, 1080, 60);
    editCanvas([&](CanvasProperties& c) { c.capacity = current; });
    struct Case {
        char const* name;
        std::function<void(CanvasCapacity&)> change;
        bool accepted;
    };
    Case const cases[] = {
        {"the same", [](CanvasCapacity&) {}, false},
        {"width", [](CanvasCapacity& c) { c.size.setWidth(1919); }, true},
        {"height", [](CanvasCapacity& c) { c.size.setHeight(1079); }, true},
        {"custom flag", [](CanvasCapacity& c) { c.custom = true; }, true},
        {"rate", [](CanvasCapacity& c) { c.frameRate.rate = 50; }, true},
        {"fractional flag", [](CanvasCapacity& c) { c.frameRate.fractional = true; }, true},
        {"ultra-low latency", [](CanvasCapacity& c) { c.ultraLowLatency = true; }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a copy of the stored value leaves exactly one field different, so a
        // comparison that skipped that field would make prepare return false.
        CanvasCapacity changed = current;
        c.change(changed);
        SetCanvasCapacityCommand command(changed);
        EXPECT_EQ(command.prepare(), c.accepted);
        // An unchanged capacity is refused without an error message: having nothing to do is not
        // reported as a failure.
        EXPECT_FALSE(command.errorMessage());
    }
}

// Fixtures are pulled in by their size, not just by their position. With a 40 x 20 type the
// furthest position is 2560 - 40 = 2520 across and 1440 - 20 = 1420 down, while the left limit is
// -1280 itself.
TEST_F(SetCanvasCapacityCommandTest, ShrinkingPullsTheActiveAreaAndFixturesInAndUndoPutsThemBack)
{
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 10.0));
    unsigned int const layer = addLayer();
    // The new scene runs from (-1280, -720) to (2560, 1440); the type is 40 x 20.
    unsigned int const right = addFixture(type, layer, QPointF(3000, 100));
    unsigned int const belowLeft = addFixture(type, layer, QPointF(-1500, 1500));
    // Touches the scene's corner exactly. It counts as inside and keeps its place, although its
    // body reaches past the edge; pulling it in would have given (2520, 1420).
    unsigned int const onEdge = addFixture(type, layer, QPointF(2560, 1440));
    auto const before = canvasSnapshot();

    SetCanvasCapacityCommand command(capacity(1280, 720, 60));
    ASSERT_TRUE(command.prepare());
    command.redo();
    EXPECT_EQ(canvas()->capacity, capacity(1280, 720, 60));
    // QRect corners are inclusive, so the last pixel of a 1280 x 720 canvas is (1279, 719). The
    // top left corner is already inside and does not move.
    EXPECT_EQ(activeArea().activeArea, QRect(QPoint(100, 50), QPoint(1279, 719)));
    // Trimming takes the area from 1820 x 1030 to 1180 x 670, which is a slightly different shape,
    // and the aspect ratio lock is released with it.
    EXPECT_EQ(activeArea().aspectRatioLock, 0);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, right)->position(), QPointF(2520, 100));
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, belowLeft)->position(), QPointF(-1280, 1420));
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, onEdge)->position(), QPointF(2560, 1440));
    EXPECT_TRUE(video()->ultraLowLatencyEnabled) << "the non-nominal-canvas flag";
    // Taken before the undo, so that the second redo can be held against the bytes of the first
    // run.
    auto const after = canvasSnapshot();

    command.undo();
    EXPECT_EQ(activeArea().activeArea, QRect(QPoint(100, 50), QPoint(1919, 1079)));
    EXPECT_EQ(activeArea().aspectRatioLock, 1);
    EXPECT_EQ(canvasSnapshot(), before);
    command.redo();
    EXPECT_EQ(canvasSnapshot(), after);
}

// The genlock follows the canvas when its rate equals the old canvas rate, flag included, and
// otherwise keeps its rate unless that is too fast for the new canvas. Switching ultra-low latency
// on moves the source to the active input.
TEST_F(SetCanvasCapacityCommandTest, GenlockFollowsTheNewCapacity)
{
    VideoInputKey const internal{VideoInputType::Internal, 0};
    // Differs from the internal key by index alone, so the source checks depend on the index as
    // well as the type.
    VideoInputKey const activeInput{VideoInputType::Internal, 2};
    struct Case {
        char const* name;
        CanvasCapacity current;
        VideoInputKey source;
        FrameRate genlockRate;
        CanvasCapacity next;
        VideoInputKey expectedSource;
        FrameRate expectedRate;
    };
    // Two rows show the limits. 30 Hz on a 50 Hz canvas matches nothing and stays. A 120 Hz
    // genlock already on the active input also stays when ultra-low latency goes on, although the
    // canvas runs at 60 Hz.
    Case const cases[] = {
        {"ultra-low latency takes the active input", capacity(1920, 1080, 60), internal, {60, false},
         capacity(1920, 1080, 60, false, true), activeInput, {60, false}},
        {"already the active input", capacity(1920, 1080, 60), activeInput, {120, false},
         capacity(1920, 1080, 60, false, true), activeInput, {120, false}},
        {"a faster genlock falls to 60 Hz", capacity(1920, 1080, 120), internal, {120, false},
         capacity(1920, 1080, 60), internal, {60, false}},
        {"a genlock at the old rate follows", capacity(1920, 1080, 50), internal, {50, false},
         capacity(1920, 1080, 60), internal, {60, false}},
        {"a genlock at another rate stays", capacity(1920, 1080, 50), internal, {30, false},
         capacity(1920, 1080, 60), internal, {30, false}},
        {"59.94 Hz is not above 60 Hz", capacity(1920, 1080, 50), internal, {60, true},
         capacity(1920, 1080, 60), internal, {60, true}},
        {"the old rate follows with its flag", capacity(1920, 1080, 60, true), internal, {60, true},
         capacity(1920, 1080, 60), internal, {60, false}},
        {"ultra-low latency kept on follows the rate", capacity(1920, 1080, 50, false, true), activeInput,
         {50, false}, capacity(1920, 1080, 60, false, true), activeInput, {60, false}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        editCanvas([&](CanvasProperties& canvas) { canvas.capacity = c.current; });
        editVideo([&](VideoProperties& properties) {
            // Reads the stored settings and changes two fields, so the other genlock settings
            // survive the write.
            GenlockSettings genlock = properties.genlockSettings();
            genlock.source = c.source;
            genlock.frameRate = c.genlockRate;
            properties.setGenlockSettings(genlock);
        });
        auto const before = canvasSnapshot();
        SetCanvasCapacityCommand command(c.next);
        // Each row's next capacity differs from its current one in rate, fractional flag or
        // latency; otherwise prepare would refuse it.
        ASSERT_TRUE(command.prepare());
        command.redo();
        GenlockSettings const genlock = video()->genlockSettings();
        EXPECT_EQ(genlock.source, c.expectedSource);
        EXPECT_EQ(genlock.frameRate.rate, c.expectedRate.rate);
        EXPECT_EQ(genlock.frameRate.fractional, c.expectedRate.fractional);
        command.undo();
        EXPECT_EQ(canvasSnapshot(), before);
    }
}

// Pulling a fixture in needs its size, and so its type. A fixture that would end up outside and
// whose type cannot be found makes prepare fail, rather than being left behind.
TEST_F(SetCanvasCapacityCommandTest, AFixtureOutsideWithoutAReadableTypeRefusesTheCommand)
{
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 10.0));
    unsigned int const layer = addLayer();
    addFixture(type, layer, QPointF(10, 10));
    unsigned int const lost = addFixture(type, layer, QPointF(3000, 10));
    // No template has been added under id 77, so this fixture loses its size while keeping its
    // position.
    edit([&] { modFixture(lost)->setTemplateId(77); });

    EXPECT_FALSE(SetCanvasCapacityCommand(capacity(1280, 720, 60)).prepare());
    // The scene reaches two canvas widths to the right: 2560 for 1280, but 3840 for 1920. At x =
    // 3000 the fixture is now inside, so its size is not needed.
    EXPECT_TRUE(SetCanvasCapacityCommand(capacity(1920, 1200, 60)).prepare()) << "the fixture stays inside";
}

TEST_F(SetCanvasCapacityCommandTest, TheNonNominalFlagIsAskedOnTheFirstRunOnly)
{
    // Back to the nominal canvas clears the flag; undo sets it again.
    editCanvas([](CanvasProperties& c) { c.capacity = capacity(1280, 720, 60); });
    // Set by hand, because editCanvas writes the capacity without running the command that would
    // have raised the flag.
    editVideo([](VideoProperties& v) { v.ultraLowLatencyEnabled = true; });
    SetCanvasCapacityCommand command(capacity(1920, 1080, 60));
    ASSERT_TRUE(command.prepare());
    command.redo();
    EXPECT_FALSE(video()->ultraLowLatencyEnabled);
    // With the definition gone, undo and redo can no longer work out whether the canvas is nominal
    // and must swap the value kept from the first run.
    HalcyteOperations::setPlatformDefinition(nullptr);
    command.undo();
    EXPECT_TRUE(video()->ultraLowLatencyEnabled) << "the answer of the first run is swapped back";
    command.redo();
    EXPECT_FALSE(video()->ultraLowLatencyEnabled);

    // Without a platform definition the flag stays as it is.
    SetCanvasCapacityCommand unknown(capacity(1280, 720, 60));
    // The flag is false here and the new canvas is not nominal, so a run with the definition
    // present would set it to true.
    ASSERT_TRUE(unknown.prepare());
    unknown.redo();
    EXPECT_EQ(canvas()->capacity, capacity(1280, 720, 60));
    EXPECT_FALSE(video()->ultraLowLatencyEnabled);
}

} // namespace SetCanvasCapacityCommandTestCases
