// bin/main_window_screenshots <folder>: the main window on its start page and
// the start-mode dialog, saved as PNG files for a person to look at.
#include <widgets/connection/mode_select_dialog.h>
#include <widgets/main_window/main_window.h>
#include <widgets/main_window/main_window_application.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/project_management_delegate.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <processor_comms/processor_properties.h>

#include <QApplication>
#include <QDir>

#include <list>

namespace MainWindowScreenshots {

// One object implements all three interfaces, which is why projectManagementDelegate can return
// the object itself. The overrides answer for an application with no project: the configuration
// and recent files model are null, the path is empty, creating and opening report false, and
// import, export and delete do nothing.
class ShotApplication : public MainWindowApplication, public ApplicationCoreState, public ProjectManagementDelegate
{
public:
    bool shutdownPrivate(bool) override { return true; }
    std::shared_ptr<PlatformConfiguration> getPlatformConfiguration() const override { return nullptr; }
    ProjectManagementDelegate& projectManagementDelegate() override { return *this; }
    RecentFilesModel* getRecentFilesModel() override { return nullptr; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return QString(); }
    bool createProject(NewProjectData const&) override { return false; }
    bool openProject() override { return false; }
    bool openProject(QString const&) override { return false; }
    void importProject() override {}
    void exportProject(QString const&) override {}
    void deleteProjects(std::list<QString> const&) override {}
};

} // namespace MainWindowScreenshots

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString const folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    ProcessorProperties::create();
    MainWindowScreenshots::ShotApplication application;
    MainWindowApplication::install(&application);
    // The same object is installed a second time under its other interface. Both installs come
    // before the engine and the window are made.
    ApplicationCoreState::install(&application);
    {
        // This inner scope destroys the dialog and then the engine before the installed pointers
        // are reset and ProcessorProperties is cleaned up.
        HalcyteAppEngine engine;
        engine.initialise();
        MainWindow* const window = MainWindow::create();
        window->initialise(engine);
        window->setPlatformConfiguration(0, nullptr);
        window->resize(1024, 700);
        window->show();
        // Showing a widget leaves layout and paint work in the event queue, so it is run here
        // before the grab.
        app.processEvents();
        window->grab().save(folder + QStringLiteral("/main_window_start.png"));
        ModeSelectDialog dialog;
        dialog.show();
        app.processEvents();
        dialog.grab().save(folder + QStringLiteral("/mode_select_dialog.png"));
        // The window was initialised with a reference to the engine, so it is destroyed while the
        // engine still exists.
        MainWindow::destroy();
    }
    // Both pointers are cleared while the application object is still alive, so neither is left
    // dangling once main returns.
    MainWindowApplication::install(nullptr);
    ApplicationCoreState::install(nullptr);
    ProcessorProperties::cleanup();
    return 0;
}
