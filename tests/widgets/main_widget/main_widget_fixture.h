/*
 * Gives main widget tests an engine, panel doubles and a sandbox for settings. The doubles write
 * each call they get into one shared journal, so a test can compare the order of calls across
 * several panels. The fixture initialises the engine first, and a test then calls build() to make
 * the main widget in offline or remote mode. Events posted to the state machine take effect while
 * settle() runs the event loop, after which page() and child() read the result from the widget
 * tree. TearDown() puts the process-wide parts and the run mode back.
 */
#pragma once

#include <widgets/main_widget/main_widget.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/main_widget/parts/canvas_transform_controller.h>
#include <widgets/main_widget/parts/canvas_view.h>
#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/main_widget/parts/preset_directory_widget.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_mode.h>
#include <appengine/state_machine.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>
#include <processor_comms/processor_properties.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace MainWidgetFixture {

// The settings of the whole test program live in one temporary folder: the
// process-wide settings store is made once and keeps its path.
inline void sandboxSettingsOnce()
{
    // A static local is initialised once, so later calls skip the whole block. The folder is held
    // by a plain pointer and is not removed while the program runs, since the settings store goes
    // on using its path.
    static QTemporaryDir* const s_folder = [] {
        auto* folder = new QTemporaryDir;
        // The names and paths are set before the store is created, because QSettings works out its
        // file from them when it is made.
        QCoreApplication::setOrganizationName(QStringLiteral("QvTests"));
        QCoreApplication::setApplicationName(QStringLiteral("MainWidgetTests"));
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder->path() + QStringLiteral("/user"));
            QSettings::setPath(format, QSettings::SystemScope, folder->path() + QStringLiteral("/system"));
        }
        ProcessorProperties::create();
        return folder;
    }();
    (void)s_folder;
}

// What the panels were told, in order: "<name>::<operation>".
using Journal = std::vector<std::string>;

// A panel that notes what it is told, for any of the panel interfaces.
template <class Interface>
class Noted : public QWidget, public Interface
{
public:
    // The journal is held by reference and must outlive the panel. Panels given the same journal
    // write into one list, which is what makes their order comparable.
    Noted(Journal& journal, std::string name, QWidget* parent)
        : QWidget(parent)
        , m_journal(journal)
        , m_name(std::move(name))
    {
        // The member is read and not the parameter, which has been moved from by now. The same
        // name serves as journal prefix and object name, so a double can also be found in the
        // widget tree.
        setObjectName(QString::fromStdString(m_name));
    }
    QWidget* widget() override { return this; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& c) override
    {
        // Null is noted as a call of its own kind. For a panel named "a", clearing gives
        // "a::setPlatformConfiguration(none)", so a test can tell setting from clearing.
        note(c ? "setPlatformConfiguration" : "setPlatformConfiguration(none)");
    }
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& d) override
    {
        note(d ? "setPlatformDefinition" : "setPlatformDefinition(none)");
    }
    void onProjectOpened() override { note("onProjectOpened"); }
    void onProjectClosed() override { note("onProjectClosed"); }

protected:
    void note(char const* what) { m_journal.push_back(m_name + "::" + what); }

private:
    Journal& m_journal;
    std::string m_name;
};

using PanelDouble = Noted<MainWidgetPanel>;

class CanvasViewDouble : public Noted<CanvasView>
{
public:
    using Noted<CanvasView>::Noted;
    void setCanvasScene(CanvasScene* s) override { note(s ? "setCanvasScene" : "setCanvasScene(none)"); }
    // The double takes ownership, as the signature asks. A navigator given earlier is deleted by
    // the assignment, before the new call is noted.
    void setNavigator(std::unique_ptr<QWidget> navigator) override
    {
        m_navigator = std::move(navigator);
        note("setNavigator");
    }
    void setTemperatureScale(QWidget*) override { note("setTemperatureScale"); }
    void setTransformController(CanvasTransformController*) override { note("setTransformController"); }
    void setCornerWidget(QWidget* corner) override
    {
        // Kept as a plain pointer for tests to look at. The double does not own it.
        cornerWidget = corner;
        note("setCornerWidget");
    }
    void onCanvasPixelPitchAboutToChange() override { note("onCanvasPixelPitchAboutToChange"); }
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override { note("onCanvasPropertiesChange"); }
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override { note("onVideoPropertiesChange"); }

