// Draws the Topology page with units on two trunks (a complete loop, an open
// one, a named unit, a hovered wrong loop and a VQ box) and the root-node
// configuration dialog in the application style, and saves them as
// <folder>/network_topology.png and <folder>/root_node_dialog.png.
// bin/network_topology_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "panel_screenshot.h"

#include "../../tests/widgets/network_topology/network_topology_database.h"
#include "../../tests/widgets/root_node/root_node_types_database.h"

#include <widgets/network_topology/network_topology_view.h>
#include <widgets/root_node/root_node_configuration_widget.h>
#include <widgets/root_node/root_node_port_widget.h>

#include <QComboBox>
#include <QSpinBox>

#include <fixture_program.h>

namespace NetworkTopologyScreenshots {

using TopologyScreenshot = PanelScreenshot<NetworkTopologyDatabaseTest>;

FIXTURE_STEP(TopologyScreenshot, TopologyPage)
{
    // A fatal failure inside build returns only from build, so the wrapper is needed to stop this
    // step as well.
    ASSERT_NO_FATAL_FAILURE(build(2));
    // The picture is taken from a separate view made below over the same scene, so the fixture's
    // own view is hidden.
    m_view->hide();
    Archive::ObjectChangeSignal const named = editObject<QuibConfiguration>(
        Halcyte::quibConfigurationTag, [](QuibConfiguration& configuration) {
            QuibProperties properties;
            properties.name = QStringLiteral("Stage left");
            configuration.setQuibProperties(QuibPosition{0, 1}, properties);
        });
    m_scene->onQuibConfigurationChange(named);
    // Units 10 and 20 share the interface (0, 1), as does 21, so that place holds more than one
    // device.
    arrive({{10, unit(PanelInterface(0, 1), 0x100)},
            {11, unit(PanelInterface(4, 1), 0x101)},
            {12, unit(PanelInterface(0, 2), 0x102)},
            {20, receiver(PanelInterface(0, 1), 0x200)},
            {21, receiver(PanelInterface(0, 1), 0x201, true)},
            {22, receiver(PanelInterface(2, 1), 0x202)},
            {23, receiver(PanelInterface(6, 1), 0x203)},
            {24, receiver(PanelInterface(1, 2), 0x204)}});
    // The first two entries name each other, which closes the loop between (0, 1) and (4, 1). The
    // entry for (1, 1) lists two far ends, (5, 1) and (6, 1), and neither has an entry leading
    // back.
    setLoops({{PanelInterface(0, 1), {PanelInterface(4, 1)}},
              {PanelInterface(4, 1), {PanelInterface(0, 1)}},
              {PanelInterface(1, 1), {PanelInterface(5, 1), PanelInterface(6, 1)}}});
    // The same name change is delivered again now that the units and loops are in the scene.
    m_scene->onQuibConfigurationChange(named);
    // The mask is 5: bits 0 and 2 are set and bit 1 stays clear.
    setLoopMask(1 | 4);
    m_scene->quibItem(12)->setSelected(true);

    NetworkTopologyView view;
    view.setScene(m_scene.get());
    view.resize(1000, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The scene point is (160, 59). It is mapped to viewport coordinates because the move is sent
    // to the viewport, and that mapping depends on the view's final size, so it follows the wait
    // for exposure. save then runs the event loop, which lets the hover show.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(103 + 38 + 19, 4 + 55)));
    save(view, "network_topology.png");
}

using RootNodeScreenshot = PanelScreenshot<RootNodeTypesDatabaseTest>;

FIXTURE_STEP(RootNodeScreenshot, RootNodeDialog)
{
    // The setter takes the array without a length, so it is allocated with the widget's own
    // entryCount. The shared_array frees it with delete[].
    boost::shared_array<FixTemplateKey> configuration(new FixTemplateKey[RootNodeConfigurationWidget::entryCount]);
    for (int i = 0; i < RootNodeConfigurationWidget::entryCount; ++i)
        configuration[i] = FixTemplateKey();
    // Every other slot keeps the default key from the loop above. Index 64 below must stay under
    // entryCount.
    configuration[0] = tileKey;
    configuration[1] = tileKey;
    configuration[2] = stripKey;
    configuration[64] = spotKey;
    RootNodeConfigurationWidget dialog;
    dialog.setFixtureTemplate(type(hubKey));
    dialog.setName(QStringLiteral("Hub 7"), QStringLiteral("Hub 0012"));
    dialog.setConfiguration(configuration);
    dialog.setCurrentPort(1);
    save(dialog, "root_node_dialog.png");
}

} // namespace NetworkTopologyScreenshots
