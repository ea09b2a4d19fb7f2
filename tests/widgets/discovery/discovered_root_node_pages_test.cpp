// The root-node and port pages of the browser: a string holding two hubs,
// the first named and carrying sub-fixtures on two of its four ports.
#include "discovered_root_node_pages_fixture.h"

namespace DiscoveredBrowserTests {

// Strings page → root nodes → ports → one port's string, and back crumb by
// crumb, each closed page taking its own colours off the panels.
TEST_F(RootNodePagesTest, WalksFromTheStringToAPortsString)
{
    ASSERT_NO_FATAL_FAILURE(openRootNodes());
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Output Out 1"), QStringLiteral("Root Nodes")}));
    EXPECT_EQ(highlight->calls.back(), "roots");
    ASSERT_EQ(chipCount(), 2);
    EXPECT_EQ(chip(0)->text(0), QStringLiteral("Hub A")) << "the root node's own name";
    EXPECT_EQ(chip(0)->style(), DiscoveredPanelsChipWidget::Filled);
    EXPECT_EQ(chip(0)->colour(), QColor(0, 160, 0));
    EXPECT_EQ(chip(1)->text(0), QStringLiteral("Hub")) << "no name: the type's name";
    EXPECT_EQ(chip(1)->style(), DiscoveredPanelsChipWidget::Empty) << "no sub-fixtures";
    DiscoveredRootNodeKey const key = chip(0)->userData(0).value<DiscoveredPanelPageData>().rootNode();
    EXPECT_EQ(key.panelId, hubA);
    EXPECT_EQ(int(key.portCount), 4);
    EXPECT_TRUE(HalcyteActions::colouriseStrings->isEnabled());

    clickChip(0);
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Output Out 1"), QStringLiteral("Root Nodes"),
                                     QStringLiteral("Hub A")}));
    EXPECT_EQ(highlight->calls.back(), "ports");
    EXPECT_FALSE(HalcyteActions::colouriseStrings->isEnabled());
    ASSERT_EQ(chipCount(), 4);
    struct Port {
        char const* text;
        DiscoveredPanelsChipWidget::Style style;
    } const ports[] = {{"2 sub-fixtures\u2028Strip", DiscoveredPanelsChipWidget::Filled},
                       {"No sub-fixtures detected", DiscoveredPanelsChipWidget::Empty},
                       {"1 sub-fixture\u2028Strip", DiscoveredPanelsChipWidget::Outlined},
                       {"No sub-fixtures detected", DiscoveredPanelsChipWidget::Empty}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chip(i)->id(), QString::number(i + 1));
        EXPECT_EQ(chip(i)->text(0), QString::fromUtf8(ports[i].text)) << i;
        EXPECT_EQ(chip(i)->style(), ports[i].style) << i;
    }
    DiscoveredStringKey const uncoloured = chip(2)->userData(0).value<DiscoveredPanelPageData>().stringKey();
    EXPECT_EQ(uncoloured.stringId, portTwo.front());
    EXPECT_EQ(int(uncoloured.port), 2);
    EXPECT_EQ(uncoloured.argb, 0xFF000000u) << "an uncoloured port's string is shown black";

    // An empty port opens nothing.
    clickChip(1);
    EXPECT_EQ(crumbs().size(), 3);

    clickChip(0);
    EXPECT_EQ(crumbs().back(), QStringLiteral("Port 1"));
    EXPECT_EQ(associationTool->panels().size(), 2u);
    ASSERT_EQ(chipCount(), 1);
    EXPECT_EQ(chip(0)->text(0), QStringLiteral("2 fixtures") + QChar(0x2028) + QStringLiteral("Strip"));
    EXPECT_EQ(browser->currentPageData().stringKey().argb, QColor(200, 200, 0).rgba());

    browser->onBreadcrumbClicked(2);
    EXPECT_EQ(chipCount(), 4) << "cancelling the association reopens the ports";
    highlight->calls.clear();
    browser->onBreadcrumbClicked(0);
    EXPECT_EQ(crumbs(), QStringList{QStringLiteral("Output Out 1")});
    EXPECT_EQ(highlight->calls, (std::vector<std::string>{"clear ports", "clear roots", "strings 0"}));
}

// A root-node chip lights its root node and a port chip the port's string,
// once the pointer rests; leaving takes the light off again.
TEST_F(RootNodePagesTest, HoverLightsTheRootNodeThenThePortsString)
{
    ASSERT_NO_FATAL_FAILURE(openRootNodes());
    browser->hoverTimer().setInterval(5);
    QEvent leave(QEvent::Leave);
    QCoreApplication::processEvents(); // the chips' new layout
    DiscoveredPanelsChipWidget* target = chip(0);
    moveOver(target, QPoint(target->width() - 20, target->height() / 2));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !highlight->rootHighlights.empty(); }));
    QCoreApplication::sendEvent(target, &leave);
    EXPECT_EQ(highlight->rootHighlights, (std::vector<unsigned int>{hubA, 0xFFFFFFFF}));

    clickChip(0);
    ASSERT_EQ(chipCount(), 4);
    highlight->highlights.clear();
    QCoreApplication::processEvents();
    target = chip(0);
    moveOver(target, QPoint(target->width() - 20, target->height() / 2));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !highlight->highlights.empty(); }));
    QCoreApplication::sendEvent(target, &leave);
    EXPECT_EQ(highlight->highlights, (std::vector<unsigned int>{portOne.front(), 0xFFFFFFFF}));
}

// A topology change refreshes the ports while the hub is there, and closes
// the page once the hub has gone from the panel array.
TEST_F(RootNodePagesTest, PortsFollowTheNetworkAndCloseWithTheHub)
{
    ASSERT_NO_FATAL_FAILURE(openRootNodes());
    clickChip(0);
    ASSERT_EQ(chipCount(), 4);
    ASSERT_EQ(chip(1)->style(), DiscoveredPanelsChipWidget::Empty);

    discoverChain({Device(hubAddress | 65, subKey)});
    QCoreApplication::processEvents();
    ASSERT_EQ(crumbs().size(), 3);
    EXPECT_EQ(chip(1)->style(), DiscoveredPanelsChipWidget::Filled);
    EXPECT_EQ(chip(1)->text(0), QStringLiteral("1 sub-fixture") + QChar(0x2028) + QStringLiteral("Strip"));

    removePanel(hubA);
    QCoreApplication::processEvents();
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Output Out 1"), QStringLiteral("Root Nodes")}));
}

} // namespace DiscoveredBrowserTests
