#include "engine_part_doubles.h"
#include <standalone_property_widget_list.h>
#include "project_database_fixture.h"
#include "../platform_configurations/test_platform_configuration.h"

#include <main/fixture_connection_event.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/project_change_dispatch.h>
#include <main/selection_operations.h>

#include <appengine/run_on_main_event.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/group_model.h>
#include <appengine/parts/ivra_mode_cache.h>
#include <appengine/parts/ivra_mode_tool.h>
#include <inert_ivra_mode_tool.h>
#include <appengine/processor_ui_core.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/object_change_signal.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <QCoreApplication>
#include <QImage>
#include <QMetaType>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ChangeDispatchTestCases {

using Lines = std::vector<std::string>;

// The platform configuration's handlers, noted as "Platform::<handler>".
class RecordingConfiguration : public TestConfiguration
{
public:
    explicit RecordingConfiguration(Journal& journal)
        : TestConfiguration(Platform::KV70, true)
        , m_journal(journal)
    {
    }

#define QV_RECORD(op, Type) \
    void op(Type const&) override { m_journal.add("Platform::" #op); }
    QV_RECORD(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
    QV_RECORD(onPanelArrayChange, Archive::ArrayChange<Panel>)
    QV_RECORD(onColourLutDataArrayChange, Archive::ArrayChange<ColourLutData>)
    QV_RECORD(onFixtureTemplateArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onFixtureTemplateStateArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onGroupArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onLayerArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onOutputColorimetryArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onPresetArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onVideoInputStateArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onFrameStoreArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onSpectralPreviewParamArrayChange, Archive::ArrayChangeSignal)
    QV_RECORD(onBlockProgressChange, Archive::ObjectChangeSignal)
    QV_RECORD(onCanvasBackgroundChange, Archive::ObjectChangeSignal)
    QV_RECORD(onCanvasPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onSpectralPreviewOutputChange, Archive::ObjectChangeSignal)
    QV_RECORD(onGraviskStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onEditPresetChange, Archive::ObjectChangeSignal)
    QV_RECORD(onFallbackFrameChange, Archive::ObjectChangeSignal)
    QV_RECORD(onFailoverNetworkStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onFailoverPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onQuibConfigurationChange, Archive::ObjectChangeSignal)
    QV_RECORD(onIpControlProfileChange, Archive::ObjectChangeSignal)
    QV_RECORD(onLiveControlProfileChange, Archive::ObjectChangeSignal)
    QV_RECORD(onLiveControlStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onStackingPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onStackingCommsStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onOutputColorimetryStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onPanelNetworkStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onProjectPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onTestPatternPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onStackingMemberStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onVideoModeStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onVideoPipelineStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onVideoPropertiesChange, Archive::ObjectChangeSignal)
    QV_RECORD(onVideoTimingStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onPanelOutputStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onCameraStateChange, Archive::ObjectChangeSignal)
    QV_RECORD(onFixtureErrorsChange, Archive::ObjectChangeSignal)
    QV_RECORD(onFrameStoreDirectoryChange, Archive::ObjectChangeSignal)
    QV_RECORD(onSpectralPreviewUiParamsChange, Archive::ObjectChangeSignal)
    QV_RECORD(onConfiguredFixturesChange, Archive::ObjectChangeSignal)
#undef QV_RECORD
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                    ConfiguredFixtureChanges const& rootNodes) override
    {
        m_journal.add("Platform::onConfiguredFixturesChange(maps)");
        lastFixtures = fixtures;
        lastRootNodes = rootNodes;
    }

    void handleSelectionChange(IdChangeSet const&, IdChangeSet const&) override
    {
        m_journal.add("Platform::handleSelectionChange");
    }

    ConfiguredFixtureChanges lastFixtures;
    ConfiguredFixtureChanges lastRootNodes;

private:
    Journal& m_journal;
};

class RecordingGroupModel : public GroupModel
{
public:
    explicit RecordingGroupModel(Journal& journal)
        : m_journal(journal)
    {
    }
    void onGroupArrayChange(Archive::ArrayChangeSignal const&) override { m_journal.add("GroupModel::onGroupArrayChange"); }

private:
    Journal& m_journal;
};

class RecordingIvraCache : public IvraModeCache
{
public:
    explicit RecordingIvraCache(Journal& journal)
        : m_journal(journal)
    {
    }
    void onIvraItemsArrayChange(Archive::ArrayChange<IvraItems> const&) override
    {
        m_journal.add("IvraCache::onIvraItemsArrayChange");
    }

private:
    Journal& m_journal;
};

// Notes which of the two mode data it was given.
class RecordingIvraTool : public InertIvraModeTool
{
public:
    explicit RecordingIvraTool(Journal& journal)
        : m_journal(journal)
    {
    }
    void handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after) override
    {
        m_journal.add(std::string("IvraTool::handleIvraModeDataChange(") + (before ? "data" : "none") + ", "
                      + (after ? "data" : "none") + ")");
    }
    bool exitIvraMode(QString const&) override { return true; }
    QObject* applicationEventFilter() override { return nullptr; }

private:
    Journal& m_journal;
};

// The scene with a colour adjustment tool; the mode flags it is told are noted.
class IvraScene : public CanvasSceneDouble
{
public:
    IvraScene(Journal& journal, IvraModeTool* tool)
        : CanvasSceneDouble(journal, "Scene")
        , m_journal(journal)
        , m_tool(tool)
    {
    }
    IvraModeTool* getIvraModeTool() override { return m_tool; }
    void onIvraModeChange(Halcyte::IvraModeFlags modes) override
    {
        m_journal.add("Scene::onIvraModeChange(" + std::to_string(int(modes)) + ")");
    }

private:
    Journal& m_journal;
    IvraModeTool* m_tool;
};

// The application with a replaced hook of its own, the online-root-node
// hook noted, and the ids of every fixture-connection event it received.
class DispatchApp : public InitialisingApp
{
public:
    explicit DispatchApp(Journal& journal)
        : m_journal(journal)
    {
    }

