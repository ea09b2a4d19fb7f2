// The network load calculator over a real project database, fed by the
// application object's real change dispatch and edit-complete call.

#include "project_database_fixture.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/project_change_dispatch.h>

#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/properties/project_network_load_calculator.h>

#include <appengine/action_manager.h>
#include <commands/live_control_tracker.h>
#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/object_change_signal.h>

#include <gorvik_core/smart_ptr.h>

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace NetworkLoadCalculatorTestCases {

constexpr double capacity = 756000000.0;

// The application object whose project the test sets.
class LoadApp : public TestManagementApp
{
public:
};

// The output sets the calculator reported, in order.
struct Reports {
    explicit Reports(NetworkLoadCalculator* calculator)
    {
        QObject::connect(calculator, &NetworkLoadCalculator::loadsChanged,
                         [this](bitvector const& outputs) { seen.push_back(outputs); });
    }
    int count() const { return int(seen.size()); }
    bitvector take()
    {
        bitvector const first = seen.front();
        seen.erase(seen.begin());
        return first;
    }
    std::vector<bitvector> seen;
};

// A processor without trunks whose code the test chooses, with four outputs.
class LoadPlatform : public ChosenPlatform
{
public:
    explicit LoadPlatform(Platform code)
        : m_code(code)
    {
    }
    Platform getPlatform() const override { return m_code; }
    unsigned int getTrunkCount() const override { return 1; }
    unsigned int getOutputsPerTrunk() const override { return 4; }

private:
    Platform m_code;
};

class NetworkLoadCalculatorTest : public ProjectFolderDatabase
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<TemporaryHome>();
        app = std::make_unique<LoadApp>();
        ManagementApp::setInstance(app.get());
        ProjectFolderDatabase::SetUp();
        auto made = std::make_unique<ProjectNetworkLoadCalculator>();
        loads = made.get();
        app->engine().networkLoadCalculator = std::move(made);
        app->projectSession().setCurrentProject(std::make_unique<HalcyteProject>());
        LiveControlTracker::get().clear();
        edit([this] {
            put(Halcyte::canvasPropertiesTag, new CanvasProperties);
            auto* video = new VideoProperties;
            video->outputBitDepth = 8;
            put(Halcyte::videoPropertiesTag, video);
            auto* timing = new VideoTimingState;
            timing->outputFrameRate = 60.0;
            put(Halcyte::videoTimingStateTag, timing);
            put(Halcyte::projectPropertiesTag, new ProjectProperties);
            auto* preset = new Preset;
            smart_ptr<PositionPreset> positions(new PositionPreset);
            positions->addGroup(0, QPointF(), QPointF(), 0.0);
            preset->swapContents(positions);
            put(Halcyte::editPresetTag, preset);
            put(Halcyte::configuredFixturesTag, new ConfiguredFixtures);
            tile = addTemplate(128, 64);
        });
    }

    void TearDown() override
    {
        app->projectChangeDispatch().disconnect();
        app->projectSession().setCurrentProject(nullptr);
        ProjectFolderDatabase::TearDown();
        LiveControlTracker::get().clear();
        GeometryCache::cleanup();
        ActionManager::cleanup();
        ManagementApp::setInstance(nullptr);
        app.reset();
        m_home.reset();
    }

    void open(std::shared_ptr<PlatformDefinition const> definition)
    {
        loads->setPlatformDefinition(std::move(definition));
        loads->onProjectOpened();
        app->projectChangeDispatch().connect();
    }

    // One database edit, dispatched, then the end of the edit.
    void change(std::function<void()> const& f)
    {
        edit(f);
        ManagementApp::_archiveEditCallback(m_dbId);
    }

    static unsigned int addTemplate(quint32 columns, quint32 rows, double penalty = 1.0, bool rotationPenalty = true,
                                    FixtureClass kind = FixtureClass::Fixture)
    {
        auto* made = new FixtureTemplate;
        made->setDimensions(columns, rows, columns * 2.0, rows * 2.0);
        made->setLoadPenalty(penalty);
        made->setRotationPenalty(rotationPenalty);
        made->setFixtureClass(kind);
        return add(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, made);
    }

    // A fixture of the template, configured on the output.
    static unsigned int addFixture(unsigned int templateId, unsigned int output, double rotation = 0.0,
                                   unsigned int group = Fixture::noGroup)
    {
        auto* made = new Fixture(templateId);
        made->setRotation(rotation);
        made->setGroupId(group);
        unsigned int const id = add(Halcyte::FIXTURE_ARRAY_ID, made);
        configure(id, output);
        return id;
    }

    static void configure(unsigned int fixtureId, unsigned int output)
    {
        Archive::ObjectPtr<ConfiguredFixtures> fixtures = Archive::getMod(Halcyte::configuredFixturesTag);
        ConfiguredFixtures::FixtureData data;
        data.fixtureClass = FixtureClass::Fixture;
        data.panelId = fixtureId;
        data.interface = PanelInterface(output, 0);
        fixtures->addFixture(fixtureId, data);
    }

    static void rotate(unsigned int fixtureId, double degrees)
    {
        Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, fixtureId, 0);
        fixture->setRotation(degrees);
    }

    static double bits(unsigned int columns, unsigned int rows, double factor = 1.0)
    {
        return double(columns * rows) * 24.0 * 60.0 * factor;
    }

    std::unique_ptr<LoadApp> app;
    ProjectNetworkLoadCalculator* loads = nullptr;
    unsigned int tile = 0;

