#include "../../../models/colour_stages/colour_model_database.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/global_colour_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <models/colour_stages/system_colour_property_model.h>

#include <gtest/gtest.h>

namespace GlobalColourTileModelTestCases {

// The global colour tile over the edit preset's own colour model on a
// project database, as the families attach it.
class GlobalColourTileModelTest : public ColourModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourModelDatabaseTest::SetUp());
        watch(Halcyte::outputColorimetryStateTag,
              [this](Archive::ObjectChangeSignal const& signal) { global.onOutputColorimetryStateChange(signal); });
    }

    UndoStack undo{10};
    StateMachine machine{undo, nullptr};
    PropertyWidgetList list{machine};
    SystemColourPropertyModel global{editor, support, nullptr};
};

TEST_F(GlobalColourTileModelTest, ShowsTheBrightnessWithinWhatTheWallReachesAndTheGains)
{
    setLuminances({{1, 1200}});
    global.onProjectOpened();
    GlobalColourTile tile(list);
    tile.setPropertyModel(&global);
    EXPECT_EQ(tile.maximumBrightness(), 1200);
    EXPECT_EQ(tile.nitsText(), "1200 Nits");
    EXPECT_EQ(tile.gains(), ColourGains());

    global.setValue(ColourPropertyModel::LuminanceProperty, 500u);
    EXPECT_EQ(tile.brightness(), 500);
    EXPECT_EQ(tile.nitsText(), "500 Nits");

    // The wall can no longer reach the set brightness: the tile shows what it can.
    setLuminances({{1, 400}});
    EXPECT_EQ(tile.maximumBrightness(), 400);
    EXPECT_EQ(tile.nitsText(), "400 Nits");

    global.setValue(ColourPropertyModel::GreenGainProperty, 30000u);
    global.setValue(ColourPropertyModel::IntensityGainProperty, 1000u);
    EXPECT_EQ(tile.gains().green, 30000);
    EXPECT_EQ(tile.gains().intensity, 1000);
    EXPECT_EQ(tile.gains().red, 65535);
}

} // namespace GlobalColourTileModelTestCases
