/*
 * Runs the canvas commands against a test database and checks what they store, what they refuse
 * and whether undo brings the old state back. Most tests set the canvas properties directly, build
 * a command, call prepare and then redo and undo, reading the stored canvas, background or
 * snapshot after the steps. A false result from prepare means the command is not to be run, so the
 * refused ones are not redone. Commands on an interpolated canvas also touch scales and positions,
 * which is why several tests compare a snapshot instead of a single field.
 */
#include "canvas_database.h"

#include <commands/canvas/clear_canvas_background_command.h>
#include <commands/canvas/set_canvas_background_command.h>
#include <commands/canvas/set_canvas_background_position_command.h>
#include <commands/canvas/set_canvas_background_scale_command.h>
#include <commands/canvas/set_canvas_background_visible_command.h>
#include <commands/canvas/set_canvas_edits_enabled_command.h>
#include <commands/canvas/set_canvas_grid_colour_command.h>
#include <commands/canvas/set_canvas_grid_spacing_command.h>
#include <commands/canvas/set_canvas_interpolated_command.h>
#include <commands/canvas/set_canvas_pixel_pitch_command.h>
#include <commands/canvas/set_canvas_unit_command.h>
#include <commands/canvas/set_group_names_visible_command.h>
#include <commands/canvas/set_hdr_enabled_command.h>

#include <qt_printers.h>

#include <QImage>
#include <QUndoStack>