private:
    std::unique_ptr<TemporaryHome> m_home;
};

TEST_F(NetworkLoadCalculatorTest, AFixtureAddsItsBitRateToItsOutputAndTheProcessor)
{
    edit([this] { addFixture(tile, 1); });
    open(createPlatformDefinition(Platform::W6));

    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), 11796480.0 / capacity);
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 0.0);
    EXPECT_DOUBLE_EQ(loads->getProcessorLoad(), 11796480.0 / 3024000000.0);
    EXPECT_FALSE(loads->isOutputOverloaded(1));

    // A second fixture placed by the processor is added at once.
    Reports spy(loads);
    change([this] { addFixture(tile, 1); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), 2 * 11796480.0 / capacity);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.seen.at(0).test(1));
}

TEST_F(NetworkLoadCalculatorTest, RotationPenaltyLoadPenaltyAndLiveControlledRotation)
{
    unsigned int plain = 0;
    unsigned int penalised = 0;
    unsigned int id = 0;
    unsigned int grouped = 0;
    edit([&] {
        plain = addTemplate(128, 64, 1.0, false);
        penalised = addTemplate(128, 64, 2.0, true);
        id = addFixture(tile, 0);
        addFixture(plain, 1, 45.0);
        addFixture(penalised, 2);
        grouped = addFixture(tile, 3, 30.0, 0);
        bitvector members(grouped + 1);
        members.set(grouped);
        add(Halcyte::GROUP_ARRAY_ID, new Group(members), 0);
    });
    open(createPlatformDefinition(Platform::W6));
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), bits(128, 64) / capacity) << "no rotation penalty";
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(2), bits(128, 64, 2.0) / capacity) << "load penalty 2";
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(3), bits(128, 64, 2.0) / capacity) << "30 degrees";

    struct Step {
        double degrees;
        double factor;
    } const steps[] = {{45, 2}, {90, 1}, {180, 1}, {270, 1}, {-90, 1}, {450, 1}, {std::numeric_limits<double>::infinity(), 2}, {0, 1}};
    for (Step const& step : steps) {
        SCOPED_TRACE(step.degrees);
        change([&] { rotate(id, step.degrees); });
        EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), bits(128, 64, step.factor) / capacity);
    }

    // The group turns by 60 degrees: 30 + 60 is upright.
    change([&] {
        Archive::ObjectPtr<Preset> preset = Archive::getMod(Halcyte::editPresetTag);
        preset->positionPreset()->addGroup(0, QPointF(), QPointF(), 60.0);
    });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(3), bits(128, 64) / capacity);

    // A live-controlled group rotation counts twice whatever the angle.
    bitvector rotation(31);
    rotation.set(16);
    LiveControlTracker::get().setControlled(0, rotation);
    loads->onLiveControlProfileChange(Archive::ObjectChangeSignal());
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(3), bits(128, 64, 2.0) / capacity);
}

