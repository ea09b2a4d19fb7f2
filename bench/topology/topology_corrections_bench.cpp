// The comparison of a project's fixture strings with the discovered network:
// 2,200 associated fixtures against 2,048 discovered panels, both in strings
// of 10 and of 200, with one wrongly associated place in every string so
// that the association corrections are worked out. Timed: one validation,
// with the bytes it allocates as a counter. Baseline beside it: reading the
// two inputs the validation starts from (the rebuilt fixture strings and the
// discovered strings).

#include <appengine/topology_corrections/halcyte_fixture_topology_corrections_tool.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_string.h>
#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>

namespace {

// Running total of bytes asked for through the operator new below. Neither operator delete lowers
// it, so the difference of two readings is what was allocated in between, not what is still held.
// Atomic because any thread may allocate.
std::atomic<unsigned long long> allocatedBytes{0};

} // namespace

// Replaces the global operator new for the whole program. Memory taken by calling malloc directly
// bypasses it and is not counted.
void* operator new(std::size_t size)
{
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte; the counter still adds 0 for it.
    if (void* const block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Has to be replaced together with operator new: blocks that came from malloc must go back through
// free.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

constexpr unsigned int fixtureCount = 2200;
// Fewer panels than fixtures: the last 152 fixtures have no panel at their index. In strings of 10
// that is 220 fixture strings against 205 panel strings.
constexpr unsigned int panelCount = 2048;
FixTemplateKey const tileKey(0x0100, 1, 1);

// A fixture and a panel of the same index get the same address, which associates them. Adding 1
// keeps index 0 away from address 0: it gets 0x10000, index 1 gets 0x20000.
constexpr NodeAddress tileAddress(unsigned int index)
{
    return NodeAddress(index + 1) << 16;
}

// One open project of strings of `length` fixtures and the discovered
// panels, with the topologies over them.
class CorrectionsProject
{
public:
    explicit CorrectionsProject(unsigned int length)
    {
        Archive::DatabaseInitialiser description;
        // The length is part of the name because the projects of 10 and of 200 are open at the
        // same time.
        description.name = QStringLiteral("bench_corrections_%1").arg(length);
        description.binarySuffix = QStringLiteral("hfb");
        description.textSuffix = QStringLiteral("hft");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 502;
        m_id = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
        m_db = Archive::getDb(m_id);
        Archive::setCurrentDatabase(m_id);

        m_db->createContext();
        auto* tracker = new FixtureUsageTracker;
        unsigned int trackerId = Halcyte::fixtureUsageTag.getObjId();
        m_db->addObject(Halcyte::fixtureUsageTag.getArrayId(), trackerId, Archive::ObjectPtr<Archive::ObjectBase>(tracker));
        auto* tile = new FixtureTemplate;
        tile->setKey(tileKey);
        tile->setFixtureClass(FixtureClass::Fixture);
        unsigned int templateId = 0;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::ObjectPtr<Archive::ObjectBase>(tile));
        tracker->addFixtureTemplate(*tile);
        for (unsigned int id = 0; id < fixtureCount; ++id) {
            auto* fixture = new Fixture(0);
            fixture->setAddress(tileAddress(id));
            // The last fixture of each string gets no link: with length 10, fixture 9 ends a
            // string and 10 starts the next. The second test keeps the final fixture from linking
            // to an id that does not exist when the length does not divide the count.
            if ((id + 1) % length != 0 && id + 1 < fixtureCount)
                fixture->setNextId(id + 1, 255);
            unsigned int objectId = id;
            m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, objectId, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
            tracker->addFixture(*fixture);
        }
        // Panels cabled in strings of the same length; the second place of
        // every string holds a panel that no fixture is associated with.
        Archive::ArrayChange<Panel> added;
        std::vector<unsigned int> panelIds;
        for (unsigned int index = 0; index < panelCount; ++index) {
            bool const wrong = index % length == 1;
            // A wrong place numbers its address from 0x10000 upwards before the shift, beyond the
            // 1 to 2200 that the fixtures use.
            auto* panel = new Panel(wrong ? NodeAddress(0x10000 + index) << 16 : tileAddress(index), tileKey);
            panel->setInterface(PanelInterface(0, 0));
            // Neighbours in a string share a segment, and index / length skips one number between
            // strings. With length 10, panel 8 has segments 9 and 10, panel 9 has 10 and 11, but
            // panel 10 starts at 12, so nothing feeds it.
            quint64 const segment = 1 + index + index / length;
            panel->setSegmentIds(segment, segment + 1);
            panel->setPortStates(quint8(Panel::inputPortBit | 0x01), quint8(0x01));
            panel->setFlags(0);
            unsigned int objectId = index;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, objectId, Archive::ObjectPtr<Archive::ObjectBase>(panel));
            panelIds.push_back(objectId);
        }
        m_db->commitContext();
        // Fetched only after the commit, so that the change carries the panels as the database
        // holds them.
        for (unsigned int id : panelIds)
            added.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, id, m_id));
        panels.onPanelArrayChange(added);
        fixtures = std::make_unique<FixtureTopology>(panels);
        fixtures->onProjectOpened();
        tool = std::make_unique<HalcyteFixtureTopologyCorrectionsTool>(*fixtures, panels);
    }

    // Takes things down against the order of building: the tool was made from both topologies, and
    // the fixture topology from the panel topology, which as a plain member goes last.
    ~CorrectionsProject()
    {
        tool.reset();
        fixtures.reset();
        Archive::cleanupDatabase(m_id);
    }

    void makeCurrent() const { Archive::setCurrentDatabase(m_id); }

    PanelTopology panels;
    std::unique_ptr<FixtureTopology> fixtures;
    std::unique_ptr<HalcyteFixtureTopologyCorrectionsTool> tool;

