// bin/main_widget_screenshots <folder>: the editor body in both modes, idle
// and during a task, with labelled stand-ins where other parts of the program
// put their widgets.
#include <widgets/main_widget/main_widget.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/main_widget/parts/canvas_view.h>
#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/main_widget/parts/preset_directory_widget.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/run_mode.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../tests/platform_configurations/test_platform_configuration.h"

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>
#include <processor_comms/processor_properties.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace MainWidgetScreenshots {

// Set by main before the first call of save, which builds its paths from it.
QString g_folder;

// A framed label that also fulfils one of the main widget's part interfaces. The main widget
// reaches the part through the interface and places what widget() returns, which here is the label
// itself. The interface must not derive from QObject, since QLabel already does.
template <class Interface>
class StandIn : public QLabel, public Interface
{
public:
    StandIn(char const* name, QWidget* parent, QSize hint = QSize(200, 60))
        : QLabel(QString::fromLatin1(name), parent)
        , m_hint(hint)
    {
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Box);
    }
    QWidget* widget() override { return this; }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Accepts what a canvas view is handed and does nothing with it, apart from the corner widget.
class CanvasStandIn : public StandIn<CanvasView>
{
public:
    using StandIn<CanvasView>::StandIn;
    void setCanvasScene(CanvasScene*) override {}
    // The pointer is passed by value, so the navigator is destroyed when the call ends. A caller
    // must not keep using a raw pointer to it.
    void setNavigator(std::unique_ptr<QWidget>) override {}
    void setTemperatureScale(QWidget*) override {}
    void setTransformController(CanvasTransformController*) override {}
    void setCornerWidget(QWidget* corner) override { corner->hide(); }
    void onCanvasPixelPitchAboutToChange() override {}
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override {}
};

class PresetsStandIn : public StandIn<PresetDirectoryWidget>
{
public:
    using StandIn<PresetDirectoryWidget>::StandIn;
    void onPresetArrayChange(Archive::ArrayChangeSignal const&) override {}
};

// Installs itself as the application's state on construction, so it has to exist before the code
// that asks for that state and outlive it. The answers are fixed: no list of recent files, opening
// allowed, and a made-up project path.
class Core : public ApplicationCoreState
{
public:
    Core() { install(this); }
    RecentFilesModel* getRecentFilesModel() override { return nullptr; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return QStringLiteral("/home/user/Projects/Main Stage.hproj"); }
};

class Configuration : public TestConfiguration
{
public:
    explicit Configuration(Platform platform)
        : TestConfiguration(platform, true)
    {
    }
};

// Returns a factory, not a widget: each call makes a new label owned by the given parent, so the
// same entry serves both main widgets in main. The name is captured as a bare pointer and must
// outlive the factory, as the string literals passed here do.
MainWidgetParts::Panel standIn(char const* name, QSize hint = QSize(200, 60))
{
    return [name, hint](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new StandIn<MainWidgetPanel>(name, parent, hint);
    };
}

// Grabs the widget at a fixed size, prints the path and hides it again. The widget keeps its
// state, so main can change one thing and take the next picture from there.
void save(MainWidget& widget, QString const& name)
{
    widget.resize(1280, 800);
    widget.show();
    // The second pass picks up events posted during the first, so the layout has come to rest
    // before the grab.
    QApplication::processEvents();
    QApplication::processEvents();
    QString const path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    widget.hide();
}

} // namespace MainWidgetScreenshots

