// One step of a drag on the canvas of a full project: 2,200 fixtures in 200
// groups of eleven, all of them selected, offscreen at 1920 x 1080 and
// 100 %. Timed per mouse move through the view: the snap of the pressed
// fixture, the clamp, the geometry cache's drag offset and the update of
// every dragged item, its links and its group's outline, and the repaint
// the move queues; not the drag's periodic commit, which the loop disarms
// off the clock. Once with the scene's BSP item index, once without; the
// scene without an index is the baseline beside it.

#include "canvas_bench_wall.h"

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int dragBenchFixtureCount = CanvasBenchWall::fixtureCount;

// The wall with every fixture selected and the view taking the mouse.
class CanvasDragBenchProject : public CanvasBenchWall
{
public:
    void build()
    {
        SetUp();
        addWall();
        open();
        showView();
        scene->setMouseView(view);
        QApplication::processEvents();
        // As in the editor, the scene follows the selection: its selected
        // fixtures are selected items, which the snap of a drag passes over.
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, scene,
                         [this](IdChangeSet const& deselected, IdChangeSet const& selected) {
                             scene->handleSelectionChange(deselected, selected);
                         });
        bitvector all(CanvasScenePrivate::fixtureCapacity);
        for (unsigned int id : ids)
            all.set(id);
        HalcyteSelectionManager::get()->selectFixtures(all, SelectionManager::Flags(5));
    }

    void mouse(QEvent::Type type, QPointF const& scenePos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QPoint const local = view->mapFromScene(scenePos);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(view->viewport()->mapToGlobal(local)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // Presses on a fixture in the middle and drags past the threshold.
    QPointF startDrag()
    {
        QPointF const at = scene->fixtureItem(ids[dragBenchFixtureCount / 2])->sceneBoundingRect().center();
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, at + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
        return at;
    }

    // Ends the drag without committing it, so both runs start alike. The
    // next run presses the same fixture, often within the double-click
    // interval (the benchmark library calls a run several times to size
    // it): the click count starts afresh, so that press is a single click
    // that starts a drag, not a double click.
    void endDrag()
    {
        CanvasScenePrivate& canvas = d();
        canvas.drag().setDraggedFixturesRaised(canvas.draggedFixtures, false);
        canvas.drag().cancelDrag();
        canvas.pressedButton = Qt::NoButton;
        canvas.clickButton = Qt::NoButton;
        canvas.clickCount = 0;
    }

    // Kills the drag's pending periodic commit, as if it had not been armed.
    void disarmDragCommit()
    {
        CanvasScenePrivate& canvas = d();
        if (canvas.dragCommitTimerId != -1) {
            scene->killTimer(canvas.dragCommitTimerId);
            canvas.dragCommitTimerId = -1;
        }
    }

    CanvasScenePrivate& canvas() { return d(); }
    HalcyteCanvasScene* canvasScene() const { return scene; }
};

CanvasDragBenchProject* dragBenchProject = nullptr;

void dragBenchRun(benchmark::State& state, QGraphicsScene::ItemIndexMethod index)
{
    CanvasDragBenchProject& project = *dragBenchProject;
    project.canvasScene()->setItemIndexMethod(index);
    QApplication::processEvents();
    QPointF const at = project.startDrag();
    if (project.canvas().state() != CanvasScenePrivate::DragSelection || !project.canvas().dragStarted) {
        state.SkipWithError("the drag did not start");
        return;
    }
    project.disarmDragCommit();
    // Back and forth by 3 pixels, so the selection stays in the scene.
    int step = 0;
    for (auto _ : state) {
        project.mouse(QEvent::MouseMove, at + QPointF(20 + 3 * (step & 1), 0), Qt::NoButton, Qt::LeftButton);
        // The scene brings its item index and dirty regions up to date in
        // queued calls: the move is done once they have run.
        QCoreApplication::processEvents();
        // The move (re)arms the drag's periodic commit, which would fire
        // inside the loop once a quarter of a second has passed and keep
        // its commits in the project. Disarmed off the clock, each move
        // arms it afresh as the first move after a commit does.
        state.PauseTiming();
        project.disarmDragCommit();
        state.ResumeTiming();
        ++step;
    }
    project.endDrag();
}

void BM_DragStepBspIndex(benchmark::State& state)
{
    dragBenchRun(state, QGraphicsScene::BspTreeIndex);
}
BENCHMARK(BM_DragStepBspIndex)->Unit(benchmark::kMillisecond);

void BM_DragStepNoIndex(benchmark::State& state)
{
    dragBenchRun(state, QGraphicsScene::NoIndex);
}
BENCHMARK(BM_DragStepNoIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CanvasDragBenchProject project;
    project.build();
    dragBenchProject = &project;
    int const result = runRatioBenchmarks(
        argc, argv, {{"Drag step with the BSP index vs without", "BM_DragStepBspIndex", "BM_DragStepNoIndex"}},
        [](RatioReporter const& reporter) {
            for (char const* name : {"BM_DragStepBspIndex", "BM_DragStepNoIndex"}) {
                double const ms = reporter.wallTime(name);
                if (ms > 0)
                    std::printf("%s: %.1f mouse moves per second\n", name, 1000.0 / ms);
            }
        });
    dragBenchProject = nullptr;
    project.tearDown();
    return result;
}
