/*
 * Opens a KV70 configuration through the fixture and lays four tiles over the property models that
 * configuration hands out, in place of models filled by the test. The network and camera tiles
 * share the output model, while the failover and control tiles have one each. Tiles are checked
 * through their getters and by recording a paint and looking up the texts and pen colours drawn.
 */
#include "family_tile_fixture.h"

#include <widgets/pipeline/tiles/camera_tile.h>
#include <widgets/pipeline/tiles/control_tile.h>
#include <widgets/pipeline/tiles/failover_tile.h>
#include <widgets/pipeline/tiles/network_tile.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <memory>

namespace StatusTilesFamilyTestCases {

// The tiles over the models of a real family configuration with its project
// open on a real database, as for a connected processor (offline, the
// models say so and the tiles show only that).
class StatusTilesFamilyTest : public FamilyTileTest
{
};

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
    // The size is asserted before the groups are indexed, since [3] on a shorter list would be
    // undefined. Four groups, with ten bars in the first, and the last one is named D.
    ASSERT_EQ(network.getGroupLayout().size(), 4u);
    EXPECT_EQ(network.getGroupLayout()[3].name.text(), QStringLiteral("D"));
    EXPECT_EQ(network.getGroupLayout()[0].bars.size(), 10u);
    TextRecorder networkTexts;
    StatusTileTest::record(network, networkTexts);
    EXPECT_TRUE(StatusTileTest::hasText(networkTexts, network.getBitDepthText()));
    EXPECT_EQ(StatusTileTest::penOf(networkTexts, "A"), NetworkTile::inactiveColour);

    CameraTile camera(m_list);
    camera.setPropertyModel(output);
    EXPECT_TRUE(camera.frameRateText().endsWith(QStringLiteral("fps")));

    FailoverTile failover(m_list);
    failover.setPropertyModel(failoverModel);
    EXPECT_EQ(failover.controlAction(), failoverModel->action(0));
    EXPECT_FALSE(failover.isFailoverEnabled());
    TextRecorder failoverTexts;
    StatusTileTest::record(failover, failoverTexts);
    EXPECT_EQ(StatusTileTest::penOf(failoverTexts, "Disabled"), HalcyteColours::lightestGrey);

    // The model stamps a message with the boot clock the tile reads.
    ControlTile live(m_list);
    live.setPropertyModel(control);
    // Pixmaps are compared by cache key, which copies of one QPixmap share, so this tells which
    // LED picture is in use without comparing pixels. The LED must start off for the green check
    // after the message to prove a change.
    EXPECT_EQ(live.getIpLed().cacheKey(), live.ledPixmap(ControlTile::OffLed).cacheKey());
    control->setValue(LiveControlProfilePropertyModel::LastMessageValidProperty, true);
    EXPECT_EQ(live.getIpLed().cacheKey(), live.ledPixmap(ControlTile::GreenLed).cacheKey());
    EXPECT_TRUE(live.messageTimer().isActive());
    TextRecorder controlTexts;
    StatusTileTest::record(live, controlTexts);
    EXPECT_TRUE(StatusTileTest::hasText(controlTexts, "IP"));
}

} // namespace StatusTilesFamilyTestCases
