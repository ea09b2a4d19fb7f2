/*
 * Joins a real canvas view, the fixture painter and the array tool property model into a test
 * base, so that mouse events sent to the view build arrays whose values are read back from the
 * model. Commands pass through a runner that pushes them onto an undo stack and tells the geometry
 * cache, topology, painter and scene which fixtures changed. A test calls show first, then
 * startAdding, then beginArray. A recording association tool and a counting paint engine stand at
 * the ends and note what they are given.
 */
#pragma once

#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/array_tool.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/fixture_painter_factory.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/parts/association_tool.h>
#include <commands/archive_command.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/platform_definition_access.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/typed_object_iterator.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QUndoStack>

#include <list>
#include <map>
#include <memory>
#include <vector>

namespace CanvasArrayToolsFixture {

// The association tool as the painter sees it: it records the items it is
// handed and answers with set counters.
class RecordingAssociationTool : public AssociationTool
{
public:
    // The recorder owns the items it has taken. Handing it the same item twice would delete that
    // item twice.
    ~RecordingAssociationTool() override
    {
        for (CanvasFixture* item : taken)
            delete item;
    }
    void setCanvasScene(CanvasScene*) override {}
    std::optional<FixTemplateKey> nextFixtureTemplateKey(unsigned int index) const override
    {
        // Checked first because size() - 1 wraps around on an empty list. Otherwise an index past
        // the end gets the last key: with two keys, index 5 gives the second, and a single key
        // serves every index.
        if (keys.empty())
            return std::nullopt;
        return keys[std::min<std::size_t>(index, keys.size() - 1)];
    }
    // The counters are independent of each other: appending raises `appended` but does not lower
    // this one, so a test that needs it to shrink sets it itself.
    std::size_t remaining() const override { return remainingCount; }
    std::size_t remainingOfSameTemplate() const override { return sameTemplate; }
    std::size_t proposalEntryCount() const override { return entries; }
    std::size_t appendedCount() const override { return appended; }
    std::size_t proposedCount() const override { return proposed; }
    std::size_t heldFixtureCount() const override { return held; }
    // Counts a single item as appended, whereas appendFixtures counts its items as proposed. It
    // accepts whatever it gets, so a refusal cannot be played with this class.
    bool appendFixture(CanvasFixture* fixture, unsigned int, bool, bool) override
    {
        taken.push_back(fixture);
        ++appended;
        return true;
    }
    void appendFixtures(std::list<CanvasFixture*> const& fixtures, unsigned int layerId, bool) override
    {
        lastLayer = layerId;
        for (CanvasFixture* item : fixtures) {
            // The tool takes the items out of the scene.
            item->setParentItem(nullptr);
            // A scene deletes the items it still holds, and removeItem passes ownership to the
            // caller. Without this step, a scene that goes first would leave dangling pointers for
            // the destructor to delete.
            if (item->scene())
                item->scene()->removeItem(item);
            taken.push_back(item);
        }
        proposed += fixtures.size();
    }
    void commit() override { ++commits; }
    void cleanup() override { ++cleanups; }

    std::vector<FixTemplateKey> keys;
    std::size_t remainingCount = 0;
    std::size_t sameTemplate = 100;
    std::size_t entries = 1000;
    std::size_t appended = 0;
    std::size_t proposed = 0;
    std::size_t held = 0;
    int commits = 0;
    int cleanups = 0;
    unsigned int lastLayer = 0xFFFFFFFF;
    std::vector<CanvasFixture*> taken;
};

// Counts what a paint draws: the outlines of fixtures and marks are
// polygons of four corners or more, the arrowheads of three.
class CountingPaintEngine : public QPaintEngine
{
public:
    CountingPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(QPaintEngineState const&) override {}
    void drawPixmap(QRectF const&, QPixmap const&, QRectF const&) override {}
    // Points and lines, with fewer than three corners, count as neither kind, yet their first
    // point is still recorded. So firstCorners can be longer than the two counts together; the
    // check for zero guards the read of points[0].
    void drawPolygon(QPointF const* points, int count, PolygonDrawMode) override
    {
        if (count >= 4)
            ++outlines;
        else if (count == 3)
            ++arrowheads;
        if (count > 0)
            firstCorners.push_back(points[0]);
    }
    // Polygons with integer corners are dropped, so the counts cover the floating-point overload
    // alone.
    void drawPolygon(QPoint const*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    int outlines = 0;
    int arrowheads = 0;
    std::vector<QPointF> firstCorners;
};

class CountingPaintDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but must return a pointer that can be written
    // through. As a member of the device, the engine keeps its counts after the painter has ended.
    mutable CountingPaintEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale to get the ratio, here 1. Left to the
            // default, 32 would be divided instead and give a ratio close to zero.
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return 32;
        }
    }
};