namespace CanvasCommandsTestCases {

using CanvasCommandsTest = CanvasDatabaseTest;

// Runs the command through prepare, redo, undo and redo, checking the
// stored value after each step; false when prepare refused.
template <typename T>
bool swapsValue(ArchiveCommand& command, std::function<T()> const& storedValue, T const& newValue)
{
    // Read before prepare, so undo is checked against the value from before the command did
    // anything.
    T const old = storedValue();
    if (!command.prepare())
        return false;
    command.redo();
    EXPECT_EQ(storedValue(), newValue);
    command.undo();
    EXPECT_EQ(storedValue(), old);
    command.redo();
    EXPECT_EQ(storedValue(), newValue);
    // True means prepare accepted; a wrong value is reported by the EXPECT lines and does not
    // change the result. The command is left redone, so a caller that needs the old state has to
    // undo it.
    return true;
}

TEST_F(CanvasCommandsTest, ValueCommandsSwapTheirFieldAndRefuseWhatChangesNothing)
{
    // The rows below depend on these values: make(true) must build a command for the value already
    // stored, and make(false) one for a different value.
    editCanvas([](CanvasProperties& c) {
        c.hdrEnabled = true;
        c.backgroundVisible = true;
        c.canvasEditsEnabled = true;
        c.groupNamesVisible = false;
        c.gridSpacing = 10;
        c.backgroundScale = 1.0;
    });
    // The pointer to member is captured by value because the returned function outlives this call.
    // It reads the canvas afresh on each call, so it sees the effect of redo and undo.
    auto const flag = [](bool CanvasProperties::*field) {
        return std::function<bool()>([field] { return (*canvas()).*field; });
    };
    struct Case {
        char const* name;
        // For group names the argument is negated because that flag starts as false, while the
        // other flags start as true.
        std::function<std::unique_ptr<ArchiveCommand>(bool same)> make;
        std::function<bool()> stored;
        QString title;
        bool sameAccepted;
    };
    // The flag commands refuse a value that is already stored, whereas grid spacing, background
    // scale and background position accept it; sameAccepted records the difference.
    Case const cases[] = {
        {"hdr", [](bool same) { return std::make_unique<SetHdrEnabledCommand>(same); },
         flag(&CanvasProperties::hdrEnabled), QStringLiteral("Set HDR Enabled"), false},
        {"background visible", [](bool same) { return std::make_unique<SetCanvasBackgroundVisibleCommand>(same); },
         flag(&CanvasProperties::backgroundVisible), QStringLiteral("Show Background"), false},
        {"edits enabled", [](bool same) { return std::make_unique<SetCanvasEditsEnabledCommand>(same); },
         flag(&CanvasProperties::canvasEditsEnabled), QStringLiteral("Set Canvas Edits Enabled"), false},
        {"group names", [](bool same) { return std::make_unique<SetGroupNamesVisibleCommand>(!same); },
         flag(&CanvasProperties::groupNamesVisible), QStringLiteral("Set Group Names Visible"), false},
        {"grid spacing", [](bool same) { return std::make_unique<SetCanvasGridSpacingCommand>(same ? 10 : 25); },
         [] { return canvas()->gridSpacing == 25; }, QStringLiteral("Set Canvas Grid Spacing"), true},
        {"background scale",
         [](bool same) { return std::make_unique<SetCanvasBackgroundScaleCommand>(same ? 1.0 : 2.5); },
         [] { return canvas()->backgroundScale == 2.5; }, QStringLiteral("Set Canvas Background Scale"), true},
        {"background position",
         [](bool same) {
             return std::make_unique<SetCanvasBackgroundPositionCommand>(same ? QPointF() : QPointF(3, 4));
         },
         [] { return canvas()->backgroundPosition == QPointF(3, 4); }, QStringLiteral("Set Canvas Background Position"),
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the unchanged-value command is prepared. That command is not redone, so the
        // final comparison also shows that its prepare left the canvas alone.
        auto const before = canvasSnapshot();
        std::unique_ptr<ArchiveCommand> const same = c.make(true);
        EXPECT_EQ(same->text(), c.title);
        EXPECT_EQ(same->prepare(), c.sameAccepted);
        EXPECT_FALSE(same->errorMessage());

        std::unique_ptr<ArchiveCommand> const changing = c.make(false);
        // Negating works for both kinds of row. A flag goes from true to false, while the other
        // rows ask whether the new value is stored, which goes from false to true: a spacing of 10
        // is not 25 before the command and is 25 after it.
        bool const initial = c.stored();
        ASSERT_TRUE(swapsValue<bool>(*changing, c.stored, !initial));
        // swapsValue ends with a redo, so one more undo is needed to get back to the snapshot.
        changing->undo();
        EXPECT_EQ(canvasSnapshot(), before);
    }
}

TEST_F(CanvasCommandsTest, ConsecutiveEditsOfAMergeableKindAreOneUndoStep)
{
    QUndoStack stack;
    QColor const first = canvas()->gridColour;
    for (QColor const& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        // The stack takes ownership on push and calls redo itself, so prepare has to come first. A
        // command that merges into the one before it is deleted by the stack, and the pointer must
        // not be used after the push.
        auto* command = new SetCanvasGridColourCommand(colour);
        ASSERT_TRUE(command->prepare());
        stack.push(command);
    }
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(canvas()->gridColour, QColor(Qt::blue));
    // The merged step must keep the oldest previous colour: after red, green and blue, one undo
    // goes back to the colour before red, not to green.
    stack.undo();
    EXPECT_EQ(canvas()->gridColour, first);

    // Another mergeable kind does not merge into the colour.
    stack.clear();
    // Three pushes leave two steps: the colour stays on its own and the two scale edits merge into
    // one.
    auto* colour = new SetCanvasGridColourCommand(Qt::red);
    ASSERT_TRUE(colour->prepare());
    stack.push(colour);
    stack.push(new SetCanvasBackgroundScaleCommand(2.0));
    stack.push(new SetCanvasBackgroundScaleCommand(3.0));
    EXPECT_EQ(stack.count(), 2);
    // QUndoStack tries to merge neighbouring commands with equal ids, so the mergeable kinds need
    // different ones. An id of -1 means the command takes no part in merging.
    EXPECT_NE(SetCanvasGridColourCommand(Qt::red).id(), SetCanvasBackgroundScaleCommand(1).id());
    EXPECT_EQ(SetHdrEnabledCommand(true).id(), -1);
}

TEST_F(CanvasCommandsTest, PhysicalUnitsNeedAnInterpolatedCanvas)
{
    struct Case {
        char const* name;
        bool interpolated;
        CanvasUnit current;
        CanvasUnit next;
        bool accepted;
    };
    // Two rules meet here. Millimetres and inches need an interpolated canvas whatever the current
    // unit is, and choosing the current unit is refused even when it would be allowed otherwise.
    // Going back to pixels is accepted on a plain canvas.
    Case const cases[] = {
        {"millimetres on a plain canvas", false, CanvasUnit::Pixels, CanvasUnit::Millimetres, false},
        {"inches on a plain canvas", false, CanvasUnit::Millimetres, CanvasUnit::Inches, false},
        {"pixels on a plain canvas", false, CanvasUnit::Millimetres, CanvasUnit::Pixels, true},
        {"millimetres when interpolated", true, CanvasUnit::Pixels, CanvasUnit::Millimetres, true},
        {"the same unit", true, CanvasUnit::Inches, CanvasUnit::Inches, false},
        {"pixels again", false, CanvasUnit::Pixels, CanvasUnit::Pixels, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the properties, because some rows start from a state the command
        // itself would refuse, such as millimetres on a plain canvas.
        editCanvas([&](CanvasProperties& canvas) {
            canvas.interpolated = c.interpolated;
            canvas.units = c.current;
        });
        SetCanvasUnitCommand command(c.next);
        EXPECT_EQ(command.text(), QStringLiteral("Set Canvas Units"));
        ASSERT_EQ(command.prepare(), c.accepted);
        if (c.accepted) {
            command.redo();
            EXPECT_EQ(canvas()->units, c.next);
            command.undo();
            EXPECT_EQ(canvas()->units, c.current);
        }
    }
}

TEST_F(CanvasCommandsTest, APitchChangeScalesTheBackgroundOfAnInterpolatedCanvasOnly)
{
    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 2.0));
    unsigned int const fixture = addFixture(type, layer, QPointF(40, 60));
    struct Case {
        char const* name;
        bool interpolated;
        double scale;
        QPointF position;
    };
    // The pitch goes from 2.0 to 4.0, a factor of 2. On an interpolated canvas the background
    // scale goes from 1.0 to 2.0 and its position from (10, 15) to (20, 30); on a plain one both
    // stay as they are.
    Case const cases[] = {
        {"interpolated", true, 2.0, QPointF(20, 30)},
        {"plain", false, 1.0, QPointF(10, 15)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        editCanvas([&](CanvasProperties& canvas) {
            canvas.interpolated = c.interpolated;
            canvas.pixelPitch = 2.0;
            canvas.backgroundScale = 1.0;
            canvas.backgroundPosition = QPointF(10, 15);
        });
        auto const before = canvasSnapshot();
        // Setting the pitch the canvas already has is refused.
        EXPECT_FALSE(SetCanvasPixelPitchCommand(2.0).prepare());
        SetCanvasPixelPitchCommand command(4.0);
        ASSERT_TRUE(command.prepare());
        command.redo();
        EXPECT_EQ(canvas()->pixelPitch, 4.0);
        EXPECT_EQ(canvas()->backgroundScale, c.scale);
        EXPECT_EQ(canvas()->backgroundPosition, c.position);
        // The fixture stays where it is in both cases, since the pitch change rescales the
        // background and not the fixtures.
        EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixture)->position(), QPointF(40, 60));
        command.undo();
        EXPECT_EQ(canvasSnapshot(), before);
    }
}

