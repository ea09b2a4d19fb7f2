#pragma once

#include "project_edit_task.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QList>
#include <QVariant>
#include <QWidget>

#include <memory>

class CanvasTransformController;
class CanvasView;
class HalcyteAppEngine;
class KeyboardModifierMonitor;
class MainWidgetPanel;
class NotificationToolBar;
class NotificationWidget;
class PlatformConfiguration;
class PopoverWidgetAction;
class PresetDirectoryWidget;
class PresetHotKeys;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QState;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;
class SerialNumberLabel;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The editor body of the main window, shown while a project is open: the top
// bar (menu bar or the title of the current editing task, notification
// ticker, processor and project labels), the strip of the pipeline or of a
// task's controls, the body tabs (Canvas, Topology, Online) over the presets
// and log, the side panel of properties or of a task, and the status bar.
// What shows follows the body tab the user picks and the editing task of the
// state machine, whose task states it watches through child states; it keeps
// the active tasks in a stack. It owns the editor's own actions, the preset
// hot keys, the menu bar and the tool bars of the tabs and tasks, where it
// places the application's global actions that exist. The widgets of other
// parts of the program come through MainWidgetParts. GUI thread only.
class MainWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    enum BodyTab : qint32 {
        Canvas = 0,
        Topology = 1,
        Online = 2,
    };

    MainWidget(bool offline, HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, QWidget* parent = nullptr);
    ~MainWidget() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    void onProjectOpened();
    void onProjectClosed();
    void setProjectName(QString const& path);

    void activateGui();
    void deactivateGui();

    void onCanvasPixelPitchAboutToChange();
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onPresetArrayChange(Archive::ArrayChangeSignal const& signal);

    // Selects the first body tab of that value; nothing when there is none.
    void showTab(BodyTab tab);
    // The index of that body tab, or -1.
    int findTab(BodyTab tab) const;
    BodyTab currentBodyTab() const { return m_currentBodyTab; }

    void pushTask(ProjectEditTask task);
    // Removes every entry of the task; only when it was on top does the new
    // top (or no task) show.
    void popTask(ProjectEditTask task);
    void setCurrentTask(ProjectEditTask task);
    // The current task: the top of the stack, None when it is empty.
    ProjectEditTask currentTask() const;
    QList<ProjectEditTask> const& taskStack() const { return m_taskStack; }

    // Remote client: tells the processor whether the pipeline strip shows.
    void updateRemoteAppState();
    void saveGuiState();
    void restoreGuiState();
    void onSplitterMoved(int position, int index);
    void handlePreferenceValueChange(unsigned int id, QVariant const& value);

    void refreshPropertiesToggleAction(bool shown);
    void togglePropertiesVisible();

    PresetHotKeys* presetHotKeys() const { return m_presetHotKeys; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QAction* propertiesToggleAction() const { return m_propertiesToggleAction; }
    QAction* exportDeviceLayoutAction() const { return m_exportDeviceLayoutAction; }
    QAction* exportCanvasImageAction() const { return m_exportCanvasImageAction; }
    PopoverWidgetAction* canvasPropertiesAction() const { return m_canvasPropertiesAction; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void retranslate() override;

private:
    void createActions();
    void retranslateActions();
    void createShortcuts();
    void createWidgets(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, bool offline);
    void createMenuBar();
    void retranslateMenuBar();
    void retranslateWidgets();
    void createStates(bool offline);
    QState* watchState(QState* parent);
    QWidget* makeTaskBar(QList<QAction*> const& actions, char const* name);
    void onBodyTabChanged(int index);
    void onBadRedundancyConnectionsChanged();
    void selectAll();
    void runExportDialog(bool deviceLayout);
    void postToStateMachine(QEvent::Type type);

    BodyTab m_currentBodyTab = Canvas;
    QList<ProjectEditTask> m_taskStack;

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_projectMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QStatusBar* m_statusBar = nullptr;
    NotificationToolBar* m_notificationToolBar = nullptr;
    QLabel* m_projectLabel = nullptr;
    SerialNumberLabel* m_serialNumberLabel = nullptr;
    QLabel* m_stringCodeLabel = nullptr;

    // Widgets of other parts of the program; null when their slot is empty.
    // The pages of the stacks are the widgets, or empty pages in their place
    // (null where the mode has no such page).
    MainWidgetPanel* m_pipelineWidget = nullptr;
    MainWidgetPanel* m_pipelineTileGroupWidget = nullptr;
    QWidget* m_pipelineStrip = nullptr;
    MainWidgetPanel* m_addFixtureWidget = nullptr;
    MainWidgetPanel* m_discoveredPanelsWidget = nullptr;
    QWidget* m_ivraToolBarWidget = nullptr;
    MainWidgetPanel* m_graviskTaskWidget = nullptr;
    QWidget* m_emptyStripPage = nullptr;

    // Task bars, indexed by task; null for task 7 and those of the other mode.
    QWidget* m_taskBars[9] = {};
    QWidget* m_emptyToolBarPage = nullptr;
    QToolBar* m_addOfflineToolBar = nullptr;
    QToolBar* m_addOnlineToolBar = nullptr;
    QToolBar* m_associateToolBar = nullptr;
    QToolBar* m_topologyEditToolBar = nullptr;
    QWidget* m_graviskToolBar = nullptr;

    CanvasView* m_canvasView = nullptr;
    CanvasTransformController* m_transformController = nullptr;
    PopoverWidgetAction* m_canvasPropertiesAction = nullptr;
    QScrollArea* m_topologyScrollArea = nullptr;
    MainWidgetPanel* m_networkTopologyWidget = nullptr;
    MainWidgetPanel* m_onlinePanelsWidget = nullptr;
    PresetDirectoryWidget* m_presetDirectoryWidget = nullptr;
    QWidget* m_logView = nullptr;
    MainWidgetPanel* m_graviskWidget = nullptr;
    MainWidgetPanel* m_propertyEditorsWidget = nullptr;
    QScrollArea* m_addFixturePanel = nullptr;
    QWidget* m_propertyEditorsPage = nullptr;
    QWidget* m_discoveredPanelsPage = nullptr;
    QWidget* m_graviskTaskPage = nullptr;
    QWidget* m_ivraAdjustmentPage = nullptr;
    QWidget* m_canvasPage = nullptr;
    QWidget* m_graviskPage = nullptr;
    QWidget* m_onlinePage = nullptr;
    QWidget* m_graviskColourSidePanel = nullptr;
    MainWidgetPanel* m_graviskColourPropertiesWidget = nullptr;
    MainWidgetPanel* m_inputColourSpaceWidget = nullptr;
    MainWidgetPanel* m_outputColourSpaceWidget = nullptr;
    MainWidgetPanel* m_fixturePainterWidget = nullptr;
    MainWidgetPanel* m_ivraAdjustmentWidget = nullptr;
    // Lives in a popover, without a Qt parent.
    std::unique_ptr<MainWidgetPanel> m_canvasPropertiesWidget;
    NotificationWidget* m_notificationWidget = nullptr;
    QTabBar* m_bodyTabBar = nullptr;
    QTabBar* m_lowerTabBar = nullptr;

    QToolBar* m_canvasToolBar = nullptr;
    QToolBar* m_topologyToolBar = nullptr;
    QToolBar* m_onlineToolBar = nullptr;
    QToolBar* m_viewToolBar = nullptr;
    QToolBar* m_presetsToolBar = nullptr;
    QToolBar* m_logToolBar = nullptr;
    QAction* m_propertiesToggleAction = nullptr;
    QToolButton* m_propertiesButton = nullptr;

    QWidget* m_stripContainer = nullptr;
    QWidget* m_tabRow = nullptr;
    QWidget* m_lowerArea = nullptr;
    QStackedWidget* m_titleStack = nullptr;
    QStackedWidget* m_stripStack = nullptr;
    QStackedWidget* m_tabToolBarStack = nullptr;
    QStackedWidget* m_taskToolBarStack = nullptr;
    QStackedWidget* m_toolRowStack = nullptr;
    QStackedWidget* m_bodyStack = nullptr;
    QStackedWidget* m_lowerToolBarStack = nullptr;
    QStackedWidget* m_lowerStack = nullptr;
    QStackedWidget* m_sideStack = nullptr;
    QSplitter* m_splitter = nullptr;

    qint32 m_lowerPaneHeight = 1;
    QAction* m_exportDeviceLayoutAction = nullptr;
    QAction* m_exportCanvasImageAction = nullptr;
    PresetHotKeys* m_presetHotKeys = nullptr;
    unsigned int m_notificationCallback = 0;
    bool m_offline = true;
    // Whether a project is open: the preset hot keys work only then.
    bool m_projectOpen = false;
    HalcyteAppEngine& m_engine;
};