    QWidget* cornerWidget = nullptr;

private:
    std::unique_ptr<QWidget> m_navigator;
};

class PresetDirectoryDouble : public Noted<PresetDirectoryWidget>
{
public:
    using Noted<PresetDirectoryWidget>::Noted;
    void onPresetArrayChange(Archive::ArrayChangeSignal const&) override { note("onPresetArrayChange"); }
};

// Being a QObject lets it own the three actions as their parent, so they live as long as the
// controller.
class TransformControllerDouble : public QObject, public CanvasTransformController
{
public:
    explicit TransformControllerDouble(QObject* parent)
        : QObject(parent)
        , zoomIn(new QAction(QStringLiteral("Zoom In"), this))
        , zoomOut(new QAction(QStringLiteral("Zoom Out"), this))
        , zoomOneToOne(new QAction(QStringLiteral("Zoom 1:1"), this))
    {
    }
    QAction* zoomInAction() const override { return zoomIn; }
    QAction* zoomOutAction() const override { return zoomOut; }
    QAction* zoomOneToOneAction() const override { return zoomOneToOne; }
    // The setters keep the last value and write no journal. All of them start at 0, so a value
    // still at 0 usually means that the setter was not called.
    void setZoomRange(unsigned int minimum, unsigned int maximum) override { range = {minimum, maximum}; }
    void setZoomLevel(unsigned int percent) override { level = percent; }
    void setZoomStep(unsigned int value) override { step = value; }

    QAction* zoomIn;
    QAction* zoomOut;
    QAction* zoomOneToOne;
    std::pair<unsigned int, unsigned int> range{0, 0};
    unsigned int level = 0;
    unsigned int step = 0;
};

// An engine with its user-interface core (undo stack and running state
// machine) and a main widget built on it, in either mode.
class MainWidgetTest : public ::testing::Test
{
protected:
    // The settings are moved to the sandbox here because the constructor runs before SetUp(),
    // where the engine is initialised.
    MainWidgetTest() { sandboxSettingsOnce(); }

    void SetUp() override
    {
        engine.initialise();
        settle();
    }

    void TearDown() override
    {
        // The widget holds on to the engine and the parts it was built from, so it goes before
        // anything else is put back.
        widget.reset();
        // The parts are one set for the whole process. Replacing them with empty ones keeps the
        // doubles of one test out of the next.
        MainWidgetParts::get() = MainWidgetParts();
        RunMode::set(RunMode::Offline);
    }

    void build(bool offline)
    {
        // The run mode is set before the widget is made, and from the same flag, so that the two
        // agree while its constructor runs.
        RunMode::set(offline ? RunMode::Offline : RunMode::Remote);
        widget = std::make_unique<MainWidget>(offline, engine, monitor);
        settle();
    }

    // Lets the machine take every event posted so far.
    static void settle()
    {
        // Handling one event can post another, so a single pass might leave some waiting.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    StateMachine& machine() { return *engine.processorUiCore->stateMachine; }

    // All the events are queued before the loop runs, so the machine takes them in the order of
    // the list. They are made on the heap because the machine owns them once they are posted.
    void post(std::initializer_list<QEvent::Type> events)
    {
        for (QEvent::Type type : events)
            machine().postEvent(new QEvent(type));
        settle();
    }

    // The object name of a stack's current page.
    std::string page(char const* stackName) const
    {
        auto* const stack = widget->findChild<QStackedWidget*>(QString::fromLatin1(stackName));
        // A stack that is not there is reported as a failure under its name, while a stack without
        // pages just gives "(none)". In both cases the test goes on without a null pointer being
        // used.
        EXPECT_NE(stack, nullptr) << stackName;
        if (!stack || !stack->currentWidget())
            return "(none)";
        return stack->currentWidget()->objectName().toStdString();
    }

    // Call build() first, since the search starts at the widget. The result is null when no child
    // has that name and type.
    template <class T = QWidget>
    T* child(char const* name) const
    {
        return widget->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared before the widget, which is built on the engine and the monitor. Members are
    // destroyed in reverse order, so both are still there when the widget goes.
    HalcyteAppEngine engine;
    KeyboardModifierMonitor monitor;
    std::unique_ptr<MainWidget> widget;
};

} // namespace MainWidgetFixture
