// A recorded stretch of editing replayed through the canvas view of a full
// project (2,200 fixtures in 200 groups of eleven, linked, grid and navigator
// shown, offscreen at 1920 x 1080): a click on a fixture, which selects its
// group, drags by mouse moves with their commits, a turn of the selection,
// undo of each edit, zoom steps in and out and pan steps. Each step is one
// frame: its input, then the events it posts, the repaint among them. Timed:
// the whole recording, with frames per second and the worst frame printed,
// and a table of the median and worst frame of each kind of step.
// Baseline beside it: the same recording over a plain graphics view of 2,200
// rectangle items of the same geometry (select, move, turn, move back, zoom,
// pan), Qt's own cost of those frames.

#include "canvas_bench_wall.h"

#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/canvas/view/halcyte_canvas_navigator_scene.h>

#include <appengine/parts/canvas_active_area.h>

#include <commands/archive_command.h>
#include <commands/transforms/rotate_fixtures_command.h>

#include <archive/array_transponder.h>
#include <archive/object_transponder.h>

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One recorded step: what the user did, on which fixture (an index into the
// wall) and by how much.
struct ReplayStep {
    enum Kind { Click, Press, Move, Release, SelectGroup, Turn, Undo, ZoomIn, ZoomOut, Pan };
    Kind kind;
    unsigned int fixture = 0;
    double amount = 0;
};

// The recording: a fixture in the middle clicked, which selects its group,
// and dragged, the group's fixtures turned, both undone; the group selected
// and dragged, undone; three zoom steps in and out; ten pan steps right and
// back.
std::vector<ReplayStep> const& replayRecording()
{
    static std::vector<ReplayStep> const steps = [] {
        std::vector<ReplayStep> s;
        unsigned int const middle = CanvasBenchWall::fixtureCount / 2 + CanvasBenchWall::columns / 2;
        s.push_back({ReplayStep::Click, middle, 0});
        s.push_back({ReplayStep::Press, middle, 0});
        for (int i = 1; i <= 12; ++i)
            s.push_back({ReplayStep::Move, middle, 3.0 * i});
        s.push_back({ReplayStep::Release, middle, 36});
        s.push_back({ReplayStep::Turn, middle, 15});
        s.push_back({ReplayStep::Undo, middle, 0});
        s.push_back({ReplayStep::Undo, middle, 0});
        s.push_back({ReplayStep::SelectGroup, middle, 0});
        s.push_back({ReplayStep::Press, middle, 0});
        for (int i = 1; i <= 12; ++i)
            s.push_back({ReplayStep::Move, middle, -3.0 * i});
        s.push_back({ReplayStep::Release, middle, -36});
        s.push_back({ReplayStep::Undo, middle, 0});
        for (int i = 0; i < 3; ++i)
            s.push_back({ReplayStep::ZoomIn, middle, 0});
        for (int i = 0; i < 3; ++i)
            s.push_back({ReplayStep::ZoomOut, middle, 0});
        for (int i = 0; i < 10; ++i)
            s.push_back({ReplayStep::Pan, middle, 16});
        for (int i = 0; i < 10; ++i)
            s.push_back({ReplayStep::Pan, middle, -16});
        return s;
    }();
    return steps;
}

char const* replayStepName(ReplayStep::Kind kind)
{
    static char const* const names[] = {"click", "press", "move",    "release",  "select group",
                                        "turn",  "undo",  "zoom in", "zoom out", "pan"};
    return names[kind];
}

constexpr std::size_t replayKindCount = ReplayStep::Pan + 1;

// One frame's times in milliseconds.
struct FrameTime {
    double wall = 0;
    double cpu = 0;
};

// The frames of the last run of each benchmark, in milliseconds: the worst
// by wall time, which step it was, and its CPU time (on a loaded machine the
// wall time of one frame is often mostly waiting for a core). Beside it, the
// frames of every run of the last repetition by kind of step, which says
// which kind of step bounds the worst frame.
struct ReplayFrames {
    std::size_t count = 0;
    double worst = 0;
    std::size_t worstStep = 0;
    double worstCpu = 0;
    double worstByCpu = 0;
    std::size_t worstByCpuStep = 0;
    std::vector<FrameTime> byKind[replayKindCount];
};
ReplayFrames replayCanvasFrames;
ReplayFrames replayPlainFrames;

// Starts a repetition: forgets the frames by kind of the earlier ones.
void replayRestart(ReplayFrames& frames)
{
    for (std::vector<FrameTime>& times : frames.byKind)
        times.clear();
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::size_t const middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    double const upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

// The table of frames by kind of step: how many, median and worst, by wall
// and by CPU time.
void printFramesByKind(char const* name, ReplayFrames const& frames)
{
    std::printf("%s frames by kind of step (every run of the last repetition), ms:\n", name);
    std::printf("  %-13s %6s %12s %11s %11s %10s\n", "step", "frames", "median wall", "worst wall", "median CPU",
                "worst CPU");
    for (std::size_t kind = 0; kind < replayKindCount; ++kind) {
        std::vector<FrameTime> const& times = frames.byKind[kind];
        if (times.empty())
            continue;
        std::vector<double> wall;
        std::vector<double> cpu;
        for (FrameTime const& time : times) {
            wall.push_back(time.wall);
            cpu.push_back(time.cpu);
        }
        std::printf("  %-13s %6zu %12.2f %11.2f %11.2f %10.2f\n", replayStepName(static_cast<ReplayStep::Kind>(kind)),
                    times.size(), medianOf(wall), *std::max_element(wall.begin(), wall.end()), medianOf(cpu),
                    *std::max_element(cpu.begin(), cpu.end()));
    }
}

// Plays the recording once through `play`, each step a frame; keeps the
// worst frame and each frame's times by kind of step.
void replayTimed(std::function<void(ReplayStep const&)> const& play, ReplayFrames& frames)
{
    frames.count = 0;
    frames.worst = 0;
    frames.worstStep = 0;
    frames.worstCpu = 0;
    frames.worstByCpu = 0;
    frames.worstByCpuStep = 0;
    for (ReplayStep const& step : replayRecording()) {
        auto const start = std::chrono::steady_clock::now();
        std::clock_t const startCpu = std::clock();
        play(step);
        QCoreApplication::processEvents();
        double const cpu = 1000.0 * double(std::clock() - startCpu) / CLOCKS_PER_SEC;
        double const ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > frames.worst) {
            frames.worst = ms;
            frames.worstStep = frames.count;
            frames.worstCpu = cpu;
        }
        if (cpu > frames.worstByCpu) {
            frames.worstByCpu = cpu;
            frames.worstByCpuStep = frames.count;
        }
        frames.byKind[step.kind].push_back({ms, cpu});
        ++frames.count;
    }
}

// The wall with the grid and the navigator, an undo stack behind the command
// runner and the project's changes dispatched to the selection, the caches
// and the scene as the application dispatches them.
class CanvasReplayProject : public CanvasBenchWall
{
public:
    void build()
    {
        SetUp();
        // The scene counts presses at one spot within the double-click
        // interval as double and triple clicks, and a double click on a
        // fixture selects its whole linked string: here the wall. On the
        // machine's clock the recording's Click and the Press after it are
        // milliseconds apart (a double click), and a run started soon after
        // the last one's press goes on counting; which happens depends on how
        // fast the frames ran. Each press is a second after the last: every
        // press of the recording is a single click, in every run.
        d().setClock([this] { return m_clock += 1000; });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            stack.push(command.release());
            return true;
        });
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, scene,
                         [this](IdChangeSet const& deselected, IdChangeSet const& selected) {
                             scene->handleSelectionChange(deselected, selected);
                         });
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
        m_presetWatch = std::make_unique<Archive::ObjectTransponder>(
            Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getObjId(), Archive::CurrentDatabase);
        QObject::connect(m_presetWatch.get(), &Archive::ObjectTransponder::objectChanged,
                         [this](Archive::ObjectChangeSignal const& signal) {
                             GeometryCache::get()->onEditPresetChange(signal);
                             scene->onEditPresetChange(signal);
                         });
        installCanvasNavigatorSceneFactory(engine.factories);
        engine.processorUiCore->canvasActiveArea = engine.factories.canvasActiveArea(engine);
        engine.processorUiCore->canvasNavigatorScene = engine.factories.canvasNavigatorScene(engine);
        addWall();
        open();
        engine.processorUiCore->canvasNavigatorScene->onProjectOpened();
        d().handlePreferenceValueChange(3, true);
        d().onActiveAreaGeometryChanged(QRectF(), QRectF(0, 0, 1920, 1080));
        showView(true);
        scene->setMouseView(view);
        QApplication::processEvents();
    }

    void finish()
    {
        stack.clear();
        ArchiveCommand::setRunner({});
        m_presetWatch.reset();
        m_watches.clear();
        tearDown();
    }

    void mouse(QEvent::Type type, QPointF const& scenePos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QPoint const local = view->mapFromScene(scenePos);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(view->viewport()->mapToGlobal(local)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    QPointF centreOf(unsigned int index) const
    {
        return scene->fixtureItem(ids[index])->sceneBoundingRect().center();
    }

    void play(ReplayStep const& step)
    {
        QPointF const at = centreOf(step.fixture);
        switch (step.kind) {
        case ReplayStep::Click:
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            break;
        case ReplayStep::Press:
            m_pressedAt = at;
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            break;
        case ReplayStep::Move:
            mouse(QEvent::MouseMove, m_pressedAt + QPointF(step.amount, 0), Qt::NoButton, Qt::LeftButton);
            break;
        case ReplayStep::Release:
            mouse(QEvent::MouseButtonRelease, m_pressedAt + QPointF(step.amount, 0), Qt::LeftButton, Qt::NoButton);
            break;
        case ReplayStep::SelectGroup: {
            unsigned int const group = scene->fixtureItem(ids[step.fixture])->groupId();
            bitvector groups(CanvasScenePrivate::groupCapacity);
            groups.set(group);
            HalcyteSelectionManager::get()->selectGroups(groups, SelectionManager::Flags(5));
            break;
        }
        case ReplayStep::Turn: {
            // The fixtures of the selection: the clicked fixture's group.
            bitvector const fixtures = d().drag().fixtureSelection();
            if (fixtures.count() != groupSize)
                strayed = true;
            ArchiveCommand::execute(std::make_unique<RotateFixturesCommand>(fixtures, step.amount));
            break;
        }
        case ReplayStep::Undo:
            stack.undo();
            break;
        case ReplayStep::ZoomIn:
            controller->zoomIn();
            break;
        case ReplayStep::ZoomOut:
            controller->zoomOut();
            break;
        case ReplayStep::Pan: {
            QScrollBar* const bar = view->horizontalScrollBar();
            bar->setValue(bar->value() + static_cast<int>(step.amount));
            break;
        }
        }
    }

    QUndoStack stack;
    // The selection at the turn was not the clicked fixture's group.
    bool strayed = false;

private:
    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        auto watch = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(watch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [handler](Archive::ArrayChangeSignal const& signal) { handler(signal); });
        m_watches.push_back(std::move(watch));
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_watches;
    std::unique_ptr<Archive::ObjectTransponder> m_presetWatch;
    QPointF m_pressedAt;
    qint64 m_clock = 0;
};

CanvasReplayProject* replayProject = nullptr;

void BM_CanvasEditReplay(benchmark::State& state)
{
    CanvasReplayProject& project = *replayProject;
    replayRestart(replayCanvasFrames);
    for (auto _ : state) {
        replayTimed([&project](ReplayStep const& step) { project.play(step); }, replayCanvasFrames);
        // Every edit was undone: each run starts from the same project.
        if (project.stack.canUndo()) {
            state.SkipWithError("an edit of the recording was not undone");
            return;
        }
        if (project.strayed) {
            state.SkipWithError("the turn's selection was not the clicked fixture's group");
            return;
        }
    }
    state.counters["frames"] = static_cast<double>(replayCanvasFrames.count);
    state.counters["worst_ms"] = replayCanvasFrames.worst;
}
BENCHMARK(BM_CanvasEditReplay)->Unit(benchmark::kMillisecond);

// The plain items' version of each step.
class PlainReplay
{
public:
    PlainReplay()
        : m_scene(QRectF(-1920, -1080, 5760, 3240))
        , m_view(&m_scene)
    {
        for (unsigned int i = 0; i < CanvasBenchWall::fixtureCount; ++i) {
            auto* const item = m_scene.addRect(
                QRectF(QPointF(), QSizeF(CanvasBenchWall::fixtureWidth, CanvasBenchWall::fixtureHeight)),
                QPen(Qt::black), QBrush(QColor(192, 192, 192)));
            item->setPos(CanvasBenchWall::fixturePosition(i));
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            m_items.push_back(item);
        }
        m_view.resize(1920, 1080);
        m_view.show();
        m_view.centerOn(960, 540);
        QApplication::processEvents();
    }

    void play(ReplayStep const& step)
    {
        unsigned int const first = step.fixture - step.fixture % CanvasBenchWall::groupSize;
        switch (step.kind) {
        case ReplayStep::Click:
            m_scene.clearSelection();
            m_items[step.fixture]->setSelected(true);
            m_moved = {m_items[step.fixture]};
            break;
        case ReplayStep::Press:
            m_last = 0;
            m_undo.emplace_back();
            break;
        case ReplayStep::Move:
        case ReplayStep::Release:
            for (QGraphicsRectItem* item : m_moved)
                item->moveBy(step.amount - m_last, 0);
            m_undo.back().push_back([moved = m_moved, by = step.amount - m_last] {
                for (QGraphicsRectItem* item : moved)
                    item->moveBy(-by, 0);
            });
            m_last = step.amount;
            break;
        case ReplayStep::SelectGroup:
            m_scene.clearSelection();
            m_moved.clear();
            for (unsigned int k = 0; k < CanvasBenchWall::groupSize; ++k) {
                m_items[first + k]->setSelected(true);
                m_moved.push_back(m_items[first + k]);
            }
            break;
        case ReplayStep::Turn:
            for (QGraphicsRectItem* item : m_moved)
                item->setRotation(item->rotation() + step.amount);
            m_undo.push_back({[moved = m_moved, by = step.amount] {
                for (QGraphicsRectItem* item : moved)
                    item->setRotation(item->rotation() - by);
            }});
            break;
        case ReplayStep::Undo:
            // One undo step takes back a whole drag, as the canvas's does.
            if (!m_undo.empty()) {
                for (auto it = m_undo.back().rbegin(); it != m_undo.back().rend(); ++it)
                    (*it)();
                m_undo.pop_back();
            }
            break;
        case ReplayStep::ZoomIn:
            m_view.scale(1.03, 1.03);
            break;
        case ReplayStep::ZoomOut:
            m_view.scale(1 / 1.03, 1 / 1.03);
            break;
        case ReplayStep::Pan: {
            QScrollBar* const bar = m_view.horizontalScrollBar();
            bar->setValue(bar->value() + static_cast<int>(step.amount));
            break;
        }
        }
    }

private:
    QGraphicsScene m_scene;
    QGraphicsView m_view;
    std::vector<QGraphicsRectItem*> m_items;
    std::vector<QGraphicsRectItem*> m_moved;
    // Each edit's steps back, in the order they were made.
    std::vector<std::vector<std::function<void()>>> m_undo;
    double m_last = 0;
};

void BM_PlainItemsReplay(benchmark::State& state)
{
    PlainReplay plain;
    replayRestart(replayPlainFrames);
    for (auto _ : state)
        replayTimed([&plain](ReplayStep const& step) { plain.play(step); }, replayPlainFrames);
    state.counters["frames"] = static_cast<double>(replayPlainFrames.count);
    state.counters["worst_ms"] = replayPlainFrames.worst;
}
BENCHMARK(BM_PlainItemsReplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CanvasReplayProject project;
    project.build();
    replayProject = &project;
    int const result = runRatioBenchmarks(
        argc, argv, {{"Edit replay vs plain items", "BM_CanvasEditReplay", "BM_PlainItemsReplay"}},
        [](RatioReporter const& reporter) {
            struct Figure {
                char const* name;
                ReplayFrames const& frames;
            };
            for (Figure const& figure : {Figure{"BM_CanvasEditReplay", replayCanvasFrames},
                                         Figure{"BM_PlainItemsReplay", replayPlainFrames}}) {
                double const ms = reporter.wallTime(figure.name);
                if (ms > 0 && figure.frames.count > 0) {
                    ReplayFrames const& frames = figure.frames;
                    std::vector<ReplayStep> const& steps = replayRecording();
                    std::printf("%s: %.1f frames per second, worst frame %.1f ms (step %zu, %s; %.1f ms CPU), "
                                "worst by CPU time %.1f ms (step %zu, %s) (last run)\n",
                                figure.name, 1000.0 * static_cast<double>(frames.count) / ms, frames.worst,
                                frames.worstStep, replayStepName(steps[frames.worstStep].kind), frames.worstCpu,
                                frames.worstByCpu, frames.worstByCpuStep,
                                replayStepName(steps[frames.worstByCpuStep].kind));
                    printFramesByKind(figure.name, frames);
                }
            }
        });
    replayProject = nullptr;
    project.finish();
    return result;
}
