/*
 * Exercises the main widget through its own calls, through state machine events and through
 * simulated keys and mouse, then checks which pages, tabs, menus, actions and panels result. A
 * test first prepares the process-wide state it needs (action pointers, part factories, stored
 * settings, the command runner), then calls build() with true for offline or false for online,
 * because the widget picks much of this up while it is constructed. Input goes in next, and
 * settle() or post() lets queued events be handled before the checks read the widget. The derived
 * fixtures add small readers for the area they cover and, in TearDown, put back the shared state
 * they replaced.
 */
#include "main_widget_fixture.h"

#include <widgets/main_widget/preset_hot_keys.h>

#include <commands/archive_command.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine_events.h>

#include <gorvik_widgets/settings/versioned_settings.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/actions/popover_widget_action.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <debug_capture.h>
#include <qt_printers.h>
#include <test_database.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <map>

namespace MainWidgetTestCases {

using namespace MainWidgetFixture;

// The texts are listed from the first tab to the last, so comparing the result with an expected
// list checks the index of a tab as well as its presence.
std::vector<std::string> tabTexts(QTabBar const& bar)
{
    std::vector<std::string> texts;
    for (int i = 0; i < bar.count(); ++i)
        texts.push_back(bar.tabText(i).toStdString());
    return texts;
}

// Reads everything a task can change on screen as one value, so a single comparison also catches a
// page that changed although the task should have left it alone.
class MainWidgetTasks : public MainWidgetTest
{
public:
    // One snapshot of the visible layout: the names of the current pages in five stacks, then two
    // flags. A new field has to go into both std::tie lists, PrintTo and shown() as well, or it
    // will not be compared or reported.
    struct Shown
    {
        std::string title, strip, toolBar, side, toolRow;
        bool lowerVisible, menuEnabled;

        bool operator==(Shown const& o) const
        {
            // The two lists must name the fields in the same order, since std::tie compares them
            // position by position.
            return std::tie(title, strip, toolBar, side, toolRow, lowerVisible, menuEnabled) ==
                   std::tie(o.title, o.strip, o.toolBar, o.side, o.toolRow, o.lowerVisible, o.menuEnabled);
        }
    };

protected:
    // Works on a widget that was never shown: isVisibleTo() asks whether the lower area would be
    // visible if the main widget were, whereas isVisible() would be false for a hidden window.
    Shown shown() const
    {
        // The values fill Shown in declaration order. The first five are all strings, so swapping
        // two of them would still compile and would mix up the stacks.
        return {page("titleStack"),
                page("stripStack"),
                page("taskToolBarStack"),
                page("sideStack"),
                page("toolRowStack"),
                child("lowerArea")->isVisibleTo(widget.get()),
                widget->menuBar()->isEnabled()};
    }
};

// GoogleTest finds this function by argument-dependent lookup when a comparison of Shown fails, so
// it has to stay in the namespace that encloses MainWidgetTasks. Without it the failure message
// would show raw bytes instead of page names.
void PrintTo(MainWidgetTasks::Shown const& s, std::ostream* os)
{
    *os << "{" << s.title << ", " << s.strip << ", " << s.toolBar << ", " << s.side << ", " << s.toolRow
        << ", lower " << s.lowerVisible << ", menu " << s.menuEnabled << "}";
}

// A table of tasks by number against the full snapshot. A row that repeats values of row 0 states
// that the task leaves those stacks alone: task 7 keeps "menuBar" and "propertyEditorsPage" but
// still switches the tool row from "tabRow" to "taskToolBarStack".
TEST_F(MainWidgetTasks, EachTaskShowsItsPagesAndLeavesTheOthersAsTheyWere)
{
    build(false);
    struct Case
    {
        // Kept as a plain number so that it can serve as the trace label and be compared with 0;
        // it is cast to ProjectEditTask where it is used.
        int task;
        Shown expected;
    };
    // Each task is set after task 0, so "unchanged" shows task 0's page.
    Case const cases[] = {
        {0, {"menuBar", "pipelineStrip", "emptyToolBarPage", "propertyEditorsPage", "tabRow", true, true}},
        {1, {"taskBar1", "pipelineStrip", "addOfflineToolBar", "addFixturePanel", "taskToolBarStack", true, true}},
        {2, {"taskBar2", "discoveredPanelsPage", "addOnlineToolBar", "addFixturePanel", "taskToolBarStack", true, true}},
        {3, {"taskBar3", "discoveredPanelsPage", "associateToolBar", "addFixturePanel", "taskToolBarStack", true, true}},
        {4, {"taskBar4", "pipelineStrip", "emptyToolBarPage", "addFixturePanel", "taskToolBarStack", true, true}},
        {5, {"taskBar5", "pipelineStrip", "topologyEditToolBar", "propertyEditorsPage", "taskToolBarStack", true, true}},
        {6, {"taskBar6", "ivraToolBarPage", "emptyToolBarPage", "ivraAdjustmentPage", "taskToolBarStack", false, false}},
        {7, {"menuBar", "pipelineStrip", "emptyToolBarPage", "propertyEditorsPage", "taskToolBarStack", true, true}},
        {8, {"taskBar8", "graviskTaskPage", "graviskToolBarPage", "graviskColourSidePanel", "taskToolBarStack", true,
             false}},
        {9, {"menuBar", "pipelineStrip", "emptyToolBarPage", "propertyEditorsPage", "taskToolBarStack", true, true}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.task);
        // Going through None first makes the rows independent of their order. Without it, task 4
        // after task 3 would be compared with whatever strip task 3 had left behind.
        widget->setCurrentTask(ProjectEditTask::None);
        widget->setCurrentTask(static_cast<ProjectEditTask>(c.task));
        EXPECT_EQ(shown(), c.expected);
        // The canvas properties action goes with the ordinary canvas view, so it is expected in
        // row 0 and hidden for the other nine tasks.
        EXPECT_EQ(widget->canvasPropertiesAction()->isVisible(), c.task == 0);
    }
}

// Runs the same task in both modes because they share the body page and differ in the strip: the
// offline widget expects "emptyStripPage", the online one "graviskTaskPage".
TEST_F(MainWidgetTasks, DynamicCalibrationShowsItsBodyAndTheOfflineEditorAnEmptyStrip)
{
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline);
        build(offline);
        widget->setCurrentTask(ProjectEditTask::GraviskMode);
        EXPECT_EQ(page("stripStack"), offline ? "emptyStripPage" : "graviskTaskPage");
        EXPECT_EQ(page("bodyStack"), "graviskPage");
        // The view tool bar belongs to the canvas, so it has to disappear while another body page
        // covers it and return with "canvasPage" below.
        EXPECT_FALSE(child("viewToolBar")->isVisibleTo(widget.get()));
        EXPECT_FALSE(widget->menuBar()->isEnabled());
        // Back to no task: the tab is applied again and the canvas returns.
        widget->setCurrentTask(ProjectEditTask::None);
        EXPECT_EQ(page("bodyStack"), "canvasPage");
        EXPECT_TRUE(child("viewToolBar")->isVisibleTo(widget.get()));
    }
}

