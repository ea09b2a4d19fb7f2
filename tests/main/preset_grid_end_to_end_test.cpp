/*
 * Plays one long session in the offline program: place and group two fixtures, record the group's
 * position as preset 12, move the group away and bring it back, first by double click and then by
 * hot key. After each step a checkpoint keeps the undo index, the group's offset and whether the
 * preset exists. The session is then undone and redone through the keyboard, and the stored data,
 * the canvas and the preset grid are compared with the checkpoints. The steps build on one
 * another, so their order matters.
 */
#include "canvas_end_to_end.h"
#include "offline_app.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <appengine/undo_stack.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/canvas/scene/canvas_scene_private.h>
#include <widgets/main_window/main_window.h>
#include <widgets/presets/halcyte_preset_directory_widget.h>

#include <halcyte_objects/canvas/group.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

namespace PresetGridEndToEndTestCases {

using namespace CanvasEndToEndTestCases;

// The one template in the pack that the test installs, given there with a size of 80 by 40.
FixTemplateKey const gridPanelKey(0x0101, 7, 2);

TEST(PresetGridEndToEndTest, RecordOnTheGridThenApplyByDoubleClickAndHotKeyAndUndo)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 720));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    installSizedPackLibrary(*app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11),
                                                              QStringLiteral("Grid Pack"),
                                                              std::set<FixTemplateKey>{gridPanelKey}, 80, 40));

    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Presets")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    CanvasEndToEnd canvas(*app, *view);
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    auto* const grid = window->findChild<HalcytePresetDirectoryWidget*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible()) << "the preset page is the lower pane's first";
    // The stack's index serves as the position in the session: checkpoints store it, and the undo
    // and redo loops steer by it.
    QUndoStack& undo = *app->engine().processorUiCore->undoStack->mainStack();

    // Two fixtures from the library, grouped.
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    for (QPointF const& p : {QPointF(200, 200), QPointF(300, 200)})
        canvas.click(p);
    // Return ends the placing of fixtures. The controller has to be idle again before the drag
    // below, which is meant to select and not to place.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCoreApplication::processEvents();
    ASSERT_EQ(canvas.scene().controller()->state(), CanvasScenePrivate::Idle);
    // The rectangle contains both click points, (200, 200) and (300, 200), with 80 to spare on
    // every side, so both fixtures are selected for grouping.
    canvas.drag(QPointF(120, 120), QPointF(380, 280));
    QAction* const group = ActionManager::get()->getAction(ActionManager::GroupSelection);
    ASSERT_TRUE(group && group->isEnabled());
    group->trigger();
    QCoreApplication::processEvents();
    // Stands for no group found. The loop keeps the last id it meets, which is enough as the new
    // project is given a single group.
    unsigned int groupId = 0xFFFFFFFF;
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next())
        groupId = groups->getObjectId();
    ASSERT_NE(groupId, 0xFFFFFFFF);
    std::map<unsigned int, Placed> const placed = storedFixtures();
    ASSERT_EQ(placed.size(), 2u);
    // Asks the geometry cache anew at every call, so the point follows the fixture after moves and
    // undo. Only the id comes from the stored map: its first entry, the fixture with the lowest
    // id.
    auto fixtureCentre = [&placed] {
        unsigned int const id = placed.begin()->first;
        return GeometryCache::get()->fixtureTransform(id, true).map(
            GeometryCache::get()->fixtureTemplateRect(id).center());
    };

    // The state expected after one step of the session: the undo index reached, the group's
    // offset, and whether preset 12 is stored.
    struct Checkpoint {
        char const* name;
        int index;
        QPointF offset;
        bool preset;
    };
    std::vector<Checkpoint> checkpoints{{"grouped", undo.index(), groupOffset(groupId), false}};

    // In record mode: a click on the group's fixture puts the group in the
    // mask, a click on slot 12 records it.
    HalcyteActions::recordPreset->trigger();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(grid->isRecordLayout());
    canvas.spaceClicks();
    canvas.click(fixtureCentre());
    EXPECT_TRUE(app->engine().presetEditor->isGroupInMask(groupId));
    // The grid is in its record layout here, so the position of slot 12 is asked for in that
    // layout. The 40 pixels move the click into the tile.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->numberToPos(12) + QPoint(40, 40));
    QCoreApplication::processEvents();
    {
        Archive::ConstObjectPtr<Preset> const preset = storedPreset(12);
        ASSERT_TRUE(preset);
        ASSERT_NE(preset->positionPreset(), nullptr);
        // The group has not moved since it was made, so the preset must hold the offset of the
        // first checkpoint.
        EXPECT_EQ(preset->positionPreset()->transformation(groupId).offset, checkpoints[0].offset);
    }
    // The recording ends record mode, and the new preset is selected.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(grid->isRecordLayout());
    EXPECT_FALSE(HalcyteActions::recordPreset->isChecked());
    canvas.enter();
    EXPECT_EQ(grid->visibleCount(), 1);
    // This offset is the target: both ways of applying the preset must bring the group back to it.
    QPointF const recorded = groupOffset(groupId);
    checkpoints.push_back({"recorded", undo.index(), recorded, true});
    canvas.expectDatabaseAndViewAgree("recorded");

    EXPECT_EQ(canvas.scene().controller()->state(), CanvasScenePrivate::Idle);
    // Move the group away; a double click on preset 12 brings it back.
    canvas.drag(fixtureCentre(), fixtureCentre() + QPointF(150, 50));
    QPointF const moved = groupOffset(groupId);
    // Without a real move the comparison after the double click would pass even if the preset had
    // not been applied.
    ASSERT_NE(moved, recorded);
    checkpoints.push_back({"moved", undo.index(), moved, true});
    // Asked for again because record mode has ended, and the slot need not lie where it did in the
    // record layout.
    QPoint const tile = grid->numberToPos(12) + QPoint(40, 40);
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, tile);
    QCoreApplication::processEvents();
    canvas.enter();
    EXPECT_EQ(groupOffset(groupId), recorded);
    checkpoints.push_back({"applied by double click", undo.index(), recorded, true});
    canvas.expectDatabaseAndViewAgree("applied by double click");

    // Move it again; Ctrl+Alt+Shift+B, the key of preset 12, brings it back.
    canvas.drag(fixtureCentre(), fixtureCentre() + QPointF(-60, 120));
    QPointF const movedAgain = groupOffset(groupId);
    ASSERT_NE(movedAgain, recorded);
    checkpoints.push_back({"moved again", undo.index(), movedAgain, true});
    // Qt gives window shortcuts to the active window, so the main window is activated before the
    // key is sent.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(groupOffset(groupId), recorded);
    checkpoints.push_back({"applied by hot key", undo.index(), recorded, true});
    canvas.expectDatabaseAndViewAgree("applied by hot key");
    // Indexes must rise strictly, or two checkpoints would share a position and the walks below
    // could not tell them apart. A step may push more than one command.
    for (std::size_t i = 1; i < checkpoints.size(); ++i)
        EXPECT_GT(checkpoints[i].index, checkpoints[i - 1].index) << checkpoints[i].name << " is an undo step";

    // Undo walks back over every step, redo forward again; the grid follows
    // the recording.
    auto expectCheckpoint = [&](Checkpoint const& step, char const* way) {
        SCOPED_TRACE(way);
        SCOPED_TRACE(step.name);
        EXPECT_EQ(undo.index(), step.index);
        EXPECT_EQ(groupOffset(groupId), step.offset);
        // Only the first checkpoint, "grouped", comes before the recording: there slot 12 is empty
        // and the grid shows no preset. From "recorded" on it shows one.
        EXPECT_EQ(static_cast<bool>(storedPreset(12)), step.preset);
        EXPECT_EQ(grid->visibleCount(), step.preset ? 1 : 0);
        canvas.expectDatabaseAndViewAgree(way);
    };
    // Six checkpoints are stored and the session stands at the last, index 5, so the walk back
    // starts at 4. The counter is signed because it has to drop below 0 to end the loop.
    for (int i = static_cast<int>(checkpoints.size()) - 2; i >= 0; --i) {
        // Presses undo until the checkpoint's index is reached, as one step can take several
        // commands. After 20 presses it gives up, so an undo that does nothing fails in the
        // comparison and does not hang the test.
        for (int tries = 0; undo.index() > checkpoints[std::size_t(i)].index && tries < 20; ++tries) {
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        expectCheckpoint(checkpoints[std::size_t(i)], "undone");
    }
    // The walk back ended at checkpoint 0, so redo starts with the one after it.
    for (std::size_t i = 1; i < checkpoints.size(); ++i) {
        for (int tries = 0; undo.index() < checkpoints[i].index && tries < 20; ++tries) {
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCoreApplication::processEvents();
        }
        expectCheckpoint(checkpoints[i], "redone");
    }

    app->closeProject(false);
    QCoreApplication::processEvents();
    // Closing the project must empty the grid too; this is checked while the application still
    // exists.
    EXPECT_EQ(grid->visibleCount(), 0);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

} // namespace PresetGridEndToEndTestCases