private:
    Archive::DatabaseId m_id = Archive::NoId;
    Archive::Database* m_db = nullptr;
};

// Made on first use and emptied by main, before the database registry goes.
std::map<unsigned int, std::unique_ptr<CorrectionsProject>>& projects()
{
    static std::map<unsigned int, std::unique_ptr<CorrectionsProject>> made;
    return made;
}

CorrectionsProject& project(unsigned int length)
{
    // A new length gets an empty slot, which the test below fills. Map entries do not move, so the
    // returned reference holds until main clears the map.
    std::unique_ptr<CorrectionsProject>& slot = projects()[length];
    if (!slot)
        slot = std::make_unique<CorrectionsProject>(length);
    // Needed on every call, since making or fetching the other project leaves that one current.
    slot->makeCurrent();
    return *slot;
}

void readInputs(benchmark::State& state, unsigned int length)
{
    // Fetched before the loop, so building the project on first use is not timed.
    CorrectionsProject& corrections = project(length);
    for (auto _ : state) {
        state.PauseTiming();
        // Marks the fixture strings for rebuilding; without it, later iterations would not time
        // the rebuild.
        corrections.fixtures->onProjectOpened();
        state.ResumeTiming();
        QList<FixtureStringInfo> const strings = corrections.fixtures->getFixtureStrings();
        QList<PanelString> const discovered = corrections.panels.discoveredStrings(PanelInterface{0xFFFFFFFF, 0}, true);
        benchmark::DoNotOptimize(strings.size() + discovered.size());
    }
}

void validate(benchmark::State& state, unsigned int length)
{
    CorrectionsProject& corrections = project(length);
    unsigned long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        corrections.fixtures->onProjectOpened();
        // Read after the reopening, so the bytes that takes are left out.
        unsigned long long const before = allocatedBytes.load();
        state.ResumeTiming();
        corrections.tool->validate();
        // Overwritten each time: the counter reports the last iteration's validation, not a sum or
        // an average.
        bytes = allocatedBytes.load() - before;
    }
    state.counters["bytes_allocated"] = benchmark::Counter(double(bytes));
    // Every discovered string of full length has its wrong place corrected.
    std::size_t const expected = panelCount / length;
    // At length 10 this expects 204 corrections from 205 strings. The last string, of 8 panels,
    // has a wrong place too but is not required, hence a lower bound.
    if (corrections.tool->getAssociationCorrections()->corrections().size() < expected)
        state.SkipWithError("the association corrections were not all found");
}

void BM_ReadInputs10(benchmark::State& state)
{
    readInputs(state, 10);
}
void BM_Validate10(benchmark::State& state)
{
    validate(state, 10);
}
void BM_ReadInputs200(benchmark::State& state)
{
    readInputs(state, 200);
}
void BM_Validate200(benchmark::State& state)
{
    validate(state, 200);
}
BENCHMARK(BM_ReadInputs10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInputs200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is made, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The corrections' actions need the widgets' application object.
    QApplication application(argc, argv);
    int const result =
        runRatioBenchmarks(argc, argv,
                           {{"validate / read inputs, strings of 10", "BM_Validate10", "BM_ReadInputs10"},
                            {"validate / read inputs, strings of 200", "BM_Validate200", "BM_ReadInputs200"}});
    // Done while the application object still exists, since the tools being destroyed belong to
    // it; the result is kept in a variable so that this can come after the run.
    projects().clear();
    return result;
}
