/*
 * Renders the start page offline, in remote mode and with its connect page, then the project
 * creation form once per listed platform, and writes each picture as a PNG into the folder given
 * as the only argument. main first prepares the process-wide state (home folder, settings path,
 * style, shared actions, processor properties, core state), and small stub classes stand in for
 * the application behind the pages. Each scoped block then builds a page, puts it into a state and
 * hands it to save(). Run mode and the connect page factory are global, so a block that changes
 * them puts them back before the next one starts.
 */
#include <widgets/blank_slate/blank_slate_parts.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/processor_connect/processor_connect_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_actions.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/project_management_delegate.h>
#include <appengine/run_mode.h>
#include <gorvik_widgets/recent_files/recent_files.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../tests/platform_configurations/test_platform_configuration.h"
#include <gorvik_core/software_version.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/processor_connect_delegate.h>
#include <processor_comms/processor_properties.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QListView>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Set by main before the first save(), which adds the separating slash itself.
QString g_folder;

// Shows the widget, runs the event loop by hand since main never calls exec(), then grabs the
// picture. The widget is only hidden afterwards, so a caller can change its state or size and save
// it again.
void save(QWidget& widget, QString const& name, QSize size)
{
    widget.resize(size);
    widget.show();
    // Nested layouts settle over several passes.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QString const path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    widget.hide();
}

// Creation reports success without creating anything and both ways of opening report failure, so
// triggering a page's actions here touches no project.
class Delegate : public ProjectManagementDelegate
{
public:
    bool createProject(NewProjectData const&) override { return true; }
    bool openProject() override { return false; }
    bool openProject(QString const&) override { return false; }
    void importProject() override {}
    void exportProject(QString const&) override {}
    void deleteProjects(std::list<QString> const&) override {}
};

class Core : public ApplicationCoreState
{
public:
    Core()
        : files(10)
        , model(&files)
    {
        // Runs in the constructor body, when files and model are already built, so whoever reaches
        // the installed state finds both usable.
        install(this);
    }
    RecentFilesModel* getRecentFilesModel() override { return &model; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return QString(); }
    // Must stay declared before model: members are built in declaration order and destroyed in
    // reverse, so the pointer model holds to files stays valid for its whole life.
    RecentFiles files;
    RecentFilesModel model;
};

class Configuration : public TestConfiguration
{
public:
    explicit Configuration(Platform platform)
        : TestConfiguration(platform, false)
    {
    }
};

class Log : public LogFilterModel
{
};

// The connect page's side: firmware is held for every processor.
class ConnectDelegate : public ProcessorConnectDelegate
{
public:
    bool connectToProcessor(unsigned int) override { return false; }
    bool hasCompatibleFirmware(unsigned int) const override { return true; }
};