// IvraMode works on the canvas, so entering it from another tab has to switch both the current tab
// and the body page.
TEST_F(MainWidgetTasks, OnScreenColourAdjustmentFirstShowsTheCanvasTab)
{
    build(false);
    widget->showTab(MainWidget::Topology);
    // Stops here if the Topology tab did not open. The widget would otherwise already be on
    // Canvas, and the checks below would pass without any switch having happened.
    ASSERT_EQ(widget->currentBodyTab(), MainWidget::Topology);
    widget->setCurrentTask(ProjectEditTask::IvraMode);
    EXPECT_EQ(widget->currentBodyTab(), MainWidget::Canvas);
    EXPECT_EQ(page("bodyStack"), "canvasPage");
}

// Here the tasks are not set on the widget directly. Events go to the state machine, and the
// widget must push and pop tasks as states are entered and left, including when two changes are
// handled in one go.
TEST_F(MainWidgetTasks, TheMachinesTaskStatesDriveTheTaskStack)
{
    build(true);
    // Drawing an array while adding fixtures, then leaving the array.
    post({EnterAddOfflineFixtureModeEventType, StartDrawingArrayEventType});
    // The last element is the current task. Drawing an array is put on top of adding fixtures
    // rather than replacing it, which is what lets the earlier title come back later.
    EXPECT_EQ(widget->taskStack(), (QList<ProjectEditTask>{ProjectEditTask::AddOfflineFixtures, ProjectEditTask::DrawArray}));
    EXPECT_EQ(page("titleStack"), "taskBar4");
    EXPECT_EQ(page("stripStack"), "pipelineStrip");
    EXPECT_EQ(page("sideStack"), "addFixturePanel");
    // Ending the array pops one task, so the title falls back from "taskBar4" to the "taskBar1" of
    // the task underneath.
    post({EndDrawingArrayEventType});
    EXPECT_EQ(page("titleStack"), "taskBar1");

    // Recording a preset while adding fixtures; the recording ends first.
    post({EnterRecordPresetEventType});
    EXPECT_EQ(widget->currentTask(), ProjectEditTask::RecordPreset);
    EXPECT_EQ(page("titleStack"), "taskBar1") << "recording keeps the title";
    // Only the upper task ends here, so adding fixtures becomes current again and its title, which
    // never left, remains.
    post({ExitRecordPresetEventType});
    EXPECT_EQ(widget->currentTask(), ProjectEditTask::AddOfflineFixtures);
    EXPECT_EQ(page("titleStack"), "taskBar1");

    // Both end at once.
    post({EnterRecordPresetEventType, EnterIdleModeEventType});
    // Two tasks were on the stack and one idle event ended both. An empty stack means None, so the
    // menu bar and the tab row have to be back.
    EXPECT_TRUE(widget->taskStack().isEmpty());
    EXPECT_EQ(page("titleStack"), "menuBar");
    EXPECT_EQ(page("toolRowStack"), "tabRow");
}

