// The device table over a project of 2,048 discovered panels: opening the
// project, one panel's temperature change, and one progress change that
// gives 500 panels new words. Each change benchmark counts the dataChanged
// signals it causes. The baseline reads the same panels from the database
// without a model: their serial numbers and decoded temperatures. All in
// microseconds: the reporter compares the times as they are reported.

#include "bench_project_database.h"
#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <models/panels/panel_model.h>

#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vector>

namespace {

// Each benchmark builds a BenchProject, whose constructor commits the template, the usage tracker,
// the progress object and the panels in one context, and reads it through the current database.
// The benchmarks of the model add a BenchTable, which has to be built after the project and opened
// before a change reaches it. The two change benchmarks commit a single edit ahead of the timed
// loop and keep the object from before and after it. The loop then feeds the model hand-built
// changes that swap these two, so no commit is timed.
constexpr unsigned int benchPanelCount = 2048;
constexpr unsigned int benchProgressPanels = 500;
constexpr FixTemplateKey benchPanelKey{0x32c, 1, 1};

// The template, the panels and the decoding in the baseline all take their definition from here,
// so the encoded bytes and their reading can't drift apart.
Parameter benchTemperature()
{
    return Parameter(PID(401, 0), 2, Parameter::ReadOnly, Parameter::SignedInt, Parameter::DeciCelcius,
                     Parameter::Cacheable, ScopeType::All);
}

Panel* benchMakePanel(unsigned int id)
{
    // The id plus one goes above the low 16 bits, so panel 0 gets 0x10000 rather than address
    // zero.
    auto* panel = new Panel(NodeAddress(id + 1) << 16, benchPanelKey);
    panel->setFlags(0);
    panel->setInterface(PanelInterface(id % 8, 0));
    panel->addParameter(benchTemperature());
    // The values run from 20.0 to 49.0 in whole degrees; panel 1024 gets 24.0, as 1024 % 30 is 4.
    panel->setRawParameterData(PID(401, 0), benchTemperature().encode(20.0 + id % 30));
    // The caller owns the bare pointer until BenchProject::add wraps it in an ObjectPtr.
    return panel;
}

// Gives PanelModel a configuration to refer to; both pipeline queries answer with empty values, so
// the table is measured without pipeline groups.
class BenchConfiguration : public PlatformConfiguration
{
public:
    explicit BenchConfiguration(HalcyteAppEngine& engine)
        : PlatformConfiguration(false, false, engine, std::make_shared<W6PlatformDefinition>(), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

class BenchProject
{
public:
    BenchProject()
    {
        m_db = m_database.db();
        m_db->createContext();
        auto* type = new FixtureTemplate;
        type->setKey(benchPanelKey);
        type->setName(QStringLiteral("Tile"));
        type->addParameter(benchTemperature(), false);
        type->setObjectId(1);
        auto* tracker = new FixtureUsageTracker;
        // The tracker gets the template once its key, parameter and object id are set; that id, 1,
        // is also the one it is stored under below.
        tracker->addFixtureTemplate(*type);
        add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 1, type);
        add(Halcyte::fixtureUsageTag.getArrayId(), Halcyte::fixtureUsageTag.getObjId(), tracker);
        add(Halcyte::panelProgressTag.getArrayId(), Halcyte::panelProgressTag.getObjId(), new PanelProgress);
        for (unsigned int id = 0; id < benchPanelCount; ++id)
            add(Halcyte::PANEL_ARRAY_ID, id, benchMakePanel(id));
        m_db->commitContext();
    }

    Archive::Database* db() const { return m_db; }
    Archive::DatabaseId id() const { return m_database.id(); }

private:
    void add(unsigned int arrayId, unsigned int objectId, Archive::ObjectBase* object)
    {
        // The ObjectPtr takes over the pointer, so callers pass a fresh object and must not delete
        // it.
        m_db->addObject(arrayId, objectId, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    BenchProjectDatabase m_database;
    Archive::Database* m_db = nullptr;
};

// The model over the project with its configuration and a count of its
// dataChanged signals.
struct BenchTable {
    // The order of these members matters: the configuration is built from the engine, and the
    // model from the configuration and topology, so each must exist first and be destroyed later.
    HalcyteAppEngine engine;
    PanelTopology topology;
    BenchConfiguration configuration{engine};
    PanelModel model{configuration, topology, nullptr};
    int dataChanged = 0;

    BenchTable()
    {
        // The model is also the context object, so within one thread the count is already up to
        // date when a call into the model returns.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [this] { ++dataChanged; });
    }
};

void BM_ReadPanels(benchmark::State& state)
{
    // Not used by name below, but it must outlive the loop, because its database is the one being
    // iterated.
    BenchProject const project;
    Parameter const temperature = benchTemperature();
    for (auto _ : state) {
        double sum = 0;
        int serials = 0;
        Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next()) {
            serials += it->serialNumber().size();
            sum += temperature.decode(it->getRawParameterData(PID(401, 0), true)).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(serials);
    }
}
BENCHMARK(BM_ReadPanels)->Unit(benchmark::kMicrosecond);

void BM_OpenPanelTable(benchmark::State& state)
{
    BenchProject const project;
    for (auto _ : state) {
        // Built inside the loop, so the time covers creating and destroying the engine, topology,
        // configuration and model as well as opening the project.
        BenchTable table;
        table.model.onProjectOpened();
        if (table.model.rowCount() != int(benchPanelCount)) {
            state.SkipWithError("wrong table");
            break;
        }
    }
}
BENCHMARK(BM_OpenPanelTable)->Unit(benchmark::kMicrosecond);

// One panel in the middle reports a new temperature; the canvas then asks
// for the range, which decodes the changed row only.
void BM_OnePanelsTemperatureChange(benchmark::State& state)
{
    BenchProject const project;
    BenchTable table;
    table.model.onProjectOpened();
    // Fills the range before timing starts, so the first iteration doesn't pay for decoding the
    // full table.
    table.model.cacheTemperatureRange();
    unsigned int const panelId = benchPanelCount / 2;
    // Taken before the commit, this pointer keeps the panel at 24.0 while the database moves on to
    // 85.0, a value above every other panel's.
    Archive::ConstObjectPtr<Panel> const cool = Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    project.db()->createContext();
    Archive::ObjectPtr<Panel> mod = project.db()->getMod(Halcyte::PANEL_ARRAY_ID, panelId);
    mod->setRawParameterData(PID(401, 0), benchTemperature().encode(85.0));
    project.db()->commitContext();
    Archive::ConstObjectPtr<Panel> const hot = Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    bool heated = false;
    // Drops whatever was counted while opening, since the check at the end expects exactly one
    // signal per iteration.
    table.dataChanged = 0;
    for (auto _ : state) {
        Archive::ArrayChange<Panel> change;
        // The old panel comes first and the new one second. The model was opened with the cool
        // panel, so the first change heats it; the database itself stays at 85.0 throughout.
        change.changed.emplace_back(heated ? hot : cool, heated ? cool : hot);
        table.model.onPanelArrayChange(change);
        table.model.cacheTemperatureRange();
        heated = !heated;
    }
    state.counters["dataChanged"] = benchmark::Counter(double(table.dataChanged) / double(state.iterations()));
    if (table.dataChanged != int(state.iterations()))
        state.SkipWithError("not one signal per change");
}
BENCHMARK(BM_OnePanelsTemperatureChange)->Unit(benchmark::kMicrosecond);

// One progress change gives 500 panels in runs of 100 (every other block of
// 100 ids) a new word; the next change takes them back.
void BM_ProgressOfFiveHundredPanels(benchmark::State& state)
{
    BenchProject const project;
    BenchTable table;
    table.model.onProjectOpened();
    Archive::ObjectTag const tag = Halcyte::panelProgressTag;
    std::vector<quint16> idle(PanelProgress::panelSlots, PanelProgress::idle);
    std::vector<quint16> busy = idle;
    // n / 100 picks the run and n % 100 the place in it: n = 99 writes slot 99, n = 100 slot 200
    // and n = 499 slot 899, so 100 idle slots separate the runs. Words go from 0x0010 to 0x0037
    // and differ between neighbours.
    for (unsigned int n = 0; n < benchProgressPanels; ++n)
        busy[(n / 100) * 200 + n % 100] = quint16(0x0010 + n % 40);
    Archive::ConstObjectPtr<PanelProgress> const before = Archive::get(tag);
    project.db()->createContext();
    Archive::ObjectPtr<PanelProgress> mod = project.db()->getMod(tag.getArrayId(), tag.getObjId());
    mod->setBlockProgress(busy);
    project.db()->commitContext();
    Archive::ConstObjectPtr<PanelProgress> const after = Archive::get(tag);
    bool forward = true;
    table.dataChanged = 0;
    for (auto _ : state) {
        // Here the new object comes before the old one, the reverse of the pair in ArrayChange;
        // the first signal therefore takes the model from idle to busy.
        Archive::ObjectChangeSignal const signal(project.id(), tag.getArrayId(), tag.getObjId(),
                                                 forward ? after : before, forward ? before : after);
        table.model.onBlockProgressChange(signal);
        forward = !forward;
    }
    state.counters["dataChanged"] = benchmark::Counter(double(table.dataChanged) / double(state.iterations()));
    // 500 panels in runs of 100 make five runs, so five signals are expected each way; one per
    // panel would give 500, and a single one spanning all runs would fail too.
    if (table.dataChanged != 5 * int(state.iterations()))
        state.SkipWithError("not one signal per run");
}
BENCHMARK(BM_ProgressOfFiveHundredPanels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before the benchmarks run, as they create the engine and
    // the models.
    QApplication app(argc, argv);
    // Each entry holds a label, the measured benchmark and its baseline; the last two must match
    // the registered function names exactly.
    return runRatioBenchmarks(
        argc, argv,
        {{"project open / reading the panels", "BM_OpenPanelTable", "BM_ReadPanels"},
         {"one panel's temperature / reading the panels", "BM_OnePanelsTemperatureChange", "BM_ReadPanels"},
         {"500 panels' progress / reading the panels", "BM_ProgressOfFiveHundredPanels", "BM_ReadPanels"}});
}
