// The fixture topology over a full project of 2,200 fixtures: 200 root nodes,
// each feeding a string of ten panels from its port 0. Timed: indexing the
// project when it opens, following one fixture's link change committed to
// the database, and rebuilding the list of fixture strings. Baselines beside
// them: a bare walk of the fixture array reading each fixture's links, and
// the database commit of the same link change, which the topology follows.

#include <appengine/topology/fixture_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/array_transponder.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include "ratio_reporter.h"

#include <appengine/topology/panel_topology.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

class PanelTopology;

namespace {

constexpr unsigned int rootCount = 200;
constexpr unsigned int panelsPerRoot = 10;
constexpr unsigned int fixtureCount = rootCount * (panelsPerRoot + 1);
constexpr quint8 out = 255;

// One open project database holding the fixtures, shared by every benchmark.
class Project
{
public:
    Project()
    {
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench_project");
        description.binarySuffix = QStringLiteral("hfb");
        description.textSuffix = QStringLiteral("hft");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 502;
        m_id = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
        m_db = Archive::getDb(m_id);

        m_db->createContext();
        add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 0,
            makeTemplate(FixTemplateKey(0x0100, 1, 1), FixtureClass::Fixture, 0));
        add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 1,
            makeTemplate(FixTemplateKey(0x0100, 2, 1), FixtureClass::RootNode, 4));
        unsigned int id = 0;
        for (unsigned int root = 0; root < rootCount; ++root) {
            auto* node = new Fixture(1);
            node->setNextId(id + 1, 0);
            add(Halcyte::FIXTURE_ARRAY_ID, id++, node);
            for (unsigned int panel = 0; panel < panelsPerRoot; ++panel) {
                auto* made = new Fixture(0);
                if (panel + 1 < panelsPerRoot)
                    made->setNextId(id + 1, out);
                add(Halcyte::FIXTURE_ARRAY_ID, id++, made);
            }
        }
        m_db->commitContext();
    }

    ~Project() { Archive::cleanupDatabase(m_id); }

    // Cuts the string behind fixture 5 or joins it again, in one commit.
    void toggleLink()
    {
        m_joined = !m_joined;
        m_db->createContext();
        Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, 5, m_id);
        fixture->setNextId(m_joined ? 6 : 0xFFFFFFFF, out);
        m_db->commitContext();
    }

    Archive::DatabaseId id() const { return m_id; }

private:
    static FixtureTemplate* makeTemplate(FixTemplateKey const& key, FixtureClass fixtureClass, quint16 ports)
    {
        auto* made = new FixtureTemplate;
        made->setKey(key);
        made->setFixtureClass(fixtureClass);
        made->setPortCount(ports);
        return made;
    }

    void add(unsigned int arrayId, unsigned int objectId, Archive::ObjectBase* object)
    {
        m_db->addObject(arrayId, objectId, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    Archive::DatabaseId m_id = Archive::NoId;
    Archive::Database* m_db = nullptr;
    bool m_joined = true;
};

Project& project()
{
    static Project made;
    return made;
}

// The topology keeps its panel topology only to hand it on; nothing here reads it.
PanelTopology& unusedPanelTopology()
{
    static PanelTopology unused;
    return unused;
}

void BM_ScanFixtureArray(benchmark::State& state)
{
    project();
    for (auto _ : state) {
        unsigned long links = 0;
        Archive::TypedObjectIterator<Fixture> it
            = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            links += it->links().size();
        benchmark::DoNotOptimize(links);
    }
}
BENCHMARK(BM_ScanFixtureArray)->Unit(benchmark::kMicrosecond);

void BM_ProjectOpen(benchmark::State& state)
{
    project();
    FixtureTopology topology(unusedPanelTopology());
    for (auto _ : state) {
        topology.onProjectOpened();
        benchmark::DoNotOptimize(topology.getFixtureIndex().size());
    }
    if (topology.getFixtureIndex().size() != fixtureCount - rootCount)
        state.SkipWithError("the links were not all indexed");
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMicrosecond);

void BM_LinkChangeCommit(benchmark::State& state)
{
    for (auto _ : state)
        project().toggleLink();
}
BENCHMARK(BM_LinkChangeCommit)->Unit(benchmark::kMicrosecond);

void keepSignal(void* kept, Archive::ArrayChangeSignal const& signal)
{
    static_cast<std::vector<Archive::ArrayChangeSignal>*>(kept)->push_back(signal);
}

// The topology following the change changes of the two commits (cut, join)
// that the bare-commit benchmark makes, as the application's dispatch hands
// them on.
void BM_LinkChangeFollowed(benchmark::State& state)
{
    std::vector<Archive::ArrayChangeSignal> changes;
    {
        Archive::ArrayTransponder watch(Halcyte::FIXTURE_ARRAY_ID, project().id());
        watch.callback = &keepSignal;
        watch.userData = &changes;
        project().toggleLink();
        project().toggleLink();
    }
    if (changes.size() != 2) {
        state.SkipWithError("the commits sent no change");
        return;
    }
    FixtureTopology topology(unusedPanelTopology());
    topology.onProjectOpened();
    std::size_t next = 0;
    for (auto _ : state) {
        topology.onFixtureArrayChange(Archive::ArrayChange<Fixture>(changes[next]));
        next ^= 1;
    }
}
BENCHMARK(BM_LinkChangeFollowed)->Unit(benchmark::kMicrosecond);

void BM_GetFixtureStrings(benchmark::State& state)
{
    FixtureTopology topology(unusedPanelTopology());
    topology.onProjectOpened();
    for (auto _ : state) {
        state.PauseTiming();
        // Reopening marks the strings for rebuilding.
        topology.onProjectOpened();
        state.ResumeTiming();
        QList<FixtureStringInfo> const strings = topology.getFixtureStrings();
        benchmark::DoNotOptimize(strings.size());
    }
    // A root node's ordinary output ends a string of its own; the cut left by
    // the link-change benchmarks adds one more.
    if (topology.getFixtureStrings().size() < int(rootCount * 2))
        state.SkipWithError("strings are missing");
}
BENCHMARK(BM_GetFixtureStrings)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The database's save timers need an application object.
    QCoreApplication application(argc, argv);
    return runRatioBenchmarks(argc, argv,
                              {{"project open / array walk", "BM_ProjectOpen", "BM_ScanFixtureArray"},
                               {"link change followed / bare commit", "BM_LinkChangeFollowed", "BM_LinkChangeCommit"},
                               {"getFixtureStrings / array walk", "BM_GetFixtureStrings", "BM_ScanFixtureArray"}});
}
