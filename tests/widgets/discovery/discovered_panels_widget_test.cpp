#include "discovered_panels_fixture.h"

#include <QSignalSpy>

namespace DiscoveredBrowserTests {

// One output: the browser opens straight on the strings of output 0.
TEST_F(BrowserTest, OneOutputOpensOnItsStrings)
{
    auto definition = std::make_shared<PanelTestDefinition>();
    definition->setOutputCount(1);
    configure(definition);
    discover(PanelInterface(0, 0), 3);
    discover(PanelInterface(0, 0), 2);
    open();
    EXPECT_EQ(crumbs(), QStringList{QStringLiteral("Output Out 1")});
    ASSERT_EQ(chipCount(), 2);
    EXPECT_EQ(chip(0)->style(), DiscoveredPanelsChipWidget::Filled);
    EXPECT_TRUE(chip(0)->text(0).startsWith(QStringLiteral("3 fixtures")) ||
                chip(1)->text(0).startsWith(QStringLiteral("3 fixtures")));
    EXPECT_TRUE(chip(0)->text(0).endsWith(QStringLiteral("Tile A")));
    EXPECT_EQ(highlight->calls.back(), "strings 0");
    EXPECT_FALSE(browser->progressLabel()->isVisible());
}

// Four trunks with only one used open on that trunk's outputs page.
TEST_F(BrowserTest, FourTrunksOneUsedOpensOnThatTrunk)
{
    auto definition = std::make_shared<KV70PlatformDefinition>();
    ASSERT_EQ(definition->getTrunkCount(), 4u);
    configure(definition);
    std::optional<std::vector<unsigned int>> const outputs =
        definition->getInterfaceIndices(PlatformDefinition::InterfaceType::TrunkOutput, 2);
    ASSERT_TRUE(outputs && outputs->size() >= 2);
    discover(PanelInterface((*outputs)[0], 0), 2);
    discover(PanelInterface((*outputs)[1], 0), 2);
    open();
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Trunks"),
                                     QStringLiteral("Trunk %1").arg(definition->getTrunkName(2))}));
    EXPECT_EQ(chipCount(), 0) << "no recorded distribution mode: an empty outputs page";

    // Going back shows the four trunks, the used one counting its panels.
    browser->onBreadcrumbClicked(0);
    ASSERT_EQ(chipCount(), 4);
    EXPECT_EQ(chip(2)->id(), definition->getTrunkName(2));
    EXPECT_EQ(chip(2)->text(0), QStringLiteral("4 fixtures") + QChar(0x2028) + QStringLiteral("in 2 strings"));
    EXPECT_EQ(chip(0)->style(), DiscoveredPanelsChipWidget::Empty);
    EXPECT_EQ(highlight->outputColours.size(), std::size_t(4 * definition->getOutputsPerTrunk()));
}

// Loop bits the platform lacks never count: the outputs page of a four-output
// platform with every mask bit set shows two loop chips, never a wrapped count.
TEST_F(BrowserTest, ExtraLoopBitsCountOnlyThePlatformsLoops)
{
    configure(std::make_shared<PanelTestDefinition>());
    discover(PanelInterface(0, 0), 2);
    discover(PanelInterface(2, 0), 1);
    struct Case {
        quint32 mask;
        int chips;
        char const* firstId;
    } const cases[] = {{0, 4, "Out 1"}, {0x1, 3, "1&2"}, {0xFFFFFFFF, 2, "1&2"}, {0xFFFFFFFC, 4, "Out 1"}};
    for (Case const& c : cases) {
        setLoopMask(c.mask);
        configuration->onProjectPropertiesChange(storeLoopMask(c.mask));
        browser->hide();
        open();
        EXPECT_EQ(crumbs(), QStringList{QStringLiteral("Outputs")});
        ASSERT_EQ(chipCount(), c.chips) << c.mask;
        EXPECT_EQ(chip(0)->id(), QString::fromLatin1(c.firstId)) << c.mask;
    }
}

