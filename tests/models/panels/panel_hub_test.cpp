#include "panel_model_database.h"

#include "../model_signal_log.h"

#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_selection_model.h>

#include <gtest/gtest.h>

namespace {

// A family that may open projects: the configuration makes its shared
// models, the device table among them.
class PanelHubFamily : public PlatformConfiguration
{
public:
    PanelHubFamily(HalcyteAppEngine& engine, std::shared_ptr<PanelTestDefinition> definition)
        : PlatformConfiguration(false, true, engine, std::move(definition), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

using Device = PanelModelDatabaseTest::Device;

} // namespace

class PanelHubTest : public PanelModelDatabaseTest
{
};

TEST_F(PanelHubTest, TheConfigurationMakesTheTableAndForwardsItsChanges)
{
    {
        PanelHubFamily withoutTopology(m_engine, m_definition);
        EXPECT_EQ(withoutTopology.panelModel(), nullptr);
    }
    m_engine.panelTopology = std::make_unique<PanelTopology>();
    PanelHubFamily family(m_engine, m_definition);
    ASSERT_NE(family.panelModel(), nullptr);
    EXPECT_EQ(family.panelFilterModel()->sourceModel(), family.panelModel());
    EXPECT_EQ(family.panelSelectionModel()->model(), family.panelFilterModel());
    EXPECT_EQ(family.panelModel()->parent(), &family);

    addDevices({{1, Device{0x10000}}, {2, Device{0x20000}}});
    addFixtures({{80, 0x20000}});
    PanelModel& model = *family.panelModel();
    model.onProjectOpened();
    ASSERT_EQ(model.rowCount(), 2);
    ModelSignalLog log(&model);

    family.onPanelArrayChange(addDevices({{3, Device{0x30000}}}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"insert 2,2"});
    family.onBlockProgressChange(setProgress({{2, 0x0010}}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,7-1,15"});
    auto const configured = storeConfigured({{80, 2}});
    family.onConfiguredFixturesChange(configured.first, configured.second);
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,15-1,15"});
    EXPECT_EQ(model.fixtureIdForPanelId(2), 80u);

    family.retranslate();
    EXPECT_EQ(log.take(), std::vector<std::string>{"reset"});
    family.onProjectClosed(m_engine);
    EXPECT_EQ(model.rowCount(), 0);
}
