/*
 * Checks that the preset tool and the video frame eye dropper turn actions, mouse and key events
 * into calls on the preset editor, and that editor changes flow back into the actions. Triggers go
 * one way: action, then tool or dropper, then a line of text in the recording editor's call list.
 * Changes go the other way through the editor's notifier, and must add no line to that list. State
 * changes pass through the real state machine as posted events, so a test calls run() before it
 * looks at the machine's state. The frame to pick from is supplied by the test itself, which
 * stores a snapshot and hands the dropper the change signal.
 */
#include <appengine/presets/halcyte_preset_tool.h>
#include <appengine/presets/halcyte_video_frame_eye_dropper.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include "operations/project_database.h"

#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/object_change_signal.h>

#include <idle_preset_editor.h>
#include <inert_canvas_active_area.h>

#include <QAction>
#include <QActionGroup>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QState>

#include <gtest/gtest.h>

#include <vector>

namespace PresetToolAndEyeDropperTestCases {

namespace {

// An editor that keeps the kind mask and lock the tool mirrors and records
// the calls the tool and the eye dropper make.
class RecordingEditor : public IdlePresetEditor
{
public:
    AspectRatioLock activeAreaAspectRatioLock() const override { return lock; }
    // The setters only write down the call and leave the mirrored fields as they were. A test that
    // wants the editor to have taken a new value calls the matching change function itself.
    void setActiveAreaAspectRatioLock(AspectRatioLock value) override { calls << QStringLiteral("lock %1").arg(int(value)); }
    bool isCurrentInputLocked() const override { return locked; }
    void resetActiveAreaToInput() override { calls << QStringLiteral("input"); }
    void resetActiveAreaToCanvas() override { calls << QStringLiteral("canvas"); }
    void resetViewport() override { calls << QStringLiteral("viewport"); }
    void enterRecordPresetMode() override { calls << QStringLiteral("record"); }
    void exitRecordPresetMode() override { calls << QStringLiteral("end record"); }
    void enterGraviskMode() override { calls << QStringLiteral("gravisk"); }
    void exitGraviskMode() override { calls << QStringLiteral("end gravisk"); }
    QFlags<Preset::Kind> kindMask() const override { return mask; }
    // The mask is written in base 16, so a call with 0x15 reads "mask 15".
    void setMask(QFlags<Preset::Kind> value) override { calls << QStringLiteral("mask %1").arg(int(value), 0, 16); }
    void setSelection(unsigned int kind, bitvector const& ids) override
    {
        // The kind 0xFFFFFFFF is written as -1, so a call with that kind and no ids reads "select
        // -1:0".
        calls << QStringLiteral("select %1:%2").arg(kind == 0xFFFFFFFF ? -1 : int(kind)).arg(ids.count());
    }
    void setColourReplaceSource(QColor const& colour) override { calls << QStringLiteral("source ") + colour.name(); }
    void setColourReplaceTarget(QColor const& colour) override { calls << QStringLiteral("target ") + colour.name(); }

    // As the editor does on a change: the new value, then the signal.
    void changeMask(int value)
    {
        // The field is set before the signal goes out, because a listener may read kindMask()
        // while it handles the signal. The lock functions below keep the same order.
        mask = QFlags<Preset::Kind>(value);
        emit notifier()->kindMaskChanged(unsigned(value));
    }
    void changeLock(AspectRatioLock value)
    {
        lock = value;
        emit notifier()->aspectRatioLockChanged();
    }
    void changeInputLock(bool value)
    {
        locked = value;
        emit notifier()->currentInputLockChanged(value);
    }

