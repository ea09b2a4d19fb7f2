/*
 * Drives the offline program through its own widgets: a fixture type is picked in the library
 * panel, fixtures and arrays are drawn on the canvas with synthetic mouse events, and the outcome
 * is read back from the current database, the undo stack and the painter's state. Pointer
 * positions are given in scene coordinates and turned into viewport positions for each event. The
 * database and the selection manager are shared by the whole process, so a test ends by closing
 * its project, destroying the app and cleaning up the selection manager, in that order.
 */
#include "offline_app.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <main/remote_management_app.h>

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/fixture_types/change_fixture_type_proxy_model.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/processor_ui_core.h>
#include <appengine/undo_stack.h>

#include <QUndoStack>
#include <appengine/topology/panel_topology.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/array_tool_grid_widget.h>
#include <widgets/fixture_placement/change_fixture_types_dialog.h>
#include <widgets/fixture_placement/fixture_painter_widget.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>
#include <widgets/main_window/main_window.h>
#include <widgets/properties/fixture_properties_widget.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <fixture_library/models/fixture_library_model.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/search_field.h>
#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>

#include <modal_answer.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace FixturePlacementEndToEndTestCases {

// The keys differ in their last part alone. The text searched for below, 01010702, spells out the
// second one: 0101, 07, 02.
FixTemplateKey const firstKey(0x0101, 7, 1);
FixTemplateKey const secondKey(0x0101, 7, 2);

// Fixture id to type and position.
std::map<unsigned int, std::pair<FixTemplateKey, QPointF>> storedFixtures()
{
    // Being ordered by fixture id, the map has the lowest id at begin(), which the type change
    // below uses to pick its two fixtures. Two maps compare equal only if ids, types and positions
    // all agree, so one comparison covers the whole canvas.
    std::map<unsigned int, std::pair<FixTemplateKey, QPointF>> out;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        // A fixture whose type cannot be found gets a default key, so it shows up as a mismatch in
        // a comparison instead of a null access here.
        Archive::ConstObjectPtr<FixtureTemplate> const type(Archive::get(
            Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixtures->templateId(), Archive::CurrentDatabase));
        out[fixtures->getObjectId()] = {type ? type->key() : FixTemplateKey(), fixtures->position()};
    }
    return out;
}

// A pointer for the canvas that works in scene coordinates. It keeps a reference to the view, so
// it must not outlive it, and it sends no Enter or Leave: a test that depends on those sends them
// itself.
class CanvasMouse
{
public:
    explicit CanvasMouse(HalcyteCanvasView& view)
        : m_view(view)
    {
    }
    void send(QEvent::Type type, QPointF const& scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The point is mapped anew for each event, so a view that has scrolled or zoomed since the
        // last one is still hit at the same scene point. The events go to the viewport, which is
        // the widget that receives a scroll area's mouse input.
        QPoint const p = m_view.mapFromScene(scenePoint);
        QMouseEvent event(type, p, m_view.viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.viewport(), &event);
        QCoreApplication::processEvents();
    }
    // In these four, the last argument is the set of buttons held after the event. That is what
    // tells a hover from a drag, both being MouseMove, and why a release reports no button held.
    void hover(QPointF const& p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void press(QPointF const& p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void move(QPointF const& p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF const& p) { send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void click(QPointF const& p)
    {
        // The pointer arrives before it presses, as a real one does, so code that follows the
        // pointer has seen the position by the time of the press.
        hover(p);
        press(p);
        release(p);
    }

private:
    HalcyteCanvasView& m_view;
};

void typeInto(QAbstractSpinBox* box, QString const& text)
{
    box->setFocus();
    // Selecting the old value makes the typed text replace it; without this, typing 3 into a box
    // showing 1 could give 13 or 31. Return then ends the edit, so the value is committed without
    // the focus having to move.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// One long session in which each stage builds on the one before: the type picked in the tree is
// the one placed, the three placed fixtures and the grid make up the nine that the type change
// works on, and the changed canvas is what must come back after reopening.
TEST(FixturePlacementEndToEndTest, PickPlaceDrawAGridChangeTheTypeAndReopen)
{
    // Declared before the app so that it is set up first and goes last, after the app that runs
    // inside it.
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1200, 800));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    SizedPackLibrary* const library = installSizedPackLibrary(
        *app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11), QStringLiteral("Stage Pack"),
                                          std::set<FixTemplateKey>{firstKey, secondKey}, 60, 30));

    // New project.
    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Stage")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    CanvasMouse canvas(*view);
    // The Enter goes to the view itself, not to its viewport, and is made by hand because no real
    // pointer moves onto the canvas.
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    auto* const painter =
        dynamic_cast<HalcyteFixturePainter*>(app->engine().processorUiCore->fixturePainter.get());
    ASSERT_NE(painter, nullptr);

