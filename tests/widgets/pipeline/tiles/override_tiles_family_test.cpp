/*
 * Hands the models of a W6 configuration to the override tiles and checks what the tiles make of
 * them. With a project opened through the fixture, each tile must show its own title and expose
 * the very action that its property model holds at index 0. A second configuration, built by hand
 * with other arguments, covers the offline state, in which the test pattern tile offers no action
 * and writes its state as text.
 */
#include "family_tile_fixture.h"

#include <widgets/pipeline/tiles/blackout_tile.h>
#include <widgets/pipeline/tiles/freeze_tile.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QAction>

#include <memory>

namespace OverrideTilesFamilyTestCases {

// The test pattern, freeze and blackout tiles over the models of a real
// family configuration with its project open on a real database, attached
// in the order the configurations attach them.
class OverrideTilesFamilyTest : public FamilyTileTest
{
};

TEST_F(OverrideTilesFamilyTest, TheW6ModelsFillTheTiles)
{
    PlatformConfiguration& configuration = open(Platform::W6);
    // Both pointers are asserted, not just expected, because a failed ASSERT leaves the test here,
    // before the property model is dereferenced for its action below.
    ASSERT_NE(configuration.testPatternPropertyModel(), nullptr);
    ASSERT_NE(configuration.frameModels().testPatternModel(), nullptr);

    TestPatternTile pattern(m_list, configuration);
    pattern.setPropertyModel(configuration.testPatternPropertyModel());
    pattern.setFallbackFramePropertyModel(configuration.fallbackFrameModel());
    pattern.setTestPatternModel(configuration.frameModels().testPatternModel());
    pattern.setFrameStoreModel(configuration.frameModels().frameStoreModel());
    pattern.setFramePropertyModel(configuration.frameModels().framePropertyModel());
    EXPECT_EQ(pattern.getTitle(), QStringLiteral("Pattern"));
    // This compares pointers, so a tile that made an action of its own would fail even if it
    // looked and behaved the same.
    EXPECT_EQ(pattern.controlAction(), configuration.testPatternPropertyModel()->action(0));
    EXPECT_FALSE(pattern.isTestPatternEnabled());

    FreezeTile freeze(m_list);
    freeze.setPropertyModel(configuration.freezeModel());
    EXPECT_EQ(freeze.getTitle(), QStringLiteral("Freeze"));
    EXPECT_EQ(freeze.controlAction(), configuration.freezeModel()->action(0));

    BlackoutTile blackout(m_list);
    blackout.setPropertyModel(configuration.blackoutModel());
    EXPECT_EQ(blackout.getTitle(), QStringLiteral("Blackout"));
    EXPECT_EQ(blackout.controlAction(), configuration.blackoutModel()->action(0));
}

TEST_F(OverrideTilesFamilyTest, OfflineTheTestPatternTileHasNoSwitch)
{
    // The processor status is set up for the platform before the configuration is created on the
    // same engine, and the project is opened before the tile reads any model.
    m_engine.initialiseProcessorStatus(Platform::W6);
    m_configuration = createFamilyPlatformConfiguration(Platform::W6, true, true, m_engine, nullptr);
    m_configuration->onProjectOpened(m_engine);
    TestPatternTile pattern(m_list, *m_configuration);
    pattern.setPropertyModel(m_configuration->testPatternPropertyModel());
    EXPECT_TRUE(pattern.isOffline());
    EXPECT_EQ(pattern.controlAction(), nullptr);
    TextRecorder texts;
    // The tile is painted into a recorder that keeps the texts, so the check covers what a user
    // would read and not just the isOffline flag.
    StatusTileTest::record(pattern, texts);
    EXPECT_TRUE(StatusTileTest::hasText(texts, "Offline"));
}

} // namespace OverrideTilesFamilyTestCases