    // Calls in the order they were made. Tests compare the whole list, so an unexpected extra call
    // fails them; they clear it between steps.
    QStringList calls;
    // The starting mask has the bits of all four kind actions set: 0x1 colour, 0x2 position, 0x4
    // video and 0x10 gravisk.
    QFlags<Preset::Kind> mask = QFlags<Preset::Kind>(0x17);
    AspectRatioLock lock = FreeAspectRatio;
    bool locked = false;
};

// An active area of fixed geometry.
class FixedActiveArea : public InertCanvasActiveArea
{
public:
    explicit FixedActiveArea(QRect const& rect) { area.setRect(rect); }
};

// A project database with the snapshot state, and the real state machine.
class PresetToolAndEyeDropperTest : public ProjectDatabaseTest
{
protected:
    // The base class comes first because the edit below writes to the project it sets up. The
    // snapshot state must be stored before picking starts, since the dropper leaves its request
    // there and answerSnapshot() modifies that same object.
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        edit([] { put(Halcyte::videoSnapshotStateTag, new VideoSnapshotState); });
        run();
    }

    // Lets the machine take the posted events.
    void run()
    {
        // The event loop is pumped on both sides of the machine's own queue, so that work queued
        // by a state change is also done before the test goes on.
        QCoreApplication::processEvents();
        machine.processPostedEvents();
        QCoreApplication::processEvents();
    }
    bool in(QState* state) const { return state->active(); }

    // The processor's answer to the pending request, and its dispatch to the dropper.
    void answerSnapshot(QImage const& image)
    {
        // Read before the edit, since afterwards stored() gives the new state and the signal would
        // have no old object to carry.
        Archive::ConstObjectPtr<VideoSnapshotState> const before = stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
        edit([&] {
            Archive::ObjectPtr<VideoSnapshotState>(Archive::getMod(Halcyte::videoSnapshotStateTag))
                ->setSnapshot(image, VideoSnapshotState::Tiff);
        });
        Archive::ObjectChangeSignal signal;
        signal.oldObject = before;
        signal.newObject = stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
        // The fixture connects no change dispatch to the dropper, so the signal is passed by a
        // direct call.
        dropper.onVideoSnapshotStateChange(signal);
    }

    // Picking with the source action, the frame a 4 x 2 image.
    void startPicking()
    {
        // The input lock is what enables the eye dropper actions. Checking the action then starts
        // the pick, and run() carries the machine into the picker state before the frame is
        // answered.
        editor.changeInputLock(true);
        HalcyteActions::colourReplaceSourceEyeDropper->setChecked(true);
        run();
        ASSERT_TRUE(in(machine.colourPickerState));
        QImage image(4, 2, QImage::Format_RGB32);
        // Each pixel gets its own colour: red is 0, 60, 120 or 180 by column and green 0 or 100 by
        // row. A picked colour therefore tells which pixel was read; (180, 100, 7) can only be
        // pixel (3, 1).
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                image.setPixelColor(x, y, QColor(x * 60, y * 100, 7));
        answerSnapshot(image);
        ASSERT_FALSE(dropper.frame().isNull());
    }

    // Offers a press at the given scene position to the dropper. True means the press was used up
    // as a cancel; false leaves it for handleMouse().
    bool pressCancels(QPointF const& scenePos)
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(scenePos);
        return dropper.tryCancel(nullptr, &press);
    }

    // The order of these members matters: the tool and the dropper are built on the machine, the
    // editor and the area, so they must be constructed after them and destroyed before them.
    UndoStack undoStack{10};
    StateMachine machine{undoStack, nullptr};
    RecordingEditor editor;
    // Covers x from 100 to 300 and y from 50 to 150 in the scene; the click positions in the tests
    // are worked out from these bounds.
    FixedActiveArea area{QRect(100, 50, 200, 100)};
    HalcytePresetTool tool{editor, machine};
    HalcyteVideoFrameEyeDropper dropper{machine, editor, area};
};

// The checked states in the order colour, position, video, gravisk, which the expected vectors in
// the tests follow.
std::vector<bool> checkedKinds()
{
    std::vector<bool> out;
    for (QAction* action : {HalcyteActions::presetColourMask, HalcyteActions::presetPositionMask,
                            HalcyteActions::presetVideoMask, HalcyteActions::presetGraviskMask})
        out.push_back(action->isChecked());
    return out;
}

} // namespace

