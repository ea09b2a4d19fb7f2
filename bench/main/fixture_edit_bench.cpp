// One fixture edit in the running offline editor: a project of 2,200
// fixtures in 200 groups of eleven, each linked to the next, open in the
// main window at 1920 x 1080 with the canvas and the property views showing
// and one fixture selected. Each iteration moves that fixture by a pixel and
// back in one commit, with everything the editor attaches watching: the
// commit with its change fan-out, and the commit with the events it queued.
// Beside them, the same commit in a database of the same arrays and fixtures
// that nothing watches. The fan-out itself (the part of the commit that the
// database warns about past 5 ms) is timed through the database's clock: its
// mean and worst time and how many would have been warned about.

#include <offline_app.h>
#include <offscreen_leak_suppressions.h>

#include <main/remote_management_app.h>

#include <appengine/halcyte_selection_manager.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr unsigned int fixtureEditBenchFixtures = 2200;
constexpr unsigned int fixtureEditBenchGroupSize = 11;
constexpr int fixtureEditBenchColumns = 55;

QPointF fixtureEditBenchPosition(unsigned int index)
{
    return QPointF(8 + 34.0 * (index % fixtureEditBenchColumns), 8 + 26.0 * (index / fixtureEditBenchColumns));
}

Archive::ObjectPtr<Archive::ObjectBase> fixtureEditBenchFixture(unsigned int templateId, unsigned int layerId,
                                                                unsigned int index)
{
    auto* fixture = new Fixture(templateId);
    fixture->setPosition(fixtureEditBenchPosition(index));
    fixture->setLayerId(layerId);
    fixture->setAddress(NodeAddress(index + 1) << 8);
    return Archive::ObjectPtr<Archive::ObjectBase>(fixture);
}

// Moves the fixture by a pixel to the right on odd steps and back on even ones, in one commit of `dbId`.
void fixtureEditBenchMove(unsigned int dbId, unsigned int fixtureId, long step)
{
    Archive::EditContext context(false, dbId);
    Archive::ObjectPtr<Fixture> const fixture(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, fixtureId, dbId));
    fixture->setPosition(fixture->position() + QPointF((step & 1) ? 1 : -1, 0));
    context.commit();
}

// The fan-outs timed by the project database's clock, which is read once
// before and once after each.
struct FixtureEditBenchFanOuts {
    qint64 start = 0;
    bool inside = false;
    long count = 0;
    qint64 total = 0;
    qint64 worst = 0;
    long warned = 0;

    qint64 read()
    {
        qint64 const now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
        if (!inside) {
            start = now;
        } else {
            qint64 const took = now - start;
            ++count;
            total += took;
            worst = std::max(worst, took);
            warned += took > 5000 ? 1 : 0;
        }
        inside = !inside;
        return now;
    }
    void reset() { *this = FixtureEditBenchFanOuts(); }
};

FixtureEditBenchFanOuts fixtureEditBenchFanOuts;

void fixtureEditBenchReportFanOuts(benchmark::State& state)
{
    FixtureEditBenchFanOuts const& fanOuts = fixtureEditBenchFanOuts;
    state.counters["fanout_us"] = fanOuts.count ? double(fanOuts.total) / double(fanOuts.count) : 0.0;
    state.counters["worst_fanout_us"] = double(fanOuts.worst);
    state.counters["warned"] = double(fanOuts.warned);
}

struct FixtureEditBench {
    OfflineApp* offline = nullptr;
    unsigned int projectDb = 0;
    unsigned int plainDb = 0;
    unsigned int edited = 0;
    long step = 0;
};

FixtureEditBench fixtureEditBench;

