// Copy and Paste of a group in the offline program, through its own Edit menu
// and keys: the copied group comes back as a new group with new panels, one
// undo step per paste, drawn on the canvas, undone and redone.

#include "canvas_end_to_end.h"
#include "offline_app.h"
#include "test_management_app.h"

#include <main/remote_management_app.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <fixture_library/fixture_library.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/canvas_group.h>
#include <widgets/canvas/scene/canvas_scene_private.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ClipboardEndToEndTestCases {

using CanvasEndToEndTestCases::CanvasEndToEnd;
using CanvasEndToEndTestCases::groupOffset;

// A panel type of the shipped pack.
FixTemplateKey const shippedPanel(0x0A50, 1, 1);

// Each stored group with its members.
std::map<unsigned int, std::set<unsigned int>> storedGroups()
{
    std::map<unsigned int, std::set<unsigned int>> out;
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next()) {
        std::set<unsigned int>& members = out[groups->getObjectId()];
        for (quint32 id : groups->fixtures())
            members.insert(id);
    }
    return out;
}

std::set<unsigned int> storedFixtureIds()
{
    std::set<unsigned int> out;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        out.insert(fixtures->getObjectId());
    return out;
}

// The menu bar's menu of that title.
QMenu* menuTitled(MainWindow& window, QString const& title)
{
    for (QMenu* const menu : window.findChildren<QMenu*>())
        if (menu->title() == title)
            return menu;
    return nullptr;
}

// Opens the menu and clicks its item of the action, as the operator does;
// false when the menu holds no such enabled item.
bool clickMenuItem(QMenu& menu, QAction* action)
{
    if (!action || !menu.actions().contains(action) || !action->isEnabled())
        return false;
    menu.popup(QPoint(10, 10));
    if (!QTest::qWaitForWindowExposed(&menu))
        return false;
    QRect const item = menu.actionGeometry(action);
    if (item.isEmpty()) {
        menu.close();
        return false;
    }
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, item.center());
    QCoreApplication::processEvents();
    if (menu.isVisible())
        menu.close();
    return true;
}

TEST(ClipboardEndToEndTest, ACopiedGroupPastesAsNewGroupsThroughTheEditMenuAndTheKeys)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 768));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    FixtureLibrary* const library = FixtureLibrary::pInstance.get();
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->getFixtureTemplate(shippedPanel), nullptr);

    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Paste")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    CanvasEndToEnd canvas(*app, *view);
    canvas.enter();
    QMenu* const edit = menuTitled(*window, QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);

    // Three panels of the shipped pack from the LIBRARY panel.
    ASSERT_TRUE(offline.addFromLibrary(shippedPanel));
    for (QPointF const& point : {QPointF(100, 100), QPointF(700, 100), QPointF(1300, 100)})
        canvas.click(point);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCoreApplication::processEvents();
    std::set<unsigned int> const panels = storedFixtureIds();
    ASSERT_EQ(panels.size(), 3u);

    // Select All and Group from the Edit menu.
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::selectAll));
    ASSERT_TRUE(clickMenuItem(*edit, ActionManager::get()->getAction(ActionManager::GroupSelection)));
    std::map<unsigned int, std::set<unsigned int>> const grouped = storedGroups();
    ASSERT_EQ(grouped.size(), 1u);
    unsigned int const original = grouped.begin()->first;
    EXPECT_EQ(grouped.begin()->second, panels);
    HalcyteActions::zoomToFit->trigger();
    QCoreApplication::processEvents();

    // The group selected, copied from the Edit menu.
    canvas.click(canvas.scene().fixtureItem(*panels.begin())->sceneBoundingRect().center());
    ASSERT_EQ(HalcyteSelectionManager::get()->selectedArrayId(), Halcyte::GROUP_ARRAY_ID);
    ASSERT_TRUE(HalcyteSelectionManager::get()->isSelected(Halcyte::GROUP_ARRAY_ID, original));
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::copy));
    ASSERT_TRUE(HalcyteActions::paste->isEnabled());

    // Each paste makes one new group of three new panels, one step further,
    // and one undo step.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    std::map<unsigned int, std::set<unsigned int>> afterKeys;
    unsigned int byKeys = 0;
    QPointF step;
    struct Road {
        char const* name;
        bool menu;
    };
    for (Road const road : {Road{"keys", false}, Road{"Edit menu", true}}) {
        SCOPED_TRACE(road.name);
        std::map<unsigned int, std::set<unsigned int>> const before = storedGroups();
        std::set<unsigned int> const fixturesBefore = storedFixtureIds();
        if (road.menu)
            ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::paste));
        else
            QTest::keySequence(window, QKeySequence(QKeySequence::Paste));
        QCoreApplication::processEvents();
        std::map<unsigned int, std::set<unsigned int>> const after = storedGroups();
        ASSERT_EQ(after.size(), before.size() + 1);
        unsigned int pasted = 0;
        for (auto const& entry : after)
            if (!before.count(entry.first))
                pasted = entry.first;
        std::set<unsigned int> const& members = after.at(pasted);
        EXPECT_EQ(members.size(), 3u);
        for (unsigned int id : members)
            EXPECT_FALSE(fixturesBefore.count(id)) << "panel " << id << " is new";
        EXPECT_EQ(storedFixtureIds().size(), fixturesBefore.size() + 3);
        QPointF const moved = groupOffset(pasted) - groupOffset(original);
        if (road.menu) {
            EXPECT_EQ(moved, step * 2);
        } else {
            step = moved;
            EXPECT_GT(step.x(), 0);
            EXPECT_EQ(step.x(), step.y());
        }
        EXPECT_TRUE(HalcyteSelectionManager::get()->isSelected(Halcyte::GROUP_ARRAY_ID, pasted));
        EXPECT_EQ(HalcyteActions::undo->text(), QStringLiteral("Undo Paste Groups"));
        EXPECT_NE(canvas.scene().controller()->groupItem(pasted), nullptr);
        canvas.expectDatabaseAndViewAgree(road.name);
        if (!road.menu) {
            afterKeys = after;
            byKeys = pasted;
        }
    }
    std::map<unsigned int, std::set<unsigned int>> const afterBoth = storedGroups();

    // Undo from the Edit menu takes the pastes back one at a time; Redo
    // brings back the same groups and panels.
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::undo));
    EXPECT_EQ(storedGroups(), afterKeys);
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::undo));
    EXPECT_EQ(storedGroups(), grouped);
    EXPECT_EQ(storedFixtureIds(), panels);
    EXPECT_EQ(canvas.scene().controller()->groupItem(byKeys), nullptr);
    canvas.expectDatabaseAndViewAgree("undone");
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::redo));
    ASSERT_TRUE(clickMenuItem(*edit, HalcyteActions::redo));
    EXPECT_EQ(storedGroups(), afterBoth);
    canvas.expectDatabaseAndViewAgree("redone");

    app->closeProject(false);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

} // namespace ClipboardEndToEndTestCases
