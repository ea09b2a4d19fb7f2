/*
 * Runs the state machine in a Qt event loop and checks which leaf state is active in each region,
 * the task mode, whether undo is blocked, and how the application's actions are enabled, checked
 * and labelled. Events are queued by post() or by triggering an action and take effect in
 * settle(), so state checks come after it. The actions are reached through static pointers in
 * HalcyteActions, which the machine fills and clears; a test that puts in an action of its own
 * must take it out again.
 */
#include "fake_panel_topology.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QUndoCommand>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class StateMachineTest : public ::testing::Test
{
protected:
    // Qt starts a state machine from the event loop, so no state is active before the first pass.
    void SetUp() override { settle(); }

    // Lets the machine start and take every event posted so far.
    void settle()
    {
        // Handling one event can post another, as leaving a state by an action does; the extra
        // passes give such follow-ups their turn.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void post(std::vector<QEvent::Type> const& events)
    {
        // The events are queued together and handled in order without a pause. The machine takes
        // ownership of them, hence the plain new.
        for (QEvent::Type type : events)
            machine->postEvent(new QEvent(type));
        settle();
    }

    // The leaf of each region that is active, in region order.
    std::vector<std::string> leaves() const
    {
        // The result follows the order of this table, so expected lists must name the leaves in
        // the same order. A new leaf has to be added here, or it goes unnoticed when active.
        static char const* const names[] = {
            "notConnectingState", "waitingForConnectResponseState", "waitingForProjectState", "syncingState",
            "waitingForRemoteDisconnectState", "waitingForPendingConnectionState", "idleState",
            "addOfflineFixtureState", "chooseStringState", "associateFixtureState", "editTopologyState",
            "ivraModeState", "colourPickerState", "graviskModeState", "notRecordingPresetState", "recordPresetState",
            "idleArrayState", "gridArrayState", "circleArrayState", "radialArrayState", "projectIdleState",
            "projectSavingState", "projectClosingState", "projectImportingState", "projectExportingState"};
        std::vector<std::string> out;
        for (char const* name : names) {
            // States are found by object name, which makes these names part of what is tested. A
            // missing one is reported by EXPECT, since ASSERT cannot be used in a function that
            // returns a value.
            auto* state = machine->findChild<HalcyteState*>(QString::fromLatin1(name));
            EXPECT_NE(state, nullptr) << name;
            if (state && state->active())
                out.push_back(name);
        }
        return out;
    }

    // A fresh undo stack and machine.
    void rebuild(PanelTopology* panels)
    {
        // The old machine goes first, for two reasons: it refers to the undo stack that is
        // replaced next, and destroying it clears the static action pointers. Were it destroyed
        // after the new machine was built, the new machine's pointers would be lost. Callbacks and
        // GUI activation go with it, so tests set them again after this call.
        machine.reset();
        undoStack = std::make_unique<UndoStack>(100);
        machine = std::make_unique<StateMachine>(*undoStack, panels);
        settle();
    }

    // The command does nothing when undone; it is there to make canUndo() true unless a block
    // point lies above it.
    void pushEdit()
    {
        undoStack->push(new QUndoCommand(QStringLiteral("Edit")));
    }

    // The topology and the stack are declared before the machine, which is built from both and
    // must be destroyed before them.
    FakePanelTopology topology;
    std::unique_ptr<UndoStack> undoStack = std::make_unique<UndoStack>(100);
    std::unique_ptr<StateMachine> machine = std::make_unique<StateMachine>(*undoStack, &topology);
};

TEST_F(StateMachineTest, StartsInTheInitialLeafOfEveryRegion)
{
    EXPECT_TRUE(machine->isRunning());
    // Five regions run in parallel, so there are five active leaves, one for each.
    EXPECT_EQ(leaves(), (std::vector<std::string>{"notConnectingState", "idleState", "notRecordingPresetState",
                                                  "idleArrayState", "projectIdleState"}));
    EXPECT_EQ(machine->taskMode(), 0);
}

TEST_F(StateMachineTest, EnteringAndLeavingStatesIsLoggedForTheUser)
{
    // Starts after SetUp(), so the entries logged as the machine started are not captured.
    LogCapture capture;
    post({EnterColourPickerEventType, ExitColourPickerEventType});
    std::vector<std::string> texts;
    for (auto const& entry : capture.taken()) {
        EXPECT_EQ(entry.level, 135u);
        texts.push_back(entry.text);
    }
    // Two transitions give four entries, the exit ahead of the entry each time. The regions that
    // did not move log nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{"Exited state idleState\n", "Entered state colourPickerState\n",
                                               "Exited state colourPickerState\n", "Entered state idleState\n"}));
}