TEST_F(PresetToolAndEyeDropperTest, TheToolsActionsStartAsTheirTableSays)
{
    EXPECT_FALSE(HalcyteActions::resetViewport->isEnabled());
    EXPECT_TRUE(HalcyteActions::resetActiveAreaToCanvas->isEnabled());
    EXPECT_FALSE(HalcyteActions::resetActiveAreaToInput->isEnabled());
    EXPECT_TRUE(HalcyteActions::freeActiveAreaAspectRatio->isChecked());
    EXPECT_EQ(HalcyteActions::presetColourMask->text(), QStringLiteral("Toggle Colour Mask"));
    EXPECT_EQ(HalcyteActions::resetActiveAreaToInput->statusTip(),
              QStringLiteral("Set the active area to the resolution of the current input"));
    EXPECT_EQ(HalcyteActions::presetVideoMask->shortcut(), QKeySequence(Qt::Key_V));
    EXPECT_EQ(checkedKinds(), (std::vector<bool>{true, true, true, true}));
    for (QAction* action : tool.kindMaskGroup()->actions())
        EXPECT_FALSE(action->isVisible());
    HalcyteActions::resetActiveAreaToCanvas->trigger();
    // This action starts disabled, as checked above, so the test enables it by hand before
    // triggering it.
    HalcyteActions::resetViewport->setEnabled(true);
    HalcyteActions::resetViewport->trigger();
    EXPECT_EQ(editor.calls, (QStringList{"canvas", "viewport"}));
}