    void onRemoteAppStateChange(Archive::ObjectChangeSignal const&) override
    {
        m_journal.add("App::onRemoteAppStateChange");
    }
    void onOnlineRootNodesChange(ConfiguredFixtureChanges const& changes) override
    {
        m_journal.add("App::onOnlineRootNodesChange");
        lastRootNodes = changes;
    }
    bool event(QEvent* event) override
    {
        if (event->type() == FixtureConnectionEvent::type())
            connections.push_back(static_cast<FixtureConnectionEvent*>(event)->addedFixtureIds());
        return InitialisingApp::event(event);
    }

    ConfiguredFixtureChanges lastRootNodes;
    std::vector<std::set<quint32>> connections;

private:
    Journal& m_journal;
};

// Counts the events of one type that reach an object while it lives.
class EventCounter : public QObject
{
public:
    EventCounter(QObject* target, QEvent::Type type, int& count)
        : m_target(target)
        , m_type(type)
        , m_count(count)
    {
        m_target->installEventFilter(this);
    }
    ~EventCounter() override { m_target->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QObject* m_target;
    QEvent::Type m_type;
    int& m_count;
};

class ChangeDispatchTest : public ProjectFolderDatabase
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<TemporaryHome>();
        app = std::make_unique<DispatchApp>(journal);
        ManagementApp::setInstance(app.get());
        ProjectFolderDatabase::SetUp();

        HalcyteAppEngine& engine = app->engine();
        engine.networkLoadCalculator = std::make_unique<NetworkLoadCalculatorDouble>(journal, "Loads");
        engine.presetEditor = std::make_unique<PresetEditorDouble>(journal, "PresetEditor");
        engine.panelTopology = std::make_unique<PanelTopologyDouble>(journal, "PanelTopology");
        engine.fixtureTopology =
            std::make_unique<FixtureTopologyDouble>(journal, "FixtureTopology", *engine.panelTopology);
        engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitorDouble>(journal, "Redundancy");
        engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        ProcessorUiCore& ui = *engine.processorUiCore;
        ui.canvasScene = std::make_unique<IvraScene>(journal, &m_ivraTool);
        ui.canvasNavigatorScene = std::make_unique<CanvasNavigatorSceneDouble>(journal, "Navigator");
        ui.canvasActiveArea = std::make_unique<CanvasActiveAreaDouble>(journal, "ActiveArea");
        ui.fixturePainter = std::make_unique<FixturePainterDouble>(journal, "Painter");
        ui.fixtureTopologyCorrectionsTool = std::make_unique<FixtureTopologyCorrectionsToolDouble>(journal, "Corrections");
        ui.supportTracker = std::make_unique<Solvenor::SupportTrackerDouble>(journal, "Support");
        ui.highlightTool = std::make_unique<HighlightToolDouble>(journal, "Highlight");
        ui.graviskTool = std::make_unique<GraviskToolDouble>(journal, "Gravisk");
        ui.videoFrameEyeDropper = std::make_unique<VideoFrameEyeDropperDouble>(journal, "EyeDropper");
        ui.addFixtureProxyModel = std::make_unique<AddFixtureProxyModelDouble>(journal, "AddFixture");
        ui.profiledTypes = std::make_unique<Solvenor::Models::ProfiledTypesDouble>(journal, "ProfiledTypes");
        ui.availableProfiles = std::make_unique<Solvenor::Models::AvailableProfilesDouble>(journal, "AvailableProfiles");
        GroupModel::setInstance(&m_groupModel);
        IvraModeCache::setInstance(&m_ivraCache);

