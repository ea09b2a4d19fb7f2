/*
 * Puts the discovered panels browser in a window over an engine whose highlight tool only records
 * what it is told. SetUp builds the topology and the tools; configure() then adds the platform and
 * creates the browser, so open(), crumbs(), chip() and clickChip() need configure() first.
 * discover() and discoverChain() store panels in the database and then report them to the topology
 * that the browser shows. Tests read the outcome back as crumb texts, chips and recorded calls.
 */
#pragma once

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
#include <appengine/topology/accelerated_association_tool.h>
#include <widgets/canvas/scene/halcyte_association_tool.h>

#include <gorvik_widgets/display/breadcrumb_widget.h>

#include <process_events_until.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace DiscoveredBrowserTests {

// The hardware side the browser drives, recorded.
class RecordingHighlight : public HighlightTool
{
public:
    // Nothing is recorded here, nor in the ordering and numbering overrides below, so a test
    // comparing the whole of calls sees colouring steps alone.
    void retranslate() override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void clear() override {}
    // The map is replaced on each call while calls grows, so a test can check the order of
    // colouring as well as the colours given last.
    void colouriseOutputs(std::map<PanelInterface, QColor> const& colours) override
    {
        outputColours = colours;
        calls.push_back("outputs");
    }
    // Only the output number enters the record: PanelInterface(0, 0) gives "strings 0", and the
    // flag is dropped.
    void colouriseStrings(PanelInterface const& interface, bool) override
    {
        calls.push_back("strings " + std::to_string(interface.output));
    }
    void colouriseRootNodes(unsigned int) override { calls.push_back("roots"); }
    void colouriseRootNodePorts(unsigned int) override { calls.push_back("ports"); }
    void colouriseString(unsigned int, QColor const&) override { calls.push_back("string"); }
    QColor getStringColour(unsigned int) const override { return QColor(0, 0, 255); }
    // The browser takes a highlight off by passing 0xFFFFFFFF, which is stored like a real id:
    // resting on string 1 and leaving gives {1, 0xFFFFFFFF}.
    void highlightString(unsigned int stringId) override { highlights.push_back(stringId); }
    void highlightRootNode(unsigned int panelId) override { rootHighlights.push_back(panelId); }
    // Ids in uncolouredRoots get a default QColor, which Qt treats as invalid; other ids get one
    // fixed green, so a root counts as coloured unless a test lists it.
    QColor getRootNodeColour(unsigned int rootPanelId) const override
    {
        return uncolouredRoots.count(rootPanelId) ? QColor() : QColor(0, 160, 0);
    }
    // The lookup goes by string id, not by port number; the root node tests insert the id of the
    // string's first panel.
    QColor getRootNodePortColour(unsigned int stringId) const override
    {
        return uncolouredPorts.count(stringId) ? QColor() : QColor(200, 200, 0);
    }
    void highlightPanel(NodeAddress const& address) override { panelHighlights.push_back(address); }
    void showStringOrdering(unsigned int) override {}
    void numberiseStrings(bool) override {}
    void clearOutputColours() override { calls.push_back("clear outputs"); }
    void clearStringColours() override { calls.push_back("clear strings"); }
    void clearRootNodeColours() override { calls.push_back("clear roots"); }
    void clearRootNodePortColours() override { calls.push_back("clear ports"); }