TEST_F(CanvasCommandsTest, InterpolationRescalesFixturesAndNeedsFixtureTypes)
{
    editCanvas([](CanvasProperties& c) { c.pixelPitch = 2.0; });
    // Has to run before a template is added below, because the missing fixture types are the
    // reason for this refusal.
    EXPECT_FALSE(SetCanvasInterpolatedCommand(true).prepare()) << "no fixture types";
    EXPECT_FALSE(SetCanvasInterpolatedCommand(false).prepare()) << "unchanged";

    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 2.0));
    unsigned int const fixture = addFixture(type, layer, QPointF(40, 60));
    unsigned int const group = addGroup({fixture}, QPointF(5, 6), QPointF(1, 1));
    // Covers the whole canvas state, so undo has to restore the fixture and the group's offset
    // along with the flag.
    auto const before = canvasSnapshot();
    SetCanvasInterpolatedCommand command(true);
    EXPECT_EQ(command.text(), QStringLiteral("Set Canvas Interpolated"));
    ASSERT_TRUE(command.prepare());
    command.redo();
    EXPECT_TRUE(canvas()->interpolated);
    // With a pitch of 2.0 the coordinates double: (40, 60) becomes (80, 120).
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixture)->position(), QPointF(80, 120));
    // A group's offset is kept in the edit preset's transformations, not in the fixtures, and has
    // to be scaled by the same factor: (5, 6) becomes (10, 12).
    EXPECT_EQ(stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformations().at(group).offset,
              QPointF(10, 12));
    command.undo();
    EXPECT_EQ(canvasSnapshot(), before);
}

TEST_F(CanvasCommandsTest, ABackgroundIsShownWhenNewAndKeepsItsVisibilityWhenReplacedOrCleared)
{
    // Plain text is enough as test data, since the command stores these bytes unchanged and does
    // not need them to be a real image.
    QByteArray const image("first image");
    EXPECT_FALSE(SetCanvasBackgroundCommand(QByteArray()).prepare()) << "no bytes";
    EXPECT_FALSE(SetCanvasBackgroundCommand().prepare()) << "no snapshot";

    // Hidden beforehand, so that finding the background visible after redo is the command's doing.
    editCanvas([](CanvasProperties& c) { c.backgroundVisible = false; });
    SetCanvasBackgroundCommand set(image);
    EXPECT_EQ(set.text(), QStringLiteral("Set Canvas Background"));
    ASSERT_TRUE(set.prepare());
    set.redo();
    EXPECT_EQ(background(), image);
    EXPECT_TRUE(canvas()->backgroundVisible) << "a new background is shown";

    // Hidden again while a background is present. That is what separates this case from the first:
    // a replacement must not turn the visibility back on.
    editCanvas([](CanvasProperties& c) { c.backgroundVisible = false; });
    SetCanvasBackgroundCommand replace(QByteArray("second image"));
    ASSERT_TRUE(replace.prepare());
    replace.redo();
    EXPECT_EQ(background(), QByteArray("second image"));
    EXPECT_FALSE(canvas()->backgroundVisible) << "a replaced background keeps its visibility";
    replace.undo();
    EXPECT_EQ(background(), image);

    // Clearing removes the bytes and leaves the hidden state as it is; undo has to bring back the
    // first image, which the undone replacement had restored.
    ClearCanvasBackgroundCommand clear;
    EXPECT_EQ(clear.text(), QStringLiteral("Clear Canvas Background"));
    ASSERT_TRUE(clear.prepare());
    clear.redo();
    EXPECT_TRUE(background().isEmpty());
    EXPECT_FALSE(canvas()->backgroundVisible);
    clear.undo();
    EXPECT_EQ(background(), image);
}