        ManagementApp::setPlatformConfigurationFactory(
            [this](Platform, bool, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
                return configuration;
            });
        app->setPlatformConfiguration(Platform::KV70, true);
        app->projectSession().setCurrentProject(std::make_unique<HalcyteProject>());
        journal.take();
    }

    void TearDown() override
    {
        app->projectChangeDispatch().disconnect();
        app->projectSession().setCurrentProject(nullptr);
        ProjectFolderDatabase::TearDown();
        GroupModel::setInstance(nullptr);
        IvraModeCache::setInstance(nullptr);
        GeometryCache::cleanup();
        ActionManager::cleanup();
        ManagementApp::setPlatformConfigurationFactory(nullptr);
        ManagementApp::setInstance(nullptr);
        app.reset();
        m_home.reset();
    }

    static Archive::ArrayChangeSignal arraySignal(unsigned int arrayId)
    {
        return Archive::ArrayChangeSignal(1, arrayId, std::make_shared<Archive::ArrayObjectChangeSet const>());
    }
    static Archive::ObjectChangeSignal objectSignal(unsigned int arrayId, unsigned int objectId,
                                                    Archive::PointerBase after = {}, Archive::PointerBase before = {})
    {
        return Archive::ObjectChangeSignal(1, arrayId, objectId, after, before);
    }
    Lines dispatched(Archive::ObjectChangeSignal const& signal)
    {
        ProjectChangeDispatch::objectCallback(nullptr, signal);
        return journal.take();
    }

    Journal journal;
    std::shared_ptr<RecordingConfiguration> configuration = std::make_shared<RecordingConfiguration>(journal);
    std::unique_ptr<DispatchApp> app;

private:
    std::unique_ptr<TemporaryHome> m_home;
    RecordingGroupModel m_groupModel{journal};
    RecordingIvraCache m_ivraCache{journal};
    RecordingIvraTool m_ivraTool{journal};
};