TEST_F(NetworkLoadCalculatorTest, TheRotatedTestEndsForAnyAngle)
{
    ProjectNetworkLoadCalculator::FixtureMetrics metrics;
    metrics.rotationPenalty = true;
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double fixture;
        double group;
        bool rotated;
    } const cases[] = {{0, 0, false},         {90, 0, false},        {-270, 0, false},   {30, 60, false},
                       {1e18, 0, true},       {360 * 1e12, 0, false}, {infinity, 0, true}, {-infinity, 0, true},
                       {std::nan(""), 0, true}, {0.5, 0, true},        {-1e-20, 0, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fixture);
        metrics.fixtureRotation = c.fixture;
        metrics.groupRotation = c.group;
        EXPECT_EQ(metrics.isRotated(), c.rotated);
    }
    metrics.rotationPenalty = false;
    metrics.fixtureRotation = infinity;
    EXPECT_FALSE(metrics.isRotated());
    metrics.rotationControlled = true;
    EXPECT_TRUE(metrics.isRotated());
}

TEST_F(NetworkLoadCalculatorTest, UltraLowLatencyDoublesAndAnUnknownRateGivesNothing)
{
    unsigned int id = 0;
    edit([&] { id = addFixture(tile, 0, 45.0); });
    open(createPlatformDefinition(Platform::W6));
    change([] {
        Archive::ObjectPtr<CanvasProperties> canvas = Archive::getMod(Halcyte::canvasPropertiesTag);
        canvas->capacity.ultraLowLatency = true;
    });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), bits(128, 64, 4.0) / capacity);

    change([] {
        Archive::ObjectPtr<VideoTimingState> timing = Archive::getMod(Halcyte::videoTimingStateTag);
        timing->outputFrameRate = -1.0;
    });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 0.0);
    EXPECT_DOUBLE_EQ(loads->getProcessorLoad(), 0.0);
    change([&] { rotate(id, 0.0); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 0.0) << "rotating moves no load while the rate is unknown";
}

TEST_F(NetworkLoadCalculatorTest, PixelCountingPlatformsCountProcessingPixels)
{
    unsigned int small = 0;
    edit([&] {
        small = addTemplate(32, 32);
        addFixture(small, 0);
    });
    open(std::make_shared<LoadPlatform>(Platform::KV70));
    EXPECT_DOUBLE_EQ(loads->getProcessorLoad(), 4096.0 / 9000000.0);
    change([] {
        Archive::ObjectPtr<VideoTimingState> timing = Archive::getMod(Halcyte::videoTimingStateTag);
        timing->outputFrameRate = 120.0;
    });
    EXPECT_DOUBLE_EQ(loads->getProcessorLoad(), 8192.0 / 9000000.0);
}

TEST_F(NetworkLoadCalculatorTest, AnOutputAtExactlyItsCapacityIsNotOverloaded)
{
    unsigned int full = 0;
    unsigned int over = 0;
    unsigned int root = 0;
    edit([&] {
        // 750 x 700 units x 24 bits x 60 Hz is exactly 756,000,000 bit/s.
        full = addTemplate(750, 700);
        over = addTemplate(750, 700, 1.000000001);
        root = addTemplate(750, 700, 1.0, true, FixtureClass::RootNode);
        addFixture(full, 0);
        addFixture(over, 1);
        addFixture(root, 2);
    });
    open(std::make_shared<LoadPlatform>(Platform::W6));
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 1.0);
    EXPECT_FALSE(loads->isOutputOverloaded(0));
    EXPECT_TRUE(loads->isOutputOverloaded(1));
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), 1.0);
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(2), 0.0) << "a root node carries no load";
    EXPECT_TRUE(loads->isAnyOutputOverloaded());
}

TEST_F(NetworkLoadCalculatorTest, ABitDepthChangeIsReportedOncePerEdit)
{
    edit([this] {
        for (unsigned int output = 0; output < 3; ++output) {
            addFixture(tile, output);
            addFixture(tile, output);
        }
    });
    open(createPlatformDefinition(Platform::W6));
    Reports spy(loads);
    edit([] {
        Archive::ObjectPtr<VideoProperties> video = Archive::getMod(Halcyte::videoPropertiesTag);
        video->outputBitDepth = 10;
    });
    EXPECT_EQ(spy.count(), 0) << "nothing before the end of the edit";
    ManagementApp::_archiveEditCallback(m_dbId);
    ASSERT_EQ(spy.count(), 1);
    bitvector const reported = spy.seen.at(0);
    EXPECT_TRUE(reported.test(0) && reported.test(1) && reported.test(2));
    EXPECT_FALSE(reported.test(3));
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 2 * double(128 * 64) * 30 * 60 / capacity);
    ManagementApp::_archiveEditCallback(m_dbId);
    EXPECT_EQ(spy.count(), 1) << "no second report without a change";
}