int main(int argc, char** argv)
{
    using namespace MainWidgetScreenshots;
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: main_widget_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir settings;
    // Sends user settings to a temporary folder, so that a person's stored layout neither shapes
    // the pictures nor gets overwritten. This must come before settings objects are created, as
    // setPath does not affect existing ones. Both formats are redirected because either may be
    // used.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    ProcessorProperties::create();
    // Declared before the engine and the main widgets, so it is destroyed after them.
    Core core;

    // The shared table of factories from which the main widget gets its parts. It is filled
    // completely before the first MainWidget is built.
    MainWidgetParts& parts = MainWidgetParts::get();
    // The hints give the parts rough proportions: strips 600 wide and 90 high, and side panels 280
    // wide. Parts without a hint, such as the online panels, get 200 by 60.
    parts.pipelineWidget = standIn("Pipeline", QSize(600, 90));
    parts.pipelineTileGroupWidget = standIn("System tiles", QSize(160, 90));
    parts.propertyEditorsWidget = standIn("Property editors", QSize(280, 400));
    parts.addFixtureWidget = standIn("Add fixture", QSize(280, 300));
    parts.fixturePainterWidget = standIn("Fixture painter", QSize(280, 120));
    parts.discoveredPanelsWidget = standIn("Discovered panels", QSize(600, 90));
    parts.onlinePanelsWidget = standIn("Online panels");
    parts.networkTopologyWidget = standIn("Network topology");
    parts.graviskWidget = standIn("Gravisk");
    parts.graviskTaskWidget = standIn("Gravisk task", QSize(600, 90));
    parts.graviskColourPropertiesWidget = standIn("Gravisk colour", QSize(280, 120));
    parts.inputColourSpacePropertiesWidget = standIn("Input colour space", QSize(280, 120));
    parts.outputColourSpacePropertiesWidget = standIn("Output colour space", QSize(280, 120));
    // The canvas and the preset directory need lambdas of their own, since they return other
    // interfaces than standIn does and the preset factory takes more arguments.
    parts.canvasView = [](HalcyteAppEngine&, QWidget* parent) -> CanvasView* {
        return new CanvasStandIn("Canvas view", parent, QSize(600, 400));
    };
    parts.presetDirectoryWidget = [](HalcyteAppEngine&, PresetHotKeys&, KeyboardModifierMonitor&,
                                     QWidget* parent) -> PresetDirectoryWidget* {
        return new PresetsStandIn("Preset directory", parent, QSize(600, 120));
    };
    parts.logView = [](LogFilterModel&, QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("Log"), parent); };

    HalcyteAppEngine engine;
    engine.initialise();
    KeyboardModifierMonitor monitor;
    QSettings().setValue(QStringLiteral("Geometry/TabSplitter"), 160);
    {
        // The run mode is global, so it is set before the widget is built. The block ends this
        // widget's life before the mode changes for the next one.
        RunMode::set(RunMode::Offline);
        MainWidget widget(true, engine, monitor);
        // The configuration is handed over before the widget is told that a project is open, and
        // the GUI state is restored after that.
        widget.setPlatformConfiguration(std::make_shared<Configuration>(Platform::KV70));
        widget.onProjectOpened();
        widget.restoreGuiState();
        save(widget, QStringLiteral("main_widget_offline"));
        widget.pushTask(ProjectEditTask::AddOfflineFixtures);
        save(widget, QStringLiteral("main_widget_offline_adding_fixtures"));
        // Ends the task pushed above, so the next picture shows the idle body again and differs
        // from the first by the toggled properties alone.
        widget.popTask(ProjectEditTask::AddOfflineFixtures);
        widget.togglePropertiesVisible();
        save(widget, QStringLiteral("main_widget_offline_properties_hidden"));
    }
    {
        RunMode::set(RunMode::Remote);
        // The first argument changes along with the run mode: true with Offline above, false with
        // Remote here. The two have to be kept in step.
        MainWidget widget(false, engine, monitor);
        widget.setPlatformConfiguration(std::make_shared<Configuration>(Platform::W6));
        widget.onProjectOpened();
        save(widget, QStringLiteral("main_widget_remote"));
        // This task is not popped, as the widget is destroyed at the end of the block right after
        // the picture.
        widget.pushTask(ProjectEditTask::GraviskMode);
        save(widget, QStringLiteral("main_widget_remote_dynamic_calibration"));
    }
    return 0;
}