// Fills in just the fields the connect page pictures need. The name may be empty, as for the third
// processor below, which shows a row without a user name.
DiscoveredProcessor listedProcessor(unsigned int key, quint8 platform, char const* serial, char const* name,
                                    SoftwareVersion version)
{
    DiscoveredProcessor processor;
    processor.key = key;
    processor.platform = platform;
    processor.serialNumber = QString::fromLatin1(serial);
    processor.properties.userName = QString::fromLatin1(name);
    processor.properties.version = version;
    return processor;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: blank_slate_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir home;
    // Points the home folder at a temporary one before any page exists, so the user's own files
    // stay out of the pictures. The folder is removed when home is destroyed at the end of main.
    qputenv("HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    // Affects only QSettings objects created later, so it has to come before the pages.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    QAction settings(QStringLiteral("Settings"));
    QAction exit(QStringLiteral("Exit"));
    QAction disconnect(QStringLiteral("Disconnect"));
    // The shared pointers refer to locals of main, hence they are cleared again before it returns.
    HalcyteActions::showSettings = &settings;
    HalcyteActions::exit = &exit;
    HalcyteActions::disconnect = &disconnect;

    ProcessorProperties::create();
    Core core;
    Log log;
    Delegate delegate;
    {
        core.files.prependPath(QStringLiteral("/shows/arena/Arena Main.hfb"));
        core.files.prependPath(QStringLiteral("/shows/tour/Tour 2024.hfb"));
        BlankSlateWidget page(log, delegate);
        page.setPlatformConfiguration(nullptr);
        save(page, QStringLiteral("start_page_offline"), QSize(1000, 720));
        // The same page is saved twice: triggering its new action changes what it shows, and the
        // second picture is taller to make room for it.
        page.newAction()->trigger();
        save(page, QStringLiteral("start_page_offline_new"), QSize(1000, 900));
    }
    {
        ProjectLibrary::initialise();
        // A fixed base time keeps the listed dates the same on every run; the projects lie zero,
        // three and nine days after it.
        QDateTime const base(QDate(2024, 5, 6), QTime(14, 0));
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Arena"), base);
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Ballroom"), base.addDays(3));
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Chapel"), base.addDays(9));
        RunMode::set(RunMode::Remote);
        BlankSlateWidget page(log, delegate);
        page.setPlatformConfiguration(std::make_shared<Configuration>(Platform::KV70));
        page.projectListView()->setCurrentIndex(page.projectListView()->model()->index(1, 0));
        save(page, QStringLiteral("start_page_remote"), QSize(1000, 720));
        // Taking the configuration away from the living page, rather than building a new one,
        // pictures it after the connection has gone.
        page.setPlatformConfiguration(nullptr);
        save(page, QStringLiteral("start_page_remote_unconnected"), QSize(1000, 720));
        RunMode::set(RunMode::Offline);
    }
    {
        // The connect page with discovered processors and a listed one that
        // is offline; one of another version selected.
        QStandardPaths::setTestModeEnabled(true);
        ConnectDelegate connectDelegate;
        DiscoveredProcessorsModel discovered;
        // The entries file lives in the temporary home, so no saved list is read or overwritten.
        DirectConnect::Model entries(nullptr, home.filePath(QStringLiteral("direct.json")));
        discovered.addProcessor(listedProcessor(1, 3, "KV70-0042", "Tower", SoftwareVersion(3, 5, 2, 0)));
        discovered.addProcessor(listedProcessor(2, 0, "W6-1187", "Arena left", SoftwareVersion::currentVersion));
        discovered.addProcessor(listedProcessor(3, 6, "X9-0007", "", SoftwareVersion::currentVersion));
        entries.setEntries({DirectConnect::Entry{QStringLiteral("Backstage"), 0x0A000001, std::nullopt}});
        // The lambda captures this block's locals by reference, so it must be reset before they go
        // out of scope. Each widget it makes is given the page's parent to own it.
        BlankSlateParts::get().processorConnectPage = [&](QWidget* parent) -> QWidget* {
            return new ProcessorConnectWidget(connectDelegate, &discovered, &entries, parent);
        };
        RunMode::set(RunMode::Remote);
        {
            BlankSlateWidget page(log, delegate);
            page.setPlatformConfiguration(nullptr);
            // The cast holds only while the factory set above is what supplies the connect page.
            auto* const connect = static_cast<ProcessorConnectWidget*>(page.connectPage());
            page.resize(QSize(1000, 720));
            page.show();
            QListView* const view = connect->listView();
            // ClearAndSelect drops any earlier selection, leaving just row 1, the second row.
            view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
            save(page, QStringLiteral("start_page_remote_connect"), QSize(1000, 720));
            // Wide enough for every row's five lines beside its picture.
            save(page, QStringLiteral("start_page_remote_connect_wide"), QSize(1600, 900));
        }
        RunMode::set(RunMode::Offline);
        BlankSlateParts::get().processorConnectPage = nullptr;
        QStandardPaths::setTestModeEnabled(false);
    }
    for (Platform platform : {Platform::W6, Platform::Q7, Platform::J4, Platform::KV70, Platform::X9}) {
        CreateProjectWidget form(delegate);
        form.setPlatformConfiguration(nullptr);
        // Platforms are looked up by their unsigned value; findData() gives -1 for one that is not
        // in the list, so each platform in the loop needs an entry.
        int const index = form.platformEdit->findData(unsigned(platform));
        form.platformEdit->setCurrentIndex(index);
        // Called directly because setCurrentIndex() sends no change signal when the index is
        // already current, as it may be for the platform the form starts with.
        form.onPlatformChanged(index);
        if (platform == Platform::X9) {
            // Picks the last canvas size: with four entries, count() - 1 gives index 3. The
            // handler is again called by hand.
            form.canvasSizeEdit->setCurrentIndex(form.canvasSizeEdit->count() - 1);
            form.setCanvasSize(form.canvasSizeEdit->count() - 1);
        }
        save(form, QStringLiteral("create_project_") + Halcyte::getPlatformString(platform), QSize(560, 760));
    }
    HalcyteActions::showSettings = nullptr;
    HalcyteActions::exit = nullptr;
    HalcyteActions::disconnect = nullptr;
    ProcessorProperties::cleanup();
    return 0;
}
