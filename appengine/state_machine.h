#pragma once

#include <QStateMachine>

#include <functional>
#include <optional>

class HalcyteState;
class PanelTopology;
class QAction;
class QState;
class UndoStack;

namespace Archive {
class ObjectChangeSignal;
}

// The application's one state machine: five parallel regions saying what
// the application is doing (connection to a processor, editing task, preset
// recording, array drawing and long project operation). Other parts change
// it only by posting the custom events of state_machine_events.h and follow
// it through the entered and exited signals of its states, or through child
// states they add under its leaves. It owns the actions that start and end
// adding fixtures, editing topology and recording a preset, and keeps their
// enabled state. Made and owned by the engine's user-interface core. GUI
// thread only.
class StateMachine : public QStateMachine
{
    Q_OBJECT

public:
    // Whether fixtures can be added: true when the fixture library holds
    // fixtures, else the user is offered to import some and it is false.
    using FixturesAvailableCheck = std::function<bool()>;
    // The project's live-control profile: its enabled flag, none when the
    // project has no profile.
    using LiveControlProfileReader = std::function<std::optional<bool>()>;

    // Without a panel topology nothing counts as discovered. Starts the
    // machine; it runs from the next turn of the event loop.
    StateMachine(UndoStack& undoStack, PanelTopology* panelTopology, QObject* parent = nullptr);
    ~StateMachine() override;

    // Installed by the application object. Without the check the add-fixture
    // actions refuse with a logged error.
    void setFixturesAvailableCheck(FixturesAvailableCheck check);
    void setLiveControlProfileReader(LiveControlProfileReader reader);

    void activateGui();
    void deactivateGui();
    bool isGuiActive() const { return m_guiActive; }

    // 0 idle, 1 adding offline fixtures, 2 adding online fixtures, 5 editing
    // topology, 6 on-screen colour adjustment, 8 dynamic calibration.
    int taskMode() const { return m_taskMode; }

    void updateActions();
    void retranslateActions();
    // Processes the events posted to the machine so far, at once.
    void processPostedEvents();

    // Removes a state that another object added under one of the machine's
    // states: at once while it is inactive, else as soon as it is exited, so
    // that the running machine never holds a deleted state.
    static void removeAddedState(QState* state);

    void onPanelTopologyChanged();
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& change);

    HalcyteState* idleState = nullptr;
    HalcyteState* addOfflineFixtureState = nullptr;
    HalcyteState* addOnlineFixtureState = nullptr;
    HalcyteState* chooseStringState = nullptr;
    HalcyteState* associateFixtureState = nullptr;
    HalcyteState* idleArrayState = nullptr;
    HalcyteState* drawArrayState = nullptr;
    HalcyteState* gridArrayState = nullptr;
    HalcyteState* circleArrayState = nullptr;
    HalcyteState* radialArrayState = nullptr;
    HalcyteState* editTopologyState = nullptr;
    HalcyteState* ivraModeState = nullptr;
    HalcyteState* colourPickerState = nullptr;
    HalcyteState* recordPresetState = nullptr;
    HalcyteState* graviskModeState = nullptr;
    HalcyteState* projectIdleState = nullptr;
    HalcyteState* projectSavingState = nullptr;
    HalcyteState* projectClosingState = nullptr;
    HalcyteState* projectImportingState = nullptr;
    HalcyteState* projectExportingState = nullptr;
    HalcyteState* notConnectingState = nullptr;
    HalcyteState* waitingForConnectResponseState = nullptr;
    HalcyteState* waitingForProjectState = nullptr;
    HalcyteState* syncingState = nullptr;
    HalcyteState* waitingForRemoteDisconnectState = nullptr;
    HalcyteState* waitingForPendingConnectionState = nullptr;

private:
    void createStates();
    void createActions();
    void refreshAddFromNetworkToolTip();
    bool fixturesAvailable();
    void setTaskMode(int mode, bool blockUndo);
    void post(QEvent::Type type);

    bool m_guiActive = false;
    UndoStack& m_undoStack;
    PanelTopology* m_panelTopology;
    int m_taskMode = 0;
    FixturesAvailableCheck m_fixturesAvailable;
    LiveControlProfileReader m_liveControlProfile;

    // The same actions as the HalcyteActions pointers this machine owns.
    QAction* m_addFixtureFromLibrary = nullptr;
    QAction* m_addFixtureFromNetwork = nullptr;
    QAction* m_addFixtureFromNetworkBlind = nullptr;
    QAction* m_endAddOnlineFixture = nullptr;
    QAction* m_editTopology = nullptr;
    QAction* m_endEditTopology = nullptr;
    QAction* m_recordPreset = nullptr;
};