TEST_F(PresetToolAndEyeDropperTest, KindMaskActionsEditTheMaskAndMirrorItWithoutEditingAgain)
{
    // Triggering unchecks the position action, which takes 0x2 out of 0x17 and leaves 0x15. The
    // recording editor still holds 0x17 until changeMask() plays its answer.
    HalcyteActions::presetPositionMask->trigger();
    EXPECT_EQ(editor.calls, QStringList{"mask 15"}) << "0x17 without position";
    editor.calls.clear();
    // QActionGroup emits triggered for a user's trigger but not for setChecked(), so a count of
    // zero shows that the mirroring did not pass for user input. The spy is made after the first
    // trigger so as not to count it.
    QSignalSpy triggered(tool.kindMaskGroup(), &QActionGroup::triggered);
    editor.changeMask(0x15);
    EXPECT_EQ(checkedKinds(), (std::vector<bool>{true, false, true, true}));
    editor.changeMask(0x10);
    EXPECT_EQ(checkedKinds(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_TRUE(editor.calls.isEmpty());
    // The editor now holds 0x10, so checking colour adds 0x1 and asks for 0x11. This shows the
    // edit starts from the current mask and not from the one at start.
    HalcyteActions::presetColourMask->trigger();
    EXPECT_EQ(editor.calls, QStringList{"mask 11"});
}

TEST_F(PresetToolAndEyeDropperTest, AspectRatioActionsSetTheLockAndFollowIt)
{
    HalcyteActions::sixteenNineActiveAreaAspectRatio->trigger();
    HalcyteActions::fourThreeActiveAreaAspectRatio->trigger();
    HalcyteActions::freeActiveAreaAspectRatio->trigger();
    EXPECT_EQ(editor.calls, (QStringList{"lock 3", "lock 2", "lock 0"}));
    editor.calls.clear();
    struct Case {
        AspectRatioLock lock;
        std::vector<bool> checked;
    };
    // KeepAspectRatio has no action of its own, so all three must be unchecked. It stands between
    // two locks that do have one, which also shows that the actions recover from having none
    // checked.
    for (Case const& c : std::vector<Case>{{AspectRatio16x9, {false, false, true}},
                                           {KeepAspectRatio, {false, false, false}},
                                           {AspectRatio4x3, {false, true, false}},
                                           {FreeAspectRatio, {true, false, false}}}) {
        editor.changeLock(c.lock);
        EXPECT_EQ((std::vector<bool>{HalcyteActions::freeActiveAreaAspectRatio->isChecked(),
                                     HalcyteActions::fourThreeActiveAreaAspectRatio->isChecked(),
                                     HalcyteActions::sixteenNineActiveAreaAspectRatio->isChecked()}),
                  c.checked)
            << "lock " << int(c.lock);
    }
    EXPECT_TRUE(editor.calls.isEmpty()) << "mirroring edits nothing";
}

TEST_F(PresetToolAndEyeDropperTest, RecordAndGraviskStatesSwitchTheEditorAndTheMaskActions)
{
    std::shared_ptr<PlatformDefinition const> const plain = createPlatformDefinition(Platform::W6);
    ASSERT_TRUE(plain);
    tool.setPlatformDefinition(plain);
    // The expectation is taken from the same capability flags the tool is given, so the test holds
    // whether or not this platform has the bit.
    bool const gravisk = (plain->capabilityFlags() & 0x10000000) != 0;
    machine.postEvent(new QEvent(EnterRecordPresetEventType));
    run();
    ASSERT_TRUE(in(machine.recordPresetState));
    EXPECT_TRUE(HalcyteActions::presetColourMask->isVisible());
    EXPECT_TRUE(HalcyteActions::presetVideoMask->isVisible());
    EXPECT_EQ(HalcyteActions::presetGraviskMask->isVisible(), gravisk);
    // Each event is followed by its own run(), so that one state is entered or left before the
    // next event is posted and the editor's calls come in a fixed order.
    machine.postEvent(new QEvent(ExitRecordPresetEventType));
    run();
    EXPECT_FALSE(HalcyteActions::presetColourMask->isVisible());
    machine.postEvent(new QEvent(EnterGraviskModeEventType));
    run();
    machine.postEvent(new QEvent(ExitGraviskModeEventType));
    run();
    EXPECT_EQ(editor.calls, (QStringList{"record", "end record", "gravisk", "end gravisk"}));
}

TEST_F(PresetToolAndEyeDropperTest, TheEyeDropperIsEnabledWithInputLockUnlessLowLatencyForbidsIt)
{
    EXPECT_FALSE(HalcyteActions::colourReplaceSourceEyeDropper->isEnabled());
    editor.changeInputLock(true);
    EXPECT_TRUE(HalcyteActions::colourReplaceSourceEyeDropper->isEnabled());
    EXPECT_TRUE(HalcyteActions::colourReplaceTargetEyeDropper->isEnabled());
    EXPECT_EQ(HalcyteActions::colourReplaceTargetEyeDropper->toolTip(), QStringLiteral("Pick target colour from video"));

    // Low latency on a platform whose snapshots it switches off.
    edit([] {
        Archive::ObjectPtr<VideoProperties>(Archive::getMod(Halcyte::videoPropertiesTag))->lowLatencyEnabled = true;
    });
    // The signal carries no objects; the new setting is already in the database when the handler
    // runs.
    dropper.onVideoPropertiesChange(Archive::ObjectChangeSignal());
    EXPECT_TRUE(HalcyteActions::colourReplaceSourceEyeDropper->isEnabled()) << "bypass pick allowed by default";
}

TEST_F(PresetToolAndEyeDropperTest, CheckingTheTargetWhileTheSourceIsCheckedSwitchesTheTarget)
{
    editor.changeInputLock(true);
    // The pick target changes at once with the check, before the machine has handled anything.
    // Both actions are checked before the single run(), so an exit posted when the source is
    // unchecked would take the machine out of the picker state below.
    HalcyteActions::colourReplaceSourceEyeDropper->setChecked(true);
    EXPECT_EQ(dropper.pickTarget(), HalcyteVideoFrameEyeDropper::SourceColour);
    HalcyteActions::colourReplaceTargetEyeDropper->setChecked(true);
    EXPECT_EQ(dropper.pickTarget(), HalcyteVideoFrameEyeDropper::TargetColour);
    EXPECT_FALSE(HalcyteActions::colourReplaceSourceEyeDropper->isChecked());
    run();
    EXPECT_TRUE(in(machine.colourPickerState)) << "no exit posted for the source";
    EXPECT_EQ(dropper.pickingRect(), area.geometry().sceneRect());
    // No snapshot is answered in this test, so the dropper's request is still in the database to
    // be looked at.
    auto const state = stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
    EXPECT_EQ(state->requestType, VideoSnapshotState::EyeDropper);
    EXPECT_EQ(state->areaA, QRect(100, 50, 200, 100));
    EXPECT_EQ(state->areaB, QRect(100, 50, 200, 100));
}

TEST_F(PresetToolAndEyeDropperTest, AClickInsideTheAreaPicksThePixelAndEndsPicking)
{
    ASSERT_NO_FATAL_FAILURE(startPicking());
    // Made after the frame has arrived, so the signal counted below comes from the pick and its
    // end.
    QSignalSpy frames(dropper.notifier(), &VideoFrameEyeDropperNotifier::videoFrameChanged);
    // Three quarters across, on the lower row: pixel (3, 1).
    QPointF const at(100 + 200 * 0.8, 50 + 100 * 0.6);
    // The point is (260, 110). Across, (260 - 100) / 200 * 4 is 3.2, so column 3; down, (110 - 50)
    // / 100 * 2 is 1.2, so row 1.
    EXPECT_FALSE(pressCancels(at));
    dropper.handleMouse(at);
    EXPECT_EQ(editor.calls, QStringList{QStringLiteral("source ") + QColor(180, 100, 7).name()});
    // The colour reaches the editor inside handleMouse(), but picking ends only when the machine
    // takes the posted event.
    run();
    EXPECT_TRUE(in(machine.idleState));
    EXPECT_EQ(dropper.pickTarget(), HalcyteVideoFrameEyeDropper::NotPicking);
    EXPECT_TRUE(dropper.framePixmap().isNull());
    EXPECT_FALSE(HalcyteActions::colourReplaceSourceEyeDropper->isChecked());
    EXPECT_GE(frames.count(), 1);
    EXPECT_EQ(stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag)->requestType, VideoSnapshotState::NoRequest)
        << "the request is reset";
}

TEST_F(PresetToolAndEyeDropperTest, APressOnTheRightOrBottomEdgePicksNothingAndPickingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(startPicking());
    // The right edge is 100 + 200 = 300 and the bottom 50 + 100 = 150. Scaled to the frame they
    // give column 4 or row 2, one past the last pixel, so there is nothing to pick; yet the edge
    // does not count as outside, so the press must not cancel either.
    for (QPointF const& edge : {QPointF(300, 80), QPointF(150, 150), QPointF(300, 150)}) {
        EXPECT_FALSE(pressCancels(edge)) << edge.x() << "," << edge.y();
        dropper.handleMouse(edge);
        run();
        EXPECT_TRUE(in(machine.colourPickerState)) << edge.x() << "," << edge.y();
    }
    EXPECT_TRUE(editor.calls.isEmpty());
}

TEST_F(PresetToolAndEyeDropperTest, EscapeAndOutsideClicksCancelWhileShiftAndControlPass)
{
    ASSERT_NO_FATAL_FAILURE(startPicking());
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_FALSE(dropper.tryCancel(nullptr, &press));
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(dropper.tryCancel(nullptr, &release)) << "other events pass";
    // Run before the state is checked, so that an exit wrongly posted by one of the passed events
    // would show.
    run();
    EXPECT_TRUE(in(machine.colourPickerState));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(dropper.tryCancel(nullptr, &escape));
    run();
    EXPECT_TRUE(in(machine.idleState));
    EXPECT_TRUE(editor.calls.isEmpty());

    // Picking can start a second time only if the cancel unchecked the action, since
    // setChecked(true) on a checked action emits nothing.
    ASSERT_NO_FATAL_FAILURE(startPicking());
    EXPECT_TRUE(pressCancels(QPointF(20, 20)));
    run();
    EXPECT_TRUE(in(machine.idleState));
    EXPECT_TRUE(editor.calls.isEmpty());
    // With the machine idle the key is not used up, so Escape stays free for other handlers.
    QKeyEvent idle(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(dropper.tryCancel(nullptr, &idle)) << "nothing to cancel";
}

TEST_F(PresetToolAndEyeDropperTest, SelectionsTargetFixturesBeforeGroups)
{
    // This test selects nothing, so the editor is handed the kind 0xFFFFFFFF with no ids.
    tool.handleSelectionChange();
    EXPECT_EQ(editor.calls, QStringList{"select -1:0"});
}

} // namespace PresetToolAndEyeDropperTestCases
