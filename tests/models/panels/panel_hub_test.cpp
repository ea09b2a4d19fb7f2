/*
 * Tests the platform configuration as the hub between panel data and its readers. The first test
 * checks that it builds the device table with its filter and selection models and passes each kind
 * of change on to the table. The second follows temperatures from the table to the canvas heat map
 * and its scale. The helpers store a change and return its description, and the test hands that to
 * the family itself, as nothing here dispatches it.
 */
#include "panel_model_database.h"

#include "../model_signal_log.h"

#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_selection_model.h>

#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/view/canvas_temperature_scale.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A family that may open projects: the configuration makes its shared
// models, the device table among them.
class PanelHubFamily : public PlatformConfiguration
{
public:
    // The first two arguments mean online and allowed to open projects.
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
        // Without a topology no device table is made. The scope ends this family before the next
        // one is built.
        PanelHubFamily withoutTopology(m_engine, m_definition);
        EXPECT_EQ(withoutTopology.panelModel(), nullptr);
    }
    m_engine.panelTopology = std::make_unique<PanelTopology>();
    PanelHubFamily family(m_engine, m_definition);
    ASSERT_NE(family.panelModel(), nullptr);
    // The models form a chain: the filter reads the table and the selection works on the filter,
    // so selected rows are filter rows, not table rows.
    EXPECT_EQ(family.panelFilterModel()->sourceModel(), family.panelModel());
    EXPECT_EQ(family.panelSelectionModel()->model(), family.panelFilterModel());
    EXPECT_EQ(family.panelModel()->parent(), &family);

    addDevices({{1, Device{0x10000}}, {2, Device{0x20000}}});
    // Fixture 80 sits at the address of panel 2, which is row 1 of the table.
    addFixtures({{80, 0x20000}});
    PanelModel& model = *family.panelModel();
    model.onProjectOpened();
    ASSERT_EQ(model.rowCount(), 2);
    ModelSignalLog log(&model);

    family.onPanelArrayChange(addDevices({{3, Device{0x30000}}}));
    // Taking the log also empties it, so each check sees only the signals since the one before.
    // Panels 1 and 2 fill rows 0 and 1, so the third is inserted at row 2.
    EXPECT_EQ(log.take(), std::vector<std::string>{"insert 2,2"});
    family.onBlockProgressChange(setProgress({{2, 0x0010}}));
    // Progress for panel 2 refreshes row 1 from column 7 to column 15, while the configured
    // fixture below touches column 15 alone.
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,7-1,15"});
    auto const configured = storeConfigured({{80, 2}});
    family.onConfiguredFixturesChange(configured.first, configured.second);
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,15-1,15"});
    EXPECT_EQ(model.fixtureIdForPanelId(2), 80u);

    family.retranslate();
    // New texts can affect the whole table, so one reset is expected in place of single data
    // changes.
    EXPECT_EQ(log.take(), std::vector<std::string>{"reset"});
    family.onProjectClosed(m_engine);
    EXPECT_EQ(model.rowCount(), 0);
}

// The canvas heat map reads the temperatures of the configuration's device
// table: the fill looks a panel up by address, the scale shows the table's
// range, and both let go when the configuration does.
TEST_F(PanelHubTest, TheCanvasHeatMapReadsTheConfigurationsTable)
{
    m_engine.panelTopology = std::make_unique<PanelTopology>();
    auto family = std::make_shared<PanelHubFamily>(m_engine, m_definition);
    Device hot{0x20000};
    // Raw temperatures are in tenths of a degree: 612 reads as 61.2 and -50 as -5.0. Panel 1 gets
    // none, to stand for a device that does not report.
    hot.parameters[PID(401, 0)] = temperatureBytes(612);
    Device cold{0x30000};
    cold.parameters[PID(401, 0)] = temperatureBytes(-50);
    addDevices({{1, Device{0x10000}}, {2, hot}, {3, cold}});
    family->panelModel()->onProjectOpened();

    HalcyteCanvasView view(m_engine);
    auto* const scale = new CanvasTemperatureScale;
    view.setTemperatureScale(scale);
    view.setPlatformConfiguration(family);

    // The lookup is static and takes an address, not a panel id; 0x20000 belongs to panel 2.
    CanvasFixture::Temperature const found = CanvasFixture::temperatureAt(0x20000);
    ASSERT_TRUE(found.valid);
    EXPECT_DOUBLE_EQ(found.value, 61.2);
    EXPECT_DOUBLE_EQ(found.minimum, -5.0);
    EXPECT_DOUBLE_EQ(found.maximum, 61.2);
    EXPECT_FALSE(CanvasFixture::temperatureAt(0x10000).valid) << "a panel that reports no temperature";
    EXPECT_FALSE(CanvasFixture::temperatureAt(0x70000).valid) << "an address with no panel";
    QString const degrees = QString(QChar(0x00B0)) + QStringLiteral("C");
    EXPECT_EQ(scale->minLabel()->text(), QStringLiteral("-5 ") + degrees);
    // The scale's upper end stays at 70 although the hottest panel has 61.2, which is the maximum
    // the fill uses. Only a higher reading, such as the 75.5 below, moves it.
    EXPECT_EQ(scale->maxLabel()->text(), QStringLiteral("70 ") + degrees);

    family->onPanelArrayChange(modifyPanel(2, [](Panel& panel) {
        panel.setRawParameterData(PID(401, 0), PanelModelDatabaseTest::temperatureBytes(755));
    }));
    EXPECT_EQ(scale->maxLabel()->text(), QStringLiteral("75.5 ") + degrees) << "the scale follows the table";

    // The test still holds the family, so the table lives on and keeps changing; what ends here is
    // the canvas's link to it.
    view.setPlatformConfiguration(nullptr);
    EXPECT_FALSE(CanvasFixture::temperatureAt(0x20000).valid);
    family->onPanelArrayChange(modifyPanel(3, [](Panel& panel) {
        panel.setRawParameterData(PID(401, 0), PanelModelDatabaseTest::temperatureBytes(-200));
    }));
    // Panel 3 is now at -20.0, so a scale still listening would no longer show -5.
    EXPECT_EQ(scale->minLabel()->text(), QStringLiteral("-5 ") + degrees) << "the scale let go of the table";
}
