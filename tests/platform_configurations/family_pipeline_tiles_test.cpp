#include "../models/video_input/video_input_database.h"

#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/drune_platform_configuration.h>
#include <platform_configurations/kv70_platform_configuration.h>

#include <models/colour_stages/colour_curve_model.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/stages/video_input_property_model.h>

#include <appengine/canvas/halcyte_canvas_active_area.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/parts/support_tracker.h>
#include <widgets/pipeline/tiles/colour_curves_tile.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <widgets/pipeline/tiles/video_input_tile.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <idle_preset_editor.h>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FamilyPipelineTilesTestCases {

// A support tracker that knows nothing: the global colour model needs one.
class TileSupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// "Title: ClassName ClassName", one line per group.
std::string describe(PipelineTileGroup const& group)
{
    std::string line = group.title().toStdString() + ":";
    for (QPointer<PipelineTile> const& tile : group.tiles)
        line += std::string(" ") + (tile ? tile->metaObject()->className() : "null");
    return line;
}

std::vector<std::string> describe(std::vector<PipelineTileGroup> const& groups)
{
    std::vector<std::string> lines;
    for (PipelineTileGroup const& group : groups)
        lines.push_back(describe(group));
    return lines;
}

std::vector<PipelineTile*> tilesOf(PlatformConfiguration& configuration)
{
    std::vector<PipelineTile*> tiles;
    std::vector<PipelineTileGroup> groups = configuration.getPipelineTileGroups();
    groups.push_back(configuration.getPipelineSystemGroup());
    for (PipelineTileGroup const& group : groups)
        for (QPointer<PipelineTile> const& tile : group.tiles)
            tiles.push_back(tile.data());
    return tiles;
}

// The registered model each kind of tile shows; the input tiles are
// checked by their keys.
PropertyId boundId(std::string const& className)
{
    static std::map<std::string, PropertyId> const ids = {
        {"ScalerTile", PropertyId::Scaler},
        {"ColourReplaceTile", PropertyId::ColourReplace},
        {"ColourCorrectTile", PropertyId::ColourCorrection},
        {"ColourCurvesTile", PropertyId::ColourCurves},
        {"ColourLutTile", PropertyId::ColourLut},
        {"TestPatternTile", PropertyId::TestPattern},
        {"FreezeTile", PropertyId::Freeze},
        {"BlackoutTile", PropertyId::Blackout},
        {"GlobalColourTile", PropertyId::GlobalColour},
        {"NetworkTile", PropertyId::Output},
        {"CameraTile", PropertyId::Output},
        {"ControlTile", PropertyId::LiveControlProfile},
        {"FailoverTile", PropertyId::Failover},
    };
    auto const found = ids.find(className);
    return found == ids.end() ? PropertyId::None : found->second;
}

// Each family's groups with "Override" standing for the override group,
// which holds freeze and blackout only while connected.
struct Family {
    Platform platform;
    char const* name;
    std::vector<std::string> groups;
    std::string system;

    std::vector<std::string> expected(bool offline) const
    {
        std::vector<std::string> lines = groups;
        for (std::string& line : lines)
            if (line == "Override")
                line = offline ? "Override: TestPatternTile" : "Override: TestPatternTile FreezeTile BlackoutTile";
        return lines;
    }
};

std::vector<Family> const& families()
{
    static std::string const welkProcessing =
        "Processing: ScalerTile ColourReplaceTile ColourCorrectTile ColourCurvesTile ColourLutTile";
    static std::vector<Family> const all = {
        {Platform::W6,
         "W6",
         {"Inputs: VideoInputTile VideoInputTile VideoInputTile", "Processing: ScalerTile ColourReplaceTile ColourCorrectTile", "Override",
          "Output: GlobalColourTile NetworkTile"},
         "System: ControlTile"},
        {Platform::J4, "J4", {"Input: VideoInputTile", "Override", "Output: GlobalColourTile NetworkTile"}, "System: ControlTile"},
        {Platform::Q7,
         "Q7",
         {"Inputs: VideoInputTile", "Processing: ScalerTile", "Override", "Output: GlobalColourTile NetworkTile"},
         "System: ControlTile"},
        {Platform::KV70,
         "KV70",
         {"Inputs: VideoInputTile VideoInputTile", welkProcessing, "Override", "Output: GlobalColourTile NetworkTile CameraTile"},
         "System: FailoverTile ControlTile"},
        {Platform::X9,
         "X9",
         {"Inputs: VideoInputTile VideoInputTile", welkProcessing, "Override", "Output: GlobalColourTile NetworkTile CameraTile"},
         "System: ControlTile"},
    };
    return all;
}

class FamilyPipelineTilesTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        ProcessorUiCore& core = *m_engine.processorUiCore;
        core.supportTracker = std::make_unique<TileSupportTracker>();
        core.propertyWidgetList = std::make_unique<PropertyWidgetList>(m_machine);
        core.canvasActiveArea = std::make_unique<HalcyteCanvasActiveArea>(*m_engine.presetEditor);
    }
    void TearDown() override
    {
        if (m_open)
            m_configuration->onProjectClosed(m_engine);
        m_configuration.reset();
        VideoInputDatabaseTest::TearDown();
    }

    PlatformConfiguration& make(Platform platform, bool offline = true, bool allowed = true)
    {
        if (m_open)
            m_configuration->onProjectClosed(m_engine);
        m_open = false;
        m_configuration.reset();
        m_engine.initialiseProcessorStatus(platform);
        m_configuration = createFamilyPlatformConfiguration(platform, offline, allowed, m_engine, nullptr);
        EXPECT_TRUE(m_configuration);
        return *m_configuration;
    }
    PlatformConfiguration& open(Platform platform, bool offline = true)
    {
        PlatformConfiguration& configuration = make(platform, offline);
        configuration.onProjectOpened(m_engine);
        m_open = true;
        return configuration;
    }

    UndoStack m_undo{10};
    StateMachine m_machine{m_undo, nullptr};
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_configuration;
    bool m_open = false;
};

TEST_F(FamilyPipelineTilesTest, EachFamilyGroupsItsTilesInStageOrder)
{
    for (Family const& family : families()) {
        for (bool offline : {true, false}) {
            SCOPED_TRACE(std::string(family.name) + (offline ? " offline" : " connected"));
            PlatformConfiguration& configuration = make(family.platform, offline);
            EXPECT_EQ(describe(configuration.getPipelineTileGroups()), family.expected(offline));
            EXPECT_EQ(describe(configuration.getPipelineSystemGroup()), family.system);
            // Asked again, the groups hold the same tiles: they are the
            // configuration's members, not made per call.
            EXPECT_EQ(tilesOf(configuration), tilesOf(configuration));
        }
    }
}

TEST_F(FamilyPipelineTilesTest, EachTileShowsItsStagesModel)
{
    for (Family const& family : families()) {
        SCOPED_TRACE(family.name);
        PlatformConfiguration& configuration = make(family.platform, false);
        std::vector<PipelineTile*> const tiles = tilesOf(configuration);
        ASSERT_FALSE(tiles.empty());
        for (PipelineTile* const tile : tiles) {
            std::string const className = tile->metaObject()->className();
            if (auto* const input = qobject_cast<VideoInputTile*>(tile)) {
                // The tile of an input shows the input model itself; the
                // Welk family's HDMI tile shows its live-control proxy.
                EXPECT_EQ(configuration.getVideoInputTile(input->key()), tile);
                AbstractPropertyModel* const expected = input->key().type == VideoInputType::Hdmi
                    ? configuration.getPropertyModel(PropertyId::HdmiInput0)
                    : configuration.getVideoInputPropertyModel(input->key());
                ASSERT_NE(expected, nullptr);
                EXPECT_EQ(tile->propertyModel(), expected);
                continue;
            }
            SCOPED_TRACE(className);
            PropertyId const id = boundId(className);
            ASSERT_NE(id, PropertyId::None);
            ASSERT_NE(configuration.getPropertyModel(id), nullptr);
            EXPECT_EQ(tile->propertyModel(), configuration.getPropertyModel(id));
            // The test pattern tile also shows the fallback frame, the
            // patterns to pick from and the stored frames.
            if (auto* const pattern = qobject_cast<TestPatternTile*>(tile)) {
                EXPECT_EQ(pattern->fallbackFramePropertyModel(), configuration.fallbackFrameModel());
                EXPECT_EQ(pattern->testPatternModel(), configuration.frameModels().testPatternModel());
                EXPECT_EQ(pattern->frameStoreModel(), configuration.frameModels().frameStoreModel());
                EXPECT_EQ(pattern->framePropertyModel(), configuration.frameModels().framePropertyModel());
                EXPECT_NE(pattern->testPatternModel(), nullptr);
            }
            // The curves tile draws the curves of the curves view's model.
            if (auto* const curves = qobject_cast<ColourCurvesTile*>(tile)) {
                ASSERT_NE(configuration.getColourCurveModel(), nullptr);
                EXPECT_EQ(curves->colourCurveModel(), configuration.getColourCurveModel());
            }
        }
    }
}

// The tiles of the group with the title; none without that group.
std::vector<PipelineTile*> groupTiles(PlatformConfiguration& configuration, QString const& title)
{
    for (PipelineTileGroup const& group : configuration.getPipelineTileGroups())
        if (group.title() == title) {
            std::vector<PipelineTile*> tiles;
            for (QPointer<PipelineTile> const& tile : group.tiles)
                tiles.push_back(tile.data());
            return tiles;
        }
    return {};
}

