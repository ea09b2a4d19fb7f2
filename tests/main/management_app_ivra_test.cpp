#include "recording_management_app.h"

#include "engine_project_database.h"

#include <main/ivra_mode_operations.h>

#include <appengine/action_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/ivra_mode_tool.h>
#include <inert_ivra_mode_tool.h>
#include <appengine/processor_ui_core.h>
#include <engine_part_doubles.h>
#include <appengine/parts/panel_osd_controller.h>
#include <appengine/state_machine.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <widgets/clipboard/clipboard.h>

#include <modal_answer.h>
#include <process_events_until.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ManagementAppIvraTestCases {

class RecordingOsdController : public PanelOsdController
{
public:
    QList<QAction*> actions() const override { return {}; }
    void setOsdDisabledOnAssociatedPanels(std::set<quint64> const& addresses) override { disabled.push_back(addresses); }
    void setOsdDisabledOnAllPanels() override {}
    std::vector<std::set<quint64>> disabled;
};

// The mode's tool: answers the exit question as told and records it; its
// filter only counts the events it sees.
class ScriptedIvraTool : public QObject, public InertIvraModeTool
{
public:
    void handleIvraModeDataChange(IvraModeData const*, IvraModeData const*) override {}
    bool exitIvraMode(QString const& reason) override
    {
        reasons << reason;
        return accept;
    }
    QObject* applicationEventFilter() override { return this; }
    bool eventFilter(QObject*, QEvent*) override
    {
        ++filtered;
        return false;
    }
    QStringList reasons;
    bool accept = true;
    int filtered = 0;
};

// The canvas scene holding the mode's tool.
class ToolScene : public CanvasSceneDouble
{
public:
    ToolScene(Journal& journal, IvraModeTool* tool)
        : CanvasSceneDouble(journal, "Scene")
        , m_tool(tool)
    {
    }
    IvraModeTool* getIvraModeTool() override { return m_tool; }

private:
    IvraModeTool* m_tool;
};

// The mode's live objects, a state machine and an undo stack behind the
// application; three fixtures: bound to a panel on a visible layer, bound
// on a hidden layer, and unbound.
class ManagementAppIvraTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<RecordingManagementApp>();
        ManagementApp::setInstance(m_app.get());
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        edit([] {
            put(Halcyte::ivraModeStateTag, new IvraModeState);
            put(Halcyte::videoModeStateTag, new VideoModeState);
        });
        UndoStack& stack = m_app->giveUndoStack();
        auto& core = *m_app->engine().processorUiCore;
        core.stateMachine = std::make_unique<StateMachine>(stack, nullptr);
        osd = new RecordingOsdController;
        core.panelOsdController.reset(osd);

        unsigned int const type = addTemplate(makeTemplate(keyA));
        unsigned int const shown = addLayer();
        unsigned int const hidden = addLayer();
        visible = addFixture(type, shown, QPointF(), boundAddress);
        unsigned int const hiddenFixture = addFixture(type, hidden, QPointF(), hiddenAddress);
        unbound = addFixture(type, shown, QPointF(), NodeAddress(9) << 16);
        m_app->engine().panelTopology = std::make_unique<PanelTopology>();
        Archive::ArrayChange<Panel> panels;
        panels.added.push_back(storedPanel(addPanel(boundAddress)));
        panels.added.push_back(storedPanel(addPanel(hiddenAddress)));
        m_app->engine().panelTopology->onPanelArrayChange(panels);
        LayerCache::create();
        LayerCache::get()->visibleFixtures = ids({visible, unbound});
        (void)hiddenFixture;
        settle();
    }

    void TearDown() override
    {
        NotificationController::cleanup();
        LayerCache::cleanup();
        ActionManager::cleanup();
        m_app->engine().processorUiCore.reset();
        m_app->engine().panelTopology.reset();
        EngineProjectDatabaseTest::TearDown();
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }

    // Puts the tool into the engine's canvas scene.
    void useTool(IvraModeTool& tool)
    {
        m_app->engine().processorUiCore->canvasScene = std::make_unique<ToolScene>(m_journal, &tool);
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    int taskMode() const { return m_app->engine().processorUiCore->stateMachine->taskMode(); }
    static Archive::ConstObjectPtr<IvraModeState> modeState() { return stored<IvraModeState>(Halcyte::ivraModeStateTag); }
    static bool liveControlEnabled() { return stored<LiveControlProfile>(Halcyte::liveControlProfileTag)->enabled; }

    static constexpr NodeAddress boundAddress = NodeAddress(3) << 16;
    static constexpr NodeAddress hiddenAddress = NodeAddress(4) << 16;

    TemporaryHome m_home;
    Journal m_journal;
    std::unique_ptr<RecordingManagementApp> m_app;
    RecordingOsdController* osd = nullptr;
    unsigned int visible = 0;
    unsigned int unbound = 0;
};

