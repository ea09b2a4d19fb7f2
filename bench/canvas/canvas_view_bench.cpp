// The canvas view of a full project, offscreen at 1920 x 1080 and 100 %:
// 2,200 fixtures in 200 groups of eleven, each fixture linked to the next,
// with the grid and the navigator shown. Timed: a full repaint of the
// viewport, a pan step (a 16-pixel scroll and the repaint it causes) and a
// zoom step (one zoom-in or zoom-out and its repaint). Baseline beside them:
// the same repaint of a plain graphics view showing 2,200 rectangle items of
// the same geometry, the cost of Qt's own drawing of that many shapes.

#include "canvas_bench_wall.h"

#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/canvas/view/halcyte_canvas_navigator_scene.h>

#include <appengine/parts/canvas_active_area.h>

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QScrollBar>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double benchWidth = CanvasBenchWall::fixtureWidth;
constexpr double benchHeight = CanvasBenchWall::fixtureHeight;

// The wall with the grid and the navigator shown.
class CanvasBenchProject : public CanvasBenchWall
{
public:
    void build()
    {
        SetUp();
        installCanvasNavigatorSceneFactory(engine.factories);
        engine.processorUiCore->canvasActiveArea = engine.factories.canvasActiveArea(engine);
        engine.processorUiCore->canvasNavigatorScene = engine.factories.canvasNavigatorScene(engine);
        addWall();
        open();
        engine.processorUiCore->canvasNavigatorScene->onProjectOpened();
        d().handlePreferenceValueChange(3, true);
        d().onActiveAreaGeometryChanged(QRectF(), QRectF(0, 0, 1920, 1080));
        showView(true);
    }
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
    int const start = bar->value();
    int step = 16;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum())
            step = -step;
        bar->setValue(bar->value() + step);
        // Paints what the scroll uncovered.
        QApplication::processEvents();
    }
    // Back over the wall: the zoom step after this zooms about the view's
    // centre, and left scrolled aside it drew a view half empty.
    bar->setValue(start);
    QApplication::processEvents();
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
    for (unsigned int i = 0; i < CanvasBenchWall::fixtureCount; ++i) {
        auto* const item = scene.addRect(QRectF(QPointF(), QSizeF(benchWidth, benchHeight)), QPen(Qt::black),
                                         QBrush(QColor(192, 192, 192)));
        item->setPos(CanvasBenchWall::fixturePosition(i));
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
    CanvasBenchProject project;
    project.build();
    benchProject = &project;
    int const result = runRatioBenchmarks(
        argc, argv,
        {{"Canvas repaint vs plain items", "BM_ViewportRepaint", "BM_PlainItemsRepaint"},
         {"Pan step vs plain items repaint", "BM_PanStep", "BM_PlainItemsRepaint"},
         {"Zoom step vs plain items repaint", "BM_ZoomStep", "BM_PlainItemsRepaint"}},
        [](RatioReporter const& reporter) {
            for (char const* name : {"BM_ViewportRepaint", "BM_PanStep", "BM_ZoomStep", "BM_PlainItemsRepaint"}) {
                double const ms = reporter.wallTime(name);
                if (ms > 0)
                    std::printf("%s: %.1f frames per second\n", name, 1000.0 / ms);
            }
        });
    benchProject = nullptr;
    project.tearDown();
    return result;
}