TEST_F(FamilyPipelineTilesTest, TheDruneProcessingTilesAreDisabledAtLowLatency)
{
    watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
        if (m_configuration && m_open)
            m_configuration->onVideoPropertiesChange(signal);
    });
    auto latency = [this](bool low, bool ultra) {
        change<VideoProperties>(Halcyte::videoPropertiesTag, [low, ultra](VideoProperties& properties) {
            properties.lowLatencyEnabled = low;
            properties.ultraLowLatencyEnabled = ultra;
        });
    };
    auto enabledStates = [](std::vector<PipelineTile*> const& tiles) {
        std::vector<bool> states;
        for (PipelineTile* const tile : tiles)
            states.push_back(tile->isEnabled());
        return states;
    };
    struct Case {
        Platform platform;
        char const* name;
        std::size_t processingTiles;
        bool followsLatency;
    } const cases[] = {
        {Platform::W6, "W6", 3, true},
        {Platform::Q7, "Q7", 1, true},
        {Platform::KV70, "KV70", 5, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Low latency is on when the project opens.
        latency(true, false);
        PlatformConfiguration& configuration = open(c.platform);
        std::vector<PipelineTile*> const processing = groupTiles(configuration, QStringLiteral("Processing"));
        ASSERT_EQ(processing.size(), c.processingTiles);
        std::vector<bool> const atOpen = enabledStates(processing);
        EXPECT_EQ(atOpen, std::vector<bool>(processing.size(), !c.followsLatency));
        // The other stages stay enabled.
        for (PipelineTile* const tile : tilesOf(configuration))
            if (std::find(processing.begin(), processing.end(), tile) == processing.end()) {
                EXPECT_TRUE(tile->isEnabled()) << tile->metaObject()->className();
            }

        // Ultra low latency joining low latency changes nothing.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (PipelineTile* const tile : processing)
            spies.push_back(std::make_unique<QSignalSpy>(tile, &PipelineTile::stateChanged));
        latency(true, true);
        EXPECT_EQ(enabledStates(processing), atOpen);
        latency(false, true);
        EXPECT_EQ(enabledStates(processing), atOpen);
        for (auto const& spy : spies)
            EXPECT_TRUE(spy->isEmpty());
        // Both off: enabled.
        latency(false, false);
        EXPECT_EQ(enabledStates(processing), std::vector<bool>(processing.size(), true));
        // And back on at once.
        latency(false, true);
        EXPECT_EQ(enabledStates(processing), std::vector<bool>(processing.size(), !c.followsLatency));
        latency(false, false);
    }
    // The front-end bypass disables the same tiles.
    auto& w6 = static_cast<DrunePlatformConfiguration&>(open(Platform::W6));
    std::vector<PipelineTile*> const processing = groupTiles(w6, QStringLiteral("Processing"));
    w6.setFrontEndBypassEnabled(true);
    EXPECT_EQ(enabledStates(processing), std::vector<bool>(processing.size(), false));
    w6.setFrontEndBypassEnabled(false);
    EXPECT_EQ(enabledStates(processing), std::vector<bool>(processing.size(), true));
}

TEST_F(FamilyPipelineTilesTest, AProcessorThatForbidsOpeningAProjectShowsUnboundTiles)
{
    for (Family const& family : families()) {
        SCOPED_TRACE(family.name);
        PlatformConfiguration& configuration = make(family.platform, false, false);
        EXPECT_EQ(describe(configuration.getPipelineTileGroups()), family.expected(false));
        // KV70 still shows its failover tile, bound to nothing.
        EXPECT_EQ(describe(configuration.getPipelineSystemGroup()), family.system);
        for (PipelineTile* const tile : tilesOf(configuration))
            EXPECT_EQ(tile->propertyModel(), nullptr) << tile->metaObject()->className();
    }
}

TEST_F(FamilyPipelineTilesTest, WithoutAPropertyWidgetListTheGroupsCarryTitlesOnly)
{
    m_engine.processorUiCore->propertyWidgetList.reset();
    for (Family const& family : families()) {
        SCOPED_TRACE(family.name);
        PlatformConfiguration& configuration = make(family.platform, false);
        for (PipelineTileGroup const& group : configuration.getPipelineTileGroups()) {
            EXPECT_FALSE(group.title().isEmpty());
            EXPECT_TRUE(group.tiles.empty());
        }
        EXPECT_TRUE(configuration.getPipelineSystemGroup().tiles.empty());
    }
}

TEST_F(FamilyPipelineTilesTest, TheGroupsGuardTheirTilesAgainstTheConfigurationsEnd)
{
    for (Family const& family : families()) {
        SCOPED_TRACE(family.name);
        open(family.platform, false);
        std::vector<PipelineTileGroup> groups = m_configuration->getPipelineTileGroups();
        groups.push_back(m_configuration->getPipelineSystemGroup());
        m_configuration->onProjectClosed(m_engine);
        m_open = false;
        m_configuration.reset();
        for (PipelineTileGroup const& group : groups)
            for (QPointer<PipelineTile> const& tile : group.tiles)
                EXPECT_TRUE(tile.isNull());
    }
}

} // namespace FamilyPipelineTilesTestCases