// Tasks may be popped in any order. Removing one from the middle of the stack must not redraw what
// the top task shows, and the pages return to those of None once the last task is gone.
TEST_F(MainWidgetTasks, LeavingATaskBelowTheTopChangesNothingShown)
{
    build(true);
    struct Case
    {
        char const* name;
        // Runs parallel to titlesAfterEachPop: the title at index i is the one expected right
        // after popping the task at index i.
        std::vector<ProjectEditTask> popOrder;
        std::vector<std::string> titlesAfterEachPop;
    };
    // Both orders expect the same titles for different reasons. With fixtures first, recording
    // stays current and leaves "taskBar1" standing; with recording first, adding fixtures becomes
    // current and shows "taskBar1" itself.
    Case const cases[] = {
        {"fixtures first",
         {ProjectEditTask::AddOfflineFixtures, ProjectEditTask::RecordPreset},
         {"taskBar1", "menuBar"}},
        {"recording first",
         {ProjectEditTask::RecordPreset, ProjectEditTask::AddOfflineFixtures},
         {"taskBar1", "menuBar"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        widget->pushTask(ProjectEditTask::AddOfflineFixtures);
        widget->pushTask(ProjectEditTask::RecordPreset);
        // Taken while both tasks are on the stack. It shows that the side stack held
        // "addFixturePanel" before the pops, so finding "propertyEditorsPage" afterwards is a real
        // change.
        std::string const sideBefore = page("sideStack");
        for (size_t i = 0; i < c.popOrder.size(); ++i) {
            widget->popTask(c.popOrder[i]);
            EXPECT_EQ(page("titleStack"), c.titlesAfterEachPop[i]) << i;
        }
        EXPECT_EQ(sideBefore, "addFixturePanel");
        EXPECT_EQ(page("sideStack"), "propertyEditorsPage");
        // The next case pushes onto the same widget, so a leftover task here would also distort
        // its results.
        EXPECT_TRUE(widget->taskStack().isEmpty());
    }
    // Fixtures first leaves task 7 current without a visible change.
    widget->pushTask(ProjectEditTask::AddOfflineFixtures);
    // Recording is pushed second and has no side page of its own, so the side stack keeps showing
    // "addFixturePanel", even after the task that brought it has been popped.
    widget->pushTask(ProjectEditTask::RecordPreset);
    widget->popTask(ProjectEditTask::AddOfflineFixtures);
    EXPECT_EQ(widget->currentTask(), ProjectEditTask::RecordPreset);
    EXPECT_EQ(page("sideStack"), "addFixturePanel");
    widget->popTask(ProjectEditTask::RecordPreset);
    EXPECT_EQ(widget->currentTask(), ProjectEditTask::None);
    // Popping from an empty stack is allowed and has no effect: the current task stays None and
    // the title stays "menuBar".
    widget->popTask(ProjectEditTask::RecordPreset) /* empty: nothing */;
    EXPECT_EQ(page("titleStack"), "menuBar");
}

// Escape ends one thing at a time, the innermost first. The result is read from the states of the
// machine, not from the pages, because the key has to travel through the machine to the widget.
TEST_F(MainWidgetTasks, EscapeEndsTheRecordingOrTheTask)
{
    build(true);
    widget->show();
    struct Case
    {
        char const* name;
        // Events that lead to the starting situation, in the order in which they are queued.
        std::vector<QEvent::Type> enter;
        bool addingAfter;
        bool recordingAfter;
    };
    Case const cases[] = {
        {"adding fixtures", {EnterAddOfflineFixtureModeEventType}, false, false},
        {"recording alone", {EnterRecordPresetEventType}, false, false},
        // Escape while recording ends only the recording.
        {"recording while adding", {EnterAddOfflineFixtureModeEventType, EnterRecordPresetEventType}, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The events are all queued before settle(), so the machine handles them back to back, as
        // it does with a post() of several events.
        for (QEvent::Type type : c.enter)
            machine().postEvent(new QEvent(type));
        settle();
        QTest::keyClick(widget.get(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(machine().addOfflineFixtureState->active(), c.addingAfter);
        EXPECT_EQ(machine().recordPresetState->active(), c.recordingAfter);
        // The last case leaves adding fixtures active on purpose. Going back to idle gives a
        // following case the same start whatever the previous one left.
        post({EnterIdleModeEventType});
    }
}

class MainWidgetTabs : public MainWidgetTest
{
protected:
    QTabBar* bodyTabs() const { return child<QTabBar>("bodyTabBar"); }
};

// Checks the tab list, the visibility of the bar and the result of findTab() together, since all
// three depend on the platform and on the mode. A null configuration counts as a platform without
// topology.
TEST_F(MainWidgetTabs, TheTopologyTabBelongsToPlatformThreeAndOneTabHidesTheBar)
{
    struct Case
    {
        // Selects the widget a row applies to: the outer loop builds one per mode and skips the
        // rows of the other mode.
        bool offline;
        std::shared_ptr<PlatformConfiguration> configuration;
        std::vector<std::string> tabs;
        bool barVisible;
    };
    auto platform = [](Platform p) { return std::make_shared<TestConfiguration>(p, true); };
    Case const cases[] = {
        {true, nullptr, {"Canvas"}, false},
        {true, platform(Platform::W6), {"Canvas"}, false},
        {true, platform(Platform::Q7), {"Canvas"}, false},
        {true, platform(Platform::KV70), {"Canvas", "Topology"}, true},
        {true, platform(Platform::X9), {"Canvas"}, false},
        {false, platform(Platform::W6), {"Canvas", "Online"}, true},
        {false, platform(Platform::KV70), {"Canvas", "Topology", "Online"}, true},
    };
    for (bool offline : {true, false}) {
        build(offline);
        // Before a configuration is set the Topology tab is present, so the first row to be
        // applied also covers its removal.
        EXPECT_EQ(tabTexts(*bodyTabs()), offline ? (std::vector<std::string>{"Canvas", "Topology"})
                                                 : (std::vector<std::string>{"Canvas", "Topology", "Online"}));
        for (Case const& c : cases) {
            if (c.offline != offline)
                continue;
            // A null configuration has no platform to print and is traced as -1.
            SCOPED_TRACE(c.configuration ? static_cast<int>(c.configuration->platform()) : -1);
            // From either state: without and with the tab.
            for (auto const& before : {platform(Platform::W6), platform(Platform::KV70)}) {
                // Each row is reached once from W6, without the Topology tab, and once from KV70,
                // with it. This covers inserting, removing and leaving the tab as it is: for a
                // KV70 row the second round must not add a second tab.
                widget->setPlatformConfiguration(before);
                widget->setPlatformConfiguration(c.configuration);
                EXPECT_EQ(tabTexts(*bodyTabs()), c.tabs);
                EXPECT_EQ(bodyTabs()->isVisibleTo(widget.get()), c.barVisible);
                // The expected index is 1 if the second entry is "Topology", otherwise -1.
                // {"Canvas", "Online"} gives -1, and the size check keeps {"Canvas"} from being
                // read past its end.
                EXPECT_EQ(widget->findTab(MainWidget::Topology), c.tabs.size() > 1 && c.tabs[1] == "Topology" ? 1 : -1);
            }
        }
    }
}

// Choosing a tab other than Canvas sends the machine to idle, which in turn clears the task stack.
// Choosing Canvas must not do so, since the tasks for adding fixtures work there.
TEST_F(MainWidgetTabs, AnotherTabThanCanvasEndsTheTask)
{
    build(true);
    // The click further down is aimed at a tab's rectangle, so the window needs a real size and a
    // finished layout.
    widget->resize(1000, 700);
    widget->show();
    post({EnterAddOfflineFixtureModeEventType});
    widget->showTab(MainWidget::Canvas);
    settle();
    ASSERT_TRUE(machine().addOfflineFixtureState->active()) << "the Canvas tab keeps the task";

    // The user clicks the Topology tab.
    widget->setCurrentTask(ProjectEditTask::None);
    // Index 1 is Topology here, because the offline widget starts with Canvas and Topology.
    QTest::mouseClick(bodyTabs(), Qt::LeftButton, {}, bodyTabs()->tabRect(1).center());
    settle();
    EXPECT_EQ(widget->currentBodyTab(), MainWidget::Topology);
    EXPECT_EQ(page("bodyStack"), "topologyScrollArea");
    EXPECT_EQ(page("tabToolBarStack"), "topologyToolBar");
    EXPECT_FALSE(child("viewToolBar")->isVisibleTo(widget.get()));
    EXPECT_TRUE(machine().idleState->active());
    EXPECT_TRUE(widget->taskStack().isEmpty());

    // Returning to no task applies the tab again, which posts again; the
    // machine stays idle.
    widget->setCurrentTask(ProjectEditTask::None);
    settle();
    EXPECT_TRUE(machine().idleState->active());
}

// Turns a map from a sending panel to the panels that see it into the state the monitor takes. {0,
// {1, 2}} gives one entry for panel 0 and two connections, 0 to 1 and 0 to 2.
ChannelLoopState mainWidgetLoops(std::map<unsigned int, std::vector<unsigned int>> const& seen)
{
    ChannelLoopState state;
    for (auto const& [tx, rxs] : seen) {
        // Inserted on its own first, so that a panel with an empty list is still part of the
        // state. {0, {}} then means that panel 0 is present without a connection, which is how the
        // colour is reset below.
        state.insert(PanelInterface(tx, 0));
        for (unsigned int rx : rxs)
            state.insert(PanelInterface(tx, 0), PanelInterface(rx, 0));
    }
    return state;
}

// The colour belongs to the Topology tab, not to an index. The monitor changes state while that
// tab is absent, while it is present and again after it was cleared, and the neighbouring tabs
// must keep their colour throughout.
TEST_F(MainWidgetTabs, BadRedundancyColoursTheTopologyTabWhereverItIs)
{
    build(false);
    RedundancyErrorMonitor& monitor = *engine.redundancyErrorMonitor;
    // The monitor gets its own platform definition and keeps it while the widget's configuration
    // changes, so it can report errors even when the widget shows no Topology tab.
    monitor.setPlatformDefinition(createPlatformDefinition(Platform::KV70));
    // Taken from the Online tab, at index 2 while Topology is still at 1. It serves as the
    // reference for the tabs that must not be coloured.
    QColor const plain = bodyTabs()->tabTextColor(2);
    // Without the Topology tab the Online tab moves to index 1, where the
    // Topology tab was: it must keep its colour.
    widget->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::W6, false));
    ASSERT_EQ(widget->findTab(MainWidget::Online), 1);
    // Has to live to the end of the test, because the last update reports the bad connection once
    // more.
    LogCapture log; // the monitor logs each bad connection
    monitor.updateChannelLoopState(mainWidgetLoops({{0, {1, 2}}}));
    // Makes sure that there is an error to show. Without one, the unchanged colour checked next
    // would prove nothing.
    ASSERT_EQ(monitor.badRedundancyConnections().size(), 1u);
    EXPECT_EQ(bodyTabs()->tabTextColor(1), plain);

    // The tab comes back with the colour of the monitor's state.
    widget->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
    ASSERT_EQ(widget->findTab(MainWidget::Topology), 1);
    EXPECT_EQ(bodyTabs()->tabTextColor(1), HalcyteColours::red);
    // Panel 0 without connections leaves no bad redundancy, so the tab goes from red to light
    // grey; the next update brings the same error back and has to turn it red again.
    monitor.updateChannelLoopState(mainWidgetLoops({{0, {}}}));
    EXPECT_EQ(bodyTabs()->tabTextColor(1), HalcyteColours::lightGrey);
    monitor.updateChannelLoopState(mainWidgetLoops({{0, {1, 2}}}));
    EXPECT_EQ(bodyTabs()->tabTextColor(1), HalcyteColours::red);
    EXPECT_EQ(bodyTabs()->tabTextColor(2), plain) << "the Online tab";
    EXPECT_EQ(bodyTabs()->tabTextColor(0), plain) << "the Canvas tab";
}

// Covers the height of the lower pane, which is read from the settings when the widget is built
// and written back by the time it is destroyed.
class MainWidgetSplitter : public MainWidgetTest
{
protected:
    QSplitter* splitter() const { return child<QSplitter>("splitter"); }

    // The default is an invalid QVariant, so a key that was never written stays distinct from a
    // stored height of 0, which stands for a closed pane.
    static QVariant stored()
    {
        return VersionedSettings::get()->value(QStringLiteral("Geometry/TabSplitter"), QVariant(), false);
    }
};

TEST_F(MainWidgetSplitter, TheLowerPaneStartsOnePixelHighAndItsHeightIsKept)
{
    // An earlier run or test may have stored a height, and the first half is about the behaviour
    // without one.
    VersionedSettings::get()->remove(QStringLiteral("Geometry/TabSplitter"), true);
    build(true);
    widget->resize(1000, 700);
    widget->show();
    settle();
    // One pixel asked for: the lower area gets no more than its minimum.
    EXPECT_LE(splitter()->sizes().value(1), child("lowerArea")->minimumSizeHint().height());
    EXPECT_GT(splitter()->sizes().value(0), 500);
    // Destroying the widget comes before reading the setting, because the height has to have been
    // written by then.
    widget.reset();
    EXPECT_EQ(stored(), QVariant(1));

    // The setting must be in place before build(). 180 is well above the one-pixel start, so
    // finding it again shows that the stored height was used.
    VersionedSettings::get()->setValue(QStringLiteral("Geometry/TabSplitter"), 180);
    build(true);
    widget->resize(1000, 700);
    widget->show();
    settle();
    EXPECT_EQ(splitter()->sizes().value(1), 180);
}

// Closing the lower pane by hand also ends a recording. The machine has to leave its state, and
// the closed pane has to be remembered as height 0.
TEST_F(MainWidgetSplitter, DraggingTheLowerPaneClosedEndsTheRecordingAndIsStored)
{
    // The pane starts open at 200 pixels, so that there is something to drag closed.
    VersionedSettings::get()->setValue(QStringLiteral("Geometry/TabSplitter"), 200);
    build(true);
    widget->resize(1000, 700);
    widget->show();
    settle();
    post({EnterRecordPresetEventType});
    ASSERT_TRUE(machine().recordPresetState->active());

    // The user drags the handle to the bottom.
    QSplitterHandle* const handle = splitter()->handle(1);
    QPoint const start = handle->rect().center();
    // Positions are relative to the handle. Going down by the full height of the splitter ends
    // below its bottom edge wherever the handle started, which is far enough to collapse the pane.
    QPoint const end = start + QPoint(0, splitter()->height());
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // A move event has no button of its own, hence NoButton, but it lists the buttons held down.
    // QSplitterHandle ignores moves without the left button in that list, so nothing would be
    // dragged without it.
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
    settle();

    EXPECT_EQ(splitter()->sizes().value(1), 0);
    EXPECT_FALSE(machine().recordPresetState->active());
    widget.reset();
    EXPECT_EQ(stored(), QVariant(0));
}

// Fills the static action pointers with named actions, so that the menus can be compared as lists
// of names. The previous pointers are kept and put back after each test.
class MainWidgetMenus : public MainWidgetTest
{
protected:
    // A stand-in for every global action the menus place, named as its pointer.
    void provideGlobalActions()
    {
        std::pair<QAction**, char const*> const globals[] = {
            {&HalcyteActions::saveProjectAs, "saveProjectAs"}, {&HalcyteActions::saveProjectCopy, "saveProjectCopy"},
            {&HalcyteActions::closeProject, "closeProject"}, {&HalcyteActions::disconnect, "disconnect"},
            {&HalcyteActions::exit, "exit"}, {&HalcyteActions::undo, "undo"}, {&HalcyteActions::redo, "redo"},
            {&HalcyteActions::copy, "copy"}, {&HalcyteActions::paste, "paste"},
            {&HalcyteActions::addFixtureFromLibrary, "addFixtureFromLibrary"},
            {&HalcyteActions::addFixtureFromNetwork, "addFixtureFromNetwork"},
            {&HalcyteActions::addFixtureFromNetworkBlind, "addFixtureFromNetworkBlind"},
            {&HalcyteActions::editTopology, "editTopology"}, {&HalcyteActions::correctAllTopology, "correctAllTopology"},
            {&HalcyteActions::correctAssociation, "correctAssociation"},
            {&HalcyteActions::deleteSelection, "deleteSelection"}, {&HalcyteActions::zoomToFit, "zoomToFit"},
            {&HalcyteActions::zoomToSelection, "zoomToSelection"}, {&HalcyteActions::showMinimap, "showMinimap"},
            {&HalcyteActions::canvasEditMode, "canvasEditMode"}, {&HalcyteActions::canvasRearEditMode, "canvasRearEditMode"},
            {&HalcyteActions::canvasHeatMapMode, "canvasHeatMapMode"}, {&HalcyteActions::showRootNodes, "showRootNodes"},
            {&HalcyteActions::showTopology, "showTopology"}, {&HalcyteActions::showTopologyErrors, "showTopologyErrors"},
            {&HalcyteActions::showGroupNames, "showGroupNames"}, {&HalcyteActions::showOnlineState, "showOnlineState"},
            {&HalcyteActions::canvasShowGrid, "canvasShowGrid"}, {&HalcyteActions::canvasSnapToGrid, "canvasSnapToGrid"},
            {&HalcyteActions::canvasSnapToFixtures, "canvasSnapToFixtures"},
            {&HalcyteActions::toggleFullScreen, "toggleFullScreen"}, {&HalcyteActions::showSettings, "showSettings"},
            {&HalcyteActions::ivraMode, "ivraMode"}, {&HalcyteActions::enterGraviskMode, "enterGraviskMode"},
            {&HalcyteActions::exportPanels, "exportPanels"},
        };
        // The old pointer is saved before it is overwritten. Each new action has its pointer's
        // name as its text and belongs to m_owner, so it outlives the widget that places it in a
        // menu.
        for (auto const& [pointer, name] : globals) {
            m_saved.emplace_back(pointer, *pointer);
            auto* const action = new QAction(QString::fromLatin1(name), &m_owner);
            action->setIcon(QIcon(QStringLiteral(":/icons/properties_show_16x16.png")));
            *pointer = action;
        }
        MainWidgetParts::get().canvasTransformController = [](QObject* parent) {
            return new TransformControllerDouble(parent);
        };
    }

    // The pointers are restored here, while m_owner is still alive. It is destroyed later with the
    // test object and deletes its actions, which would otherwise leave the static pointers
    // dangling for the next test.
    void TearDown() override
    {
        MainWidgetTest::TearDown();
        for (auto const& [pointer, previous] : m_saved)
            *pointer = previous;
    }

    // The entries of a menu: each action's text (its object name for the
    // main widget's own), "-" for a separator.
    static std::vector<std::string> entries(QMenu const& menu)
    {
        std::vector<std::string> out;
        // QMenu::actions() returns hidden and disabled entries too, so the lists describe what was
        // placed in the menu, whatever its state.
        for (QAction* action : menu.actions())
            out.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return out;
    }

    // The index counts from the left: 0 Project, 1 Edit, 2 View, 3 Tools. It must lie in that
    // range, since value() returns null beyond it and the result is used at once.
    QMenu* menu(int index) const { return widget->menuBar()->actions().value(index)->menu(); }

    QObject m_owner;
    // Pairs of the address of a static pointer and the value it had before.
    std::vector<std::pair<QAction**, QAction*>> m_saved;
};

// In the expected lists a name such as "zoomToFit" is an action put in by provideGlobalActions(),
// while a text such as "Zoom In" comes from an action created elsewhere during the build.
// Separators are part of the comparison, so the grouping is fixed too.
TEST_F(MainWidgetMenus, FourMenusInOrderWithoutIcons)
{
    provideGlobalActions();
    build(false);
    std::vector<std::string> titles;
    for (QAction* action : widget->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Project", "Edit", "View", "Tools"}));
    EXPECT_EQ(entries(*menu(0)), (std::vector<std::string>{"saveProjectAs", "saveProjectCopy", "-", "closeProject",
                                                           "disconnect", "-", "exit"}));
    EXPECT_EQ(entries(*menu(1)),
              (std::vector<std::string>{"undo", "redo", "-", "copy", "paste", "-", "addFixtureFromLibrary",
                                        "addFixtureFromNetwork", "addFixtureFromNetworkBlind", "-", "editTopology",
                                        "correctAllTopology", "-", "Select All", "Group", "Ungroup", "Rotate Selection",
                                        "-", "Disassociate", "correctAssociation", "-", "deleteSelection"}));
    EXPECT_EQ(entries(*menu(2)),
              (std::vector<std::string>{"Zoom In", "Zoom Out", "zoomToFit", "zoomToSelection", "Zoom 1:1",
                                        "showMinimap", "-", "canvasEditMode", "canvasRearEditMode",
                                        "canvasHeatMapMode", "-", "showRootNodes", "showTopology",
                                        "showTopologyErrors", "showGroupNames", "showOnlineState", "-",
                                        "canvasShowGrid", "canvasSnapToGrid", "canvasSnapToFixtures", "-",
                                        "Hide Properties", "toggleFullScreen"}));
    EXPECT_EQ(entries(*menu(3)), (std::vector<std::string>{"showSettings", "ivraMode", "enterGraviskMode", "-",
                                                           "Export Device Layout", "exportPanels",
                                                           "Export Canvas Image"}));

    // An action without a setting of its own follows this application attribute. The loop then
    // asks each action, so one that switches its icon on for itself would be found.
    EXPECT_TRUE(QApplication::testAttribute(Qt::AA_DontShowIconsInMenus));
    for (int m = 0; m < 4; ++m)
        for (QAction* action : menu(m)->actions())
            EXPECT_FALSE(action->isIconVisibleInMenu()) << action->text().toStdString();
}

// exportPanels is provided here as well, so its absence is due to the offline mode and not to a
// null pointer.
TEST_F(MainWidgetMenus, TheOfflineToolsMenuHasNoPanelExport)
{
    provideGlobalActions();
    build(true);
    EXPECT_EQ(entries(*menu(3)), (std::vector<std::string>{"showSettings", "ivraMode", "enterGraviskMode", "-",
                                                           "Export Device Layout", "Export Canvas Image"}));
}

// provideGlobalActions() is not called, so the pointers it would fill have no action to offer. The
// menus skip those entries but keep the separators around them, which is why the Tools menu still
// begins with "-".
TEST_F(MainWidgetMenus, MissingGlobalActionsAreLeftOut)
{
    build(true);
    // Only the main widget's own, the engine's and the state machine's exist.
    EXPECT_EQ(entries(*menu(3)), (std::vector<std::string>{"-", "Export Device Layout", "Export Canvas Image"}));
    for (QAction* action : menu(0)->actions())
        EXPECT_TRUE(action->isSeparator());
}

// A command that applies nothing; the runner notes which preset it was for.
class NoEdit : public ArchiveCommand
{
public:
    NoEdit()
        : ArchiveCommand([] { return QStringLiteral("Apply Preset"); })
    {
    }

protected:
    void doArchiveEdit() override {}
    void undoArchiveEdit() override {}
};

// Records what the hot keys ask for without touching a project: one hook notes the preset number,
// the other counts the commands handed over for running.
class MainWidgetHotKeys : public MainWidgetTest
{
protected:
    void SetUp() override
    {
        MainWidgetTest::SetUp();
        // The number is noted when the command is created. The command itself does nothing, so the
        // tests need no preset to exist.
        MainWidgetParts::get().applyPresetCommand = [this](double number) {
            applied.push_back(number);
            return std::make_unique<NoEdit>();
        };
        // Counts the command and leaves it unrun. Comparing executed with applied shows that a
        // created command was also passed on.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>&) {
            ++executed;
            return false;
        });
        build(true);
        widget->resize(800, 600);
        widget->show();
        // Shortcuts fire in the active window only. If activation fails, the assertion ends SetUp
        // and GoogleTest skips the test body, so missing key presses are not mistaken for a fault
        // in the hot keys.
        QApplication::setActiveWindow(widget.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    }

    void TearDown() override
    {
        // The runner is static and captures this, so it has to be removed before the test object
        // goes away.
        ArchiveCommand::setRunner(nullptr);
        MainWidgetTest::TearDown();
    }

    // Takes '0' to '9' and 'A' to 'Z' and adds Ctrl, Alt and Shift.
    void press(char key)
    {
        // Digits come before letters in ASCII, so one comparison separates them: 'C' becomes Key_A
        // + 2 and '5' becomes Key_0 + 5.
        int const code = key >= 'A' ? Qt::Key_A + (key - 'A') : Qt::Key_0 + (key - '0');
        QTest::keyClick(widget.get(), static_cast<Qt::Key>(code), Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        settle();
    }

    std::vector<double> applied;
    int executed = 0;
};

TEST_F(MainWidgetHotKeys, ThirtySixKeysApplyPresetsOneToThirtySix)
{
    widget->onProjectOpened();
    // The order follows the keyboard, with 0 after 9. Index 0 is '1' for preset 1, index 9 is '0'
    // for preset 10, index 10 is 'A' for preset 11 and index 35 is 'Z' for preset 36.
    char const keys[] = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<double> expected;
    for (int i = 0; i < 36; ++i) {
        press(keys[i]);
        expected.push_back(i + 1);
    }
    EXPECT_EQ(applied, expected);
    // Equal to the number of presses, so no key ran its command twice or not at all.
    EXPECT_EQ(executed, 36);
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(1), QStringLiteral("1"));
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(10), QStringLiteral("0"));
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(11), QStringLiteral("A"));
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(36), QStringLiteral("Z"));
    // 0 and 37 lie just outside the range of 1 to 36 and give an empty string instead of a
    // neighbouring key.
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(0), QString());
    EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(37), QString());
}

