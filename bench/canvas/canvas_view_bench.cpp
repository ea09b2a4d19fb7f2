// The canvas view of a full project, offscreen at 1920 x 1080 and 100 %:
// 2,200 fixtures in 200 groups of eleven, each fixture linked to the next,
// with the grid and the navigator shown. Timed: a full repaint of the
// viewport, a pan step (a 16-pixel scroll and the repaint it causes) and a
// zoom step (one zoom-in or zoom-out and its repaint). Baseline beside them:
// the same repaint of a plain graphics view showing 2,200 rectangle items of
// the same geometry, the cost of Qt's own drawing of that many shapes.

#include "canvas_scene_fixture.h"

#include <widgets/canvas/view/canvas_navigator.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/canvas/view/halcyte_canvas_navigator_scene.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/project/gui_state.h>

#include <appengine/parts/canvas_active_area.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QScrollBar>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int benchFixtureCount = 2200;
constexpr unsigned int benchGroupSize = 11;
constexpr int benchColumns = 55;
constexpr double benchPitchX = 34;
constexpr double benchPitchY = 26;
constexpr double benchWidth = 30;
constexpr double benchHeight = 24;

QPointF benchFixturePosition(unsigned int index)
{
    return QPointF(8 + benchPitchX * (index % benchColumns), 8 + benchPitchY * (index / benchColumns));
}

// The project and the engine of the canvas tests, with the view on top.
class CanvasBenchProject : public CanvasSceneFixture::CanvasSceneTest
{
public:
    void TestBody() override {}

    void build()
    {
        SetUp();
        installCanvasNavigatorSceneFactory(engine.factories);
        engine.processorUiCore->canvasActiveArea = engine.factories.canvasActiveArea(engine);
        engine.processorUiCore->canvasNavigatorScene = engine.factories.canvasNavigatorScene(engine);
        FixtureTemplate small = makeTemplate(FixTemplateKey{0x0101, 3, 1});
        small.setDimensions(static_cast<int>(benchWidth), static_cast<int>(benchHeight), 300, 240);
        unsigned int const panel = addTemplate(small);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1080));
        });
        std::vector<unsigned int> ids;
        for (unsigned int i = 0; i < benchFixtureCount; ++i)
            ids.push_back(addFixture(panel, layer, benchFixturePosition(i), NodeAddress(i + 1) << 8));
        for (unsigned int i = 0; i < benchFixtureCount; ++i)
            link(ids[i], 255, ids[(i + 1) % benchFixtureCount]);
        for (unsigned int g = 0; g < benchFixtureCount / benchGroupSize; ++g) {
            edit([&] {
                bitvector members(benchFixtureCount);
                for (unsigned int k = 0; k < benchGroupSize; ++k)
                    members.set(ids[g * benchGroupSize + k]);
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Group(members)),
                                   Archive::CurrentDatabase);
                for (unsigned int k = 0; k < benchGroupSize; ++k)
                    modFixture(ids[g * benchGroupSize + k])->setGroupId(id);
                modPreset(0)->positionPreset()->addGroup(id, QPointF(), QPointF(), 0);
            });
        }
        open();
        engine.processorUiCore->canvasNavigatorScene->onProjectOpened();
        d().handlePreferenceValueChange(3, true);
        d().onActiveAreaGeometryChanged(QRectF(), QRectF(0, 0, 1920, 1080));

        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomStep(3);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setNavigator(std::make_unique<CanvasNavigator>());
        view->setTemperatureScale(new CanvasTemperatureScale);
        view->setTransformController(controller);
        HalcyteActions::showMinimap->setChecked(true);
        window.resize(1920, 1080);
        view->resize(1920, 1080);
        window.show();
        QApplication::processEvents();
        view->onProjectOpened();
        view->setCanvasScene(scene);
        controller->setZoomLevel(100);
        controller->setCenter(QPointF(960, 540));
        QApplication::processEvents();
    }

    void tearDown()
    {
        view->setCanvasScene(nullptr);
        delete view;
        TearDown();
    }

    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
};

CanvasBenchProject* benchProject = nullptr;

void BM_ViewportRepaint(benchmark::State& state)
{
    QWidget* const viewport = benchProject->view->viewport();
    for (auto _ : state)
        viewport->repaint();
}
BENCHMARK(BM_ViewportRepaint)->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state)
{
    QScrollBar* const bar = benchProject->view->horizontalScrollBar();
    int step = 16;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum())
            step = -step;
        bar->setValue(bar->value() + step);
        // Paints what the scroll uncovered.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state)
{
    HalcyteCanvasTransformController* const controller = benchProject->controller;
    bool in = true;
    for (auto _ : state) {
        if (in)
            controller->zoomIn();
        else
            controller->zoomOut();
        in = !in;
        QApplication::processEvents();
    }
    controller->setZoomLevel(100);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_PlainItemsRepaint(benchmark::State& state)
{
    QGraphicsScene scene(QRectF(-1920, -1080, 5760, 3240));
    for (unsigned int i = 0; i < benchFixtureCount; ++i) {
        auto* const item = scene.addRect(QRectF(QPointF(), QSizeF(benchWidth, benchHeight)), QPen(Qt::black),
                                         QBrush(QColor(192, 192, 192)));
        item->setPos(benchFixturePosition(i));
    }
    QGraphicsView view(&scene);
    view.resize(1920, 1080);
    view.show();
    view.centerOn(960, 540);
    QApplication::processEvents();
    for (auto _ : state)
        view.viewport()->repaint();
}
BENCHMARK(BM_PlainItemsRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CanvasBenchProject project;
    project.build();
    benchProject = &project;
    RatioReporter reporter({{"Canvas repaint vs plain items", "BM_ViewportRepaint", "BM_PlainItemsRepaint"},
                            {"Pan step vs plain items repaint", "BM_PanStep", "BM_PlainItemsRepaint"},
                            {"Zoom step vs plain items repaint", "BM_ZoomStep", "BM_PlainItemsRepaint"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (char const* name : {"BM_ViewportRepaint", "BM_PanStep", "BM_ZoomStep", "BM_PlainItemsRepaint"}) {
        double const ms = reporter.wallTime(name);
        if (ms > 0)
            std::printf("%s: %.1f frames per second\n", name, 1000.0 / ms);
    }
    benchProject = nullptr;
    project.tearDown();
    return reporter.failed() ? 1 : 0;
}
