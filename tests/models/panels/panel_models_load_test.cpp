#include <models/panels/panel_property_model.h>

#include <gtest/gtest.h>

// Reaching this test at all is the check: the program loads the panel
// models' library with nothing of the platform configurations beside it.
TEST(PanelModelsLoadTest, TheLibraryLoadsWithoutThePlatformConfigurations)
{
    EXPECT_STREQ(PanelPropertyModel::staticMetaObject.className(), "PanelPropertyModel");
}