// Two conditions must hold together: a project is open and no task is running. The steps build on
// each other, so their order matters.
TEST_F(MainWidgetHotKeys, KeysWorkOnlyWithAProjectAndNoTask)
{
    struct Step
    {
        char const* name;
        std::function<void()> act;
        bool works;
    };
    // The second step ends a task without a project, and the keys must stay off: the end of a task
    // alone does not enable them. The fifth leaves adding fixtures for recording, which blocks the
    // keys just the same.
    Step const steps[] = {
        {"before a project", [] {}, false},
        {"no task then a task ended", [this] { post({EnterAddOfflineFixtureModeEventType, EnterIdleModeEventType}); },
         false},
        {"project open", [this] { widget->onProjectOpened(); }, true},
        {"adding fixtures", [this] { post({EnterAddOfflineFixtureModeEventType}); }, false},
        {"recording a preset", [this] { post({EnterIdleModeEventType, EnterRecordPresetEventType}); }, false},
        {"idle again", [this] { post({EnterIdleModeEventType}); }, true},
        {"project closed", [this] { widget->onProjectClosed(); }, false},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Cleared after the step and before the key, so the list holds the outcome of this one
        // press: {5} if the keys work, nothing otherwise.
        applied.clear();
        press('5');
        EXPECT_EQ(applied, step.works ? std::vector<double>{5} : std::vector<double>{});
        EXPECT_EQ(widget->presetHotKeys()->isEnabled(), step.works);
    }
}

