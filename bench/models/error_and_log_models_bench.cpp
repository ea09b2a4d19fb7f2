// The error models over a project of 2,048 discovered panels with ten errors
// each: opening the project (the resets, a notification per panel and a log
// line per error) and one panel's error change in that full table; and
// 10,000 messages logged from four threads into a full log model. The
// baselines read the same panel errors from the database without a model,
// and log the same messages to a sink that only counts them.

#include "bench_project_database.h"
#include "ratio_reporter.h"

#include <models/errors/combined_panel_error_model.h>
#include <models/errors/fixture_error_model.h>
#include <models/errors/panel_error_model.h>
#include <models/log/log_model.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <os/logging.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr unsigned int panelCount = 2048;
constexpr quint16 sensorAlert = 0x0901;
constexpr quint16 sensorCritical = 0x0902;
constexpr quint16 fanSlow = 0x0920;
constexpr int logThreads = 4;
constexpr int logMessages = 10000;

// Five warnings and five errors.
Panel* makePanel(unsigned int id)
{
    auto* panel = new Panel(NodeAddress(id + 1) << 16, FixTemplateKey());
    for (quint16 instance = 0; instance < 5; ++instance) {
        panel->setError(0, PID(sensorAlert, instance), {});
        panel->setError(1, PID(sensorCritical, instance), {});
    }
    return panel;
}

class Project
{
public:
    Project()
    {
        m_db->createContext();
        for (unsigned int id = 0; id < panelCount; ++id) {
            unsigned int objectId = id;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, objectId,
                            Archive::ObjectPtr<Archive::ObjectBase>(makePanel(id)));
        }
        m_db->commitContext();
    }

    Archive::Database* db() const { return m_db; }

private:
    BenchProjectDatabase m_database;
    Archive::Database* m_db = m_database.db();
};

struct ErrorModels {
    PanelErrorModel panels;
    FixtureErrorModel fixtures;
    CombinedPanelErrorModel combined{&panels, &fixtures, nullptr};

    void open()
    {
        combined.onProjectOpened();
        fixtures.onProjectOpened();
        panels.onProjectOpened();
    }
};

void BM_ReadPanelErrors(benchmark::State& state)
{
    Project const project;
    for (auto _ : state) {
        std::size_t errors = 0;
        Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next()) {
            for (unsigned int list = 0; list < Panel::errorSetCount; ++list)
                errors += it->errors(list).size() + std::size_t(it->getErrorSeverity());
        }
        benchmark::DoNotOptimize(errors);
    }
}
BENCHMARK(BM_ReadPanelErrors)->Unit(benchmark::kMillisecond);

void BM_OpenProjectWithErrors(benchmark::State& state)
{
    Project const project;
    for (auto _ : state) {
        ErrorModels models;
        models.open();
        if (models.combined.rowCount() != int(panelCount * 10) ||
            models.combined.getErrorSeverity(panelCount - 1) != SeverityLevel::Error) {
            state.SkipWithError("wrong table");
            break;
        }
        state.PauseTiming();
        NotificationController::cleanup();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectWithErrors)->Unit(benchmark::kMillisecond);

// One panel in the middle of the full table gains a warning and loses it again.
void BM_OnePanelsErrorChange(benchmark::State& state)
{
    Project const project;
    ErrorModels models;
    models.open();
    unsigned int const panelId = panelCount / 2;
    Archive::ConstObjectPtr<Panel> const without = Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    project.db()->createContext();
    Archive::ObjectPtr<Panel> mod = project.db()->getMod(Halcyte::PANEL_ARRAY_ID, panelId);
    mod->setError(0, PID(fanSlow, 0), QByteArray(4, '\x01'));
    project.db()->commitContext();
    Archive::ConstObjectPtr<Panel> const with = Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    bool added = false;
    for (auto _ : state) {
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(added ? with : without, added ? without : with);
        models.panels.onPanelArrayChange(change);
        added = !added;
    }
    if (models.panels.rowCount() != int(panelCount * 10 + (added ? 1 : 0)))
        state.SkipWithError("wrong table");
    NotificationController::cleanup();
}
BENCHMARK(BM_OnePanelsErrorChange)->Unit(benchmark::kMicrosecond);

// Then one more message from the calling thread, the newest of all: once
// the log model shows it on top, it has handled every message before it
// (a message that is older than a full table of newer ones adds no row).
void logFromFourThreads(int round)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < logThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < logMessages / logThreads; ++i)
                Logging::_gLog(134, "thread %d message %d", t, i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Logging::_gLog(134, "round %d done", round);
}

void countingSink(unsigned int, long, char const*, void* count)
{
    static_cast<std::atomic<int>*>(count)->fetch_add(1, std::memory_order_relaxed);
}

void BM_LogToCountingSink(benchmark::State& state)
{
    std::atomic<int> count{0};
    Logging::installLogCallback(&countingSink, &count);
    int round = 0;
    for (auto _ : state)
        logFromFourThreads(++round);
    Logging::removeLogCallback(&countingSink, &count);
    if (count.load() != int(state.iterations()) * (logMessages + 1))
        state.SkipWithError("messages lost");
}
BENCHMARK(BM_LogToCountingSink)->Unit(benchmark::kMillisecond);

void BM_LogIntoFullLogModel(benchmark::State& state)
{
    LogModel model;
    for (int i = 0; i < LogModel::maximumEntries; ++i)
        model.prependMessage(134, QDateTime::fromSecsSinceEpoch(0), QStringLiteral("old"), true);
    int round = 0;
    for (auto _ : state) {
        logFromFourThreads(++round);
        QString const last = QStringLiteral("round %1 done").arg(round);
        while (model.index(0, LogModel::MessageColumn).data().toString() != last)
            QCoreApplication::processEvents();
    }
    if (model.rowCount() != LogModel::maximumEntries)
        state.SkipWithError("wrong table");
}
BENCHMARK(BM_LogIntoFullLogModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runRatioBenchmarks(argc, argv,
                              {{"project open / reading the panel errors", "BM_OpenProjectWithErrors",
                                "BM_ReadPanelErrors"},
                               {"one panel's change / reading the panel errors", "BM_OnePanelsErrorChange",
                                "BM_ReadPanelErrors"},
                               {"log model / counting sink", "BM_LogIntoFullLogModel", "BM_LogToCountingSink"}});
}