TEST_F(ChangeDispatchTest, EveryArrayReachesItsReceiversInOrder)
{
    struct Case {
        unsigned int arrayId;
        Lines receivers;
    } const cases[] = {
        {0, {}},
        {1,
         {"AddFixture::onFixtureTemplateArrayChange", "Loads::onFixtureTemplateArrayChange",
          "Platform::onFixtureTemplateArrayChange"}},
        {2,
         {"Loads::onFixtureArrayChange", "Corrections::onFixtureArrayChange", "Painter::onFixtureArrayChange",
          "Scene::onFixtureArrayChange", "Navigator::onFixtureArrayChange", "Support::onFixtureArrayChange",
          "Platform::onFixtureArrayChange"}},
        {3,
         {"GroupModel::onGroupArrayChange", "PresetEditor::onGroupArrayChange", "Scene::onGroupArrayChange",
          "Platform::onGroupArrayChange"}},
        {4, {"Platform::onPresetArrayChange"}},
        // The live-control tracker and the geometry cache only.
        {5, {}},
        {6,
         {"Support::onPanelArrayChange", "Highlight::onPanelArrayChange", "Scene::onPanelArrayChange",
          "Platform::onPanelArrayChange"}},
        {7, {}},
        {8,
         {"PresetEditor::onVideoInputStateArrayChange", "ActiveArea::onVideoInputStateArrayChange",
          "Platform::onVideoInputStateArrayChange"}},
        {9, {}},
        {10, {"Scene::onLayerArrayChange", "Navigator::onLayerArrayChange", "Platform::onLayerArrayChange"}},
        {11, {}},
        {12, {"IvraCache::onIvraItemsArrayChange"}},
        {13, {}},
        {14, {"Platform::onFixtureTemplateStateArrayChange"}},
        {15, {"Platform::onOutputColorimetryArrayChange"}},
        {16, {"Platform::onColourLutDataArrayChange"}},
        {17, {"ProfiledTypes::onProfileArrayChange", "AvailableProfiles::onProfileArrayChange"}},
        {18, {"Platform::onFrameStoreArrayChange"}},
        {19, {}},
        {20, {"Platform::onSpectralPreviewParamArrayChange"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.arrayId);
        ProjectChangeDispatch::arrayCallback(nullptr, arraySignal(c.arrayId));
        EXPECT_EQ(journal.take(), c.receivers);
    }
}

TEST_F(ChangeDispatchTest, EveryWellKnownObjectReachesItsReceiversInOrder)
{
    auto platformOnly = [](char const* handler) { return Lines{std::string("Platform::") + handler}; };
    struct Case {
        unsigned int arrayId;
        unsigned int objectId;
        Lines receivers;
    } const cases[] = {
        {0, 0,
         {"AddFixture::onCanvasPropertiesChange", "Loads::onCanvasPropertiesChange",
          "Platform::onCanvasPropertiesChange", "Painter::onCanvasPropertiesChange",
          "ActiveArea::onCanvasPropertiesChange", "Scene::onCanvasPropertiesChange",
          "Navigator::onCanvasPropertiesChange"}},
        {0, 1,
         {"EyeDropper::onVideoPropertiesChange", "Loads::onVideoPropertiesChange",
          "ActiveArea::onVideoPropertiesChange", "Platform::onVideoPropertiesChange"}},
        {0, 2, {}},
        {0, 3,
         {"Loads::onLiveControlProfileChange", "ActiveArea::onLiveControlProfileChange",
          "Scene::onLiveControlProfileChange", "Platform::onLiveControlProfileChange"}},
        {0, 5, {"IvraTool::handleIvraModeDataChange(none, none)"}},
        {0, 7, {"Platform::onCanvasBackgroundChange", "Scene::onCanvasBackgroundChange"}},
        {0, 9, platformOnly("onQuibConfigurationChange")},
        {0, 10, platformOnly("onFailoverPropertiesChange")},
        {0, 12, platformOnly("onIpControlProfileChange")},
        {0, 13, platformOnly("onStackingPropertiesChange")},
        {0, 14, {"Loads::onProjectPropertiesChange", "Platform::onProjectPropertiesChange"}},
        {0, 15, platformOnly("onTestPatternPropertiesChange")},
        {0, 16, platformOnly("onFallbackFrameChange")},
        {0, 17, platformOnly("onFrameStoreDirectoryChange")},
        {4, 0,
         {"Loads::onEditPresetChange", "PresetEditor::onEditPresetChange", "ActiveArea::onEditPresetChange",
          "Scene::onEditPresetChange", "Navigator::onEditPresetChange", "Platform::onEditPresetChange"}},
        {4, 1, {}},
        {9, 0,
         {"Gravisk::onVideoModeStateChange", "ActiveArea::onVideoModeStateChange", "Scene::onVideoModeStateChange",
          "Platform::onVideoModeStateChange"}},
        {9, 1,
         {"Loads::onConfiguredFixturesChange", "Support::onConfiguredFixturesChange",
          "Platform::onConfiguredFixturesChange", "Platform::onConfiguredFixturesChange(maps)",
          "Scene::onConfiguredFixturesChange", "App::onOnlineRootNodesChange"}},
        {9, 2, platformOnly("onBlockProgressChange")},
        {9, 3, platformOnly("onPanelNetworkStateChange")},
        {9, 4, {"Loads::onVideoTimingStateChange", "Platform::onVideoTimingStateChange"}},
        {9, 5, platformOnly("onLiveControlStateChange")},
        {9, 7, {}},
        // The replaced hook and nothing else.
        {9, 8, {"App::onRemoteAppStateChange"}},
        {9, 9, {}},
        {9, 10, {"Platform::onVideoPipelineStateChange", "ActiveArea::onVideoPipelineStateChange"}},
        {9, 11, platformOnly("onFailoverNetworkStateChange")},
        {9, 12, {"Gravisk::onGraviskStateChange", "Platform::onGraviskStateChange"}},
        {9, 13, platformOnly("onOutputColorimetryStateChange")},
        {9, 14, platformOnly("onPanelOutputStateChange")},
        {9, 15, platformOnly("onCameraStateChange")},
        {9, 16, platformOnly("onStackingMemberStateChange")},
        {9, 17, platformOnly("onStackingCommsStateChange")},
        {9, 18, platformOnly("onFixtureErrorsChange")},
        {9, 19, {}},
        {9, 20, platformOnly("onSpectralPreviewUiParamsChange")},
        {9, 21, platformOnly("onSpectralPreviewOutputChange")},
        {11, 0, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.arrayId) + ", " + std::to_string(c.objectId));
        EXPECT_EQ(dispatched(objectSignal(c.arrayId, c.objectId)), c.receivers);
    }

    qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
    QSignalSpy adjacent(app.get(), &ManagementApp::ivraAdjacentFixturesChange);
    EXPECT_EQ(dispatched(objectSignal(9, 6)), Lines{});
    ASSERT_EQ(adjacent.count(), 1);
    EXPECT_EQ(adjacent.at(0).at(0).value<Archive::ObjectChangeSignal>().objectId, 6u);
}

