/*
 * Puts the network, camera, failover and control tiles on the property models of a real platform
 * configuration and checks what they show. SetUp() readies the database and the engine but builds
 * no configuration; a test picks its platform through open(), which sets up the processor status,
 * creates the configuration and opens the project, in that order. Tiles are drawn into a text
 * recorder, so words and pen colours can be checked without comparing images.
 */
#include "../../models/video_input/video_input_database.h"
#include "status_tile_fixture.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/pipeline/camera_tile.h>
#include <appengine/pipeline/control_tile.h>
#include <appengine/pipeline/failover_tile.h>
#include <appengine/pipeline/network_tile.h>
#include <appengine/processor_ui_core.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <platform_configurations/create_platform_configuration.h>
#include <topology/redundancy_error_monitor.h>
#include <widgets/style/halcyte_colours.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <idle_preset_editor.h>

#include <memory>

namespace StatusTilesFamilyTestCases {

// A support tracker that knows no fixture, as the family needs one to build
// its colour models.
class NoSupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// The tiles over the models of a real family configuration with its project
// open on a real database, as for a connected processor (offline, the
// models say so and the tiles show only that).
class StatusTilesFamilyTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        // Stops here if the database could not be set up; a fatal failure in the base call would
        // not end this function by itself.
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        m_engine.processorUiCore->supportTracker = std::make_unique<NoSupportTracker>();
    }
    void TearDown() override
    {
        // Null as well when a test has not called open().
        if (m_configuration)
            m_configuration->onProjectClosed(m_engine);
        m_configuration.reset();
        VideoInputDatabaseTest::TearDown();
    }
    // Call it once in a test: TearDown() closes only the configuration held last. The returned
    // reference stays valid until TearDown() lets go of it.
    PlatformConfiguration& open(Platform platform)
    {
        m_engine.initialiseProcessorStatus(platform);
        m_configuration = createFamilyPlatformConfiguration(platform, false, true, m_engine, nullptr);
        m_configuration->onProjectOpened(m_engine);
        return *m_configuration;
    }

    // The list refers to the machine and the machine to the undo stack, hence this order. Tiles
    // are locals of the test body, so they are gone before TearDown() releases the configuration
    // they read.
    UndoStack m_undo{10};
    StateMachine m_machine{m_undo, nullptr};
    PropertyWidgetList m_list{m_machine};
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};

// One configuration feeds all four tiles; the network and camera tiles share the Output model.
TEST_F(StatusTilesFamilyTest, TheKv70ModelsFillTheTiles)
{
    PlatformConfiguration& configuration = open(Platform::KV70);
    AbstractPropertyModel* const output = configuration.getPropertyModel(PropertyId::Output);
    AbstractPropertyModel* const control = configuration.getPropertyModel(PropertyId::LiveControlProfile);
    AbstractPropertyModel* const failoverModel = configuration.getPropertyModel(PropertyId::Failover);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(failoverModel, nullptr);

    NetworkTile network(m_list, configuration);
    network.setPropertyModel(output);
    // Fatal, because the next lines index the groups; index 3 is the last of the four, D.
    ASSERT_EQ(network.getGroupLayout().size(), 4u);
    EXPECT_EQ(network.getGroupLayout()[3].name.text(), QStringLiteral("D"));
    EXPECT_EQ(network.getGroupLayout()[0].bars.size(), 10u);
    TextRecorder networkTexts;
    StatusTileTest::record(network, networkTexts);
    EXPECT_TRUE(StatusTileTest::hasText(networkTexts, network.getBitDepthText()));
    EXPECT_EQ(StatusTileTest::penOf(networkTexts, "A"), NetworkTile::inactiveColour);

    CameraTile camera(m_list);
    camera.setPropertyModel(output);
    // Only the unit is checked, so the test does not depend on the frame rate the model reports.
    EXPECT_TRUE(camera.frameRateText().endsWith(QStringLiteral("fps")));

    FailoverTile failover(m_list);
    failover.setPropertyModel(failoverModel);
    EXPECT_EQ(failover.controlAction(), failoverModel->action(0));
    // Nothing has switched failover on in the newly opened project, so the drawn word has to be
    // Disabled.
    EXPECT_FALSE(failover.isFailoverEnabled());
    TextRecorder failoverTexts;
    StatusTileTest::record(failover, failoverTexts);
    EXPECT_EQ(StatusTileTest::penOf(failoverTexts, "Disabled"), HalcyteColours::lightestGrey);

    // The model stamps a message with the boot clock the tile reads.
    ControlTile live(m_list);
    live.setPropertyModel(control);
    // Copies of a pixmap share its cache key, so equal keys show that the tile hands out this very
    // LED picture, with no need to compare pixels.
    EXPECT_EQ(live.getIpLed().cacheKey(), live.ledPixmap(ControlTile::OffLed).cacheKey());
    // Setting the model's property is the only step between the two LED checks, so the change from
    // off to green and the running timer both come from the model's notification.
    control->setValue(LiveControlProfilePropertyModel::LastMessageValidProperty, true);
    EXPECT_EQ(live.getIpLed().cacheKey(), live.ledPixmap(ControlTile::GreenLed).cacheKey());
    EXPECT_TRUE(live.messageTimer().isActive());
    TextRecorder controlTexts;
    StatusTileTest::record(live, controlTexts);
    EXPECT_TRUE(StatusTileTest::hasText(controlTexts, "IP"));
}

} // namespace StatusTilesFamilyTestCases
