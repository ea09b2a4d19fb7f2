// On-screen colour adjustment over a full wall: 2,200 fixtures of 16 x 16
// modules (the largest grid the adjustment item ids allow), each with its
// adjustment items and configured, offscreen at 50 % so the whole wall and
// empty canvas beside it are in view. Timed per mouse move through the view
// in the all-seams mode: once over the fixtures (hit testing, the highlight
// of the seam under the pointer, the pointer record), and once over empty
// canvas as the baseline beside it. Then Control+A, selecting every seam of
// every fixture (time, and the commits it makes; the tool's own work and the
// repaint it queues are shown apart, and the process's first press on its
// own), beside Control+A in the panel mode (one item a fixture) as its
// baseline; and the first Control+A after the mode is left and opened again,
// with the opening timed beside it.

#include "canvas_bench_wall.h"

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <appengine/halcyte_ivra_actions.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <archive/array_change.h>
#include <archive/array_transponder.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int ivraBenchFixtures = CanvasBenchWall::fixtureCount;
constexpr int ivraBenchColumns = 50;
constexpr double ivraBenchPitch = 34;
constexpr int ivraBenchSide = 32;

class IvraBenchWall : public CanvasBenchWall
{
public:
    static QPointF position(unsigned int index)
    {
        return QPointF(8 + ivraBenchPitch * (index % ivraBenchColumns), 8 + ivraBenchPitch * (index / ivraBenchColumns));
    }

    void build()
    {
        SetUp();
        FixtureTemplate type = makeTemplate(FixTemplateKey{0x0606, 16, 1});
        type.setDimensions(ivraBenchSide, ivraBenchSide, 320, 320);
        type.setLdmGeometry(16, 16);
        unsigned int const typeId = addTemplate(type);
        edit([] {
            put(Halcyte::guiStateTag, new GuiState);
            put(Halcyte::ivraModePropertiesTag, new IvraModeData);
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(QSize(1920, 1600));
        });
        ConfiguredFixtures::FixtureMap configured;
        for (unsigned int i = 0; i < ivraBenchFixtures; ++i) {
            unsigned int const id = addFixture(typeId, layer, position(i), NodeAddress(i + 1) << 8);
            ids.push_back(id);
            configured[id].panelId = i + 1;
        }
        edit([&] {
            for (unsigned int id : ids) {
                unsigned int objectId = id;
                Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, objectId,
                                   Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(id, typeId)),
                                   Archive::CurrentDatabase);
            }
        });
        open();
        HalcyteIvraModeCache::instance()->onProjectOpened();
        scene->onConfiguredFixturesChange({ConfiguredFixtures::FixtureMap(), configured}, {});
        showView();
        controller->setZoomLevel(50);
        controller->setCenter(QPointF(960, 800));
        scene->setMouseView(view);
        QApplication::processEvents();
        post({EnterIvraModeEventType});
        itemsWatcher = std::make_unique<Archive::ArrayTransponder>(Halcyte::IVRA_ITEMS_ARRAY_ID, 0);
        // As the application's change dispatch does: the mode's cache follows
        // the written items, so that the repaint draws the new selection.
        QObject::connect(itemsWatcher.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& signal) {
                             ++commits;
                             HalcyteIvraModeCache::instance()->onIvraItemsArrayChange(
                                 Archive::ArrayChange<IvraItems>(signal));
                         });
    }

    void finish()
    {
        itemsWatcher.reset();
        HalcyteIvraModeCache::cleanup();
        tearDown();
    }

    HalcyteIvraModeTool& tool() { return *d().ivraModeTool(); }
    void leaveMode() { post({ExitIvraModeEventType}); }
    void enterMode() { post({EnterIvraModeEventType}); }
    static void settleEvents() { settle(); }

    void move(QPointF const& scenePos)
    {
        QPoint const local = view->mapFromScene(scenePos);
        QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(local),
                          QPointF(view->viewport()->mapToGlobal(local)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        press(key, modifiers);
        QCoreApplication::processEvents();
    }

    // The key's press and release alone, without the repaint they queue.
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &release);
    }

    std::unique_ptr<Archive::ArrayTransponder> itemsWatcher;
    int commits = 0;
};

IvraBenchWall* ivraBenchWall = nullptr;

// Back and forth between two points, each in a different module cell of the
// fixture (or both on empty canvas), so the highlighted seam changes.
void ivraBenchMoves(benchmark::State& state, QPointF const& a, QPointF const& b)
{
    IvraBenchWall& wall = *ivraBenchWall;
    HalcyteActions::selectAllSeams->trigger();
    wall.settleEvents();
    if (!wall.tool().isInitialised()) {
        state.SkipWithError("the mode was not entered");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        wall.move((step & 1) ? b : a);
        QCoreApplication::processEvents();
        ++step;
    }
}

void BM_PointerMoveOverFixtures(benchmark::State& state)
{
    QPointF const centre = IvraBenchWall::position(ivraBenchFixtures / 2) + QPointF(16, 16);
    ivraBenchMoves(state, centre + QPointF(-3.2, 0.7), centre + QPointF(4.1, -2.3));
}
BENCHMARK(BM_PointerMoveOverFixtures)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveOverEmptyCanvas(benchmark::State& state)
{
    // Right of the wall's 50 columns.
    ivraBenchMoves(state, QPointF(1800, 300), QPointF(1810, 320));
}
BENCHMARK(BM_PointerMoveOverEmptyCanvas)->Unit(benchmark::kMicrosecond);

