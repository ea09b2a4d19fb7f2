/*
 * Tests the canvas view from its parts up to the whole: the transform controller that holds zoom
 * and centre, the temperature scale, the navigator map, and then a view over an open 1920 x 1080
 * project. View and navigator work on one shared controller, so a change made through either shows
 * up in both. Timers are fired by hand with the view's own timer ids. A view stores its zoom and
 * centre when its scene is taken away, and a later view reads them back or, if there are none,
 * fits the canvas.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/view_auto_scroll_event.h>
#include <widgets/canvas/view/canvas_navigator.h>
#include <widgets/canvas/view/canvas_navigator_view.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/canvas/view/canvas_view_private.h>
#include <widgets/canvas/view/halcyte_canvas_navigator_scene.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/project/gui_state.h>

#include <appengine/parts/canvas_active_area.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimerEvent>
#include <QWheelEvent>

namespace CanvasViewTestCases {

using CanvasSceneFixture::CanvasSceneTest;

// ---- Transform controller ---------------------------------------------------

class TransformControllerTest : public ::testing::Test
{
protected:
    // The expected levels in these tests follow from this start: 100 in a range of 15 to 800,
    // moved in steps of 3.
    void SetUp() override
    {
        controller.setZoomRange(15, 800);
        controller.setZoomStep(3);
        controller.setZoomLevel(100);
        controller.setEnabled(true);
    }
    HalcyteCanvasTransformController controller;
};

// The last step in either direction is cut short to land on the limit. Upwards 100 + 233 * 3 = 799
// and then 800; downwards 100 - 28 * 3 = 16 and then 15. At a limit the action is disabled and a
// further call emits nothing.
TEST_F(TransformControllerTest, StepsThroughTheRangeAndStopsAtItsEnds)
{
    QSignalSpy levels(&controller, qOverload<uint>(&HalcyteCanvasTransformController::zoomLevelChanged));
    std::vector<unsigned int> up;
    // 234 steps reach the top. The bound of 300 ends the loop if the action should never become
    // disabled.
    for (int i = 0; i < 300 && controller.zoomInAction()->isEnabled(); ++i) {
        controller.zoomIn();
        up.push_back(controller.zoomLevel());
    }
    ASSERT_GE(up.size(), 3u);
    EXPECT_EQ(up[0], 103u);
    EXPECT_EQ(up[1], 106u);
    EXPECT_EQ(up[up.size() - 2], 799u);
    EXPECT_EQ(up.back(), 800u);
    int const emitted = levels.count();
    controller.zoomIn();
    EXPECT_EQ(levels.count(), emitted);

    controller.setZoomLevel(100);
    std::vector<unsigned int> down;
    while (controller.zoomOutAction()->isEnabled()) {
        controller.zoomOut();
        down.push_back(controller.zoomLevel());
    }
    EXPECT_EQ(down[0], 97u);
    EXPECT_EQ(down[down.size() - 2], 16u);
    EXPECT_EQ(down.back(), 15u);
}

TEST_F(TransformControllerTest, SignalsOnlyOnChange)
{
    // The signal is overloaded; this picks the form that also carries the operation, which is read
    // as argument 1 further down.
    QSignalSpy levels(&controller, qOverload<uint, HalcyteCanvasTransformController::ZoomOperation>(
                                       &HalcyteCanvasTransformController::zoomLevelChanged));
    QSignalSpy centres(&controller, &HalcyteCanvasTransformController::centerChanged);
    controller.offsetZoomLevel(0);
    controller.setZoomLevel(100);
    // A difference this small counts as the same centre, so rounding noise does not set off
    // repaints or feedback between the listeners.
    controller.setCenter(QPointF(0, 1e-14));
    EXPECT_EQ(levels.count(), 0);
    EXPECT_EQ(centres.count(), 0);

    // 100 - 1000 must be held at the minimum; in unsigned arithmetic it would wrap round to a huge
    // level.
    controller.offsetZoomLevel(-1000);
    EXPECT_EQ(controller.zoomLevel(), 15u);
    // Raising the minimum pushes the level from 15 to 20. That is reported as ZoomSet, unlike the
    // relative move before it, which is a ZoomOffset.
    controller.setZoomRange(20, 400);
    EXPECT_EQ(controller.zoomLevel(), 20u);
    ASSERT_EQ(levels.count(), 2);
    EXPECT_EQ(levels.at(0).at(1).value<HalcyteCanvasTransformController::ZoomOperation>(),
              HalcyteCanvasTransformController::ZoomOffset);
    EXPECT_EQ(levels.at(1).at(1).value<HalcyteCanvasTransformController::ZoomOperation>(),
              HalcyteCanvasTransformController::ZoomSet);
    controller.setCenter(QPointF(3, 4));
    EXPECT_EQ(centres.count(), 1);

    controller.setEnabled(false);
    EXPECT_FALSE(controller.zoomInAction()->isEnabled());
    EXPECT_FALSE(controller.zoomOneToOneAction()->isEnabled());
    EXPECT_TRUE(controller.scrollDragAction()->isEnabled());
    // Enabling the controller does not enable everything blindly: the level is at the minimum of
    // 20, so zooming out stays off.
    controller.setEnabled(true);
    EXPECT_TRUE(controller.zoomInAction()->isEnabled());
    EXPECT_FALSE(controller.zoomOutAction()->isEnabled()); // at the minimum
}

// ---- Temperature scale ------------------------------------------------------

TEST(CanvasTemperatureScaleTest, LabelsWidenTheRangeAndShowOnlyInTheHeatMap)
{
    // The scale spans at least 0 to 70 degrees and widens when the panels go beyond it, so 75.5
    // raises the top label and -4 lowers the bottom one.
    QWidget parent;
    auto* const scale = new CanvasTemperatureScale(&parent);
    QString const degrees(QChar(0x00B0));
    EXPECT_EQ(scale->maxLabel()->text(), QStringLiteral("70 ") + degrees + QStringLiteral("C"));
    EXPECT_EQ(scale->minLabel()->text(), QStringLiteral("0 ") + degrees + QStringLiteral("C"));

    QStandardItemModel model(1, 1);
    std::pair<double, double> range{25, 48};
    // The model only announces that something changed; the range itself comes from the callback.
    // It captures the local by reference, so assigning `range` changes the next answer.
    scale->setPanelModel(&model, [&range] { return range; });
    struct Case {
        std::pair<double, double> range;
        char const* minimum;
        char const* maximum;
    };
    int value = 0;
    // Widening is not remembered. After the row with 75.5 the next one expects 70 at the top
    // again, so the labels are worked out from the base range at each change.
    for (Case const& c : {Case{{25, 48}, "0", "70"}, Case{{25, 75.5}, "0", "75.5"}, Case{{-4, 30}, "-4", "70"}}) {
        range = c.range;
        // A new number each time, so that the model really reports a change.
        model.setData(model.index(0, 0), ++value);
        EXPECT_EQ(scale->minLabel()->text(), QString::fromLatin1(c.minimum) + QStringLiteral(" ") + degrees + "C");
        EXPECT_EQ(scale->maxLabel()->text(), QString::fromLatin1(c.maximum) + QStringLiteral(" ") + degrees + "C");
    }
    // One model at a time.
    QStandardItemModel other(1, 1);
    scale->setPanelModel(&other, [] { return std::make_pair(-10.0, 90.0); });
    range = {25, 48};
    model.setData(model.index(0, 0), ++value);
    // Still the -4 of the last row. A scale listening to the old model would show 0, and one that
    // read the new model on connection would show -10; the new range waits for the new model's
    // first change.
    EXPECT_EQ(scale->minLabel()->text(), QStringLiteral("-4 ") + degrees + "C");

    // The heat map mode, 5, appears twice so that showing the scale again after hiding it is
    // covered too.
    for (auto const& [mode, shown] :
         std::vector<std::pair<int, bool>>{{5, true}, {0, false}, {5, true}, {1, false}, {6, false}, {7, false}}) {
        scale->setCanvasDisplayMode(mode);
        // The parent is never shown, so isVisible() would be false in all modes; isHidden() tells
        // what the scale itself was asked to do.
        EXPECT_EQ(!scale->isHidden(), shown) << mode;
    }
}

// ---- Navigator --------------------------------------------------------------

TEST(CanvasNavigatorViewTest, SizeRulesOfAFullHdCanvas)
{
    // The scale is the number of canvas pixels per map pixel, so a larger scale means a smaller
    // map: 11 is the smallest map and 2.75 the largest.
    CanvasNavigatorView map;
    map.setCanvasSize(QSize(1920, 1080));
    map.onCanvasViewportChanged(QSize(1600, 900));
    EXPECT_EQ(map.maximumScale(), 11.0);
    EXPECT_EQ(map.minimumScale(), 2.75);
    // The canvas came before the room: the smallest map first.
    EXPECT_EQ(map.scale(), 11.0);
    // 1920 / 11 = 174.5 gives the width 174. The height 97 fits 174 * 1080 / 1920 = 97.9 cut down,
    // where 1080 / 11 would have given 98.
    EXPECT_EQ(map.sizeHint(), QSize(174, 97));
    // A negative scale is not clamped to the nearest limit but gives the smallest map, while the 1
    // set next is below the range and is raised to 2.75.
    map.setScale(-1);
    EXPECT_EQ(map.scale(), 11.0);
    map.setScale(1);
    EXPECT_EQ(map.scale(), 2.75);
    // At most 60 % of the room's width.
    EXPECT_EQ(map.sizeHint().width(), 698);
}

// Sizes with a zero or negative side must not end in a division by zero or an empty widget. The
// map falls back to 48 x 48, and its height stays 48 whatever width is offered.
TEST(CanvasNavigatorViewTest, EmptySizesGiveTheSmallestMap)
{
    for (QSize const canvas : {QSize(-1, -1), QSize(0, 1080), QSize(1920, 0)}) {
        CanvasNavigatorView map;
        map.setCanvasSize(canvas);
        map.onCanvasViewportChanged(QSize(1600, 0));
        EXPECT_EQ(map.sizeHint(), QSize(48, 48));
        EXPECT_EQ(map.minimumSizeHint(), QSize(48, 48));
        EXPECT_EQ(map.scale(), map.maximumScale());
        EXPECT_EQ(map.heightForWidth(100), 48);
    }
}

// ---- The view over a project ------------------------------------------------

class CanvasViewTest : public CanvasSceneTest
{
protected:
    // The active area is made before the navigator scene, which is built on it. The canvas size
    // and an empty GuiState are stored before open(), and the tests' numbers, such as the centre
    // (960, 540), rest on that size. The view has no scene yet; attach() or the test itself gives
    // it one.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        installCanvasNavigatorSceneFactory(engine.factories);
        ProcessorUiCore& core = *engine.processorUiCore;
        core.canvasActiveArea = engine.factories.canvasActiveArea(engine);
        core.canvasNavigatorScene = engine.factories.canvasNavigatorScene(engine);
        navigatorScene = dynamic_cast<HalcyteCanvasNavigatorScene*>(core.canvasNavigatorScene.get());
        ASSERT_NE(navigatorScene, nullptr);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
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
        open();
        navigatorScene->onProjectOpened();
        view->onProjectOpened();
    }

    // The view goes before the base class takes down the scene it looks at. The controller belongs
    // to the window and outlives the view.
    void TearDown() override
    {
        delete view;
        view = nullptr;
        CanvasSceneTest::TearDown();
    }

    // The window is shown and laid out first, so the view has its size when the scene arrives and
    // can fit or restore at once. Tests of the opposite order do not use this.
    void attach()
    {
        window.show();
        settle();
        view->setCanvasScene(scene);
        settle();
    }

    // The default position is the middle of the 800 x 600 view, away from its edges. The event
    // goes to the viewport, where a graphics view receives wheel input.
    void wheel(int delta, Qt::KeyboardModifiers modifiers, QPoint const& at = QPoint(400, 300))
    {
        QWheelEvent event(QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // A fresh view in `frame` on the shared controller, of a project without
    // a stored view: it is fitted when the scene comes.
    HalcyteCanvasView* unfittedView(QWidget& frame, QSize const& size)
    {
        // A level of 0 stands for "nothing stored". It is written for each new view, because an
        // earlier one stores its own level when its scene is taken away.
        edit([] { Archive::ObjectPtr<GuiState>(Archive::getMod(Halcyte::guiStateTag))->zoomLevel = 0; });
        auto* const shown = new HalcyteCanvasView(engine, &frame);
        shown->setTransformController(controller);
        shown->resize(size);
        return shown;
    }

    // The scene point in the middle of a view's viewport.
    static QPointF viewMiddle(QGraphicsView const& shown)
    {
        QWidget const* const port = shown.viewport();
        // The middle pixel, counted from 0: in a viewport 780 wide that is 389.
        return shown.mapToScene(QPoint((port->width() - 1) / 2, (port->height() - 1) / 2));
    }

    // Fires a timer of `object` without waiting for it; an id of -1 means that no timer is
    // running. The assertion leaves only this helper, so the calling test goes on after reporting
    // the failure.
    static void tick(QObject* object, int timerId)
    {
        ASSERT_NE(timerId, -1);
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(object, &event);
    }

    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
    HalcyteCanvasNavigatorScene* navigatorScene = nullptr;
};

// Wheel deltas are gathered until the timer fires and then applied once. The changes fit 9 * 2^n,
// where n is the number of whole notches in the sum: 60 gives 9, 120 gives 18, 240 gives 36. The
// sign follows the sum, and a sum of 0, as from 60 and -60, still zooms in by 9.
TEST_F(CanvasViewTest, CommandWheelZoomsByPowersOfTwoOfTheBurst)
{
    attach();
    struct Case {
        std::vector<int> deltas;
        int change;
    };
    for (Case const& c : {Case{{120}, 18}, Case{{-120}, -18}, Case{{120, 120}, 36}, Case{{40, 20}, 9},
                          Case{{-60}, -9}, Case{{60, -60}, 9}}) {
        controller->setZoomLevel(200);
        for (int delta : c.deltas)
            wheel(delta, Qt::ControlModifier);
        EXPECT_EQ(controller->zoomLevel(), 200u) << "not before the timer";
        tick(view, view->wheelTimerId());
        EXPECT_EQ(int(controller->zoomLevel()), 200 + c.change);
        // The timer stops after one shot, so the next wheel event begins a new burst.
        EXPECT_EQ(view->wheelTimerId(), -1);
    }
    // A huge burst zooms no faster than eight notches.
    controller->setZoomLevel(100);
    // By that rule 40 notches would ask for 2^40, far beyond a 32-bit integer. Eight notches give
    // 9 * 256 = 2304, which is already more than the range holds, so the level ends at its maximum
    // of 800.
    for (int i = 0; i < 40; ++i)
        wheel(120, Qt::ControlModifier);
    tick(view, view->wheelTimerId());
    EXPECT_EQ(controller->zoomLevel(), 800u);
}

TEST_F(CanvasViewTest, WheelZoomKeepsThePointUnderTheMouse)
{
    attach();
    controller->setZoomLevel(100);
    QPoint const mouse(200, 150);
    // Moves the real cursor. The mouse position counts as the anchor only while the pointer is
    // over the view, hence the assertion on underMouse() below.
    QTest::mouseMove(view->viewport(), mouse);
    settle();
    ASSERT_TRUE(view->underMouse());
    QPointF const before = view->mapToScene(mouse);
    wheel(120, Qt::ControlModifier, mouse);
    tick(view, view->wheelTimerId());
    ASSERT_EQ(controller->zoomLevel(), 118u);
    QPointF const after = view->mapToScene(mouse);
    // Scroll bars move in whole pixels, so the point can only be kept to about one pixel; at 118 %
    // a pixel is 0.85 scene units.
    EXPECT_NEAR(after.x(), before.x(), 1.5);
    EXPECT_NEAR(after.y(), before.y(), 1.5);

    // The buttons keep the centre instead.
    QPointF const centre = view->controller()->viewCentre();
    controller->zoomIn();
    EXPECT_NEAR(view->controller()->viewCentre().x(), centre.x(), 1.5);
    EXPECT_NEAR(view->controller()->viewCentre().y(), centre.y(), 1.5);
}

// A held key sends repeated presses and, on some platforms, releases. A repeated press must not
// start panning and a repeated release must not end it, or the drag would flicker while Space is
// down.
TEST_F(CanvasViewTest, SpacePansAndIgnoresAutoRepeat)
{
    attach();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(view, &repeat);
    EXPECT_EQ(view->dragMode(), QGraphicsView::NoDrag);
    QTest::keyPress(view, Qt::Key_Space);
    EXPECT_EQ(view->dragMode(), QGraphicsView::ScrollHandDrag);
    // While panning, the view hands no mouse events to the scene, so dragging cannot select or
    // move fixtures.
    EXPECT_FALSE(view->isInteractive());
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(view, &repeatRelease);
    EXPECT_EQ(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QTest::keyRelease(view, Qt::Key_Space);
    EXPECT_EQ(view->dragMode(), QGraphicsView::NoDrag);
    EXPECT_TRUE(view->isInteractive());
}

// Keeps the scrolls the view reports to its scene.
class AutoScrollRecorder : public QObject
{
public:
    std::vector<QPointF> scrolls;
    // Returning false lets the event travel on to the scene, so recording does not change what is
    // tested.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ViewAutoScrollEventType)
            scrolls.push_back(static_cast<ViewAutoScrollEvent*>(event)->scroll);
        return false;
    }
};

// Holding a drag near the edge starts a timer, and each tick scrolls by 16 pixels and tells the
// scene how far it moved in scene units, so that a running selection can follow.
TEST_F(CanvasViewTest, DragAtTheEdgeScrollsSixteenPixelsATick)
{
    attach();
    controller->setZoomLevel(200);
    // At 200 % the canvas is larger than the view, and its middle leaves room to scroll in both
    // directions.
    controller->setCenter(QPointF(960, 540));
    settle();
    AutoScrollRecorder recorder;
    scene->installEventFilter(&recorder);
    d().setState(CanvasScenePrivate::RubberBandSelect);
    // 5 pixels from the left edge and halfway down, so only the horizontal direction is active.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 300), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    ASSERT_NE(view->autoScrollTimerId(), -1);
    int const h = view->horizontalScrollBar()->value();
    int const v = view->verticalScrollBar()->value();
    tick(view, view->autoScrollTimerId());
    EXPECT_EQ(view->horizontalScrollBar()->value(), h - 16);
    EXPECT_EQ(view->verticalScrollBar()->value(), v);
    ASSERT_EQ(recorder.scrolls.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.scrolls[0].x(), -8.0); // 16 pixels at 200 %
    EXPECT_DOUBLE_EQ(recorder.scrolls[0].y(), 0.0);

    // At the end of the range the timer stops.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    // The bar is already at its minimum: the tick moves nothing, reports nothing and ends the
    // timer instead of letting it run idle.
    tick(view, view->autoScrollTimerId());
    EXPECT_EQ(view->autoScrollTimerId(), -1);
    EXPECT_EQ(recorder.scrolls.size(), 1u);

    // In the idle state the scene does not want it.
    d().setState(CanvasScenePrivate::Idle);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->autoScrollTimerId(), -1);
    scene->removeEventFilter(&recorder);
}

// Taking the scene away is what writes the view's zoom and centre to the project, and giving it a
// scene reads them back.
TEST_F(CanvasViewTest, GuiStateIsCommittedWhenChangedAndRestored)
{
    attach();
    Archive::ConstObjectPtr<GuiState> first = stored<GuiState>(Halcyte::guiStateTag);
    // Nothing stored: zoomed to fit the canvas.
    EXPECT_EQ(controller->zoomLevel(), 39u); // (800 - 40) / 1920 -> 39.58 -> 39
    view->setCanvasScene(nullptr);
    Archive::ConstObjectPtr<GuiState> const second = stored<GuiState>(Halcyte::guiStateTag);
    EXPECT_EQ(second->zoomLevel, 39u);
    view->setCanvasScene(scene);
    settle();
    view->setCanvasScene(nullptr);
    // Compares addresses, not values: a commit would put a new object in place, so the same
    // address proves that an unchanged view wrote nothing.
    EXPECT_EQ(&*stored<GuiState>(Halcyte::guiStateTag), &*second) << "unchanged state committed";

    view->setCanvasScene(scene);
    controller->setZoomLevel(250);
    controller->setCenter(QPointF(700, 400));
    settle();
    // Read back from the view, because the scroll bars may not reach exactly the centre that was
    // asked for.
    QPointF const centre = view->controller()->viewCentre();
    view->setCanvasScene(nullptr);
    EXPECT_EQ(stored<GuiState>(Halcyte::guiStateTag)->zoomLevel, 250u);

    // A view not yet resized restores at its first resize.
    controller->setZoomLevel(100);
    auto* const fresh = new HalcyteCanvasView(engine, nullptr);
    fresh->setTransformController(controller);
    fresh->setCanvasScene(scene);
    // Without a real size the view cannot place a centre, so connecting the scene must leave the
    // shared zoom alone. The stored 250 arrives with the first resize.
    EXPECT_EQ(controller->zoomLevel(), 100u);
    fresh->resize(800, 600);
    fresh->show();
    settle();
    EXPECT_EQ(controller->zoomLevel(), 250u);
    QPointF const restored = fresh->controller()->viewCentre();
    EXPECT_NEAR(restored.x(), centre.x(), 1.0);
    EXPECT_NEAR(restored.y(), centre.y(), 1.0);
    fresh->setCanvasScene(nullptr);
    delete fresh;
}

// A project without a stored view is fitted into the view when it is shown.
// Whether the scene comes before the view's first size (the application's
// start) or after it (a later connection), and so whether the scroll bars
// are there when the fit is made or appear after it, the same project is
// shown alike (at a width whose fitted zoom the scroll bars do not change).
TEST_F(CanvasViewTest, TheSameProjectIsShownAlikeWhenShownAgain)
{
    struct Shown {
        int horizontal;
        int vertical;
        QPointF centre;
        unsigned int zoom;
    };
    // Shows the same project in a new frame, with the scene given either before the frame is shown
    // or after it, and returns what was on display. The results of the two orders must be equal.
    auto const showIn = [&](bool sceneFirst) {
        QWidget frame;
        frame.resize(780, 600);
        HalcyteCanvasView* const shown = unfittedView(frame, QSize(780, 600));
        if (sceneFirst)
            shown->setCanvasScene(scene);
        frame.show();
        settle();
        if (!sceneFirst)
            shown->setCanvasScene(scene);
        settle();
        // Read before the scene is taken away, while the scroll bars still belong to this project.
        Shown const result{shown->horizontalScrollBar()->value(), shown->verticalScrollBar()->value(),
                           viewMiddle(*shown), controller->zoomLevel()};
        shown->setCanvasScene(nullptr);
        delete shown;
        return result;
    };
    Shown const first = showIn(true);
    Shown const again = showIn(false);
    EXPECT_EQ(again.zoom, first.zoom);
    EXPECT_EQ(again.horizontal, first.horizontal);
    EXPECT_EQ(again.vertical, first.vertical);
    EXPECT_EQ(again.centre, first.centre);
    // The fit centres the canvas.
    EXPECT_NEAR(first.centre.x(), 960, 2);
    EXPECT_NEAR(first.centre.y(), 540, 2);
}

// A fit at the view's first size is followed by the resizes of the window's
// first layout: the view, still showing its fit, keeps the fit's centre in
// its middle. Once zoomed, scrolled or centred elsewhere, a resized view
// keeps its left edge.
TEST_F(CanvasViewTest, AFittedViewKeepsItsCentreUntilZoomedOrScrolled)
{
    struct Case {
        char const* name;
        std::function<void(HalcyteCanvasView&)> act;
        std::vector<QSize> sizes;
        // Whether the canvas centre must stay in the middle after the resizes; otherwise the
        // top-left scene point must stay in its corner.
        bool centred;
    };
    auto const scroll = [](HalcyteCanvasView& v) {
        v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->value() - 20);
    };
    // The controller is shared, so the zoom is changed there and not on the view passed in.
    auto const zoom = [this](HalcyteCanvasView&) { controller->setZoomLevel(controller->zoomLevel() + 3); };
    Case const cases[] = {
        {"untouched", [](HalcyteCanvasView&) {}, {QSize(825, 353)}, true},
        {"resized twice", [](HalcyteCanvasView&) {}, {QSize(825, 353), QSize(880, 347)}, true},
        {"scrolled", scroll, {QSize(825, 353)}, false},
        {"zoomed", zoom, {QSize(825, 353)}, false},
        {"centred elsewhere", [this](HalcyteCanvasView&) { controller->setCenter(QPointF(900, 500)); },
         {QSize(825, 353)}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget frame;
        frame.resize(955, 400);
        // Wide and low, so the height limits the fit: about (357 - 40) / 1080 = 29 % against (955
        // - 40) / 1920 = 47 %.
        HalcyteCanvasView* const shown = unfittedView(frame, QSize(955, 357));
        shown->setCanvasScene(scene);
        frame.show();
        settle();
        c.act(*shown);
        settle();
        // Taken after the action, so it is the corner of the moved view that has to survive the
        // resizes.
        QPointF const corner = shown->mapToScene(QPoint(0, 0));
        for (QSize const& size : c.sizes) {
            shown->resize(size);
            settle();
        }
        QPointF const middle = viewMiddle(*shown);
        if (c.centred) {
            EXPECT_NEAR(middle.x(), 960, 2);
            EXPECT_NEAR(middle.y(), 540, 2);
        } else {
            QPointF const kept = shown->mapToScene(QPoint(0, 0));
            EXPECT_NEAR(kept.x(), corner.x(), 1);
            EXPECT_NEAR(kept.y(), corner.y(), 1);
        }
        shown->setCanvasScene(nullptr);
        delete shown;
    }
}

// The project is shown at the view's first size and the main window's first
// layout then shrinks the view. Until the view is moved, it shows the project
// as it was shown: a fit that no longer fits is fitted again, a stored view
// keeps its zoom with its centre in the middle. A moved view keeps its left
// edge.
TEST_F(CanvasViewTest, AShownProjectStaysShownThroughTheFirstLayout)
{
    struct Case {
        char const* name;
        unsigned int storedZoom; // 0: none stored, the project is fitted
        bool scrolled;
        std::vector<QSize> sizes;
    };
    Case const cases[] = {
        {"a fit, shrunk below it", 0, false, {QSize(700, 300)}},
        {"a fit, shrunk below it twice", 0, false, {QSize(700, 300), QSize(560, 250)}},
        {"a stored view, shrunk", 30, false, {QSize(700, 400)}},
        {"a stored view, scrolled and shrunk", 30, true, {QSize(700, 400)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            Archive::ObjectPtr<GuiState> const state(Archive::getMod(Halcyte::guiStateTag));
            state->zoomLevel = quint16(c.storedZoom);
            // The middle of the 1920 x 1080 canvas, so a fit and an unmoved stored view have the
            // same expected centre.
            state->viewCentre = QPointF(960, 540);
        });
        QWidget frame;
        frame.resize(955, 600);
        auto* const shown = new HalcyteCanvasView(engine, &frame);
        shown->setTransformController(controller);
        shown->resize(955, 600);
        shown->setCanvasScene(scene);
        frame.show();
        settle();
        unsigned int const zoom = controller->zoomLevel();
        // Moves the view by hand before any resize, which is what should stop it from centring
        // itself again.
        if (c.scrolled)
            shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->value() - 20);
        settle();
        QPointF const corner = shown->mapToScene(QPoint(0, 0));
        // At 955 x 600 the fit is about 47 %, which makes the canvas some 900 pixels wide. That is
        // too wide for 700 x 300, so the fit has to be made again; the second row repeats this at
        // 560 x 250.
        for (QSize const& size : c.sizes) {
            shown->resize(size);
            settle();
        }
        // The whole canvas in viewport pixels, so that it can be compared with the visible area.
        QRect const canvas = shown->mapFromScene(QRectF(0, 0, 1920, 1080)).boundingRect();
        QPointF const middle = viewMiddle(*shown);
        // Within a pixel of the view.
        double const pixel = 1.5 / shown->transform().m22();
        // For a fit the zoom may change but the whole canvas must be visible. For a stored view
        // the zoom must not change. The tolerance grows as the zoom shrinks: at 30 % it is 1.5 /
        // 0.3 = 5 scene units.
        if (c.storedZoom == 0) {
            EXPECT_TRUE(shown->viewport()->rect().contains(canvas))
                << canvas.width() << "x" << canvas.height() << " in " << shown->viewport()->width() << "x"
                << shown->viewport()->height();
            EXPECT_NEAR(middle.x(), 960, pixel);
            EXPECT_NEAR(middle.y(), 540, pixel);
        } else if (!c.scrolled) {
            EXPECT_EQ(controller->zoomLevel(), c.storedZoom);
            EXPECT_NEAR(middle.x(), 960, pixel);
            EXPECT_NEAR(middle.y(), 540, pixel);
        } else {
            EXPECT_EQ(controller->zoomLevel(), zoom);
            QPointF const kept = shown->mapToScene(QPoint(0, 0));
            EXPECT_NEAR(kept.x(), corner.x(), 1);
            EXPECT_NEAR(kept.y(), corner.y(), 1);
        }
        shown->setCanvasScene(nullptr);
        delete shown;
    }
}

// Scene units depend on the pitch, so keeping the same canvas pixel in the middle means moving the
// centre: pixel (500, 300) lies at (1000, 600) once the pitch is 2. The scale is divided by the
// pitch, so the pixel also keeps its size on screen.
TEST_F(CanvasViewTest, PitchChangeKeepsTheCentrePixel)
{
    attach();
    controller->setCenter(QPointF(500, 300));
    // Must come before the new properties are applied, while the centre can still be converted
    // with the old pitch.
    view->onCanvasPixelPitchAboutToChange();
    CanvasProperties properties;
    properties.capacity.setCustomSize(QSize(1920, 1080));
    properties.interpolated = true;
    properties.pixelPitch = 2.0;
    view->controller()->refreshCanvasProperties(properties);
    EXPECT_EQ(controller->center(), QPointF(1000, 600));
    EXPECT_DOUBLE_EQ(view->transform().m11(), controller->zoomLevel() / 100.0 / 2.0);
}

// A mirrored view has a negative horizontal scale. Map and view have to turn together, and the
// centre must hold, or the user would land on another part of the canvas when switching sides.
TEST_F(CanvasViewTest, RearEditMirrorsTheViewAndTheMap)
{
    attach();
    controller->setZoomLevel(100);
    controller->setCenter(QPointF(600, 500));
    settle();
    QPointF const centre = view->controller()->viewCentre();
    HalcyteActions::canvasRearEditMode->trigger();
    EXPECT_EQ(view->canvasDisplayMode(), 1);
    EXPECT_EQ(d().displayMode(), 1);
    EXPECT_LT(view->transform().m11(), 0);
    EXPECT_TRUE(view->navigator()->map()->isMirrored());
    EXPECT_NEAR(view->controller()->viewCentre().x(), centre.x(), 2.5);
    HalcyteActions::canvasHeatMapMode->trigger();
    // Leaving rear edit for the heat map must also undo the mirroring, not only going back to
    // plain edit.
    EXPECT_GT(view->transform().m11(), 0);
    EXPECT_FALSE(view->temperatureScale()->isHidden());
    HalcyteActions::canvasEditMode->trigger();
    EXPECT_TRUE(view->temperatureScale()->isHidden());
    EXPECT_FALSE(view->navigator()->map()->isMirrored());
}

// An empty rectangle would mean dividing by zero, so the zoom goes to the maximum of 800 and the
// centre to the rectangle's position.
TEST_F(CanvasViewTest, ZoomToAnEmptyRectangleTakesTheClosestZoom)
{
    attach();
    view->zoomTo(QRectF(100, 50, 0, 0));
    EXPECT_EQ(controller->zoomLevel(), 800u);
    EXPECT_EQ(controller->center(), QPointF(100, 50));
    view->zoomTo(QRectF(0, 0, 760, 560));
    double const fit = std::min((view->viewport()->width() - 40) / 760.0, (view->viewport()->height() - 40) / 560.0);
    // The level is cut down to a multiple of the step of 3, so that the target still fits with its
    // 40 pixels of margin: a fit of 100 % gives 33 * 3 = 99.
    EXPECT_EQ(controller->zoomLevel(), static_cast<unsigned int>(fit * 100 / 3) * 3);
}

TEST_F(CanvasViewTest, NavigatorCentresZoomsAndResizes)
{
    // Checked before the view gets its scene, so the navigator is there from the start.
    HalcyteActions::showMinimap->setChecked(true);
    attach();
    CanvasNavigator* const navigator = view->navigator();
    ASSERT_TRUE(navigator->isVisible());
    CanvasNavigatorView* const map = navigator->map();
    EXPECT_EQ(map->canvasSize(), QSize(1920, 1080));
    EXPECT_EQ(map->maximumScale(), 11.0);

    // A right press does not centre; a left press does.
    QPointF const centre = controller->center();
    QPoint const point(map->viewport()->width() / 4, map->viewport()->height() / 4);
    QTest::mousePress(map->viewport(), Qt::RightButton, Qt::NoModifier, point);
    EXPECT_EQ(controller->center(), centre);
    QTest::mousePress(map->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QPointF const pressed = map->mapToScene(point);
    // Exact equality: the press puts precisely the scene point under the mouse on the controller.
    // The view itself is only compared within 2 units, since it scrolls in whole pixels.
    EXPECT_EQ(controller->center(), pressed);
    EXPECT_NEAR(view->controller()->viewCentre().x(), pressed.x(), 2.0);
    QTest::mouseRelease(map->viewport(), Qt::LeftButton, Qt::NoModifier, point);

    // The command-wheel moves the level by 9 points a notch.
    unsigned int const level = controller->zoomLevel();
    QWheelEvent notch(QPointF(point), QPointF(map->viewport()->mapToGlobal(point)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map->viewport(), &notch);
    // Unlike the wheel over the canvas, this takes effect at once, without a timer. The plain
    // notch that follows must leave the level alone.
    EXPECT_EQ(controller->zoomLevel(), level + 9);
    QWheelEvent plain(QPointF(point), QPointF(map->viewport()->mapToGlobal(point)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map->viewport(), &plain);
    EXPECT_EQ(controller->zoomLevel(), level + 9);
    EXPECT_EQ(navigator->slider()->value(), int(level + 9));

    // Only the inner edges of the bottom-right navigator react.
    int const h = navigator->height();
    int const w = navigator->width();
    struct Case {
        QPoint at;
        Gorvik::Edges edges;
        Qt::CursorShape cursor;
    };
    // The right and bottom edges rest against the view's corner, so only the left and top ones can
    // be dragged. Where these two meet both edges are reported and the cursor is diagonal.
    for (Case const& c : {Case{QPoint(1, h / 2), Gorvik::LeftEdge, Qt::SizeHorCursor},
                          Case{QPoint(w / 2, 1), Gorvik::TopEdge, Qt::SizeVerCursor},
                          Case{QPoint(1, 1), Gorvik::Edges(Gorvik::TopEdge) | Gorvik::LeftEdge, Qt::SizeFDiagCursor},
                          Case{QPoint(w - 1, h / 2), Gorvik::Edges(), Qt::ArrowCursor},
                          Case{QPoint(w / 2, h - 1), Gorvik::Edges(), Qt::ArrowCursor}}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(c.at), QPointF(navigator->mapToGlobal(c.at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(navigator, &move);
        EXPECT_EQ(navigator->hoveredEdges(), c.edges) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(navigator->cursor().shape(), c.cursor);
    }

    // Dragging the left edge to the left enlarges the map.
    QPoint const edge(1, h / 2);
    QMouseEvent hover(QEvent::MouseMove, QPointF(edge), QPointF(navigator->mapToGlobal(edge)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    // The last row above left no edge hovered, so the pointer goes back to the left edge before
    // the press.
    QCoreApplication::sendEvent(navigator, &hover);
    double const before = map->scale();
    QPoint const global = navigator->mapToGlobal(edge);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(edge), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(navigator, &press);
    ASSERT_TRUE(navigator->isResizing());
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge - QPoint(60, 0)), QPointF(global - QPoint(60, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(navigator, &drag);
    // A smaller scale is a larger map.
    EXPECT_LT(map->scale(), before);
    // Past the opposite side: the smallest map.
    QMouseEvent past(QEvent::MouseMove, QPointF(edge + QPoint(w * 3, 0)), QPointF(global + QPoint(w * 3, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(navigator, &past);
    EXPECT_EQ(map->scale(), map->maximumScale());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(edge), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(navigator, &release);
    // The release ends the resizing even though the pointer had gone past the opposite side.
    EXPECT_FALSE(navigator->isResizing());
}

TEST_F(CanvasViewTest, CornerActionsMoveTheNavigator)
{
    HalcyteActions::showMinimap->setChecked(true);
    attach();
    CanvasNavigator* const navigator = view->navigator();
    // In a view of 800 x 600 these bounds mean the right and the lower half, so the navigator
    // starts at the bottom right.
    EXPECT_GT(navigator->x(), 400);
    EXPECT_GT(navigator->y(), 300);
    view->navigatorCornerAction(0)->trigger(); // top left
    EXPECT_EQ(navigator->pos(), QPoint(0, 0));
    EXPECT_EQ(navigator->corner, Gorvik::Edges(Gorvik::TopEdge) | Gorvik::LeftEdge);
    view->navigatorCornerAction(3)->trigger();
    EXPECT_GT(navigator->x(), 400);
}

// The canvas view as a user sees it, with its navigator: saved as a PNG into
// the folder named by QV_CANVAS_PICTURES for a person to look at.
TEST_F(CanvasViewTest, DrawsTheCanvasWithItsNavigator)
{
    FixtureTemplate wide = makeTemplate(FixTemplateKey{0x0101, 3, 1});
    wide.setDimensions(64, 32, 640, 320);
    unsigned int const panel = addTemplate(wide);
    // A grid of four columns and three rows: i = 5 lands at (400 + 150, 300 + 100) = (550, 400).
    // The node addresses start at 1 and differ, so no two fixtures share one.
    for (int i = 0; i < 12; ++i)
        addFixture(panel, layer, QPointF(400 + 150 * (i % 4), 300 + 100 * (i / 4)), NodeAddress(i + 1) << 16);
    // SetUp has already opened the project. It is closed and opened again so that the scene picks
    // up the fixtures and template stored since.
    scene->onProjectClosed();
    open();
    // Both scenes are told the same area directly, since each draws it for itself.
    d().onActiveAreaGeometryChanged(QRectF(), QRectF(300, 200, 1000, 600));
    navigatorScene->onActiveAreaGeometryChanged(QRectF(), QRectF(300, 200, 1000, 600));
    d().handlePreferenceValueChange(3, true);
    HalcyteActions::showMinimap->setChecked(true);
    attach();
    controller->setZoomLevel(60);
    controller->setCenter(QPointF(700, 450));
    settle();
    QImage const image = view->grab().toImage();
    QByteArray const folder = qgetenv("QV_CANVAS_PICTURES");
    // Without the variable no file is written, and the pixel checks below run either way.
    if (!folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("canvas_view.png")));
    // The navigator's frame sits in the bottom-right corner; the canvas fills the view.
    QRect const navigator = view->navigator()->geometry();
    EXPECT_EQ(image.pixelColor(navigator.left(), navigator.center().y()), HalcyteColours::blue);
    QPoint const inside = view->mapFromScene(QPointF(355, 255)); // between grid points
    EXPECT_EQ(image.pixelColor(inside), HalcyteColours::lightGrey);
}

// The navigator's scene with its background drawn on demand.
class DrawnNavigatorScene : public HalcyteCanvasNavigatorScene
{
public:
    using HalcyteCanvasNavigatorScene::HalcyteCanvasNavigatorScene;
    // drawBackground() is protected; this passes it on so that the test can draw the map with a
    // painter of its own.
    void draw(QPainter* painter, QRectF const& exposed) { drawBackground(painter, exposed); }
};

// The map on screen comes from a picture of it; what the view shows is what
// drawing the map into an image gives, pixel for pixel, after the red
// rectangle moved and after the fixtures changed.
TEST_F(CanvasViewTest, NavigatorMapOnScreenIsTheDrawnMap)
{
    FixtureTemplate wide = makeTemplate(FixTemplateKey{0x0101, 3, 1});
    wide.setDimensions(64, 32, 640, 320);
    unsigned int const panel = addTemplate(wide);
    for (int i = 0; i < 12; ++i)
        addFixture(panel, layer, QPointF(400 + 150 * (i % 4), 300 + 100 * (i / 4)), NodeAddress(i + 1) << 16);
    // The caches read the project again; the engine's provider installed
    // again drops the fixtures' shape made before.
    auto reread = [] {
        LayerCache::get()->onProjectOpened();
        GeometryCache::get()->onProjectOpened();
        // The provider may be asked when the layer cache is already gone, so it answers with an
        // empty set in that case.
        GeometryCache::setVisibleFixturesProvider(
            [] { return LayerCache::exists() ? LayerCache::get()->visibleFixtures : bitvector(); });
    };
    reread();
    DrawnNavigatorScene map(*engine.processorUiCore->canvasActiveArea);
    map.onProjectOpened();
    map.onActiveAreaGeometryChanged(QRectF(), QRectF(300, 200, 1000, 600));
    QGraphicsView shown(&map);
    // Without a frame and scroll bars the viewport is the full widget, so the image drawn below
    // has the same size and mapping as the one on screen.
    shown.setFrameShape(QFrame::NoFrame);
    shown.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown.resize(241, 137);
    shown.show();
    shown.fitInView(map.canvasRect(), Qt::KeepAspectRatio);
    settle();
    // Draws the background afresh with the view's own transform, over an area two pixels larger on
    // each side, so that nothing at the border is cut off.
    auto drawn = [&] {
        QImage image(shown.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setWorldTransform(shown.viewportTransform());
        map.draw(&painter, shown.mapToScene(shown.viewport()->rect().adjusted(-2, -2, 2, 2)).boundingRect());
        return image;
    };
    auto onScreen = [&] {
        // Images are equal only if their formats agree too, so the grabbed one is converted to the
        // format of the drawn one.
        return shown.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    map.setViewportRect(QRectF(100, 100, 800, 450));
    QImage const before = onScreen();
    EXPECT_EQ(before, drawn());
    // The first fixture lies at (400, 300) and measures 64 x 32, so its centre is (432, 316).
    EXPECT_EQ(before.pixelColor(shown.mapFromScene(QPointF(432, 316))), QColor(Qt::black)) << "a fixture";
    // 16 scene units are about two pixels on this map, enough to leave traces of the old rectangle
    // if the area around it were not redrawn.
    map.setViewportRect(QRectF(116, 100, 800, 450));
    EXPECT_EQ(onScreen(), drawn());
    addFixture(panel, layer, QPointF(100, 900), NodeAddress(13) << 16);
    // The kept picture is out of date once the fixtures change. Reading the caches again must lead
    // to a new one, which the black pixel at the new fixture's centre, (100 + 32, 900 + 16),
    // confirms.
    reread();
    QImage const after = onScreen();
    EXPECT_EQ(after, drawn());
    QPoint const added = shown.mapFromScene(QPointF(132, 916));
    EXPECT_EQ(after.pixelColor(added), QColor(Qt::black)) << "the new fixture is on the map";
}

} // namespace CanvasViewTestCases
