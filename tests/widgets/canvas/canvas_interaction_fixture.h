/*
 * Test base that runs the path from a mouse or key event to the redrawn scene. An event reaches
 * the view, a resulting command goes through the runner onto the undo stack, the change in the
 * archive fires a watcher, and the watcher updates the selection and caches before the scene.
 * SetUp() wires this up and creates the project data, show() then opens the project and attaches
 * the view, and only after that can events be sent. TearDown() undoes it in the opposite
 * direction, while the database is still there.
 */
#pragma once

#include "canvas_scene_fixture.h"

#include <widgets/canvas/view/canvas_navigator.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/canvas/view/halcyte_canvas_navigator_scene.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <commands/archive_command.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/project/gui_state.h>

#include <appengine/parts/canvas_active_area.h>

#include <archive/array_transponder.h>
#include <archive/object_change_signal.h>
#include <archive/object_transponder.h>

#include <QMouseEvent>
#include <QUndoStack>

#include <cmath>
#include <memory>
#include <vector>

namespace CanvasInteractionFixture {

// The canvas view over a 1920 x 1080 canvas at 100 %, shown offscreen, with
// an undo stack behind the command runner and the project's changes
// dispatched to the selection, the caches and the scene as the application
// dispatches them. Mouse events go to the view's viewport at scene points.
class CanvasInteractionTest : public CanvasSceneFixture::CanvasSceneTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            // A command that cannot be prepared stays with its smart pointer and does not reach
            // the stack.
            if (!command->prepare())
                return false;
            // QUndoStack::push() takes ownership and calls redo() at once, so the command is
            // released here and has already run when the runner returns true.
            stack.push(command.release());
            return true;
        });
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, scene,
                         [this](IdChangeSet const& deselected, IdChangeSet const& selected) {
                             scene->handleSelectionChange(deselected, selected);
                         });
        // The order matters: the scene comes last, when the selection, caches and topology already
        // reflect the change it is about to show.
        watchArray(Halcyte::FIXTURE_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            Archive::ArrayChange<Fixture> const change(signal);
            HalcyteSelectionManager::get()->onFixtureArrayChange(change);
            LayerCache::get()->onFixtureArrayChange(change);
            GeometryCache::get()->onFixtureArrayChange(change);
            engine.fixtureTopology->onFixtureArrayChange(change);
            scene->onFixtureArrayChange(change);
        });
        watchArray(Halcyte::GROUP_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            ActionManager::get()->onGroupArrayChange(signal);
            scene->onGroupArrayChange(signal);
        });
        // The connection has no context object, so it lasts as long as the transponder; resetting
        // the pointer in TearDown() ends it.
        m_presetWatch = std::make_unique<Archive::ObjectTransponder>(
            Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getObjId(), Archive::CurrentDatabase);
        QObject::connect(m_presetWatch.get(), &Archive::ObjectTransponder::objectChanged,
                         [this](Archive::ObjectChangeSignal const& signal) {
                             GeometryCache::get()->onEditPresetChange(signal);
                             scene->onEditPresetChange(signal);
                         });
        installCanvasNavigatorSceneFactory(engine.factories);
        ProcessorUiCore& core = *engine.processorUiCore;
        core.canvasActiveArea = engine.factories.canvasActiveArea(engine);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
        FixtureTemplate panel = makeTemplate(FixTemplateKey{0x0101, 3, 1});
        panel.setDimensions(40, 20, 400, 200);
        panel.setName(QStringLiteral("Tile 40"));
        tile = addTemplate(panel);
    }

    // Opens the project and shows the view over it.
    void show()
    {
        // An ASSERT inside showView() leaves only that function; the macro passes the failure on
        // here. A test that must stop as well has to check for it itself.
        ASSERT_NO_FATAL_FAILURE(showView());
    }
    void showView()
    {
        open();
        // The controller and the view are children of the window. The zoom range is set before the
        // level, which has to lie inside it.
        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomStep(3);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setNavigator(std::make_unique<CanvasNavigator>());
        view->setTemperatureScale(new CanvasTemperatureScale);
        view->setTransformController(controller);
        window.resize(800, 600);
        view->resize(800, 600);
        view->onProjectOpened();
        window.show();
        settle();
        view->setCanvasScene(scene);
        // Attaching fits the canvas into the view; the tests work at 100 %.
        controller->setZoomLevel(100);
        controller->setCenter(QPointF(400, 300));
        settle();
        // The helpers below count on one scene unit being exactly one pixel.
        ASSERT_EQ(view->transform().m11(), 1.0);
        scene->setMouseView(view);
    }

    void TearDown() override
    {
        // A test that never called show() has no view. Otherwise the scene is detached first, so
        // that it does not stay attached to a view being deleted.
        if (view)
            view->setCanvasScene(nullptr);
        // Deleting a child widget also removes it from its parent, so the window does not delete
        // it a second time.
        delete view;
        view = nullptr;
        // The commands are destroyed before the base class takes the project down. The runner and
        // the watchers capture this fixture, so they go as well.
        stack.clear();
        ArchiveCommand::setRunner({});
        m_presetWatch.reset();
        m_watches.clear();
        CanvasSceneTest::TearDown();
    }

    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        // The handler is copied into the connection and lives as long as the transponder, which
        // m_watches owns until TearDown().
        auto watch = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(watch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [handler](Archive::ArrayChangeSignal const& signal) { handler(signal); });
        m_watches.push_back(std::move(watch));
    }

    // A mouse event at a scene point, as the window system delivers it.
    void mouse(QEvent::Type type, QPointF const& scenePos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // mapFromScene() rounds to whole pixels, so a fractional scene point may arrive slightly
        // off; centre() gives points that do not. sendEvent() delivers at once, so its effects are
        // visible when this returns and the event can live on the stack.
        QPoint const local = view->mapFromScene(scenePos);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(view->viewport()->mapToGlobal(local)), button,
                          buttons, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void press(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt counts the pressed button among the buttons held during the press, but no longer
        // during the release.
        mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    void move(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // A move has no button of its own, only those held. The default is a drag with the left
        // button; pass Qt::NoButton for a hover.
        mouse(QEvent::MouseMove, at, Qt::NoButton, buttons, modifiers);
    }
    void release(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    void click(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, modifiers, button);
        release(at, modifiers, button);
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the view itself, unlike mouse events, which go to its viewport.
        QKeyEvent down(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(view, &down);
        QKeyEvent up(QEvent::KeyRelease, code, modifiers);
        QCoreApplication::sendEvent(view, &up);
    }
    // The drag-commit timer fires.
    void tickDragCommit()
    {
        // An id of -1 means that no commit is pending. Otherwise the timer event is made by hand,
        // so tests need not wait.
        ASSERT_NE(d().dragCommitTimerId, -1);
        QTimerEvent event(d().dragCommitTimerId);
        QCoreApplication::sendEvent(scene, &event);
    }

    // A fixture of the 40 x 20 tile whose top-left pixel is at (x, y).
    unsigned int tileAt(double x, double y, NodeAddress address = 0)
    {
        return addFixture(tile, layer, QPointF(x, y), address);
    }
    // A whole-unit point near the centre of a fixture's item, which the view
    // maps to a pixel and back without loss at 100 %.
    QPointF centre(unsigned int fixtureId) const
    {
        // A centre of (119.5, 59.5) becomes (119, 59).
        QPointF const c = item(fixtureId)->sceneBoundingRect().center();
        return QPointF(std::floor(c.x()), std::floor(c.y()));
    }
    static QPointF position(unsigned int fixtureId)
    {
        // Read from the archive and not from the item, so a drag shows up here only once it has
        // been stored.
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId)->position();
    }
    static HalcyteSelectionManager& selection() { return *HalcyteSelectionManager::get(); }
    static std::vector<unsigned int> selected(unsigned int arrayId)
    {
        return bits(HalcyteSelectionManager::get()->getSelection(arrayId));
    }

    QUndoStack stack;
    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
    unsigned int tile = 0;

private:
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_watches;
    std::unique_ptr<Archive::ObjectTransponder> m_presetWatch;
};

} // namespace CanvasInteractionFixture
