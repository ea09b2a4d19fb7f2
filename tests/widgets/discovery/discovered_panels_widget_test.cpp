#include "panels/panel_model_database.h"

#include <widgets/discovery/discovered_panels_chip_widget.h>
#include <widgets/discovery/discovered_panels_chip_widget_array.h>
#include <widgets/discovery/discovered_panels_widget.h>

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <platform_configurations/kv70_platform_definition.h>
#include <topology/accelerated_association_tool.h>
#include <widgets/canvas/scene/halcyte_association_tool.h>

#include <gorvik_widgets/display/breadcrumb_widget.h>

#include <process_events_until.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace DiscoveredBrowserTests {

// The hardware side the browser drives, recorded.
class RecordingHighlight : public HighlightTool
{
public:
    void retranslate() override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void clear() override {}
    void colouriseOutputs(std::map<PanelInterface, QColor> const& colours) override
    {
        outputColours = colours;
        calls.push_back("outputs");
    }
    void colouriseStrings(PanelInterface const& interface, bool) override
    {
        calls.push_back("strings " + std::to_string(interface.output));
    }
    void colouriseRootNodes(unsigned int) override { calls.push_back("roots"); }
    void colouriseRootNodePorts(unsigned int) override { calls.push_back("ports"); }
    void colouriseString(unsigned int, QColor const&) override { calls.push_back("string"); }
    QColor getStringColour(unsigned int) const override { return QColor(0, 0, 255); }
    void highlightString(unsigned int stringId) override { highlights.push_back(stringId); }
    void highlightRootNode(unsigned int) override {}
    void highlightPanel(NodeAddress const& address) override { panelHighlights.push_back(address); }
    void showStringOrdering(unsigned int) override {}
    void numberiseStrings(bool) override {}
    void clearOutputColours() override { calls.push_back("clear outputs"); }
    void clearStringColours() override { calls.push_back("clear strings"); }

    std::vector<std::string> calls;
    std::vector<unsigned int> highlights;
    std::vector<NodeAddress> panelHighlights;
    std::map<PanelInterface, QColor> outputColours;
};

// Any platform definition with the output model under id 22.
class BrowserConfiguration : public PlatformConfiguration
{
public:
    BrowserConfiguration(HalcyteAppEngine& engine, std::shared_ptr<PlatformDefinition> definition,
                         RedundancyErrorMonitor& monitor)
        : PlatformConfiguration(false, false, engine, std::move(definition), nullptr)
    {
        m_outputModel = new OutputPropertyModel(*this, nullptr, monitor, this);
        registerProperty(PropertyId::Output, m_outputModel);
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// The browser over the real panel topology of panels stored in array 6,
// the real state machine, association and accelerated association tools,
// and a recorded highlight tool.
class BrowserTest : public PanelModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelModelDatabaseTest::SetUp());
        m_engine.panelTopology = std::make_unique<PanelTopology>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        ProcessorUiCore& core = *m_engine.processorUiCore;
        core.undoStack = std::make_unique<UndoStack>(10);
        core.stateMachine = std::make_unique<StateMachine>(*core.undoStack, m_engine.panelTopology.get());
        core.arrayToolPropertyModel = std::make_unique<HalcyteArrayToolPropertyModel>(*core.stateMachine);
        auto recording = std::make_unique<RecordingHighlight>();
        highlight = recording.get();
        core.highlightTool = std::move(recording);
        auto association = std::make_unique<HalcyteAssociationTool>(*core.arrayToolPropertyModel, *highlight,
                                                                     *m_engine.panelTopology, *core.stateMachine);
        association->setLibraryCheck([](FixTemplateKey const&) { return true; });
        associationTool = association.get();
        core.associationTool = std::move(association);
        core.acceleratedAssociationTool = std::make_unique<AcceleratedAssociationTool>(*m_engine.panelTopology);
        end = new QAction(&window);
        HalcyteActions::endAddOnlineFixture = end;
    }

    void TearDown() override
    {
        browser.reset();
        HalcyteActions::endAddOnlineFixture = nullptr;
        m_engine.processorUiCore.reset();
        m_engine.panelTopology.reset();
        configuration.reset();
        PanelModelDatabaseTest::TearDown();
    }

    void configure(std::shared_ptr<PlatformDefinition> definition)
    {
        configuration = std::make_shared<BrowserConfiguration>(m_engine, definition, m_monitor);
        m_engine.panelTopology->setPlatformDefinition(definition);
        configuration->outputModel()->onProjectOpened();
        browser = std::make_unique<DiscoveredPanelsWidget>(m_engine, &window);
        browser->setPlatformConfiguration(configuration);
        browser->hide();
        window.resize(900, 200);
        window.show();
    }

    // A string of panels cabled one after the other on the interface.
    void discover(PanelInterface const& interface, unsigned int count, FixTemplateKey const& key = panelKey)
    {
        Archive::ArrayChange<Panel> change;
        m_db->createContext();
        std::vector<unsigned int> ids;
        for (unsigned int i = 0; i < count; ++i) {
            quint64 const upstream = ++segment;
            auto* panel = new Panel(NodeAddress(++address) << 16, key);
            panel->setInterface(interface);
            panel->setSegmentIds(upstream, i + 1 < count ? upstream + 1 : 0xFFFF0000u + upstream);
            panel->setPortStates(quint8(Panel::inputPortBit | 0x01), quint8(0x01));
            panel->setFlags(0);
            unsigned int id = ++panelId;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel));
            ids.push_back(id);
        }
        m_db->commitContext();
        segment += 10;
        for (unsigned int id : ids)
            change.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase));
        m_engine.panelTopology->onPanelArrayChange(change);
    }

    void open()
    {
        browser->show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    QStringList crumbs() const
    {
        QStringList texts;
        for (int i = 0; i < browser->breadcrumb()->count(); ++i)
            texts << browser->breadcrumb()->text(i);
        return texts;
    }
    DiscoveredPanelsChipWidget* chip(int i) const { return browser->chips()->widget(i); }
    int chipCount() const { return browser->chips()->widgetCount(); }

    // A pointer move without buttons, as the window system delivers it.
    static void moveOver(QWidget* target, QPoint const& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }

    void clickChip(int i)
    {
        DiscoveredPanelsChipWidget* const target = chip(i);
        QPoint const at(target->width() - 20, target->height() / 2);
        moveOver(target, at);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    QWidget window;
    std::shared_ptr<BrowserConfiguration> configuration;
    std::unique_ptr<DiscoveredPanelsWidget> browser;
    RecordingHighlight* highlight = nullptr;
    HalcyteAssociationTool* associationTool = nullptr;
    QAction* end = nullptr;
    quint64 segment = 100;
    unsigned int address = 0;
    unsigned int panelId = 0;
};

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