    // "Add Fixtures From Library" opens the LIBRARY panel.
    auto* const libraryPanel = window->findChild<AddFixtureWidget*>();
    auto* const painterPanel = window->findChild<FixturePainterWidget*>();
    ASSERT_NE(libraryPanel, nullptr);
    ASSERT_NE(painterPanel, nullptr);
    // The panel has to be hidden at this point, or the visibility check after the trigger would
    // prove nothing.
    EXPECT_FALSE(libraryPanel->isVisible());
    ASSERT_TRUE(HalcyteActions::addFixtureFromLibrary->isEnabled());
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(libraryPanel->isVisible());
    EXPECT_EQ(libraryPanel->headerLabel()->text(), "LIBRARY");
    EXPECT_EQ(painterPanel->headerLabel()->text(), "Add Fixtures");

    // Search and pick the second type.
    FixtureTypesWidgetDelegate* const tree = libraryPanel->tree();
    QTest::keyClicks(tree->searchField(), QStringLiteral("01010702"));
    QCoreApplication::processEvents();
    QTreeView* const treeView = tree->treeView();
    // An item below a collapsed parent has no visual rectangle, so the tree is expanded before the
    // click position is worked out, and scrolled so that the position lies inside the viewport.
    treeView->expandAll();
    // The tree shows the proxy, not the library's own model, so the index has to be mapped. It
    // comes out invalid if the search has filtered the type away.
    QModelIndex const second =
        app->engine().processorUiCore->addFixtureProxyModel->mapFromSource(library->model()->indexForKey(secondKey, 0));
    ASSERT_TRUE(second.isValid());
    treeView->scrollTo(second);
    QTest::mouseClick(treeView->viewport(), Qt::LeftButton, Qt::NoModifier, treeView->visualRect(second).center());
    EXPECT_EQ(painter->activeFixtureTemplateKey(), secondKey);
    EXPECT_EQ(tree->currentKey(), secondKey);

    // Three fixtures.
    QPointF const points[] = {QPointF(200, 200), QPointF(300, 200), QPointF(400, 200)};
    for (QPointF const& p : points)
        canvas.click(p);
    ASSERT_EQ(storedFixtures().size(), 3u);

    // A 3 x 2 grid through the form, committed from the panel's header.
    UndoStack& undo = *app->engine().processorUiCore->undoStack;
    // The drag runs straight down in four moves of 25, from y = 450 to y = 550, with the button
    // held, and it is this press, move and release that puts the painter into array drawing. The
    // size it suggests does not matter, since the form sets 3 by 2 next.
    QPointF const at(300, 450);
    canvas.hover(at);
    canvas.press(at);
    for (int step = 1; step <= 4; ++step)
        canvas.move(at + QPointF(0, 25 * step));
    QCoreApplication::processEvents();
    canvas.release(at + QPointF(0, 100));
    ASSERT_TRUE(painterPanel->isDrawing()) << "tool " << painter->hasArrayTool() << " state " << painter->state();
    EXPECT_EQ(painterPanel->headerLabel()->text(), "Draw Array");
    ASSERT_EQ(painterPanel->formStack()->currentWidget(), painterPanel->gridPage());
    ArrayToolGridWidget* const grid = painterPanel->gridForm();
    typeInto(grid->widthSpinBox, QStringLiteral("3"));
    typeInto(grid->heightSpinBox, QStringLiteral("2"));
    auto* const model =
        dynamic_cast<HalcyteArrayToolPropertyModel*>(app->engine().processorUiCore->arrayToolPropertyModel.get());
    ASSERT_NE(model, nullptr);
    // Reading the model shows that the typed numbers got past the spin boxes to where the commit
    // takes them from.
    EXPECT_EQ(model->value(HalcyteArrayToolPropertyModel::ColumnsProperty).toUInt(), 3u);
    EXPECT_EQ(model->value(HalcyteArrayToolPropertyModel::RowsProperty).toUInt(), 2u);
    QAction* const commit = model->action(0);
    ASSERT_TRUE(commit->isEnabled());
    // The whole grid must be a single undo step: 3 fixtures plus 3 x 2 makes 9 stored, while the
    // stack index rises by 1, not by 6.
    int const beforeGrid = undo.mainStack()->index();
    commit->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(storedFixtures().size(), 9u);
    EXPECT_EQ(undo.mainStack()->index(), beforeGrid + 1);

    // End adding; select the first two fixtures.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCoreApplication::processEvents();
    auto const placed = storedFixtures();
    unsigned int const a = placed.begin()->first;
    unsigned int const b = std::next(placed.begin())->first;
    // ClearAndSelect drops whatever was selected before, and Select then adds the second fixture
    // to the first. Swapped, the selection would end up holding one fixture.
    HalcyteSelectionManager::get()->selectFixture(a, SelectionManager::Flags(SelectionManager::ClearAndSelect));
    HalcyteSelectionManager::get()->selectFixture(b, SelectionManager::Flags(SelectionManager::Select));
    QCoreApplication::processEvents();

