#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <memory>

class CreateProjectWidget;
class DeviceRenderLabel;
class LogFilterModel;
class MenuWidget;
class NotificationToolBar;
class PlatformConfiguration;
class ProjectLibraryFilterModel;
class ProjectManagementDelegate;
class QAction;
class QLabel;
class QListView;
class QModelIndex;
class QStatusBar;
class SearchField;
class SegmentedControl;

// The page the main window shows while no project is open. In the offline
// editor it lists the recent project files and offers New, Open, Settings and
// Exit; in the remote client it lists the connected processor's projects with
// a search field and a name/date sort, offers New, Open, Import, Export,
// Delete, Settings, Log, Disconnect and Exit, and shows the processor-connect
// page while no processor is connected. Around the list: the notifications,
// the processor's picture, the product logo, the version, the processor's
// identity and boot source. Every project operation goes to the delegate.
// The run mode is read once, at construction. GUI thread only.
class BlankSlateWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    BlankSlateWidget(LogFilterModel& logModel, ProjectManagementDelegate& delegate, QWidget* parent = nullptr);
    ~BlankSlateWidget() override;

    // Called on every change of the platform configuration, also to none.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);

    // Remote client: the role-257 text of the one selected project; empty
    // otherwise and always in the offline editor.
    QString selectedProjectName() const;

    QAction* newAction() const { return m_newAction; }
    QAction* openAction() const { return m_openAction; }
    QAction* importAction() const { return m_importAction; }
    QAction* exportAction() const { return m_exportAction; }
    QAction* deleteAction() const { return m_deleteAction; }
    QAction* logAction() const { return m_logAction; }
    MenuWidget* pageStack() const { return m_pageStack; }
    QWidget* rootPage() const { return m_rootPage; }
    QWidget* logPage() const { return m_logPage; }
    QWidget* connectPage() const { return m_connectPage; }
    CreateProjectWidget* createProjectPage() const { return m_createProjectWidget; }
    QListView* recentFilesView() const { return m_recentFilesView; }
    QListView* projectListView() const { return m_projectListView; }
    ProjectLibraryFilterModel* projectFilterModel() const { return m_filterModel; }
    SearchField* searchField() const { return m_searchField; }
    SegmentedControl* sortControl() const { return m_sortControl; }
    QStatusBar* statusBar() const { return m_statusBar; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* identityLabel() const { return m_identityLabel; }
    QLabel* bootSourceLabel() const { return m_bootSourceLabel; }

public slots:
    void refresh();
    void createProject();
    void openProject();
    void importProject();
    void exportSelectedProject();
    void deleteSelectedProjects();
    void showLog();
    void handleDoubleClick(QModelIndex const& index);
    void handleProjectSelection();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createActions();
    void createWidgets(LogFilterModel& logModel);
    void createLogWidget(LogFilterModel& logModel);
    void retranslateActions();
    void retranslateWidgets();
    void refreshProperties();
    void resetProperties();
    void refreshDeviceLogo();

    bool m_offline;
    bool m_canOpen = true;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_importAction = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_logAction = nullptr;
    NotificationToolBar* m_notificationBar = nullptr;
    DeviceRenderLabel* m_renderLabel = nullptr;
    QLabel* m_productLogoLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_identityLabel = nullptr;
    QLabel* m_bootSourceLabel = nullptr;
    QLabel* m_makerLogoLabel = nullptr;
    MenuWidget* m_pageStack = nullptr;
    QWidget* m_rootPage = nullptr;
    QListView* m_recentFilesView = nullptr;
    QWidget* m_logPage = nullptr;
    QWidget* m_connectPage = nullptr;
    ProjectLibraryFilterModel* m_filterModel = nullptr;
    QWidget* m_searchRow = nullptr;
    SearchField* m_searchField = nullptr;
    SegmentedControl* m_sortControl = nullptr;
    QListView* m_projectListView = nullptr;
    CreateProjectWidget* m_createProjectWidget = nullptr;
    QStatusBar* m_statusBar = nullptr;
    ProjectManagementDelegate& m_delegate;
    std::shared_ptr<PlatformConfiguration> m_configuration;
    QMetaObject::Connection m_statusConnection;
};