// The wall in the open project, as the placing commands leave it; the
// fixture in the middle of the wall selected.
bool fixtureEditBenchBuildProject()
{
    Archive::EditContext templates(false, Archive::CurrentDatabase);
    FixtureTemplate type;
    type.setKey(FixTemplateKey{0x0101, 3, 1});
    type.setFixtureClass(FixtureClass::Fixture);
    type.setDimensions(30, 24, 300, 240);
    unsigned int templateId = 0xFFFFFFFF;
    Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::ObjectPtr<Archive::ObjectBase>(type.clone()),
                       Archive::CurrentDatabase);
    Archive::ObjectPtr<FixtureUsageTracker> const tracker(Archive::getMod(Halcyte::fixtureUsageTag));
    tracker->addFixtureTemplate(*Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase)));
    unsigned int layerId = 0xFFFFFFFF;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, layerId, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                       Archive::CurrentDatabase);
    templates.commit();

    std::vector<unsigned int> ids;
    {
        Archive::EditContext fixtures(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<FixtureUsageTracker> const usage(Archive::getMod(Halcyte::fixtureUsageTag));
        Archive::ObjectPtr<Layer> const layer(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase));
        for (unsigned int i = 0; i < fixtureEditBenchFixtures; ++i) {
            unsigned int id = 0xFFFFFFFF;
            Archive::ObjectPtr<Archive::ObjectBase> const fixture = fixtureEditBenchFixture(templateId, layerId, i);
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, fixture, Archive::CurrentDatabase);
            usage->addFixture(*Archive::ObjectPtr<Fixture>(fixture));
            layer->addFixture(id);
            ids.push_back(id);
        }
        fixtures.commit();
    }
    {
        Archive::EditContext links(false, Archive::CurrentDatabase);
        for (unsigned int i = 0; i < fixtureEditBenchFixtures; ++i)
            Archive::ObjectPtr<Fixture>(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, ids[i], Archive::CurrentDatabase))
                ->setNextId(ids[(i + 1) % fixtureEditBenchFixtures], 255);
        links.commit();
    }
    {
        Archive::EditContext groups(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<Preset> const preset(Archive::getMod(Halcyte::editPresetTag));
        for (unsigned int g = 0; g < fixtureEditBenchFixtures / fixtureEditBenchGroupSize; ++g) {
            bitvector members(fixtureEditBenchFixtures);
            for (unsigned int k = 0; k < fixtureEditBenchGroupSize; ++k)
                members.set(ids[g * fixtureEditBenchGroupSize + k]);
            unsigned int groupId = 0xFFFFFFFF;
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, groupId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new Group(members)), Archive::CurrentDatabase);
            for (unsigned int k = 0; k < fixtureEditBenchGroupSize; ++k)
                Archive::ObjectPtr<Fixture>(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, ids[g * fixtureEditBenchGroupSize + k],
                                                            Archive::CurrentDatabase))
                    ->setGroupId(groupId);
            if (preset && preset->positionPreset())
                preset->positionPreset()->addGroup(groupId, QPointF(), QPointF(), 0);
        }
        groups.commit();
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    fixtureEditBench.edited = ids[fixtureEditBenchFixtures / 2 + fixtureEditBenchColumns / 2];
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return false;
    selection->selectFixture(fixtureEditBench.edited, SelectionManager::ClearAndSelect);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}

// The same fixtures in a database of the project's arrays that nothing watches.
unsigned int fixtureEditBenchPlainDatabase()
{
    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("plain");
    // No save is wanted while the benchmark runs.
    description.autoSaveDelay = 2147483647;
    description.autoSaveLongestDelay = 2147483647;
    unsigned int const id = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), 0xFFFFFFFFu);
    Archive::EditContext fixtures(false, id);
    for (unsigned int i = 0; i < fixtureEditBenchFixtures; ++i) {
        unsigned int fixtureId = 0xFFFFFFFF;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, fixtureId, fixtureEditBenchFixture(0, 0, i), id);
    }
    fixtures.commit();
    return id;
}

void BM_FixtureEditCommit(benchmark::State& state)
{
    fixtureEditBenchFanOuts.reset();
    for (auto _ : state) {
        fixtureEditBenchMove(Archive::CurrentDatabase, fixtureEditBench.edited, ++fixtureEditBench.step);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    fixtureEditBenchReportFanOuts(state);
}
BENCHMARK(BM_FixtureEditCommit)->Unit(benchmark::kMicrosecond);

void BM_FixtureEditWithEvents(benchmark::State& state)
{
    fixtureEditBenchFanOuts.reset();
    for (auto _ : state) {
        fixtureEditBenchMove(Archive::CurrentDatabase, fixtureEditBench.edited, ++fixtureEditBench.step);
        QCoreApplication::processEvents();
    }
    fixtureEditBenchReportFanOuts(state);
}
BENCHMARK(BM_FixtureEditWithEvents)->Unit(benchmark::kMicrosecond);

void BM_FixtureEditUnwatched(benchmark::State& state)
{
    for (auto _ : state)
        fixtureEditBenchMove(fixtureEditBench.plainDb, 1100, ++fixtureEditBench.step);
}
BENCHMARK(BM_FixtureEditUnwatched)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir directory;
    OfflineApp offline(QSize(1920, 1080));
    if (!offline.window || !offline.createProject(directory.path(), QStringLiteral("Bench"))) {
        std::fprintf(stderr, "The project could not be made\n");
        return 1;
    }
    fixtureEditBench.offline = &offline;
    if (!fixtureEditBenchBuildProject()) {
        std::fprintf(stderr, "The wall could not be selected\n");
        return 1;
    }
    fixtureEditBench.plainDb = fixtureEditBenchPlainDatabase();
    Archive::Database* const project = Archive::getDb(Archive::getCurrentDatabase());
    project->setFanOutClock([] { return fixtureEditBenchFanOuts.read(); });
    int const result = runRatioBenchmarks(
        argc, argv,
        {{"One fixture edit's commit in the editor vs unwatched", "BM_FixtureEditCommit", "BM_FixtureEditUnwatched"},
         {"One fixture edit with its events vs the commit unwatched", "BM_FixtureEditWithEvents",
          "BM_FixtureEditUnwatched"}});
    project->setFanOutClock({});
    Archive::cleanupDatabase(fixtureEditBench.plainDb);
    offline.app->closeProject(false);
    return result;
}