// `first` keeps the handling of the process's first press in the mode, for
// its own counter: the first write of a full wall's selection after the
// project opens takes fresh memory for every fixture's copied seams, where
// later presses reuse what the one before freed.
void ivraBenchSelectAll(benchmark::State& state, QAction* mode, double& first)
{
    IvraBenchWall& wall = *ivraBenchWall;
    mode->trigger();
    wall.settleEvents();
    long long commits = 0;
    // The tool's own work (selecting and writing the items) and the repaint
    // it queues, apart; the handling also by the process's CPU time, which a
    // loaded machine does not stretch as it does the wall time.
    double handling = 0;
    double handlingCpu = 0;
    double repaint = 0;
    for (auto _ : state) {
        int const before = wall.commits;
        auto const start = std::chrono::steady_clock::now();
        std::clock_t const startCpu = std::clock();
        wall.press(Qt::Key_A, Qt::ControlModifier);
        std::clock_t const handledCpu = std::clock();
        auto const handled = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        auto const painted = std::chrono::steady_clock::now();
        double const handledMs = std::chrono::duration<double, std::milli>(handled - start).count();
        if (first < 0)
            first = handledMs;
        handling += handledMs;
        handlingCpu += 1000.0 * double(handledCpu - startCpu) / CLOCKS_PER_SEC;
        repaint += std::chrono::duration<double, std::milli>(painted - handled).count();
        commits += wall.commits - before;
        state.PauseTiming();
        wall.key(Qt::Key_D, Qt::ControlModifier);
        state.ResumeTiming();
    }
    state.counters["commits"] = benchmark::Counter(double(commits), benchmark::Counter::kAvgIterations);
    state.counters["handling_ms"] = benchmark::Counter(handling, benchmark::Counter::kAvgIterations);
    state.counters["handling_cpu_ms"] = benchmark::Counter(handlingCpu, benchmark::Counter::kAvgIterations);
    state.counters["repaint_ms"] = benchmark::Counter(repaint, benchmark::Counter::kAvgIterations);
    state.counters["first_handling_ms"] = first;
}

void BM_SelectAllSeams(benchmark::State& state)
{
    static double first = -1;
    ivraBenchSelectAll(state, HalcyteActions::selectAllSeams, first);
}
BENCHMARK(BM_SelectAllSeams)->Unit(benchmark::kMillisecond);

void BM_SelectAllPanels(benchmark::State& state)
{
    static double first = -1;
    ivraBenchSelectAll(state, HalcyteActions::selectPanelMode, first);
}
BENCHMARK(BM_SelectAllPanels)->Unit(benchmark::kMillisecond);

// The first Control+A after the mode opens, apart from the later ones above:
// each iteration leaves the mode and opens it again (timed on its own, as
// opening_ms) before the press.
void BM_FirstSelectAllSeams(benchmark::State& state)
{
    IvraBenchWall& wall = *ivraBenchWall;
    double opening = 0;
    double handling = 0;
    double repaint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wall.key(Qt::Key_D, Qt::ControlModifier);
        wall.leaveMode();
        auto const opened = std::chrono::steady_clock::now();
        wall.enterMode();
        opening += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
        HalcyteActions::selectAllSeams->trigger();
        wall.settleEvents();
        state.ResumeTiming();
        auto const start = std::chrono::steady_clock::now();
        wall.press(Qt::Key_A, Qt::ControlModifier);
        auto const handled = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        auto const painted = std::chrono::steady_clock::now();
        handling += std::chrono::duration<double, std::milli>(handled - start).count();
        repaint += std::chrono::duration<double, std::milli>(painted - handled).count();
    }
    state.counters["opening_ms"] = benchmark::Counter(opening, benchmark::Counter::kAvgIterations);
    state.counters["handling_ms"] = benchmark::Counter(handling, benchmark::Counter::kAvgIterations);
    state.counters["repaint_ms"] = benchmark::Counter(repaint, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstSelectAllSeams)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    IvraBenchWall wall;
    wall.build();
    ivraBenchWall = &wall;
    int const result = runRatioBenchmarks(
        argc, argv,
        {{"Pointer move over fixtures vs over empty canvas", "BM_PointerMoveOverFixtures",
          "BM_PointerMoveOverEmptyCanvas"},
         {"Control+A of every seam vs of every panel", "BM_SelectAllSeams", "BM_SelectAllPanels"},
         {"First Control+A of every seam after the mode opens vs of every panel", "BM_FirstSelectAllSeams",
          "BM_SelectAllPanels"}},
        [](RatioReporter const& reporter) {
            for (char const* name : {"BM_PointerMoveOverFixtures", "BM_PointerMoveOverEmptyCanvas"}) {
                double const us = reporter.wallTime(name);
                if (us > 0)
                    std::printf("%s: %.0f pointer moves per second\n", name, 1e6 / us);
            }
        });
    ivraBenchWall = nullptr;
    wall.finish();
    return result;
}