TEST_F(StateMachineTest, EnterIdleModeEndsTaskPresetRecordingAndArrayDrawing)
{
    pushEdit();
    ASSERT_TRUE(undoStack->canUndo());
    // Each event moves a different region: task, preset recording and array drawing. The
    // connection and project regions stay where they are.
    post({EnterAddOfflineFixtureModeEventType, EnterRecordPresetEventType, StartDrawingArrayEventType});
    EXPECT_EQ(leaves(), (std::vector<std::string>{"notConnectingState", "addOfflineFixtureState", "recordPresetState",
                                                  "gridArrayState", "projectIdleState"}));
    EXPECT_EQ(machine->taskMode(), 1);
    EXPECT_FALSE(undoStack->canUndo()) << "nothing from before the task may be undone";

    // A single event is seen by the regions in parallel, so it ends all three activities at once.
    post({EnterIdleModeEventType});
    EXPECT_EQ(leaves(), (std::vector<std::string>{"notConnectingState", "idleState", "notRecordingPresetState",
                                                  "idleArrayState", "projectIdleState"}));
    EXPECT_EQ(machine->taskMode(), 0);
    EXPECT_TRUE(undoStack->canUndo()) << "the block point is popped";
}

TEST_F(StateMachineTest, EventsMoveEachRegionAsItsTransitionsSay)
{
    struct Case
    {
        char const* name;
        std::vector<QEvent::Type> events;
        std::vector<std::string> leaves;
        int taskMode;
        bool canUndoBefore; // with one edit pushed before the events
    };
    std::string const nc = "notConnectingState", idle = "idleState", nr = "notRecordingPresetState",
                      ia = "idleArrayState", pi = "projectIdleState";
    // The array region remembers its last shape: after start, circle, end, a new start gives a
    // circle, and leaving through idle mode keeps that memory too. Undo shows the block points:
    // topology editing pushes one and calibration leaves none behind, so undo is possible again,
    // while choosing and associating strings, both task mode 2, keep theirs.
    Case const cases[] = {
        {"first array drawing is a grid", {StartDrawingArrayEventType}, {nc, idle, nr, "gridArrayState", pi}, 0, true},
        {"the last shape is resumed",
         {StartDrawingArrayEventType, EnterDrawingCircleArrayEventType, EndDrawingArrayEventType,
          StartDrawingArrayEventType},
         {nc, idle, nr, "circleArrayState", pi}, 0, true},
        {"radial resumed after idle mode",
         {StartDrawingArrayEventType, EnterDrawingRadialArrayEventType, EnterIdleModeEventType,
          StartDrawingArrayEventType},
         {nc, idle, nr, "radialArrayState", pi}, 0, true},
        {"grid drawing always starts a grid",
         {StartDrawingArrayEventType, EnterDrawingCircleArrayEventType, EndDrawingArrayEventType,
          StartDrawingGridArrayEventType},
         {nc, idle, nr, "gridArrayState", pi}, 0, true},
        {"calibration from topology editing pops its block point",
         {EnterEditTopologyModeEventType, EnterGraviskModeEventType},
         {nc, "graviskModeState", nr, ia, pi}, 8, true},
        {"association returns to choosing a string",
         {EnterAddOnlineFixtureModeEventType, EnterAssociateFixtureModeEventType, EnterAddOnlineFixtureModeEventType},
         {nc, "chooseStringState", nr, ia, pi}, 2, false},
        {"association re-entered", {EnterAddOnlineFixtureModeEventType, EnterAssociateFixtureModeEventType,
                                    EnterAssociateFixtureModeEventType},
         {nc, "associateFixtureState", nr, ia, pi}, 2, false},
        {"colour picking keeps task mode 0", {EnterColourPickerEventType}, {nc, "colourPickerState", nr, ia, pi}, 0,
         true},
        {"on-screen adjustment", {EnterIvraModeEventType, EnterIvraModeEventType}, {nc, "ivraModeState", nr, ia, pi},
         6, true},
        {"a task does not start from another task", {EnterIvraModeEventType, EnterAddOfflineFixtureModeEventType},
         {nc, "ivraModeState", nr, ia, pi}, 6, true},
        {"connect attempt ends, then a project is awaited",
         {WaitForConnectResponseEventType, StopWaitingForConnectResponseEventType, WaitForProjectEventType},
         {"waitingForProjectState", idle, nr, ia, pi}, 0, true},
        {"remote disconnect then pending connection",
         {WaitForConnectResponseEventType, WaitForRemoteDisconnectEventType, WaitForPendingConnectEventType},
         {"waitingForPendingConnectionState", idle, nr, ia, pi}, 0, true},
        {"syncing", {WaitForProjectEventType, StartSyncingEventType}, {"syncingState", idle, nr, ia, pi}, 0, true},
        {"syncing stopped", {WaitForProjectEventType, StartSyncingEventType, StopSyncingEventType},
         {nc, idle, nr, ia, pi}, 0, true},
        {"saving", {StartSavingProjectEventType}, {nc, idle, nr, ia, "projectSavingState"}, 0, true},
        {"one operation at a time", {StartClosingProjectEventType, StartSavingProjectEventType},
         {nc, idle, nr, ia, "projectClosingState"}, 0, true},
        {"export finished", {StartExportingProjectEventType, FinishExportingProjectEventType},
         {nc, idle, nr, ia, pi}, 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each row, since the remembered array shape and any block point would
        // otherwise carry over into the next.
        rebuild(&topology);
        pushEdit();
        // Posted back to back with one settle() at the end, so a row also relies on events being
        // handled in the order they were queued.
        for (QEvent::Type type : c.events)
            machine->postEvent(new QEvent(type));
        settle();
        EXPECT_EQ(leaves(), c.leaves);
        EXPECT_EQ(machine->taskMode(), c.taskMode);
        EXPECT_EQ(undoStack->canUndo(), c.canUndoBefore);
    }
}

TEST_F(StateMachineTest, UpdateActionsEnablesTheTaskActions)
{
    QAction ivra;
    // The machine does not create this action, so the test lends it a local one. The pointer must
    // be reset before ivra goes out of scope.
    HalcyteActions::ivraMode = &ivra;
    struct Case
    {
        char const* name;
        bool gui;
        std::vector<QEvent::Type> events;
        int strings;
        std::optional<bool> liveControl;
        // library, network, blind, edit topology, record preset, on-screen adjustment
        std::vector<bool> enabled;
    };
    // Having no strings disables the two network actions. A missing live-control profile, or live
    // control being on, disables topology editing alone. Adding fixtures disables all six, whereas
    // calibrating leaves preset recording enabled.
    Case const cases[] = {
        {"gui inactive", false, {}, 2, false, {false, false, false, false, false, false}},
        {"idle with strings", true, {}, 2, false, {true, true, true, true, true, true}},
        {"idle without strings", true, {}, 0, false, {true, false, false, true, true, true}},
        {"no live-control profile", true, {}, 2, std::nullopt, {true, true, true, false, true, true}},
        {"live control on", true, {}, 2, true, {true, true, true, false, true, true}},
        {"adding fixtures", true, {EnterAddOfflineFixtureModeEventType}, 2, false,
         {false, false, false, false, false, false}},
        {"calibrating", true, {EnterGraviskModeEventType}, 2, false, {false, false, false, false, true, false}},
        {"back to idle", true, {EnterGraviskModeEventType, EnterIdleModeEventType}, 2, false,
         {true, true, true, true, true, true}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Three devices to a string, so 2 strings come with 6 devices. The counts are set before
        // the machine is built, which must therefore read them itself and not rely on a later
        // change.
        topology.setCounts(c.strings * 3, c.strings);
        rebuild(&topology);
        machine->setLiveControlProfileReader([&c] { return c.liveControl; });
        // A new machine counts the GUI as inactive, and the first row shows that everything is
        // then disabled, whatever the state.
        if (c.gui)
            machine->activateGui();
        post(c.events);
        // Must stay in the order given at the enabled field, as the vectors are compared position
        // by position.
        std::vector<bool> const enabled{
            HalcyteActions::addFixtureFromLibrary->isEnabled(), HalcyteActions::addFixtureFromNetwork->isEnabled(),
            HalcyteActions::addFixtureFromNetworkBlind->isEnabled(), HalcyteActions::editTopology->isEnabled(),
            HalcyteActions::recordPreset->isEnabled(), ivra.isEnabled()};
        EXPECT_EQ(enabled, c.enabled);
    }
    // Destroyed here and not with the fixture, because the machine updates the local action, which
    // ends with this function.
    machine.reset();
    HalcyteActions::ivraMode = nullptr;
    EXPECT_EQ(HalcyteActions::editTopology, nullptr) << "the machine's actions are forgotten with it";
}

TEST_F(StateMachineTest, SwitchingLiveControlOnEndsTopologyEditing)
{
    bool liveControl = false;
    // The reader looks at the local variable each time it is asked, so changing that variable
    // changes the answer without installing a new reader.
    machine->setLiveControlProfileReader([&] { return std::optional<bool>(liveControl); });
    machine->activateGui();
    HalcyteActions::editTopology->trigger();
    settle();
    ASSERT_TRUE(machine->editTopologyState->active());
    EXPECT_TRUE(HalcyteActions::editTopology->isChecked());

    liveControl = true;
    // The machine is not told that the profile changed; this call makes it ask again. Leaving the
    // editing state then goes through the event loop.
    machine->updateActions();
    settle();
    EXPECT_TRUE(machine->idleState->active());
    EXPECT_FALSE(HalcyteActions::editTopology->isChecked());
    EXPECT_FALSE(HalcyteActions::editTopology->isEnabled());
}

TEST_F(StateMachineTest, EditTopologyClickPostsItsEnterEventTwice)
{
    machine->setLiveControlProfileReader([] { return std::optional<bool>(false); });
    machine->activateGui();
    pushEdit();
    QSignalSpy entered(machine->editTopologyState, &QState::entered);
    QSignalSpy exited(machine->editTopologyState, &QState::exited);

    // Triggering a checkable action first toggles it, which posts one enter event, and the trigger
    // itself posts another.
    HalcyteActions::editTopology->trigger();
    settle();
    EXPECT_EQ(entered.count(), 1) << "the second enter event is dropped";
    EXPECT_EQ(machine->taskMode(), 5);
    EXPECT_FALSE(undoStack->canUndo());

    // Unchecking posts the exit event, then the trigger posts the enter event.
    HalcyteActions::editTopology->trigger();
    settle();
    // Here the toggle unchecks the action, so the state is left once and entered again: one exit,
    // two entries, and the action ends up checked. A second click therefore does not end editing;
    // the end action below does.
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(entered.count(), 2);
    EXPECT_TRUE(HalcyteActions::editTopology->isChecked());

    HalcyteActions::endEditTopology->trigger();
    settle();
    EXPECT_TRUE(machine->idleState->active());
    EXPECT_FALSE(HalcyteActions::editTopology->isChecked());
    EXPECT_TRUE(undoStack->canUndo()) << "every block point pushed was popped";
}

TEST_F(StateMachineTest, RecordPresetFollowsItsState)
{
    machine->activateGui();
    HalcyteActions::recordPreset->trigger();
    settle();
    EXPECT_TRUE(machine->recordPresetState->active());
    // Recording is ended by an event and not by its action, so the check mark has to follow the
    // state.
    post({EnterIdleModeEventType});
    EXPECT_FALSE(HalcyteActions::recordPreset->isChecked());
}

TEST_F(StateMachineTest, AddFixtureActionsAskWhetherFixturesAreAvailable)
{
    machine->activateGui();
    // At least one string is needed, or the network actions would be disabled and triggering them
    // would do nothing.
    topology.setCounts(3, 1);
    QAction blind;
    blind.setCheckable(true);
    blind.setChecked(true);
    HalcyteActions::blindMode = &blind;

    {
        LogCapture capture;
        HalcyteActions::addFixtureFromLibrary->trigger();
        settle();
        EXPECT_TRUE(machine->idleState->active());
        // ASSERT, because the next line reads the first entry and must not run on an empty list.
        ASSERT_EQ(capture.taken().size(), 1u);
        EXPECT_EQ(capture.taken()[0].level, 131u) << "no check installed is a logged error";
    }

    int asked = 0;
    bool available = false;
    // Counts the questions as well as answering them, to show that one click asks once.
    machine->setFixturesAvailableCheck([&] {
        ++asked;
        return available;
    });
    HalcyteActions::addFixtureFromNetwork->trigger();
    settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(machine->idleState->active());
    EXPECT_TRUE(blind.isChecked()) << "a refusal changes nothing";

    available = true;
    HalcyteActions::addFixtureFromNetwork->trigger();
    settle();
    EXPECT_TRUE(machine->chooseStringState->active());
    EXPECT_FALSE(blind.isChecked()) << "Alt is not held";

    // Adding from the network must end first, since a task starts from idle and not from another
    // task.
    HalcyteActions::endAddOnlineFixture->trigger();
    settle();
    HalcyteActions::addFixtureFromNetworkBlind->trigger();
    settle();
    EXPECT_TRUE(machine->addOnlineFixtureState->active());
    // The blind variant switches blind mode on, where the ordinary network action switched it off.
    EXPECT_TRUE(blind.isChecked());

    post({EnterIdleModeEventType});
    HalcyteActions::addFixtureFromLibrary->trigger();
    settle();
    EXPECT_TRUE(machine->addOfflineFixtureState->active());
    // blind is local to the test, so the static pointer must not outlive it.
    HalcyteActions::blindMode = nullptr;
}

TEST_F(StateMachineTest, NetworkToolTipCountsDevicesAndStrings)
{
    EXPECT_EQ(HalcyteActions::addFixtureFromNetwork->toolTip(), QStringLiteral("Add Fixtures From Network"));
    // The tool tips change as soon as the counts do, with no event loop pass between this and the
    // checks.
    topology.setCounts(3, 2);
    QString const counted = QStringLiteral("Add Fixtures From Network - 3 device(s)/2 string(s)");
    EXPECT_EQ(HalcyteActions::addFixtureFromNetwork->toolTip(), counted);
    EXPECT_EQ(HalcyteActions::addFixtureFromNetworkBlind->toolTip(), counted);

    // A retranslation gives the blind action its own tool tip until the next change.
    machine->retranslateActions();
    EXPECT_EQ(HalcyteActions::addFixtureFromNetwork->toolTip(), counted);
    EXPECT_EQ(HalcyteActions::addFixtureFromNetworkBlind->toolTip(),
              QStringLiteral("Add Fixtures From Network Without Highlight"));
    // At zero the counts are dropped from the text, and the blind action gets the shared wording
    // back instead of its own.
    topology.setCounts(0, 0);
    EXPECT_EQ(HalcyteActions::addFixtureFromNetworkBlind->toolTip(), QStringLiteral("Add Fixtures From Network"));
}

TEST_F(StateMachineTest, WithoutATopologyNothingIsDiscovered)
{
    // A null topology is a valid argument: the machine runs and behaves as if no device or string
    // had been found.
    rebuild(nullptr);
    machine->activateGui();
    EXPECT_FALSE(HalcyteActions::addFixtureFromNetwork->isEnabled());
    EXPECT_EQ(HalcyteActions::addFixtureFromNetwork->toolTip(), QStringLiteral("Add Fixtures From Network"));
}

} // namespace
