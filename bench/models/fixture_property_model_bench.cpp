// The fixture property model over 2,200 selected fixtures in 20 groups:
// the refresh that a selection change runs, and the commit of one moved
// fixture with the refresh that follows it; both emit value signals (the
// odd fixture out makes the rotation, or the x position, mixed and single
// in turn). The baseline reads the same selected fixtures from the database
// without folding anything.

#include "bench_project_database.h"
#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <models/project/fixture_property_model.h>

#include <appengine/halcyte_selection_manager.h>
#include <standalone_property_widget_list.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_database.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/smart_ptr.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace {

constexpr unsigned int fixtureCount = 2200;
constexpr unsigned int groupCount = 20;
FixTemplateKey const tile{0x0100, 1, 1};

// A project of one template, 2,200 fixtures at one position in 20 groups
// (the last fixture turned by 90 degrees), with the edit preset placing
// every group at the same offset, so that the canvas positions agree.
class Project
{
public:
    Project()
    {
        m_db->createContext();
        add(Halcyte::canvasPropertiesTag, new CanvasProperties);
        auto* editPreset = new Preset;
        smart_ptr<PositionPreset> positions(new PositionPreset);
        for (unsigned int group = 0; group < groupCount; ++group)
            positions->addGroup(group, QPointF(5, 10), QPointF(), 0);
        editPreset->swapContents(positions);
        add(Halcyte::editPresetTag, editPreset);
        auto* fixtureTemplate = new FixtureTemplate;
        fixtureTemplate->setKey(tile);
        fixtureTemplate->setDimensions(64, 32, 160, 80);
        unsigned int templateId = 0;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                        Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate));
        bitvector members[groupCount];
        for (unsigned int id = 0; id < fixtureCount; ++id) {
            auto* fixture = new Fixture(templateId);
            fixture->setPosition(QPointF(100, 100));
            fixture->setGroupId(id % groupCount);
            fixture->setRotation(id == fixtureCount - 1 ? 90 : 0);
            unsigned int objectId = id;
            m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, objectId, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
            members[id % groupCount].resize(fixtureCount);
            members[id % groupCount].set(id);
        }
        for (unsigned int group = 0; group < groupCount; ++group) {
            unsigned int objectId = group;
            m_db->addObject(Halcyte::GROUP_ARRAY_ID, objectId,
                            Archive::ObjectPtr<Archive::ObjectBase>(new Group(members[group])));
        }
        m_db->commitContext();
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
    }
    ~Project() { HalcyteSelectionManager::cleanup(); }

    // Commits the fixture at the position; returns the change as the
    // configuration would forward it.
    Archive::ArrayChange<Fixture> move(unsigned int id, QPointF const& position)
    {
        Archive::ConstObjectPtr<Fixture> const before =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase);
        m_db->createContext();
        Archive::ObjectPtr<Fixture> const fixture = m_db->getMod(Halcyte::FIXTURE_ARRAY_ID, id);
        fixture->setPosition(position);
        m_db->commitContext();
        Archive::ArrayChange<Fixture> change;
        change.changed.emplace_back(
            before,
            Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase)));
        return change;
    }

private:
    void add(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        unsigned int id = tag.getObjId();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    StandalonePropertyWidgetList m_propertyWidgets;
    PanelTopology m_topology;
    BenchProjectDatabase m_database;
    Archive::Database* m_db = m_database.db();
};

bitvector allFixtures(bool withLast)
{
    bitvector ids(fixtureCount);
    ids.set();
    if (!withLast)
        ids.reset(fixtureCount - 1);
    return ids;
}

void BM_ReadSelectedFixtures(benchmark::State& state)
{
    Project const project;
    HalcyteSelectionManager::get()->selectFixtures(allFixtures(true), SelectionManager::ClearAndSelect);
    bitvector const& selection = HalcyteSelectionManager::get()->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    for (auto _ : state) {
        double sum = 0;
        for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
            sum += fixture->position().x() + fixture->rotation();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadSelectedFixtures)->Unit(benchmark::kMicrosecond);

// Selects all fixtures and all but the turned one in turn: every change
// refreshes the whole selection and flips the rotation between single and
// mixed.
void BM_RefreshOnSelection(benchmark::State& state)
{
    Project const project;
    FixturePropertyModel model(nullptr, nullptr);
    QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, &model,
                     &FixturePropertyModel::handleSelectionChange);
    long emitted = 0;
    QObject::connect(&model, &AbstractPropertyModel::valueChanged, [&emitted] { ++emitted; });
    bitvector const all = allFixtures(true);
    bitvector const allButOne = allFixtures(false);
    bool withLast = false;
    for (auto _ : state) {
        withLast = !withLast;
        HalcyteSelectionManager::get()->selectFixtures(withLast ? all : allButOne, SelectionManager::ClearAndSelect);
    }
    if (emitted < state.iterations())
        state.SkipWithError("no value signals");
    state.counters["signals"] = benchmark::Counter(double(emitted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshOnSelection)->Unit(benchmark::kMicrosecond);

// Moves one selected fixture away and back: the commit and the refresh that
// the forwarded change runs, with x turning mixed and single in turn.
void BM_RefreshAfterOneMove(benchmark::State& state)
{
    Project project;
    FixturePropertyModel model(nullptr, nullptr);
    HalcyteSelectionManager::get()->selectFixtures(allFixtures(true), SelectionManager::ClearAndSelect);
    model.refresh();
    long emitted = 0;
    QObject::connect(&model, &AbstractPropertyModel::valueChanged, [&emitted] { ++emitted; });
    bool away = false;
    for (auto _ : state) {
        away = !away;
        model.onFixtureArrayChange(project.move(7, away ? QPointF(300, 100) : QPointF(100, 100)));
    }
    if (emitted < state.iterations())
        state.SkipWithError("no value signals");
    state.counters["signals"] = benchmark::Counter(double(emitted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshAfterOneMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    return runRatioBenchmarks(argc, argv,
                              {{"refresh on selection / reading the selection", "BM_RefreshOnSelection",
                                "BM_ReadSelectedFixtures"},
                               {"move and refresh / reading the selection", "BM_RefreshAfterOneMove",
                                "BM_ReadSelectedFixtures"}});
}