    // "Change..." in the fixture panel: another type, Ok, one undo step.
    auto fixturePanel = std::make_unique<FixturePropertiesWidget>(app->getPlatformConfiguration());
    fixturePanel->show();
    ASSERT_TRUE(fixturePanel->changeTypeButton->isEnabled());
    int const beforeChange = undo.mainStack()->index();
    // The answer is registered before the click that opens the dialog, because the click does not
    // come back until a modal dialog has closed.
    ModalAnswer::next<ChangeFixtureTypesDialog>([&](ChangeFixtureTypesDialog* dialog) {
        EXPECT_EQ(dialog->selectedKey(), secondKey);
        QTreeView* const types = dialog->tree()->treeView();
        types->expandAll();
        // The dialog filters through a proxy of its own, so an index mapped for the library
        // panel's tree would not do here.
        QModelIndex const first = dialog->proxy()->mapFromSource(library->model()->indexForKey(firstKey, 0));
        if (!first.isValid())
            return ModalAnswer::fail(dialog, "the first type is not offered");
        types->scrollTo(first);
        QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier, types->visualRect(first).center());
        ModalAnswer::click(dialog, dialog->buttons()->button(QDialogButtonBox::Ok));
    });
    QTest::mouseClick(fixturePanel->changeTypeButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Two fixtures changed through one Ok add one step, so a single undo takes both back.
    EXPECT_EQ(undo.mainStack()->index(), beforeChange + 1);
    auto const changed = storedFixtures();
    // Fixtures a and b now have the first type, and the other seven must still have the second.
    for (auto const& [id, fixture] : changed)
        EXPECT_EQ(fixture.first, id == a || id == b ? firstKey : secondKey) << "fixture " << id;

    // The panel has no parent and belongs to this test, so it is destroyed here, while the project
    // and the app it was made for still exist.
    fixturePanel.reset();

    // Save, close, reopen: the same canvas.
    QString const path = files.filePath(QStringLiteral("Placed.hfb"));
    ASSERT_TRUE(app->saveProjectAs(path));
    QCoreApplication::processEvents();
    app->closeProject(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->openProject(path));
    QCoreApplication::processEvents();
    // Compared with the map taken after the type change, so the ids, types and positions of all
    // nine fixtures must survive the round trip through the file.
    EXPECT_EQ(storedFixtures(), changed);

    app->closeProject(false);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

// The operator draws an array, leaves the canvas for the panel and commits
// there: the ghost of the next fixture shows again only on the canvas.
TEST(FixturePlacementEndToEndTest, AfterAnArrayIsCommittedFromThePanelTheGhostWaitsForThePointer)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1200, 800));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    // The library holds a single type and the test picks none in the tree; the ghost is expected
    // to be there all the same.
    installSizedPackLibrary(*app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13),
                                                              QStringLiteral("Ghost Pack"),
                                                              std::set<FixTemplateKey>{firstKey}, 60, 30));
    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Ghost")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    auto* const painter =
        dynamic_cast<HalcyteFixturePainter*>(app->engine().processorUiCore->fixturePainter.get());
    ASSERT_NE(painter, nullptr);
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    CanvasMouse canvas(*view);
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    QPointF const at(300, 300);
    canvas.hover(at);
    // The ghost is seen once before the drag, so that its absence after the commit is a change and
    // not the state it started in.
    EXPECT_TRUE(painter->ghostFixture()->isVisible()) << "the ghost follows the pointer on the canvas";
    canvas.press(at);
    for (int step = 1; step <= 4; ++step)
        canvas.move(at + QPointF(0, 25 * step));
    canvas.release(at + QPointF(0, 100));
    ASSERT_TRUE(painter->hasArrayTool());

    // The pointer leaves before the commit, as it must to reach the panel. From here until the
    // next Enter the painter has to treat it as off the canvas.
    QEvent leaveView(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leaveView);
    QCoreApplication::processEvents();
    auto* const model =
        dynamic_cast<HalcyteArrayToolPropertyModel*>(app->engine().processorUiCore->arrayToolPropertyModel.get());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->action(0)->isEnabled());
    model->action(0)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(painter->hasArrayTool());
    EXPECT_FALSE(painter->ghostFixture()->isVisible()) << "no ghost while the pointer is off the canvas";
    // The canvas without a ghost is kept as a picture, so the last check can tell that the ghost
    // is really painted again and not merely flagged visible.
    QImage const off = view->viewport()->grab().toImage();

    QCoreApplication::sendEvent(view, &enterView);
    // A spot away from the drawn column at x = 300.
    canvas.hover(QPointF(500, 200));
    EXPECT_TRUE(painter->ghostFixture()->isVisible()) << "back on the canvas the ghost shows again";
    EXPECT_NE(view->viewport()->grab().toImage(), off);

    app->closeProject(false);
    QCoreApplication::processEvents();
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

} // namespace FixturePlacementEndToEndTestCases
