// The network load calculator over 2,200 configured fixtures (the most a project holds) on 40 outputs:
// opening the project, one setting change (the bit depth, a full
// recalculation at the end of the edit), and one edit that turns 1,000
// fixtures by 45 degrees and back. The baselines read every configured
// fixture and its template from the database, and commit the same rotation
// edit without a calculator.

#include "bench_project_database.h"
#include "ratio_reporter.h"

#include <widgets/properties/project_network_load_calculator.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_core/smart_ptr.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The fixture array holds at most 2,200 fixtures.
constexpr unsigned int fixtureCount = 2200;
// With 2,200 fixtures dealt out by id modulo this count, each output carries 55 fixtures.
constexpr unsigned int outputCount = 40;
constexpr unsigned int rotatedCount = 1000;

// A processor without trunks with 40 outputs.
class FortyOutputs : public PlatformDefinition
{
public:
    Platform getPlatform() const override { return Platform::W6; }
    unsigned int getOutputCount() const override { return outputCount; }
    bool supportsVideoInput(VideoInputKey const&) const override { return true; }
    std::vector<VideoInputKey> getVideoInputs() const override { return {}; }
    VideoInputKey getDefaultVideoInput() const override { return {VideoInputType::Dvi, 0}; }
    double getMinimumFrameRate() const override { return 23.5; }
    double getMaximumFrameRate() const override { return 61.0; }
    double getMaximumPixelRate() const override { return 1e9; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {}; }
    VideoInputKey getDefaultGenlockSource() const override { return {VideoInputType::Internal, 0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 1; }
    unsigned int getMaximumFrameDelay() const override { return 4; }
    unsigned int getMaximumStoredFrames() const override { return 0; }
    CanvasCapacity getNominalCanvasCapacity() const override { return CanvasCapacity(); }
    bool forcesLowLatency(CanvasCapacity const&) const override { return false; }
};

// A filled project for one benchmark run. The constructor writes everything in a single context
// and commits it at the end, so readers of the current database see the finished project as soon
// as the object exists.
class Project
{
public:
    Project()
    {
        m_db->createContext();
        add(Halcyte::canvasPropertiesTag, new CanvasProperties);
        auto* video = new VideoProperties;
        // BM_BitDepthChange starts by sending 10, so its first change differs from this stored
        // depth.
        video->outputBitDepth = 8;
        add(Halcyte::videoPropertiesTag, video);
        auto* timing = new VideoTimingState;
        timing->outputFrameRate = 60.0;
        add(Halcyte::videoTimingStateTag, timing);
        add(Halcyte::projectPropertiesTag, new ProjectProperties);
        add(Halcyte::editPresetTag, new Preset);
        auto* fixtureTemplate = new FixtureTemplate;
        fixtureTemplate->setDimensions(64, 32, 160, 80);
        // The id that the template is stored under is read back from this variable when the
        // fixtures are made, so the template has to be added before the loop.
        unsigned int templateId = 0;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                        Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate));
        auto* configured = new ConfiguredFixtures;
        for (unsigned int id = 0; id < fixtureCount; ++id) {
            // A separate variable for addObject keeps the loop counter out of its reach.
            unsigned int objectId = id;
            m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, objectId,
                            Archive::ObjectPtr<Archive::ObjectBase>(new Fixture(templateId)));
            ConfiguredFixtures::FixtureData data;
            data.fixtureClass = FixtureClass::Fixture;
            data.panelId = id;
            // Neighbouring ids land on different outputs: id 39 goes to output 39, id 40 to output
            // 0 and id 85 to output 5.
            data.interface = PanelInterface(id % outputCount, 0);
            configured->addFixture(id, data);
        }
        add(Halcyte::configuredFixturesTag, configured);
        m_db->commitContext();
    }

    // Turns the first 1,000 fixtures to the angle in one edit; the change as
    // the dispatch builds it.
    Archive::ArrayChange<Fixture> rotate(double degrees)
    {
        // The change pairs each fixture's old object with its new one. The old objects must be
        // fetched before the edit and the new ones after the commit; fetched at the same moment,
        // both halves of a pair would show the same angle.
        Archive::ArrayChange<Fixture> change;
        std::vector<Archive::ConstObjectPtr<Fixture>> before;
        for (unsigned int id = 0; id < rotatedCount; ++id)
            before.emplace_back(Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
        // All rotations share one context, so the calculator is handed one change with 1,000 pairs
        // and not 1,000 small ones.
        m_db->createContext();
        for (unsigned int id = 0; id < rotatedCount; ++id) {
            Archive::ObjectPtr<Fixture> const fixture = m_db->getMod(Halcyte::FIXTURE_ARRAY_ID, id);
            fixture->setRotation(degrees);
        }
        m_db->commitContext();
        // Pairs follow the id order of the first loop, so before[id] belongs to the fixture read
        // here.
        for (unsigned int id = 0; id < rotatedCount; ++id)
            change.changed.emplace_back(before[id], Archive::ConstObjectPtr<Fixture>(Archive::get(
                                                        Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase)));
        return change;
    }

    Archive::Database* db() const { return m_db; }

private:
    // Stores an object under the array and id of its well-known tag. The raw pointer goes straight
    // into an ObjectPtr, so callers pass a freshly made object and do not delete it.
    void add(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        unsigned int id = tag.getObjId();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    // Must stay declared before m_db, whose initialiser calls db() on it; members are initialised
    // in the order of declaration.
    BenchProjectDatabase m_database;
    Archive::Database* m_db = m_database.db();
};

// Made on the first call and shared by the benchmarks, so building it costs them nothing inside
// their timed loops.
std::shared_ptr<PlatformDefinition const> platform()
{
    static auto const made = std::make_shared<FortyOutputs>();
    return made;
}

// Baseline for opening and for the bit depth change: one pass over the configured fixtures with a
// database read of each fixture and its template. No calculator takes part.
void BM_ReadConfiguredFixtures(benchmark::State& state)
{
    Project const project;
    for (auto _ : state) {
        Archive::ConstObjectPtr<ConfiguredFixtures> const configured = Archive::get(Halcyte::configuredFixturesTag);
        double sum = 0;
        for (auto const& [id, data] : configured->fixtures()) {
            Archive::ConstObjectPtr<Fixture> const fixture =
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase);
            Archive::ConstObjectPtr<FixtureTemplate> const type =
                Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase);
            // The sum has no meaning of its own; it uses a value from each object, and
            // DoNotOptimize keeps the reads from being removed.
            sum += fixture->rotation() + type->loadPenalty() + data.interface.output;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadConfiguredFixtures)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    // Declared before the calculator, so it is destroyed after it.
    Project const project;
    ProjectNetworkLoadCalculator loads;
    loads.setPlatformDefinition(platform());
    for (auto _ : state) {
        // Closing first makes every pass start from a closed project; otherwise later passes would
        // time opening a project that is already open.
        loads.onProjectClosed();
        loads.onProjectOpened();
    }
    // Written as a negated comparison so that a NaN load fails as well as zero. Without a load the
    // timing would describe a calculator that had nothing to do.
    if (!(loads.getOutputLoad(0) > 0.0))
        state.SkipWithError("no load");
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

void BM_BitDepthChange(benchmark::State& state)
{
    Project const project;
    ProjectNetworkLoadCalculator loads;
    loads.setPlatformDefinition(platform());
    loads.onProjectOpened();
    // Handed to the calculator directly; the stored video properties are not edited, so the loop
    // times no database commit.
    VideoProperties video;
    bool ten = false;
    long reports = 0;
    // Counts the signals so that the check after the loop can tell whether the changes led to
    // results.
    QObject::connect(&loads, &NetworkLoadCalculator::loadsChanged, [&reports] { ++reports; });
    for (auto _ : state) {
        // The depth alternates 10, 8, 10 and so on, so that each pass brings a value different
        // from the one before.
        ten = !ten;
        video.outputBitDepth = ten ? 10 : 8;
        loads.refreshVideoProperties(video);
        loads.onArchiveEditComplete();
    }
    // At least one report per pass is expected; fewer means that some passes did no full
    // recalculation and the time is meaningless.
    if (reports < state.iterations())
        state.SkipWithError("no reports");
}
BENCHMARK(BM_BitDepthChange)->Unit(benchmark::kMillisecond);

// Baseline for BM_RotateThousand: the same edit, including the building of the change, with nobody
// listening.
void BM_RotateEditAlone(benchmark::State& state)
{
    Project project;
    bool turned = false;
    for (auto _ : state) {
        // The angle goes 45, 0, 45 and so on, so each commit stores a rotation that differs from
        // the last one.
        turned = !turned;
        benchmark::DoNotOptimize(project.rotate(turned ? 45.0 : 0.0));
    }
}
BENCHMARK(BM_RotateEditAlone)->Unit(benchmark::kMillisecond);

void BM_RotateThousand(benchmark::State& state)
{
    Project project;
    ProjectNetworkLoadCalculator loads;
    loads.setPlatformDefinition(platform());
    loads.onProjectOpened();
    bool turned = false;
    for (auto _ : state) {
        turned = !turned;
        // The edit itself is timed here too. Dividing by BM_RotateEditAlone therefore gives 1 for
        // a calculator that costs nothing, and the part above 1 is its share.
        loads.onFixtureArrayChange(project.rotate(turned ? 45.0 : 0.0));
        loads.onArchiveEditComplete();
    }
}
BENCHMARK(BM_RotateThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run and alive until they end, as Qt expects for code that
    // relies on an application object.
    QCoreApplication application(argc, argv);
    // Each row holds a label, the measured benchmark and its baseline; the names must match the
    // registered functions.
    return runRatioBenchmarks(
        argc, argv,
        {{"open / reading the configured fixtures", "BM_OpenProject", "BM_ReadConfiguredFixtures"},
         {"bit depth change / reading the configured fixtures", "BM_BitDepthChange", "BM_ReadConfiguredFixtures"},
         {"1,000 rotated with the calculator / the edit alone", "BM_RotateThousand", "BM_RotateEditAlone"}});
}