// With the pixel limit exceeded, entering raises the warning once however
// often it runs; leaving (with no reason, so nothing is asked even with a
// tool) sends the discard, clears the flag and withdraws the warning.
TEST_F(ManagementAppIvraTest, EnteringAndLeavingFollowTheModeWithOnePixelLimitWarning)
{
    edit([] { Archive::ObjectPtr<IvraModeState>(Archive::getMod(Halcyte::ivraModeStateTag))->patternMapFull = true; });
    ScriptedIvraTool tool;
    useTool(tool);
    int added = 0;
    int removed = 0;
    NotificationController::Transponder const listener(
        IvraModeOperations::patternMapOutOfSpaceId, NotificationController::AllSignals,
        [&](QUuid const&, NotificationController::SignalType type, void*) {
            added += type == NotificationController::Added;
            removed += type == NotificationController::Removed;
        },
        nullptr);

    m_app->ivraMode().enterIvraMode();
    m_app->ivraMode().enterIvraMode();
    settle();
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(modeState()->active);
    EXPECT_EQ(taskMode(), 6);
    ASSERT_EQ(osd->disabled.size(), 2u);
    EXPECT_EQ(osd->disabled[0], (std::set<quint64>{boundAddress}));
    std::shared_ptr<Notification> const warning = NotificationController::notification(IvraModeOperations::patternMapOutOfSpaceId);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->type, Notification::Error);
    EXPECT_EQ(warning->flags, 5u);
    EXPECT_EQ(warning->text(), QStringLiteral("Exceeded maximum number of visible pixels. Use layers to keep visible "
                                              "pixels less than 2073600."));

    m_app->ivraMode().exitIvraMode(false, QString());
    settle();
    EXPECT_TRUE(tool.reasons.isEmpty());
    EXPECT_EQ(m_app->finalised, std::vector<bool>{false});
    EXPECT_FALSE(modeState()->active);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(NotificationController::exists(IvraModeOperations::patternMapOutOfSpaceId));
    EXPECT_EQ(taskMode(), 0);
}

TEST_F(ManagementAppIvraTest, FinishingAsksTheToolAndADeclineKeepsTheMode)
{
    ScriptedIvraTool tool;
    useTool(tool);
    m_app->ivraMode().enterIvraMode();
    settle();
    EXPECT_FALSE(NotificationController::exists(IvraModeOperations::patternMapOutOfSpaceId)) << "the limit was not exceeded";

    tool.accept = false;
    m_app->ivraMode().discardIvraMode();
    settle();
    EXPECT_EQ(tool.reasons, QStringList{QStringLiteral(
                                "Discard On-Screen Colour Adjustment Mode changes? This action cannot be undone.")});
    EXPECT_TRUE(m_app->finalised.empty());
    EXPECT_TRUE(modeState()->active);
    EXPECT_EQ(taskMode(), 6);

    tool.accept = true;
    m_app->ivraMode().commitIvraMode();
    settle();
    EXPECT_EQ(tool.reasons.last(),
              QStringLiteral("Commit On-Screen Colour Adjustment Mode changes? This action cannot be undone."));
    EXPECT_EQ(m_app->finalised, std::vector<bool>{true});
    EXPECT_FALSE(modeState()->active);
    EXPECT_EQ(taskMode(), 0);
}

// The overrides: live control off while on, back to what it was after; the
// video button follows and the video mode's flag is set only when it differs.
TEST_F(ManagementAppIvraTest, TheOverridesRestoreTheLiveControlFlag)
{
    QSignalSpy pressed(m_app.get(), &ManagementApp::pressIvraVideoButton);
    for (bool const before : {true, false}) {
        SCOPED_TRACE(before);
        pressed.clear();
        edit([before] {
            Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = before;
        });
        m_app->ivraMode().setIvraMode(true);
        EXPECT_FALSE(liveControlEnabled());
        EXPECT_TRUE(stored<VideoModeState>(Halcyte::videoModeStateTag)->ivraModeEnabled);
        // Switching on again keeps the flag saved by the first.
        m_app->ivraMode().setIvraMode(true);
        EXPECT_FALSE(liveControlEnabled());
        // A held key lifts and re-applies the overrides.
        m_app->ivraMode().setIvraMode(false);
        m_app->ivraMode().setIvraMode(true);
        m_app->ivraMode().setIvraMode(false);
        EXPECT_EQ(liveControlEnabled(), before);
        EXPECT_FALSE(stored<VideoModeState>(Halcyte::videoModeStateTag)->ivraModeEnabled);
        ASSERT_EQ(pressed.count(), 5);
        EXPECT_EQ(pressed.at(0).at(0).toBool(), false);
        EXPECT_EQ(pressed.at(4).at(0).toBool(), true);
    }
}