class MainWidgetActions : public MainWidgetTest
{
};

// The toggle carries the state in its text, tips and icon, and these must change together with the
// panel. It is driven by its shortcut, so the window has to be active.
TEST_F(MainWidgetActions, ThePropertiesToggleShowsAndHidesTheSidePanel)
{
    build(true);
    widget->resize(900, 600);
    widget->show();
    QApplication::setActiveWindow(widget.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    QAction* const toggle = widget->propertiesToggleAction();
    QWidget* const side = child("sideStack");
    EXPECT_EQ(toggle->shortcut(), QKeySequence(0x4000049));
    EXPECT_FALSE(toggle->isEnabled()) << "no project";
    widget->onProjectOpened();
    ASSERT_TRUE(toggle->isEnabled());

    struct State
    {
        bool sideVisible;
        char const* text;
        char const* statusTip;
    };
    // Each pass checks a state and then presses the key, which leads to the next one. The third
    // state equals the first and shows that the toggle comes back fully.
    State const states[] = {
        {true, "Hide Properties", "Hide the properties"},
        {false, "Show Properties", "Show the properties"},
        {true, "Hide Properties", "Hide the properties"},
    };
    std::vector<QRgb> icons;
    for (State const& state : states) {
        SCOPED_TRACE(state.text);
        EXPECT_EQ(side->isVisibleTo(widget.get()), state.sideVisible);
        EXPECT_EQ(toggle->text(), QString::fromLatin1(state.text));
        EXPECT_EQ(toggle->statusTip(), QString::fromLatin1(state.statusTip));
        EXPECT_TRUE(toggle->toolTip().startsWith(QString::fromLatin1(state.statusTip)));
        EXPECT_TRUE(toggle->toolTip().contains(QKeySequence(0x4000049).toString(QKeySequence::NativeText)));
        EXPECT_FALSE(toggle->icon().isNull());
        // One pixel is enough to tell the two pictures apart, provided it differs between them;
        // the comparison after the loop relies on this position.
        icons.push_back(toggle->icon().pixmap(16).toImage().pixel(12, 8));
        // The user presses Ctrl+I.
        QTest::keyClick(widget.get(), Qt::Key_I, Qt::ControlModifier);
    }
    EXPECT_NE(icons[0], icons[1]) << "the two states have different pictures";
    EXPECT_EQ(icons[0], icons[2]);
}

// Follows the actions through the life of the widget: their state after the build, after a project
// opens, after the GUI is activated, during a task and after the widget is gone.
TEST_F(MainWidgetActions, OwnActionsWithTheirTextsAndTheirEnabledState)
{
    build(false);
    struct Case
    {
        QAction* action;
        char const* text;
        char const* toolTip;
        char const* statusTip;
        bool enabled;
    };
    // The table copies the static pointers, so it has to come after build(), which sets them.
    Case const cases[] = {
        {HalcyteActions::showRedundancyErrors, "Show Redundancy Errors", "Show Redundancy Errors", "", true},
        {HalcyteActions::showOnlinePanels, "Show Online Devices", "Show Online Devices", "", true},
        {widget->exportDeviceLayoutAction(), "Export Device Layout", "Export Device Layout as CSV",
         "Export Device Layout as CSV", false},
        {widget->exportCanvasImageAction(), "Export Canvas Image", "Export Canvas Image", "Export Canvas Image", false},
        {HalcyteActions::selectAll, "Select All", "Select All", "Select all fixtures", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.action, nullptr);
        EXPECT_EQ(c.action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(c.action->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_EQ(c.action->statusTip(), QString::fromLatin1(c.statusTip));
        EXPECT_EQ(c.action->isEnabled(), c.enabled);
    }
    EXPECT_EQ(HalcyteActions::selectAll->shortcut(), QKeySequence(QKeySequence::SelectAll));
    // Opening a project enables the layout export. Select All is checked after activateGui()
    // instead, and adding fixtures switches it off again until the machine is idle.
    widget->onProjectOpened();
    EXPECT_TRUE(widget->exportDeviceLayoutAction()->isEnabled());
    widget->activateGui();
    EXPECT_TRUE(HalcyteActions::selectAll->isEnabled());
    post({EnterAddOfflineFixtureModeEventType});
    EXPECT_FALSE(HalcyteActions::selectAll->isEnabled()) << "not while adding fixtures";
    post({EnterIdleModeEventType});
    EXPECT_TRUE(HalcyteActions::selectAll->isEnabled());

    // trigger() does nothing on a disabled action; the table above has established that this one
    // and the next are enabled.
    HalcyteActions::showOnlinePanels->trigger();
    EXPECT_EQ(widget->currentBodyTab(), MainWidget::Online);
    HalcyteActions::showRedundancyErrors->trigger();
    EXPECT_EQ(widget->currentBodyTab(), MainWidget::Topology);
    widget.reset();
    // The pointers are static and would otherwise outlive the actions they point to.
    EXPECT_EQ(HalcyteActions::selectAll, nullptr) << "the pointers go with the widget";
}

// Every replaced panel writes its name and the call it received into one shared journal. Comparing
// whole journals checks the order of the calls across panels and also reveals a call nobody
// expected.
TEST_F(MainWidgetActions, PanelsAreToldOfThePlatformAndTheProject)
{
    Journal journal;
    MainWidgetParts& parts = MainWidgetParts::get();
    // Makes a factory for a panel that differs in its name only. The name is captured by value,
    // and the journal by reference so that all panels write to the same one.
    auto noted = [&journal](char const* name) {
        return [&journal, name](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
            return new PanelDouble(journal, name, parent);
        };
    };
    parts.pipelineWidget = noted("pipeline");
    parts.propertyEditorsWidget = noted("propertyEditors");
    parts.fixturePainterWidget = noted("fixturePainter");
    parts.canvasPropertiesWidget = [&journal](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        EXPECT_EQ(parent, nullptr) << "lives in a popover";
        return new PanelDouble(journal, "canvasProperties", parent);
    };
    parts.canvasView = [&journal](HalcyteAppEngine&, QWidget* parent) -> CanvasView* {
        return new CanvasViewDouble(journal, "canvasView", parent);
    };
    parts.presetDirectoryWidget = [&journal](HalcyteAppEngine&, PresetHotKeys&, KeyboardModifierMonitor&,
                                             QWidget* parent) -> PresetDirectoryWidget* {
        return new PresetDirectoryDouble(journal, "presetDirectory", parent);
    };
    build(true);
    EXPECT_EQ(journal, (Journal{"canvasView::setCornerWidget"}));
    EXPECT_EQ(page("sideStack"), "propertyEditors");
    EXPECT_EQ(page("bodyStack"), "canvasView");
    // Removes the entries of the build, so that the next comparison covers the platform change
    // alone.
    journal.clear();

    widget->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, true));
    EXPECT_EQ(journal, (Journal{"pipeline::setPlatformConfiguration", "presetDirectory::setPlatformDefinition",
                                "fixturePainter::setPlatformDefinition", "canvasProperties::setPlatformConfiguration",
                                "propertyEditors::setPlatformConfiguration", "canvasView::setPlatformConfiguration"}));
    journal.clear();
    // The four calls share one journal, which also fixes their sequence. The pipeline panel is
    // told of the platform but has no entry for opening or closing a project.
    widget->onProjectOpened();
    widget->activateGui();
    widget->onProjectClosed();
    widget->deactivateGui();
    EXPECT_EQ(journal, (Journal{"fixturePainter::onProjectOpened", "presetDirectory::onProjectOpened",
                                "canvasView::onProjectOpened", "canvasView::setCanvasScene(none)",
                                "propertyEditors::onProjectClosed", "presetDirectory::onProjectClosed",
                                "canvasView::onProjectClosed",
                                "canvasView::setCanvasScene(none)"}));
}

// The row reacts to one notification id. Both notifications carry the same text and type, so the
// id is the only thing that can tell them apart.
TEST_F(MainWidgetActions, TheLowerBarShowsOnlyTheNotificationOfAPresetWithoutGroupMask)
{
    build(true);
    // The checks use isVisible(), which is false as long as the window itself is hidden.
    widget->show();
    QWidget* const row = child("presetNotification");
    Notification notification;
    notification.text = [] { return QStringLiteral("No group mask"); };
    notification.type = Notification::Warning;
    // Called with a null id, notify() returns the id under which the notification can be cleared
    // later.
    QUuid const other = NotificationController::notify(notification, QUuid());
    EXPECT_FALSE(row->isVisible()) << "another notification";
    NotificationController::notify(notification, PresetEditor::noGroupMaskNotificationId);
    EXPECT_TRUE(row->isVisible());
    // Clearing the other notification while the row is visible shows that the row does not react
    // to just any removal.
    NotificationController::clear(other);
    EXPECT_TRUE(row->isVisible());
    NotificationController::clear(PresetEditor::noGroupMaskNotificationId);
    EXPECT_FALSE(row->isVisible());
}

// Turns the set bits into a list of their positions, so bits 2 and 5 become {2, 5} and can be
// compared with, and printed like, a plain list.
std::vector<std::size_t> ids(bitvector const& bits)
{
    std::vector<std::size_t> out;
    for (std::size_t id : make_bitvector_range(bits))
        out.push_back(id);
    return out;
}

// A project database with panels and the process's selection and layer cache.
class MainWidgetSelectAll : public MainWidgetTest
{
protected:
    void SetUp() override
    {
        MainWidgetTest::SetUp();
        // The setup makes its own database current, so it must not start on top of one that
        // another test left open.
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId);
        m_db = Archive::initialiseDatabase(testDatabaseDescription(QStringLiteral("project"), 502),
                                           Halcyte::projectArrayTable(), Archive::NoId);
        FixTemplateKey const tile(0x0100, 1, 1);
        // Two panels of each kind with unconnected ids. Keeping the kinds interleaved makes a
        // filter that picks by position instead of by key fail.
        std::pair<unsigned int, FixTemplateKey> const panels[] = {
            {3, tile}, {4, FixTemplateKey::quibKey}, {7, tile}, {9, FixTemplateKey::quibKey}};
        // The panels are added between createContext() and commitContext(), and committed before
        // the selection manager is set up.
        Archive::getDb(m_db)->createContext();
        for (auto const& [id, key] : panels) {
            unsigned int panelId = id;
            Archive::addObject(Halcyte::PANEL_ARRAY_ID, panelId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new Panel(0, key)), Archive::CurrentDatabase);
        }
        Archive::getDb(m_db)->commitContext();
        HalcyteSelectionManager::initialise(*engine.processorUiCore->propertyWidgetList, *engine.panelTopology);
        // A static local is initialised once per process, so the layer cache is made by the first
        // test that gets here and shared by those after it. TearDown accordingly leaves it alone.
        static bool const s_layerCacheMade = [] {
            LayerCache::create();
            return true;
        }();
        (void)s_layerCacheMade;
    }

    void TearDown() override
    {
        MainWidgetTest::TearDown();
        // The widget's teardown has run before this, and the database with the panels goes last,
        // after the selection that refers to them.
        HalcyteSelectionManager::cleanup();
        Archive::cleanupDatabase(m_db);
    }

    Archive::DatabaseId m_db = Archive::NoId;
};