TEST_F(CanvasCommandsTest, ABackgroundMadeToFillTheCanvasIsPlacedOverItInTheSameStep)
{
    struct Case {
        char const* name;
        bool interpolated;
        double pitch;
        double scale; // what fills the canvas
    };
    // At scale 1.0 the image fills a canvas measured in pixels. An interpolated canvas is larger
    // by the pitch, so at 2.5 the scale has to be 2.5 too.
    Case const cases[] = {
        {"pixels", false, 2.5, 1.0},
        {"interpolated at 2.5 mm", true, 2.5, 2.5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting scale and position differ from the expected results in both cases, so a
        // placement that was not applied would be noticed.
        editCanvas([&c](CanvasProperties& p) {
            p.interpolated = c.interpolated;
            p.pixelPitch = c.pitch;
            p.backgroundScale = 2.0;
            p.backgroundPosition = QPointF(100, 50);
        });
        QByteArray const before = background();
        SetCanvasBackgroundCommand fill(QByteArray("canvas-sized image"),
                                        SetCanvasBackgroundCommand::Placement::FillsCanvas);
        ASSERT_TRUE(fill.prepare());
        // The second round shows that placement and image are applied again on a redo after undo,
        // not just on the first run.
        for (int run = 0; run < 2; ++run) {
            fill.redo();
            EXPECT_EQ(background(), QByteArray("canvas-sized image"));
            EXPECT_EQ(canvas()->backgroundScale, c.scale);
            EXPECT_EQ(canvas()->backgroundPosition, QPointF(0, 0));
            fill.undo();
            EXPECT_EQ(background(), before);
            EXPECT_EQ(canvas()->backgroundScale, 2.0);
            EXPECT_EQ(canvas()->backgroundPosition, QPointF(100, 50));
        }

        // Without the FillsCanvas argument the image changes and the user's scale and position
        // remain.
        SetCanvasBackgroundCommand kept(QByteArray("small image"));
        ASSERT_TRUE(kept.prepare());
        kept.redo();
        EXPECT_EQ(canvas()->backgroundScale, 2.0) << "a placement kept";
        EXPECT_EQ(canvas()->backgroundPosition, QPointF(100, 50));
        // Puts the starting background back, so the next case begins with the same image state.
        kept.undo();
    }
}

TEST_F(CanvasCommandsTest, ABackgroundFromASnapshotResetsTheSnapshotOnTheFirstRunOnly)
{
    // Makes a request and delivers its picture in one edit. The request still counts as pending
    // afterwards, until a command resets it.
    auto const request = [&] {
        edit([&] {
            Archive::ObjectPtr<VideoSnapshotState> state(Archive::getMod(Halcyte::videoSnapshotStateTag));
            state->requestCanvasBackground(QRect(0, 0, 4, 4));
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            state->setSnapshot(image, VideoSnapshotState::Jpeg);
        });
    };
    // Reads the stored state on each call, so it reflects the runs made in between.
    auto const pending = [] {
        return stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag)->isRequestPending();
    };
    request();
    // Without bytes the command takes its image from the snapshot, so the request has to be filled
    // before prepare.
    SetCanvasBackgroundCommand command;
    ASSERT_TRUE(command.prepare());
    command.redo();
    EXPECT_FALSE(pending());
    // The size is compared and not the pixels, because JPEG is lossy and the red may come back
    // slightly changed.
    EXPECT_EQ(QImage::fromData(background()).size(), QSize(4, 4));

    // A new request arrives between the first run and the next redo. If later runs also reset the
    // snapshot state, stepping through the undo history would drop a request this command has
    // nothing to do with.
    request();
    command.undo();
    command.redo();
    EXPECT_TRUE(pending()) << "a later run leaves a new request alone";
}

} // namespace CanvasCommandsTestCases