// Copy and paste go through the clipboard; export writes exactly the bytes
// the processor returned and import sends exactly the file's bytes back.
TEST_F(ManagementAppIvraTest, ParameterDataRoundTripsThroughClipboardAndFile)
{
    QByteArray const data("\x00\x01\xff\xfe ivra \r\n\x00", 13);
    m_app->ivraMode().copyIvra();
    ASSERT_NE(m_app->parameterCallback, nullptr);
    m_app->parameterCallback(data);
    m_app->ivraMode().pasteIvra();
    ASSERT_EQ(m_app->applied.size(), 1u);
    EXPECT_EQ(m_app->applied[0], data);

    ScriptedIvraTool tool;
    useTool(tool);
    m_app->installEventFilter(&tool);
    QTemporaryDir folder;
    QString const target = folder.filePath(QStringLiteral("module.ivra"));
    m_app->parameterCallback = nullptr;
    m_app->ivraMode().exportIvra();
    ASSERT_NE(m_app->parameterCallback, nullptr);
    int filteredDuringDialog = -1;
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export IVRA settings"));
        tool.filtered = 0;
        QCoreApplication::processEvents();
        filteredDuringDialog = tool.filtered;
        ModalAnswer::enter(dialog, target);
    });
    m_app->parameterCallback(data);
    settle();
    EXPECT_EQ(filteredDuringDialog, 0) << "the tool sees no events while the dialog runs";
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), data);
    tool.filtered = 0;
    QEvent probe(QEvent::User);
    QCoreApplication::sendEvent(m_app.get(), &probe);
    EXPECT_GT(tool.filtered, 0) << "the filter is back after the dialog";

    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, target); });
    m_app->ivraMode().importIvra();
    settle();
    ASSERT_EQ(m_app->applied.size(), 2u);
    EXPECT_EQ(m_app->applied[1], data);
    EXPECT_TRUE(m_app->messages.isEmpty());
    m_app->removeEventFilter(&tool);
}

TEST_F(ManagementAppIvraTest, CancelledDialogsEmptyFilesAndFailedWritesAreHandled)
{
    QTemporaryDir folder;
    // Cancelled: nothing written, sent or shown.
    m_app->ivraMode().exportIvra();
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    m_app->parameterCallback(QByteArray("data"));
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    m_app->ivraMode().importIvra();
    settle();
    EXPECT_TRUE(m_app->applied.empty());
    EXPECT_TRUE(m_app->messages.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // An empty file is refused with its path.
    QString const empty = folder.filePath(QStringLiteral("empty.ivra"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, empty); });
    m_app->ivraMode().importIvra();
    settle();
    EXPECT_TRUE(m_app->applied.empty());
    EXPECT_EQ(m_app->messages, QStringList{QStringLiteral("Error importing IVRA Settings|%1 does not contain valid "
                                                          "IVRA data")
                                               .arg(empty)});

    // The chosen folder vanishes before the write: reported, nothing left.
    m_app->messages.clear();
    QString const sub = folder.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(sub));
    QString const target = sub + QStringLiteral("/module.ivra");
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(sub);
        QDir(sub).removeRecursively();
        ModalAnswer::enter(dialog, target);
    });
    m_app->parameterCallback(QByteArray("data"));
    settle();
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(m_app->messages.size(), 1);
    EXPECT_TRUE(m_app->messages[0].startsWith(QStringLiteral("Error exporting IVRA Settings|Failed to ")))
        << m_app->messages[0].toStdString();
    EXPECT_TRUE(m_app->messages[0].endsWith(target));
}

// Start-up connects the action manager's actions to the mode's operations.
TEST(ManagementAppIvraStartUp, TheActionManagersActionsReachTheModesOperations)
{
    TemporaryHome home;
    RecordingManagementApp app;
    ProgressHandler progress;
    app.initialise(progress);
    ActionManager* const manager = ActionManager::get();
    manager->getAction(ActionManager::CommitIvraMode)->trigger();
    manager->getAction(ActionManager::DiscardIvraMode)->trigger();
    EXPECT_EQ(app.finalised, (std::vector<bool>{true, false}));
    manager->getAction(ActionManager::CopyIvraSettings)->trigger();
    EXPECT_EQ(app.parameterCallback, &Clipboard::setIvraData);
    manager->getAction(ActionManager::PasteIvraSettings)->trigger();
    EXPECT_EQ(app.applied.size(), 1u);
    app.parameterCallback = nullptr;
    manager->getAction(ActionManager::ExportIvraSettings)->trigger();
    EXPECT_EQ(app.parameterCallback, &IvraModeOperations::exportIvraData);
}

} // namespace ManagementAppIvraTestCases
