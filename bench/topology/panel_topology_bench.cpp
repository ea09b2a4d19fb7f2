// Builds the panel topology from a project database of 2,048 discovered
// panels, in strings of 10 and with one string of 500, and relinks the head
// of that long string, which relabels every panel behind it; builds it
// again in one topology, as the engine does. The baseline reads the same
// panels from the database without building anything.

#include "bench_project_database.h"
#include "ratio_reporter.h"

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <benchmark/benchmark.h>

namespace {

constexpr unsigned int panelCount = 2048;
constexpr unsigned int longString = 500;
FixTemplateKey const tile{0x0100, 1, 1};

Panel* makePanel(unsigned int id, quint64 upstream, quint64 downstream)
{
    auto* panel = new Panel(NodeAddress(id + 1) << 16, tile);
    panel->setInterface(PanelInterface(id % 16, 0));
    panel->setSegmentIds(upstream, downstream);
    panel->setPortStates(Panel::inputPortBit | 0x01, 0x01);
    return panel;
}

// A project database holding one template and the panels: the first
// `longLength` panels form one string, the rest strings of 10.
class Project
{
public:
    explicit Project(unsigned int longLength)
    {
        m_db->createContext();
        unsigned int templateId = 0;
        auto* fixtureTemplate = new FixtureTemplate;
        fixtureTemplate->setKey(tile);
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                        Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate));
        auto* tracker = new FixtureUsageTracker;
        unsigned int trackerId = 1;
        m_db->addObject(Halcyte::USAGE_TRACKER_ARRAY_ID, trackerId, Archive::ObjectPtr<Archive::ObjectBase>(tracker));
        Archive::ConstObjectPtr<FixtureTemplate> stored =
            m_db->getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
        Archive::ObjectPtr<FixtureUsageTracker> mod = m_db->getMod(Halcyte::USAGE_TRACKER_ARRAY_ID, 1);
        mod->addFixtureTemplate(*stored);
        for (unsigned int id = 0; id < panelCount; ++id) {
            // A new segment starts every string: the head's input segment
            // is fed by nobody.
            bool const head = id == 0 || (id >= longLength && (id - longLength) % 10 == 0);
            quint64 const upstream = head ? 1000000 + id : 10 + id;
            unsigned int objectId = id;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, objectId,
                            Archive::ObjectPtr<Archive::ObjectBase>(makePanel(id, upstream, 11 + id)));
        }
        m_db->commitContext();
    }

private:
    BenchProjectDatabase m_database;
    Archive::Database* m_db = m_database.db();
};

void BM_ReadPanels(benchmark::State& state)
{
    Project const project(10);
    for (auto _ : state) {
        quint64 sum = 0;
        Archive::TypedObjectIterator<Panel> it =
            Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            sum += it->address() ^ it->upstreamSegmentId() ^ it->downstreamSegmentId();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPanels)->Unit(benchmark::kMillisecond);

void initBench(benchmark::State& state, unsigned int longLength, unsigned int strings)
{
    Project const project(longLength);
    // The counts build every string, which is a query's work, not the
    // init's: checked on a topology of its own, outside the timing.
    {
        PanelTopology topology;
        topology.init();
        if (topology.allStringCount() != strings || topology.allPanelCount() != panelCount) {
            state.SkipWithError("wrong topology");
            return;
        }
    }
    for (auto _ : state) {
        PanelTopology topology;
        topology.init();
        benchmark::DoNotOptimize(topology.segmentCount());
    }
}

void BM_InitStringsOf10(benchmark::State& state)
{
    initBench(state, 10, (panelCount + 9) / 10);
}
BENCHMARK(BM_InitStringsOf10)->Unit(benchmark::kMillisecond);

void BM_InitWithStringOf500(benchmark::State& state)
{
    initBench(state, longString, 1 + (panelCount - longString + 9) / 10);
}
BENCHMARK(BM_InitWithStringOf500)->Unit(benchmark::kMillisecond);

// The engine keeps one topology for the application: a project opened after
// another, or a library change, clears it and reads the panels again.
void BM_ReinitStringsOf10(benchmark::State& state)
{
    Project const project(10);
    PanelTopology topology;
    topology.init();
    for (auto _ : state) {
        topology.clear();
        topology.init();
        benchmark::DoNotOptimize(topology.segmentCount());
    }
    if (topology.allStringCount() != (panelCount + 9) / 10 || topology.allPanelCount() != panelCount)
        state.SkipWithError("wrong topology");
}
BENCHMARK(BM_ReinitStringsOf10)->Unit(benchmark::kMillisecond);

// Moves the head of the long string between two upstream segments; every
// move relabels the 500 panels and rebuilds the string on the count.
void BM_ChangeAtHeadOfStringOf500(benchmark::State& state)
{
    Project const project(longString);
    PanelTopology topology;
    topology.init();
    Archive::ConstObjectPtr<Panel> const first = Archive::get(Halcyte::PANEL_ARRAY_ID, 0, Archive::CurrentDatabase);
    // Under the first short string's tail: the head joins that string.
    Archive::Database* db = Archive::getDb(Archive::getCurrentDatabase());
    db->createContext();
    Archive::ObjectPtr<Panel> moved = db->getMod(Halcyte::PANEL_ARRAY_ID, 0);
    moved->setSegmentIds(11 + longString + 9, 11);
    db->commitContext();
    Archive::ConstObjectPtr<Panel> const second = Archive::get(Halcyte::PANEL_ARRAY_ID, 0, Archive::CurrentDatabase);
    auto apply = [&topology](Archive::ConstObjectPtr<Panel> const& before, Archive::ConstObjectPtr<Panel> const& after) {
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(before, after);
        topology.onPanelArrayChange(change);
    };
    // The move must relabel the long string, or there is nothing to time.
    apply(first, second);
    bool const joined = topology.device(longString - 1)->stringId == longString;
    apply(second, first);
    if (!joined || topology.device(longString - 1)->stringId != 0) {
        state.SkipWithError("the head did not move");
        return;
    }
    bool away = false;
    for (auto _ : state) {
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(away ? second : first, away ? first : second);
        topology.onPanelArrayChange(change);
        away = !away;
        benchmark::DoNotOptimize(topology.allPanelCount());
    }
    if (topology.allPanelCount() != panelCount)
        state.SkipWithError("wrong topology");
}
BENCHMARK(BM_ChangeAtHeadOfStringOf500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runRatioBenchmarks(argc, argv,
                              {{"init, strings of 10 / reading the panels", "BM_InitStringsOf10", "BM_ReadPanels"},
                               {"init, a string of 500 / reading the panels", "BM_InitWithStringOf500",
                                "BM_ReadPanels"},
                               {"re-init, strings of 10 / reading the panels", "BM_ReinitStringsOf10",
                                "BM_ReadPanels"},
                               {"change at the head / reading the panels", "BM_ChangeAtHeadOfStringOf500",
                                "BM_ReadPanels"}});
}