TEST_F(ChangeDispatchTest, TranspondersReportCommitsUntilDisconnected)
{
    app->projectChangeDispatch().connect();
    // A second connection replaces every transponder.
    app->projectChangeDispatch().connect();
    EXPECT_EQ(app->projectChangeDispatch().arrayTransponderCount(), 15u);
    EXPECT_EQ(app->projectChangeDispatch().objectTransponderCount(), 35u);

    edit([] {
        add(Halcyte::LAYER_ARRAY_ID, new Layer);
        put(Halcyte::canvasBackgroundTag, new ArchiveImageData);
    });
    EXPECT_EQ(journal.take(), (Lines{"Platform::onCanvasBackgroundChange", "Scene::onCanvasBackgroundChange",
                                     "Scene::onLayerArrayChange", "Navigator::onLayerArrayChange",
                                     "Platform::onLayerArrayChange"}));

    app->projectChangeDispatch().disconnect();
    EXPECT_EQ(app->projectChangeDispatch().arrayTransponderCount() + app->projectChangeDispatch().objectTransponderCount(), 0u);
    edit([] { add(Halcyte::LAYER_ARRAY_ID, new Layer); });
    EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(ChangeDispatchTest, NothingIsDispatchedWithoutAProject)
{
    app->projectChangeDispatch().connect();
    app->projectSession().setCurrentProject(nullptr);
    edit([] { add(Halcyte::LAYER_ARRAY_ID, new Layer); });
    ProjectChangeDispatch::arrayCallback(nullptr, arraySignal(Halcyte::LAYER_ARRAY_ID));
    ProjectChangeDispatch::objectCallback(nullptr, objectSignal(0, 7));
    EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(ChangeDispatchTest, ReportsFromOtherThreadsRunLaterOnTheApplicationThread)
{
    auto report = [](Archive::ObjectChangeSignal const& objectChange, Archive::ArrayChangeSignal const& arrayChange) {
        std::thread worker([&] {
            ProjectChangeDispatch::objectCallback(nullptr, objectChange);
            ProjectChangeDispatch::arrayCallback(nullptr, arrayChange);
        });
        worker.join();
    };
    report(objectSignal(0, 7), arraySignal(Halcyte::PRESET_ARRAY_ID));
    EXPECT_EQ(journal.take(), Lines{});
    // The queued calls carry the signals by these names.
    EXPECT_NE(QMetaType::type("Archive::ArrayChangeSignal"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("Archive::ObjectChangeSignal"), int(QMetaType::UnknownType));
    QCoreApplication::sendPostedEvents(app.get(), QEvent::MetaCall);
    EXPECT_EQ(journal.take(), (Lines{"Platform::onCanvasBackgroundChange", "Scene::onCanvasBackgroundChange",
                                     "Platform::onPresetArrayChange"}));

    // The project closes while the reports are on their way.
    report(objectSignal(0, 7), arraySignal(Halcyte::PRESET_ARRAY_ID));
    app->projectSession().setCurrentProject(nullptr);
    QCoreApplication::sendPostedEvents(app.get(), QEvent::MetaCall);
    EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(ChangeDispatchTest, ConfiguredFixturesGiveMapChangesTheFlagAndAConnectionEvent)
{
    auto data = [](quint32 panelId, double maxFrameRate = 60.0) {
        ConfiguredFixtures::FixtureData entry;
        entry.fixtureClass = FixtureClass::Fixture;
        entry.panelId = panelId;
        entry.interface = PanelInterface(1, 0);
        entry.maxFrameRate = maxFrameRate;
        return entry;
    };
    auto change = [](std::function<void(ConfiguredFixtures&)> const& apply) {
        edit([&] {
            Archive::ObjectPtr<ConfiguredFixtures> fixtures = Archive::getMod(Halcyte::configuredFixturesTag);
            apply(*fixtures);
        });
    };
    app->projectChangeDispatch().connect();

    struct Step {
        char const* name;
        std::function<void()> edit;
        std::vector<quint32> added;
        std::vector<quint32> removed;
        std::vector<quint32> changed;
        std::vector<quint32> rootNodesAdded;
        bool hasConfiguredFixtures;
    } const steps[] = {
        // Without a state before the change nothing is compared.
        {"created with one fixture",
         [&] {
             auto* fixtures = new ConfiguredFixtures;
             fixtures->addFixture(1, data(100));
             edit([&] { put(Halcyte::configuredFixturesTag, fixtures); });
         },
         {}, {}, {}, {}, true},
        {"a fixture and a root node come online",
         [&] {
             change([&](ConfiguredFixtures& fixtures) {
                 fixtures.addFixture(2, data(101));
                 fixtures.addOnlineRootNode(7, data(102));
             });
         },
         {2}, {}, {}, {7}, true},
        {"a new panel is a change, a new frame rate alone is not",
         [&] {
             change([&](ConfiguredFixtures& fixtures) {
                 fixtures.addFixture(1, data(200));
                 fixtures.addFixture(2, data(101, 30.0));
             });
         },
         {}, {}, {1}, {}, true},
        {"the same entries again change nothing in the maps",
         [&] { change([&](ConfiguredFixtures& fixtures) { fixtures.addFixture(2, data(101, 30.0)); }); }, {}, {}, {},
         {}, true},
        {"every fixture goes",
         [&] {
             change([](ConfiguredFixtures& fixtures) {
                 fixtures.removeFixture(1);
                 fixtures.removeFixture(2);
             });
         },
         {}, {1, 2}, {}, {}, false},
    };
    auto keys = [](auto const& entries) {
        std::vector<quint32> result;
        for (auto const& entry : entries)
            result.push_back(std::get<0>(entry));
        return result;
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        app->connections.clear();
        step.edit();
        EXPECT_EQ(journal.take(),
                  (Lines{"Loads::onConfiguredFixturesChange", "Support::onConfiguredFixturesChange",
                         "Platform::onConfiguredFixturesChange", "Platform::onConfiguredFixturesChange(maps)",
                         "Scene::onConfiguredFixturesChange", "App::onOnlineRootNodesChange"}));
        EXPECT_EQ(keys(configuration->lastFixtures.added), step.added);
        EXPECT_EQ(keys(configuration->lastFixtures.removed), step.removed);
        EXPECT_EQ(keys(configuration->lastFixtures.changed), step.changed);
        EXPECT_EQ(keys(configuration->lastRootNodes.added), step.rootNodesAdded);
        EXPECT_EQ(keys(app->lastRootNodes.added), step.rootNodesAdded);
        EXPECT_EQ(app->projectChangeDispatch().hasConfiguredFixtures(), step.hasConfiguredFixtures);
        QCoreApplication::sendPostedEvents(app.get(), FixtureConnectionEvent::type());
        ASSERT_EQ(app->connections.size(), 1u);
        EXPECT_EQ(app->connections.front(), std::set<quint32>(step.added.begin(), step.added.end()));
    }
}

TEST_F(ChangeDispatchTest, OnlyADeliveredEyeDropperSnapshotReachesTheEyeDropper)
{
    auto state = [](quint8 type, bool withImage) {
        auto* snapshot = new VideoSnapshotState;
        snapshot->snapshotType = type;
        if (withImage)
            snapshot->image = QImage(2, 2, QImage::Format_RGB32);
        return Archive::ObjectPtr<VideoSnapshotState>(snapshot);
    };
    Lines const eyeDropper{"EyeDropper::onVideoSnapshotStateChange"};
    struct Case {
        char const* name;
        Archive::PointerBase before;
        Archive::PointerBase after;
        Lines receivers;
    } const cases[] = {
        {"an eye-dropper image arrives", state(1, false), state(1, true), eyeDropper},
        {"an eye-dropper image arrives in a new state", {}, state(1, true), eyeDropper},
        {"the image stays set", state(1, true), state(1, true), {}},
        {"the request is reset", state(1, true), state(0, false), {}},
        {"still no image", state(1, false), state(1, false), {}},
        {"another kind arrives", state(0, false), state(4, true), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dispatched(objectSignal(9, 9, c.after, c.before)), c.receivers);
    }
}

// A delivered frame-store or background snapshot posts its task to the GUI
// thread, unless the frame-store capture names source 0.
TEST_F(ChangeDispatchTest, DeliveredStoreAndBackgroundSnapshotsPostTheirTask)
{
    auto delivered = [](quint8 type, std::optional<SnapshotSource> source) {
        auto* snapshot = new VideoSnapshotState;
        snapshot->snapshotType = type;
        snapshot->snapshotSource = source;
        snapshot->image = QImage(2, 2, QImage::Format_RGB32);
        return Archive::ObjectPtr<VideoSnapshotState>(snapshot);
    };
    struct Case {
        char const* name;
        Archive::PointerBase after;
        int tasks;
    } const cases[] = {
        {"frame store, no source", delivered(VideoSnapshotState::CustomTestPattern, std::nullopt), 1},
        {"frame store, source 1", delivered(VideoSnapshotState::CustomTestPattern, SnapshotSource(1)), 1},
        {"frame store, source 0", delivered(VideoSnapshotState::CustomTestPattern, SnapshotSource(0)), 0},
        {"canvas background", delivered(VideoSnapshotState::CanvasBackground, std::nullopt), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::sendPostedEvents(app.get(), RunOnMainEvent::type());
        dispatched(objectSignal(9, 9, c.after, {}));
        int tasks = 0;
        EventCounter const counter(app.get(), RunOnMainEvent::type(), tasks);
        // No snapshot is stored, so the tasks find nothing to do when run.
        QCoreApplication::sendPostedEvents(app.get(), RunOnMainEvent::type());
        EXPECT_EQ(tasks, c.tasks);
    }
}

TEST_F(ChangeDispatchTest, InputTimingFollowsTheMainInputsFrameRate)
{
    auto timing = [](VideoInputKey key, double rate) {
        auto* state = new VideoTimingState;
        state->setFrameRate(key, rate);
        return Archive::ObjectPtr<VideoTimingState>(state);
    };
    VideoInputKey const main{VideoInputType::Internal, 1};
    struct Case {
        char const* name;
        Archive::PointerBase after;
        bool hasInputTiming;
    } const cases[] = {
        {"a rate on the main input", timing(main, 50.0), true},
        {"no rate on the main input", timing(main, -1.0), false},
        {"a rate on another input only", timing(VideoInputKey{VideoInputType::Dvi, 1}, 60.0), false},
        {"a rate of zero", timing(main, 0.0), true},
        {"no state", {}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        app->projectChangeDispatch().setHasInputTiming(!c.hasInputTiming);
        dispatched(objectSignal(9, 4, c.after));
        EXPECT_EQ(app->projectChangeDispatch().hasInputTiming(), c.hasInputTiming);
    }
}

TEST_F(ChangeDispatchTest, ModeDataReachesTheToolAndNewFlagsTheScene)
{
    auto modeData = [](qint32 modes) {
        auto* data = new IvraModeData;
        data->modes = modes;
        return Archive::ObjectPtr<IvraModeData>(data);
    };
    struct Case {
        char const* name;
        Archive::PointerBase before;
        Archive::PointerBase after;
        Lines receivers;
    } const cases[] = {
        {"first data", {}, modeData(12), {"IvraTool::handleIvraModeDataChange(none, data)", "Scene::onIvraModeChange(12)"}},
        {"new flags", modeData(12), modeData(60),
         {"IvraTool::handleIvraModeDataChange(data, data)", "Scene::onIvraModeChange(60)"}},
        {"the same flags", modeData(12), modeData(12), {"IvraTool::handleIvraModeDataChange(data, data)"}},
        {"data removed", modeData(12), {}, {"IvraTool::handleIvraModeDataChange(data, none)"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dispatched(objectSignal(0, 5, c.after, c.before)), c.receivers);
    }

    // Without a scene there is nothing to tell.
    app->engine().processorUiCore->canvasScene.reset();
    journal.take();
    EXPECT_EQ(dispatched(objectSignal(0, 5, modeData(60), modeData(12))), Lines{});
}

TEST_F(ChangeDispatchTest, ThePixelPitchChangesOnlyWhenTheDrawnPitchDoes)
{
    auto canvas = [](double pitch, bool interpolated, int width = 1920) {
        auto* properties = new CanvasProperties;
        properties->pixelPitch = pitch;
        properties->interpolated = interpolated;
        properties->capacity = CanvasCapacity(QSize(width, 1080), FrameRate{60.0, false});
        return Archive::ObjectPtr<CanvasProperties>(properties);
    };
    struct Case {
        char const* name;
        Archive::PointerBase before;
        Archive::PointerBase after;
        bool changes;
    } const cases[] = {
        {"only the canvas size", canvas(2.5, true), canvas(2.5, true, 3840), false},
        {"interpolation off with a pitch of 2.5", canvas(2.5, true), canvas(2.5, false), true},
        {"a stored pitch while interpolation is off", canvas(1.0, false), canvas(3.0, false), false},
        {"a new pitch while interpolation is on", canvas(2.5, true), canvas(3.0, true), true},
        {"interpolation on with a pitch of 1", canvas(1.0, false), canvas(1.0, true), false},
        {"a pitch that is not a number", canvas(std::nan(""), true), canvas(std::nan(""), true), true},
        {"first properties", {}, canvas(1.0, false), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectChangeDispatch::canvasPixelPitchChanges(objectSignal(0, 0, c.after, c.before)), c.changes);
    }
}

TEST_F(ChangeDispatchTest, SelectedFixturesInOneGroupSetTheCommonGroup)
{
    StandalonePropertyWidgetList widgets;
    HalcyteSelectionManager::initialise(widgets, *app->engine().panelTopology);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    auto fixture = [](unsigned int group) {
        auto* made = new Fixture;
        made->setGroupId(group);
        return made;
    };
    edit([&] {
        add(Halcyte::FIXTURE_ARRAY_ID, fixture(5), 1);
        add(Halcyte::FIXTURE_ARRAY_ID, fixture(5), 2);
        add(Halcyte::FIXTURE_ARRAY_ID, fixture(6), 3);
    });

    struct Case {
        char const* name;
        std::vector<unsigned int> selected;
        bool inOneGroup;
        unsigned int groupId;
    } const cases[] = {
        {"two of group 5", {1, 2}, true, 5},
        {"groups 5 and 6", {2, 3}, false, Fixture::noGroup},
        // Nothing selected leaves the last answer.
        {"none", {}, false, Fixture::noGroup},
        {"one of group 6", {3}, true, 6},
        {"none again", {}, true, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bitvector ids(8);
        for (unsigned int id : c.selected)
            ids.set(id);
        selection->clear(0xFFFFFFFFu);
        if (ids.any())
            selection->selectFixtures(ids, SelectionManager::ClearAndSelect);
        ProjectChangeDispatch::arrayCallback(nullptr, arraySignal(Halcyte::FIXTURE_ARRAY_ID));
        EXPECT_EQ(app->selectionOperations().selectionInOneGroup(), c.inOneGroup);
        EXPECT_EQ(app->selectionOperations().selectionGroupId(), c.groupId);
    }
    HalcyteSelectionManager::cleanup();
}

// A selection change reaches the active area, then the scene, then the
// platform configuration.
TEST_F(ChangeDispatchTest, SelectionChangesReachTheCanvasAndThePlatformConfiguration)
{
    app->handleSelectionChange(IdChangeSet(), IdChangeSet());
    Lines const seen = journal.take();
    Lines const expected{"ActiveArea::handleSelectionChange", "Scene::handleSelectionChange",
                         "Platform::handleSelectionChange"};
    Lines interesting;
    for (std::string const& line : seen)
        if (line.find("handleSelectionChange") != std::string::npos)
            interesting.push_back(line);
    EXPECT_EQ(interesting, expected);
}

TEST_F(ChangeDispatchTest, ProjectPropertiesReachTheRealTopology)
{
    auto properties = [](quint32 loops) {
        auto* made = new ProjectProperties;
        made->redundantNetworkLoops = loops;
        return Archive::ObjectPtr<ProjectProperties>(made);
    };
    dispatched(objectSignal(0, 14, properties(0x5)));
    EXPECT_EQ(app->engine().panelTopology->enabledRedundantLoops(), 0x5u);
    dispatched(objectSignal(0, 14, properties(0x2), properties(0x5)));
    EXPECT_EQ(app->engine().panelTopology->enabledRedundantLoops(), 0x2u);
}

} // namespace ChangeDispatchTestCases