// Crumbs: a chip opens the next page (queued), the last crumb does nothing,
// the first one closes every later page and colours its own afresh.
TEST_F(BrowserTest, ChipsAndCrumbsWalkThePages)
{
    configure(std::make_shared<PanelTestDefinition>());
    discover(PanelInterface(0, 0), 2);
    discover(PanelInterface(1, 0), 1);
    open();
    ASSERT_EQ(chipCount(), 4);
    clickChip(0);
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Outputs"), QStringLiteral("Output Out 1")}));
    ASSERT_EQ(chipCount(), 1);
    browser->onBreadcrumbClicked(1);
    EXPECT_EQ(crumbs().size(), 2);
    highlight->calls.clear();
    browser->onBreadcrumbClicked(0);
    EXPECT_EQ(crumbs(), QStringList{QStringLiteral("Outputs")});
    EXPECT_EQ(highlight->calls, (std::vector<std::string>{"clear strings", "outputs"}));
    EXPECT_TRUE(HalcyteActions::colouriseStrings != nullptr);
}

// Escape clears typed digits first, then goes back, then ends the task.
TEST_F(BrowserTest, EscapeClearsDigitsFirst)
{
    configure(std::make_shared<PanelTestDefinition>());
    discover(PanelInterface(0, 0), 2);
    discover(PanelInterface(1, 0), 1);
    open();
    clickChip(0);
    ASSERT_EQ(crumbs().size(), 2);
    QSignalSpy ended(end, &QAction::triggered);
    AcceleratedAssociationTool& accelerated = *m_engine.processorUiCore->acceleratedAssociationTool;
    accelerated.appendDigit(1);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(accelerated.digitCount(), 0u);
    EXPECT_EQ(crumbs().size(), 2);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(crumbs().size(), 1);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(ended.count(), 1);
}

// A string chip highlights its string once the pointer has rested for the
// hover delay, and takes it away when the pointer leaves; leaving earlier
// highlights nothing.
TEST_F(BrowserTest, HoverHighlightsAfterTheDelay)
{
    auto definition = std::make_shared<PanelTestDefinition>();
    definition->setOutputCount(1);
    configure(definition);
    discover(PanelInterface(0, 0), 2);
    open();
    ASSERT_EQ(chipCount(), 1);
    EXPECT_EQ(browser->hoverTimer().interval(), 250);
    browser->hoverTimer().setInterval(5);
    DiscoveredPanelsChipWidget* const target = chip(0);
    moveOver(target, QPoint(target->width() - 20, target->height() / 2));
    EXPECT_TRUE(browser->hoverTimer().isActive());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(target, &leave);
    EXPECT_TRUE(highlight->highlights.empty()) << "left before the delay";

    moveOver(target, QPoint(target->width() - 25, target->height() / 2));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !highlight->highlights.empty(); }));
    unsigned int const stringId = browser->hoveredData().value<DiscoveredPanelPageData>().stringKey().stringId;
    EXPECT_EQ(highlight->highlights, std::vector<unsigned int>{stringId});
    QCoreApplication::sendEvent(target, &leave);
    EXPECT_EQ(highlight->highlights, (std::vector<unsigned int>{stringId, 0xFFFFFFFF}));
}

// A string page starts the real association tool with the string's panels;
// a topology change leaves it alone; leaving the page cancels the run.
TEST_F(BrowserTest, StringPageStartsTheAssociation)
{
    auto definition = std::make_shared<PanelTestDefinition>();
    definition->setOutputCount(1);
    configure(definition);
    discover(PanelInterface(0, 0), 3);
    open();
    ASSERT_EQ(chipCount(), 1);
    clickChip(0);
    EXPECT_EQ(crumbs(), (QStringList{QStringLiteral("Output Out 1"), QStringLiteral("String")}));
    EXPECT_EQ(associationTool->panels().size(), 3u);
    ASSERT_EQ(chipCount(), 1);
    EXPECT_EQ(chip(0)->text(0), QStringLiteral("3 fixtures") + QChar(0x2028) + QStringLiteral("Tile A"));
    EXPECT_TRUE(browser->progressLabel()->isVisible());
    EXPECT_TRUE(browser->progressLabel()->text().startsWith(QStringLiteral("Associating 1 of 3 - ")));

    discover(PanelInterface(0, 0), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(crumbs().size(), 2) << "a running association keeps its page";

    highlight->panelHighlights.clear();
    browser->onBreadcrumbClicked(0);
    EXPECT_EQ(crumbs().size(), 1);
    // The tool's cancel takes the next-panel light off and leaves the
    // association through the state machine.
    EXPECT_EQ(highlight->panelHighlights, std::vector<NodeAddress>{0});
}

} // namespace DiscoveredBrowserTests
