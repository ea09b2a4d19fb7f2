// The network panel of the remote client connected to the simulated
// processor: the load section appears with the connection, the real load
// calculator has read the processor's project, and the panel is saved as a
// picture when QV_SCREENSHOT_DIR names a folder.

#include "remote_client_fixture.h"

#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/controls/network_load_widget.h>
#include <widgets/properties/network_properties_widget.h>
#include <widgets/properties/project_network_load_calculator.h>
#include <widgets/style/halcyte_style.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace NetworkPanelConnectedTestCases {

void saveNetworkPanel(QWidget& panel, char const* name)
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    panel.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

class NetworkPanelConnectedTest : public RemoteClientFixture
{
protected:
    SimulatedProcessorProcess m_simulator;
};

TEST_F(NetworkPanelConnectedTest, TheLoadSectionComesWithTheConnection)
{
    launch();
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    {
        // Before a processor is connected the client has no configuration; the
        // offline editor's configuration of the same family stands in.
        std::shared_ptr<PlatformConfiguration> const offline =
            createFamilyPlatformConfiguration(Platform::W6, true, true, m_app->engine(), nullptr);
        ASSERT_TRUE(offline);
        NetworkPropertiesWidget panel(offline);
        panel.resize(440, 1150);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        EXPECT_FALSE(panel.networkContainer->isVisible());
        saveNetworkPanel(panel, "network_panel_offline.png");
    }

    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("0")}, 0));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Network"), 0));
    std::shared_ptr<PlatformConfiguration> const connected = m_app->getPlatformConfiguration();
    ASSERT_TRUE(connected);
    EXPECT_FALSE(connected->isOffline());
    // The engine's slot holds the real calculator.
    EXPECT_NE(dynamic_cast<ProjectNetworkLoadCalculator*>(m_app->engine().networkLoadCalculator.get()), nullptr);

    NetworkPropertiesWidget panel(connected);
    panel.resize(440, 1150);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_TRUE(panel.networkContainer->isVisible());
    EXPECT_GT(panel.networkLoadWidget->groupCount(), 0u);
    saveNetworkPanel(panel, "network_panel_connected.png");
}

} // namespace NetworkPanelConnectedTestCases
