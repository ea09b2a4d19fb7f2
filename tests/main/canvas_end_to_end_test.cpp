/*
 * Takes one project through the life of a canvas: fixtures placed by clicks, grouped, dragged,
 * turned, recorded in a preset, moved, recalled, undone, redone, saved and reopened. Input goes in
 * as events and actions, and results are read back from the archive and compared with the drawn
 * view after the steps. The group's offset is kept after each change, and these values form the
 * table that the undo and redo walks are checked against. The stages therefore depend on their
 * order, and a new undoable command among them needs its own row in that table.
 */
#include "canvas_end_to_end.h"
#include "offline_app.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/processor_ui_core.h>
#include <commands/archive_command.h>
#include <models/presets/preset_editor.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/canvas_scene_private.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/scene/rotate_tool.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>
#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>
#include <widgets/presets/halcyte_preset_directory_widget.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/progress_handler.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QLineF>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <map>
#include <memory>

namespace CanvasEndToEndTestCases {

// The one type in the test library. The library tree's current key and the painter's active key
// are both compared with it, which shows that the choice made in the panel reaches the painter.
FixTemplateKey const testPanelKey(0x0101, 7, 1);

TEST(CanvasEndToEndTest, PlaceGroupTurnUndoSaveAndReopen)
{
    // Declared before the application, so it is in place when the application starts and is
    // destroyed after it.
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 720));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);

    // The test pack in the library.
    SizedPackLibrary* const library = installSizedPackLibrary(
        *app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), QStringLiteral("Test Pack"),
                                          std::set<FixTemplateKey>{testPanelKey}, 80, 40));
    ASSERT_NE(library->getFixtureTemplate(testPanelKey), nullptr);

    // New project.
    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Stage")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    CanvasEndToEnd canvas(*app, *view);
    // The test has no real pointer to enter the view, so the Enter event is sent by hand before
    // the first move.
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    HalcyteCanvasScene& scene = canvas.scene();
    ASSERT_EQ(view->scene(), &scene);
    ASSERT_NE(scene.controller()->currentLayerItem(), nullptr) << "the offline configuration gives the current layer";

    // Add Fixtures From Library: the library panel's tree gives the painter
    // the library's one type; three clicks.
    ASSERT_TRUE(HalcyteActions::addFixtureFromLibrary->isEnabled());
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(scene.controller()->state(), CanvasScenePrivate::AddOfflineFixture);
    auto* const libraryPanel = window->findChild<AddFixtureWidget*>();
    ASSERT_NE(libraryPanel, nullptr);
    EXPECT_TRUE(libraryPanel->isVisible());
    EXPECT_EQ(libraryPanel->tree()->currentKey(), testPanelKey);
    ASSERT_EQ(canvas.painter().activeFixtureTemplateKey(), testPanelKey);
    // The places lie 100 units apart in one row, well inside the rubber band drawn later from
    // (120, 120) to (480, 280).
    QPointF const points[] = {QPointF(200, 200), QPointF(300, 200), QPointF(400, 200)};
    for (QPointF const& p : points)
        canvas.click(p);
    std::map<unsigned int, Placed> const placed = storedFixtures();
    ASSERT_EQ(placed.size(), 3u);
    {
        // The map runs in ascending id order, so the i-th entry is held against the i-th click.
        // This relies on a fixture placed later getting a higher id.
        int i = 0;
        for (auto const& entry : placed) {
            // The bounding rectangle is asked for a set of ids, so a set with one bit gives the
            // rectangle of one fixture. The tolerance of 1.0 leaves room for the click having been
            // rounded to a whole pixel.
            QRectF const rect = GeometryCache::get()->fixturesBoundingRect(
                [&] {
                    bitvector one(2200);
                    one.set(entry.first);
                    return one;
                }(),
                true);
            EXPECT_NEAR(rect.center().x(), points[i].x(), 1.0);
            EXPECT_NEAR(rect.center().y(), points[i].y(), 1.0);
            ++i;
        }
    }
    canvas.expectDatabaseAndViewAgree("three clicks");

    // Enter ends the adding.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // While the adding state lasts, a click places another fixture, so the scene must be back in
    // Idle before the rubber band is drawn.
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(scene.controller()->state(), CanvasScenePrivate::Idle);

    // A rubber band round the three selects them; "Group" groups them.
    canvas.drag(QPointF(120, 120), QPointF(480, 280));
    bitvector const& selected = HalcyteSelectionManager::get()->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    for (auto const& entry : placed)
        EXPECT_TRUE(selected.test(entry.first)) << "fixture " << entry.first << " in the rubber band";
    QAction* const group = ActionManager::get()->getAction(ActionManager::GroupSelection);
    ASSERT_TRUE(group && group->isEnabled());
    group->trigger();
    QCoreApplication::processEvents();
    // Stands for no group found. The loop keeps the last id it meets, which is the new group's, as
    // the test makes just one.
    unsigned int groupId = 0xFFFFFFFF;
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next())
        groupId = groups->getObjectId();
    ASSERT_NE(groupId, 0xFFFFFFFF);
    canvas.expectDatabaseAndViewAgree("grouped");

    // Selects the group as such and not merely its fixtures; after the drag it is expected to be
    // selected still.
    HalcyteSelectionManager::get()->selectGroup(groupId, SelectionManager::Flags(5));
    QCoreApplication::processEvents();

    // Drag the group by its first fixture: the middle one lies under the
    // group's anchor handle, which a press there would move instead.
    QPointF const grouped = groupOffset(groupId);
    // Takes only the ids from placed, whose positions go stale as the group moves. The centre is
    // read from the geometry cache at each call, so it is the fixture's present place. Index 0 is
    // the lowest id.
    auto fixtureCentre = [&placed](std::size_t index) {
        unsigned int const id = std::next(placed.begin(), static_cast<std::ptrdiff_t>(index))->first;
        return GeometryCache::get()->fixtureTransform(id, true).map(
            GeometryCache::get()->fixtureTemplateRect(id).center());
    };
    canvas.drag(fixtureCentre(0), fixtureCentre(0) + QPointF(0, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(groupOffset(groupId), grouped + QPointF(0, 100));
    EXPECT_TRUE(HalcyteSelectionManager::get()->isSelected(Halcyte::GROUP_ARRAY_ID, groupId));
    canvas.expectDatabaseAndViewAgree("group dragged");
    QPointF const dragged = groupOffset(groupId);

    // Turn it by the handle.
    QAction* const rotate = ActionManager::get()->getAction(ActionManager::RotateSelection);
    ASSERT_TRUE(rotate && rotate->isEnabled());
    rotate->setChecked(true);
    RotateTool& tool = *scene.controller()->rotateTool();
    ASSERT_TRUE(tool.isVisible());
    // The absolute value keeps the scale positive even if the view's transform mirrors the x axis.
    double const s = std::abs(view->transform().m11());
    QPointF const anchor = tool.anchorPos();
    // The handle is let go straight to the right of the anchor, which leaves the fixtures at 90
    // degrees. Dividing by the scale keeps the distance at 40 view pixels: at a scale of 0.5 it is
    // 80 scene units.
    canvas.drag(tool.handleScenePos(s), anchor + QPointF(40 / s, 0));
    for (auto const& [id, fixture] : storedFixtures())
        EXPECT_EQ(fixture.rotation, 90) << "fixture " << id;
    canvas.expectDatabaseAndViewAgree("turned");
    // Put away before the next clicks and drags, which are meant for the fixtures and not for the
    // handle.
    rotate->setChecked(false);
    // Read back and not taken to equal the dragged offset, since a turn may shift the group's
    // offset too.
    QPointF const turned = groupOffset(groupId);

    // Record preset 1 with the group's place on the preset grid: in record
    // mode a click on a fixture puts its group in the mask and a click on
    // slot 1 records.
    ASSERT_FALSE(storedPreset(1));
    // The slot has to be empty beforehand, or finding a preset 1 later would not prove that this
    // click recorded it.
    auto* const grid = window->findChild<HalcytePresetDirectoryWidget*>();
    ASSERT_NE(grid, nullptr);
    HalcyteActions::recordPreset->trigger();
    // Handling one event can queue another, so the grid gets several passes to change its layout
    // before it is checked.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(grid->isRecordLayout());
    // The drags above pressed on this same fixture moments ago in real time; the test clock keeps
    // the next press from pairing with one of those. It stays in force for the later drags.
    canvas.spaceClicks();
    canvas.click(fixtureCentre(0));
    ASSERT_TRUE(app->engine().presetEditor->isGroupInMask(groupId));
    // The 40 pixels each way take the click from the slot's reported position into the slot.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->numberToPos(1) + QPoint(40, 40));
    // A recording ends record mode.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(grid->isRecordLayout());
    EXPECT_FALSE(HalcyteActions::recordPreset->isChecked());
    // The last click was on the grid, so the view is told that the pointer is back before the next
    // drag.
    canvas.enter();
    {
        // The block lets go of the preset before the later steps, one of which undoes its
        // recording.
        Archive::ConstObjectPtr<Preset> const preset = storedPreset(1);
        ASSERT_TRUE(preset);
        ASSERT_NE(preset->positionPreset(), nullptr);
        EXPECT_EQ(preset->positionPreset()->transformation(groupId).offset, turned);
    }
    canvas.expectDatabaseAndViewAgree("recorded");

    // Move it away. The pointer moves by whole view pixels, 30 across and 15
    // down, and the group by the scene distance they span at the view's
    // scale (which the side panels' widths decide): a distance in scene
    // units that is no whole number of pixels cannot be dragged exactly.
    double const scale = std::abs(view->transform().m11());
    // At a scale of 0.6 this is (50, 25), exactly 30 by 15 pixels. The drag's quarter steps, 7.5
    // pixels across, get rounded on the way, but its last move lands on the whole distance.
    QPointF const by(30 / scale, 15 / scale);
    canvas.drag(fixtureCentre(0), fixtureCentre(0) + by);
    QCoreApplication::processEvents();
    QPointF const moved = groupOffset(groupId);
    EXPECT_EQ(moved, turned + by);
    canvas.expectDatabaseAndViewAgree("moved");

    // Ctrl+Alt+Shift+1 brings it back.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(groupOffset(groupId), turned);
    for (auto const& [id, fixture] : storedFixtures())
        EXPECT_EQ(fixture.rotation, 90) << "fixture " << id;
    canvas.expectDatabaseAndViewAgree("recalled");

    // Undo and redo walk back and forth over the recall, the move, the
    // recording, the turn and the drag.
    struct Step {
        // What the archive must hold at one stage: the group's offset, the rotation shared by the
        // fixtures, and whether preset 1 exists.
        char const* name;
        QPointF offset;
        double rotation;
        bool preset;
    };
    // Neighbouring rows differ in at least one value, so an undo or redo that does nothing is
    // noticed. Between turned and recorded that is the preset alone.
    Step const steps[] = {
        {"grouped", grouped, 0, false}, {"dragged", dragged, 0, false}, {"turned", turned, 90, false},
        {"recorded", turned, 90, true}, {"moved", moved, 90, true},     {"recalled", turned, 90, true},
    };
    // The same checks serve both walks, so the traces name the direction and the stage in a
    // failure message.
    auto expectStep = [&](Step const& step, char const* way) {
        SCOPED_TRACE(way);
        SCOPED_TRACE(step.name);
        EXPECT_EQ(groupOffset(groupId), step.offset);
        for (auto const& [id, fixture] : storedFixtures())
            EXPECT_EQ(fixture.rotation, step.rotation) << "fixture " << id;
        EXPECT_EQ(static_cast<bool>(storedPreset(1)), step.preset);
        canvas.expectDatabaseAndViewAgree(way);
    };
    // The last of the six rows is the present state, so the first undo must reach row 4, moved,
    // and the fifth row 0, grouped. The index is signed because it ends the loop by going to -1.
    for (int i = static_cast<int>(std::size(steps)) - 2; i >= 0; --i) {
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        expectStep(steps[i], "undone");
    }
    // Starts from row 0, where the undo walk ended, so five redos lead through rows 1 to 5.
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        expectStep(steps[i], "redone");
    }

    // Save, close, reopen: the same canvas at the same zoom.
    view->transformController()->setZoomLevel(150);
    QCoreApplication::processEvents();
    // Read back instead of taken to be 150, so the comparison after reopening holds even if the
    // controller adjusts the level it is given.
    unsigned int const zoom = view->transformController()->zoomLevel();
    std::map<unsigned int, Placed> const saved = storedFixtures();
    QString const path = files.filePath(QStringLiteral("Saved.hfb"));
    ASSERT_TRUE(app->saveProjectAs(path));
    QCoreApplication::processEvents();
    app->closeProject(false);
    QCoreApplication::processEvents();
    // With no project open, what is read after openProject has to come from the saved file.
    ASSERT_FALSE(app->projectSession().hasCurrentProject());
    ASSERT_TRUE(app->openProject(path));
    QCoreApplication::processEvents();
    std::map<unsigned int, Placed> const reopened = storedFixtures();
    // Equal sizes, together with each saved id being found below, mean that the two sets of ids
    // are the same.
    ASSERT_EQ(reopened.size(), saved.size());
    for (auto const& [id, fixture] : saved) {
        ASSERT_TRUE(reopened.count(id));
        EXPECT_EQ(reopened.at(id).position, fixture.position);
        EXPECT_EQ(reopened.at(id).rotation, fixture.rotation);
    }
    EXPECT_EQ(view->transformController()->zoomLevel(), zoom);
    bitvector all(2200);
    for (auto const& entry : saved)
        all.set(entry.first);
    // The check requires each fixture's centre to be inside the viewport, so the view is centred
    // on them all first, wherever the reopened project left it.
    view->centerOn(GeometryCache::get()->fixturesBoundingRect(all, true).center());
    canvas.expectDatabaseAndViewAgree("reopened");

    // The project is closed while the application still exists; the application and then the
    // selection manager, which are reached through static calls, are taken down by hand after it.
    app->closeProject(false);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

} // namespace CanvasEndToEndTestCases