// The canvas with its fixture painter and the array tool property model,
// shown in a real view at 100 %, and a command runner that feeds every
// commit back as the application's change dispatch does.
class ArrayToolsTest : public CanvasSceneFixture::CanvasSceneTest
{
protected:
    using Model = HalcyteArrayToolPropertyModel;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        ProcessorUiCore& core = *engine.processorUiCore;
        if (!core.arrayToolPropertyModel)
            core.arrayToolPropertyModel = engine.factories.arrayToolPropertyModel(engine);
        model = dynamic_cast<Model*>(core.arrayToolPropertyModel.get());
        ASSERT_NE(model, nullptr);
        // Set before the painter is created, because the painter is made over this tool.
        core.associationTool = makeAssociationTool();
        installFixturePainterFactory(engine.factories);
        core.fixturePainter = engine.factories.fixturePainter(engine);
        painter = dynamic_cast<HalcyteFixturePainter*>(core.fixturePainter.get());
        ASSERT_NE(painter, nullptr);
        // The set is looked up at each call, so keys that a test adds later count at once. It
        // starts empty, which means that no key is in the library.
        painter->setLibraryCheck([this](FixTemplateKey const& key) { return library.count(key) != 0; });
        d().attachFixturePainter();
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
        nextFixtureZValue = 0;
        // The snapshot must come before the push, because QUndoStack::push runs the command's redo
        // at once. A failed prepare pushes and dispatches nothing. Calling undo or redo on the
        // stack directly does not pass through here, so a test that does so takes its own snapshot
        // and calls dispatch.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            Snapshot const before = snapshot();
            if (!command->prepare())
                return false;
            // Read before release(), which hands the command to the stack and leaves this pointer
            // empty.
            titles << command->text();
            undo.push(command.release());
            dispatch(before);
            return true;
        });
        edit([] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
        // A 20 x 10 fixture.
        small = addTemplate(sizedTemplate(smallKey, 20, 10));
        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setTransformController(controller);
        window.resize(1000, 800);
        view->resize(1000, 800);
    }

    // Takes things down from the users to the used: the commands first, then the view, then the
    // painter, and the association tool after the painter made over it. The runner is cleared
    // because it captures this test object and would outlive it.
    void TearDown() override
    {
        undo.clear();
        ArchiveCommand::setRunner({});
        delete view;
        view = nullptr;
        d().detachFixturePainter();
        engine.processorUiCore->fixturePainter.reset();
        engine.processorUiCore->associationTool.reset();
        CanvasSceneTest::TearDown();
    }

    // The association tool the painter is made over; a recording one.
    virtual std::unique_ptr<AssociationTool> makeAssociationTool()
    {
        auto association = std::make_unique<RecordingAssociationTool>();
        // An override that returns another tool leaves this pointer null unless it sets it, so
        // tests of such a class must not read it.
        associationTool = association.get();
        return association;
    }

    // A fixture type of the size in canvas pixels.
    static FixtureTemplate sizedTemplate(FixTemplateKey const& key, quint32 width, quint32 height,
                                         FixtureClass fixtureClass = FixtureClass::Fixture)
    {
        FixtureTemplate made = makeTemplate(key, fixtureClass);
        made.setDimensions(width, height, width, height);
        return made;
    }


    // Does nothing when no fixture differs from the snapshot. Otherwise one change goes to all
    // four receivers, with geometry and topology ahead of the painter and the scene, so that those
    // two react when the first two are already up to date.
    void dispatch(Snapshot const& before)
    {
        auto const changed = changedSince(before);
        if (changed.empty())
            return;
        Archive::ArrayChange<Fixture> const change(arraySignal(Halcyte::FIXTURE_ARRAY_ID, changed));
        GeometryCache::get()->onFixtureArrayChange(change);
        engine.fixtureTopology->onFixtureArrayChange(change);
        painter->onFixtureArrayChange(change);
        scene->onFixtureArrayChange(change);
    }

    // Opens the project with the painter following it and shows the view.
    void show()
    {
        open();
        painter->onProjectOpened();
        window.show();
        view->setCanvasScene(scene);
        settle();
        // Set again once the window is up, so that the zoom and the centre hold whatever showing
        // the view did to them.
        controller->setZoomLevel(100);
        controller->setCenter(QPointF(500, 400));
        settle();
        // No real pointer enters the window in a test, so the enter event is sent by hand before
        // the scene is told which view has the mouse.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(view, &enter);
        scene->setMouseView(view);
        d().setCurrentLayerId(layer);
    }

    void mouse(QEvent::Type type, QPointF const& scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The scene point is rounded to a whole view pixel, so at 100 % a fraction in it is lost.
        // The event goes to the viewport because a scroll area takes its mouse input there.
        QPoint const p = view->mapFromScene(scenePoint);
        QMouseEvent event(type, p, view->viewport()->mapToGlobal(p), button, buttons, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void press(QPointF const& p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Qt wants the button that caused the event and then the buttons held after it: left and
        // left for a press, none and left for a drag, left and none for a release.
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
    }
    void drag(QPointF const& p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
    }
    void hover(QPointF const& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void release(QPointF const& p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, m);
    }

    // Enters the add-offline state with the small fixture chosen.
    void startAdding(FixTemplateKey const& key = smallKey)
    {
        // The key is chosen before the state is entered. A failed assertion leaves this function
        // alone, so a caller that must stop wraps the call in ASSERT_NO_FATAL_FAILURE.
        painter->setFixtureTemplateKey(key);
        post({EnterAddOfflineFixtureModeEventType});
        ASSERT_EQ(painter->state(), 1);
    }

    // Presses at `at` and drags past the start distance so that the painter
    // starts an array and the scene controller installs its tool; returns
    // the array's centre, the ghost's centre at the press.
    QPointF beginArray(QPointF const& at)
    {
        hover(at);
        press(at);
        // Read between the press and the drag, since the drag can change the model's values. The
        // button is still down on return, so the test goes on with drag or release.
        QPointF const centre(model->value(Model::CentreXProperty).toDouble(),
                             model->value(Model::CentreYProperty).toDouble());
        drag(at + QPointF(0, 30));
        settle();
        return centre;
    }

    ArrayTool* tool() const { return painter->arrayTool(); }
    QPointF position() const
    {
        return QPointF(model->value(Model::PositionXProperty).toDouble(),
                       model->value(Model::PositionYProperty).toDouble());
    }
    int columns() const { return model->value(Model::ColumnsProperty).toInt(); }
    int rows() const { return model->value(Model::RowsProperty).toInt(); }

    // The outlines and arrowheads that a paint of the tool draws.
    struct Painted {
        int outlines = 0;
        int arrowheads = 0;
    };
    static Painted paintOf(ArrayTool& arrayTool)
    {
        CountingPaintDevice device;
        {
            // The inner block ends the painter before the counts are read and before the device
            // goes away. The tool gets neither a style option nor a widget, so its paint must do
            // without both.
            QPainter p(&device);
            arrayTool.paint(&p, nullptr, nullptr);
        }
        return {device.engine.outlines, device.engine.arrowheads};
    }

    // A scene mouse event handed to a tool directly.
    static void send(ArrayTool& arrayTool, QEvent::Type type, QPointF const& at, Qt::MouseButton button,
                     Qt::MouseButtons buttons, bool* accepted = nullptr)
    {
        // The previous position is set one pixel to the left, so the event looks like a small step
        // to the right. Screen positions are the scene's cut to whole numbers: x = 300.7 gives
        // 300, and 299 before it. Button-down positions are not filled in.
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setLastScenePos(at - QPointF(1, 0));
        event.setScreenPos(QPoint(int(at.x()), int(at.y())));
        event.setLastScreenPos(QPoint(int(at.x()) - 1, int(at.y())));
        event.setButton(button);
        event.setButtons(buttons);
        arrayTool.handleMouseEvent(&event);
        if (accepted)
            *accepted = event.isAccepted();
    }

    // Answers the next modal message box with its button; records its title.
    void answerNextBox(QMessageBox::StandardButton button)
    {
        // Call this before the action that opens the box: a modal box blocks its caller, and the
        // timer fires inside the box's own event loop. With no message box up at that moment,
        // nothing is clicked or recorded. The box must have the given button.
        QTimer::singleShot(0, [this, button] {
            auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxTitles << box->windowTitle();
            box->button(button)->click();
        });
    }

    static constexpr FixTemplateKey smallKey{0x0202, 1, 1};

    Model* model = nullptr;
    HalcyteFixturePainter* painter = nullptr;
    // Not owned: the engine's core holds the tool and TearDown destroys it, so the pointer is of
    // no use after that.
    RecordingAssociationTool* associationTool = nullptr;
    std::set<FixTemplateKey> library;
    unsigned int small = 0;
    QUndoStack undo;
    QStringList titles;
    QStringList boxTitles;
    // Parent of the controller and the view. TearDown deletes the view early, while the painter
    // and the scene still exist.
    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
};

} // namespace CanvasArrayToolsFixture
