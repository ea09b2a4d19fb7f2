#include <widgets/blank_slate/blank_slate_widget.h>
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

#include "../../platform_configurations/test_platform_configuration.h"
#include <processor_comms/models/project_library.h>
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

QString g_folder;

void save(QWidget& widget, QString const& name, QSize size)
{
    widget.resize(size);
    widget.show();
    // Nested layouts settle over several passes.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QString const path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // grab() renders the widget itself, so other windows on the screen do not get into the
    // picture.
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    widget.hide();
}

// Answers the pages' requests without touching a project; createProject() alone reports success.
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
        // Runs in the constructor's body, when both members exist, so the model can be handed out
        // from here on.
        install(this);
    }
    RecentFilesModel* getRecentFilesModel() override { return &model; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return QString(); }
    // Must stay declared before model: members are built in this order and destroyed in reverse,
    // and model holds on to the address of files from its constructor.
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options out of argc and argv: with "-platform
    // offscreen out" argc drops from 4 to 2 and argv[1] is "out".
    if (argc < 2) {
        std::fprintf(stderr, "usage: blank_slate_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    // Has to come before the first QSettings object, since existing ones keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    QAction settings(QStringLiteral("Settings"));
    QAction exit(QStringLiteral("Exit"));
    QAction disconnect(QStringLiteral("Disconnect"));
    // The global pointers refer to locals of main(), so they are set before a widget is built and
    // cleared again before main() returns.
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
        // trigger() runs the action's handlers at once, so the next picture shows the page after
        // "new" was chosen, with 180 pixels more height.
        page.newAction()->trigger();
        save(page, QStringLiteral("start_page_offline_new"), QSize(1000, 900));
    }
    {
        ProjectLibrary::initialise();
        // A fixed time instead of the current one keeps the pictures alike from run to run; the
        // projects lie three and nine days after the first.
        QDateTime const base(QDate(2024, 5, 6), QTime(14, 0));
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Arena"), base);
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Ballroom"), base.addDays(3));
        ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Chapel"), base.addDays(9));
        // The mode is global: it is set before the page is built and put back to Offline for the
        // forms below.
        RunMode::set(RunMode::Remote);
        BlankSlateWidget page(log, delegate);
        page.setPlatformConfiguration(std::make_shared<Configuration>(Platform::KV70));
        // Row 1, the second of three, so the picture includes a selected entry.
        page.projectListView()->setCurrentIndex(page.projectListView()->model()->index(1, 0));
        save(page, QStringLiteral("start_page_remote"), QSize(1000, 720));
        page.setPlatformConfiguration(nullptr);
        save(page, QStringLiteral("start_page_remote_unconnected"), QSize(1000, 720));
        RunMode::set(RunMode::Offline);
    }
    for (Platform platform : {Platform::W6, Platform::Q7, Platform::J4, Platform::KV70, Platform::X9}) {
        CreateProjectWidget form(delegate);
        form.setPlatformConfiguration(nullptr);
        // The lookup goes by item data, which is unsigned here, so the order of the entries does
        // not matter.
        int const index = form.platformEdit->findData(unsigned(platform));
        form.platformEdit->setCurrentIndex(index);
        // Changing the index from code does not emit activated(), so the handler is called
        // directly to bring the form in line with the platform.
        form.onPlatformChanged(index);
        if (platform == Platform::X9) {
            // Picks the last entry, count() - 1, and calls its handler by hand in the same way as
            // for the platform.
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