TEST_F(NetworkLoadCalculatorTest, AnEnabledLoopReportsAndShowsBothOutputs)
{
    unsigned int id = 0;
    edit([&] { id = addFixture(tile, 0); });
    open(createPlatformDefinition(Platform::W6));
    Reports spy(loads);
    change([] {
        Archive::ObjectPtr<ProjectProperties> project = Archive::getMod(Halcyte::projectPropertiesTag);
        project->redundantNetworkLoops = 1;
    });
    ASSERT_EQ(spy.count(), 1);
    bitvector const all = spy.take();
    EXPECT_EQ(all.count(), all.size()) << "every output";
    EXPECT_GE(all.size(), 2u);
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), loads->getOutputLoad(0));

    change([&] { rotate(id, 45.0); });
    ASSERT_EQ(spy.count(), 1);
    bitvector const reported = spy.seen.at(0);
    EXPECT_TRUE(reported.test(0));
    EXPECT_TRUE(reported.test(1));
    EXPECT_EQ(reported.count(), 2u);
}

TEST_F(NetworkLoadCalculatorTest, UndoingADeletionRestoresTheOldLoads)
{
    unsigned int id = 0;
    edit([&] {
        id = addFixture(tile, 0, 45.0);
        addFixture(tile, 0);
    });
    open(createPlatformDefinition(Platform::W6));
    double const before = loads->getOutputLoad(0);
    ASSERT_DOUBLE_EQ(before, bits(128, 64, 3.0) / capacity);

    Archive::ConstObjectPtr<Fixture> const deleted = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    change([&] { Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, deleted, Archive::CurrentDatabase); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), bits(128, 64) / capacity);
    // The undo puts the same fixture back; the processor's list never changed.
    change([&] { Archive::restoreObject(Halcyte::FIXTURE_ARRAY_ID, deleted, Archive::CurrentDatabase); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), before);
}

TEST_F(NetworkLoadCalculatorTest, PlacementsChangedWhileARecalculationWaitsAreCounted)
{
    edit([this] { addFixture(tile, 0); });
    open(createPlatformDefinition(Platform::W6));
    // The bit depth marks a recalculation; the new fixture arrives in the same edit.
    change([this] {
        Archive::ObjectPtr<VideoProperties> video = Archive::getMod(Halcyte::videoPropertiesTag);
        video->outputBitDepth = 12;
        addFixture(tile, 2);
    });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(2), double(128 * 64) * 36 * 60 / capacity);
    EXPECT_EQ(loads->fixtureMetrics().size(), 2u);
}

TEST_F(NetworkLoadCalculatorTest, ARemovedTemplateTakesItsLoadsAndAnUndoBringsThemBack)
{
    unsigned int other = 0;
    edit([&] {
        other = addTemplate(64, 64);
        addFixture(other, 1);
        addFixture(tile, 1);
    });
    open(createPlatformDefinition(Platform::W6));
    double const before = loads->getOutputLoad(1);
    Reports spy(loads);
    Archive::ConstObjectPtr<FixtureTemplate> const removed = stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, other);
    change([&] { Archive::removeObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, removed, Archive::CurrentDatabase); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), bits(128, 64) / capacity);
    EXPECT_EQ(spy.count(), 1) << "the dropped load is reported";
    change([&] { Archive::restoreObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, removed, Archive::CurrentDatabase); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(1), before);
}

TEST_F(NetworkLoadCalculatorTest, WithoutAPlatformEverythingIsZero)
{
    unsigned int id = 0;
    edit([&] { id = addFixture(tile, 0); });
    loads->onProjectOpened();
    app->projectChangeDispatch().connect();
    change([&] { rotate(id, 45.0); });
    EXPECT_DOUBLE_EQ(loads->getOutputLoad(0), 0.0);
    EXPECT_FALSE(loads->isAnyOutputOverloaded());
    EXPECT_DOUBLE_EQ(loads->getProcessorLoad(), 0.0);
    EXPECT_FALSE(loads->isAnyOutputOnTrunkOverloaded(0));
}

} // namespace NetworkLoadCalculatorTestCases