    // Colouring and clearing share this one list, so their relative order can be checked; the
    // highlight calls go to their own vectors and never appear here.
    std::vector<std::string> calls;
    std::vector<unsigned int> highlights;
    std::vector<unsigned int> rootHighlights;
    std::set<unsigned int> uncolouredRoots;
    std::set<unsigned int> uncolouredPorts;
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
        // The topology comes first because the state machine and both association tools are handed
        // it. The undo stack likewise precedes the state machine, and the property model precedes
        // the association tool.
        m_engine.panelTopology = std::make_unique<PanelTopology>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        ProcessorUiCore& core = *m_engine.processorUiCore;
        core.undoStack = std::make_unique<UndoStack>(10);
        core.stateMachine = std::make_unique<StateMachine>(*core.undoStack, m_engine.panelTopology.get());
        core.arrayToolPropertyModel = std::make_unique<HalcyteArrayToolPropertyModel>(*core.stateMachine);
        auto recording = std::make_unique<RecordingHighlight>();
        // The raw pointer is taken before the move, which leaves recording null. The core owns the
        // object from then on.
        highlight = recording.get();
        core.highlightTool = std::move(recording);
        auto association = std::make_unique<HalcyteAssociationTool>(*core.arrayToolPropertyModel, *highlight,
                                                                     *m_engine.panelTopology, *core.stateMachine);
        // Accepting every key keeps the association from depending on which fixture types a
        // library holds.
        association->setLibraryCheck([](FixTemplateKey const&) { return true; });
        associationTool = association.get();
        core.associationTool = std::move(association);
        core.acceleratedAssociationTool = std::make_unique<AcceleratedAssociationTool>(*m_engine.panelTopology);
        // The window is the action's parent and deletes it. The process-wide pointer set next does
        // not own it, so TearDown must null it before the window goes.
        end = new QAction(&window);
        HalcyteActions::endAddOnlineFixture = end;
    }

    void TearDown() override
    {
        browser.reset();
        HalcyteActions::endAddOnlineFixture = nullptr;
        // The tools in the core hold references to the topology, so the core has to go before it.
        m_engine.processorUiCore.reset();
        m_engine.panelTopology.reset();
        configuration.reset();
        PanelModelDatabaseTest::TearDown();
    }

    void configure(std::shared_ptr<PlatformDefinition> definition)
    {
        // Call this once per test: a second call would try to give the window a second layout,
        // which Qt refuses.
        configuration = std::make_shared<BrowserConfiguration>(m_engine, definition, m_monitor);
        m_engine.panelTopology->setPlatformDefinition(definition);
        configuration->outputModel()->onProjectOpened();
        browser = std::make_unique<DiscoveredPanelsWidget>(m_engine, &window);
        // The main widget lays the browser out in its task page.
        auto* const layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser.get());
        browser->setPlatformConfiguration(configuration);
        // An explicitly hidden child stays hidden when its window is shown. Tests can therefore
        // discover panels first and let open() bring the browser up.
        browser->hide();
        window.resize(900, 200);
        window.show();
    }

    // A string of panels cabled one after the other on the interface.
    void discover(PanelInterface const& interface, unsigned int count, FixTemplateKey const& key = panelKey)
    {
        std::vector<Device> devices;
        // The counter runs on across calls, so strings never share an address. A first call with
        // count 3 gives 0x10000, 0x20000 and 0x30000, and the next starts at 0x40000. The low 16
        // bits stay zero, which leaves room for sub-addresses.
        for (unsigned int i = 0; i < count; ++i)
            devices.emplace_back(NodeAddress(++address) << 16, key, interface);
        discoverChain(devices);
    }

    // Devices cabled one after the other in the given order (each keeping
    // its own address, type and parameters); returns their object ids.
    std::vector<unsigned int> discoverChain(std::vector<Device> const& devices)
    {
        Archive::ArrayChange<Panel> change;
        m_db->createContext();
        std::vector<unsigned int> ids;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            // Neighbours are cabled by sharing a segment id. For two devices from segment 100, the
            // first gets 101 and 102, the second 102 and 0xFFFF0066. That last value matches no
            // other panel's upstream id, so the chain ends there.
            quint64 const upstream = ++segment;
            Panel* const panel = makeDevice(devices[i]);
            panel->setSegmentIds(upstream, i + 1 < devices.size() ? upstream + 1 : 0xFFFF0000u + upstream);
            panel->setPortStates(quint8(Panel::inputPortBit | 0x01), quint8(0x01));
            unsigned int id = ++panelId;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel));
            ids.push_back(id);
        }
        m_db->commitContext();
        // The gap sets chains apart: after a chain that ended on 102, the next one starts at 113.
        segment += 10;
        // Panels are read back only after the commit, and the topology then gets the whole chain
        // as one change rather than panel by panel.
        for (unsigned int id : ids)
            change.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase));
        m_engine.panelTopology->onPanelArrayChange(change);
        return ids;
    }

    void open()
    {
        browser->show();
        // Qt matches keyboard shortcuts against the active window, and tests send Escape to this
        // one.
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
        // A page change lays its chips out again: click where they are now.
        QCoreApplication::processEvents();
        // The chip is looked up after the events have run, because a page change may have replaced
        // the widget at this index.
        DiscoveredPanelsChipWidget* const target = chip(i);
        // A point 20 pixels from the right edge falls in the last section of a chip with several,
        // which is how the root node tests open a string's second section.
        QPoint const at(target->width() - 20, target->height() / 2);
        moveOver(target, at);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        // The next page opens through a queued call, so it exists only after this. Chip pointers
        // fetched before the click should not be used afterwards.
        QCoreApplication::processEvents();
    }

    // Declared ahead of browser so that it is destroyed later. The browser is a child of this
    // window but owned by a unique_ptr, and a window destroyed first would delete it too.
    QWidget window;
    std::shared_ptr<BrowserConfiguration> configuration;
    std::unique_ptr<DiscoveredPanelsWidget> browser;
    // Points into the processor core and is valid only until TearDown resets that; the same goes
    // for associationTool.
    RecordingHighlight* highlight = nullptr;
    HalcyteAssociationTool* associationTool = nullptr;
    QAction* end = nullptr;
    quint64 segment = 100;
    unsigned int address = 0;
    unsigned int panelId = 0;
};

} // namespace DiscoveredBrowserTests