// Select All depends on the tab: all panels on Online, just those with quibKey on Topology, and
// the visible fixtures on Canvas.
TEST_F(MainWidgetSelectAll, SelectAllTakesWhatTheCurrentTabShows)
{
    build(false);
    widget->resize(900, 600);
    widget->show();
    QApplication::setActiveWindow(widget.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    widget->activateGui();
    // Select All on the canvas takes its fixtures from this set in the layer cache, so no fixture
    // objects have to exist in the database.
    bitvector visible(LayerCache::fixtureCapacity);
    visible.set(2);
    visible.set(5);
    LayerCache::get()->visibleFixtures = visible;
    HalcyteSelectionManager& selection = *HalcyteSelectionManager::get();

    struct Case
    {
        MainWidget::BodyTab tab;
        std::vector<std::size_t> fixtures;
        std::vector<std::size_t> panels;
    };
    Case const cases[] = {
        {MainWidget::Online, {}, {3, 4, 7, 9}},
        {MainWidget::Topology, {}, {4, 9}},
        {MainWidget::Canvas, {2, 5}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        // Panel 7 is selected first to show that Select All replaces a selection. It has the tile
        // key, so it must be gone on Topology, where {4, 9} remains, and on Canvas, where no panel
        // stays selected.
        selection.selectPanel(7, SelectionManager::ClearAndSelect);
        widget->showTab(c.tab);
        // The user presses the select-all keys.
        QTest::keySequence(widget.get(), QKeySequence::SelectAll);
        EXPECT_EQ(ids(selection.getSelection(2)), c.fixtures);
        EXPECT_EQ(ids(selection.getSelection(6)), c.panels);
    }
}

} // namespace MainWidgetTestCases
