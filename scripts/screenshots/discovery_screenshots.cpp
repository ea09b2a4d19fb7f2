// Draws the discovered panels browser on its trunks, outputs, strings,
// root nodes, root-node ports and string pages and the online devices
// table, and saves them as
// <folder>/discovered_*.png and <folder>/online_devices_table.png.
// bin/discovery_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "discovered_panels_fixture.h"
#include "discovered_root_node_pages_fixture.h"
#include "online_panels_fixture.h"
#include "panel_screenshot.h"

#include <fixture_program.h>

#include <QTableView>

namespace DiscoveryScreenshots {

using BrowserScreenshot = PanelScreenshot<DiscoveredBrowserTests::BrowserTest>;
using RootNodeScreenshot = PanelScreenshot<DiscoveredBrowserTests::RootNodePagesTest>;
using TableScreenshot = PanelScreenshot<OnlinePanelsTests::OnlinePanelsTest>;

// The browser steps set up a platform, register made-up chains of devices with discover, and open
// the window once the data is in place. They then save the first page and click chips to go one
// level deeper before each further picture. The table step has no such path and saves the page its
// fixture provides.
FIXTURE_STEP(BrowserScreenshot, TrunksPage)
{
    auto definition = std::make_shared<KV70PlatformDefinition>();
    configure(definition);
    std::optional<std::vector<unsigned int>> const two =
        definition->getInterfaceIndices(PlatformDefinition::InterfaceType::TrunkOutput, 0);
    std::optional<std::vector<unsigned int>> const three =
        definition->getInterfaceIndices(PlatformDefinition::InterfaceType::TrunkOutput, 2);
    // Both lookups return optionals, so they are checked together before the dereferences below.
    ASSERT_TRUE(two && three);
    discover(PanelInterface(two->front(), 0), 6);
    discover(PanelInterface(three->front(), 0), 4);
    // Using the first and last index of the same trunk puts its devices on both ends of its
    // interface list: 4 + 2 = 6, the same total as the first trunk.
    discover(PanelInterface(three->back(), 0), 2);
    open();
    save(window, "discovered_trunks.png");
}

FIXTURE_STEP(BrowserScreenshot, OutputsStringsAndStringPages)
{
    configure(std::make_shared<PanelTestDefinition>());
    // Interface 0 is given three chains, 8 + 5 + 3 = 16 devices, the last under rootKey, and
    // interface 2 one chain of 4. The first output therefore has several strings to list.
    discover(PanelInterface(0, 0), 8);
    discover(PanelInterface(0, 0), 5);
    discover(PanelInterface(0, 0), 3, rootKey);
    discover(PanelInterface(2, 0), 4);
    open();
    save(window, "discovered_outputs.png");
    clickChip(0);
    save(window, "discovered_strings.png");
    // Index 0 refers to the page now open, so the same call that opened an output's strings here
    // opens the first string.
    clickChip(0);
    save(window, "discovered_string.png");
}

FIXTURE_STEP(RootNodeScreenshot, RootNodesAndPortsPages)
{
    // A fatal failure inside a helper returns from the helper alone; this wrapper makes it end the
    // step too, before pictures are taken of a half-built window.
    ASSERT_NO_FATAL_FAILURE(openRootNodes());
    save(window, "discovered_root_nodes.png");
    clickChip(0);
    save(window, "discovered_root_node_ports.png");
    clickChip(0);
    save(window, "discovered_port_string.png");
}

FIXTURE_STEP(TableScreenshot, Table)
{
    page->setPalette(QApplication::palette());
    // The width is set here so that the table's columns have room in one picture.
    page->resize(1500, 300);
    save(*page, "online_devices_table.png");
}

} // namespace DiscoveryScreenshots
