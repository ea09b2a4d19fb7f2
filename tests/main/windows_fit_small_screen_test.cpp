/*
 * Drives the program's main window through an offline editing session and a remote client session
 * against a simulated processor, and fails where a window asks for more room than a 1366 by 768
 * screen gives. A WindowSizes object gathers the evidence: an event filter on the application
 * measures top-level windows as they are shown, and the tests call look() by hand after a step
 * that changes a window already on show. Faults are only collected along the way, so a test has to
 * end with expectAllFit() for them to count. The platform tests repeat both roads with less room,
 * for the window manager's frame, and compare the window's least width before a project and after
 * its close.
 */
#include "offline_app.h"
#include "remote_client_fixture.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/processor_ui_core.h>
#include <platform_configurations/create_platform_definition.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/fixture_painter_widget.h>
#include <widgets/main_widget/main_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/settings/settings_widget.h>

#include <halcyte_objects/vocabulary/platform.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace WindowsFitSmallScreenTestCases {

// The smallest screen the program is made for.
QSize const kSmallScreen(1366, 768);
// A window manager's frame about a window: a border of a pixel on each side
// and, above, a title bar.
QSize const kFrameAllowance(2, 24);

// The least size a window manager lets the window take.
QSize windowMinimum(QWidget* window)
{
    // A style can set minimum sizes when it polishes a widget, and a window not yet shown may not
    // be polished, so this comes before the first reading.
    window->ensurePolished();
    QSize minimum = window->minimumSize();
    if (QLayout* const layout = window->layout()) {
        // Carries out any layout work still pending, so that the total below counts children just
        // added, shown or hidden.
        layout->activate();
        // With SetNoConstraint the layout puts no limit on the window, so its total must not be
        // counted as one.
        if (layout->sizeConstraint() != QLayout::SetNoConstraint)
            minimum = minimum.expandedTo(layout->totalMinimumSize());
    }
    // The minimum is read a second time because activating the layout can itself set the window's
    // minimum size, after the first reading was taken.
    return minimum.expandedTo(window->minimumSize());
}

// Follows the rule Qt's layouts use, each direction by itself: a minimum set on the widget beats
// its hint, and an Ignored policy drops the hint. With a set minimum of 200x0, a hint of 150x40
// and Preferred policies the result is 200x40. A widget that has neither a set minimum nor a hint
// gives -1, as minimumSizeHint() does.
QSize widgetMinimum(QWidget const* widget)
{
    QSize const hint = widget->minimumSizeHint();
    QSize const set = widget->minimumSize();
    QSizePolicy const policy = widget->sizePolicy();
    int const width = set.width() > 0 || policy.horizontalPolicy() == QSizePolicy::Ignored ? set.width() : hint.width();
    int const height =
        set.height() > 0 || policy.verticalPolicy() == QSizePolicy::Ignored ? set.height() : hint.height();
    return QSize(width, height);
}

// Which widgets hold the window open so wide or tall: from the window down,
// each step the child whose minimum is the largest along the orientation.
std::string blame(QWidget const* window, Qt::Orientation orientation)
{
    std::ostringstream out;
    QWidget const* widget = window;
    // The walk ends at a widget with no child to follow, or after twelve levels, which keeps the
    // message to a bounded length.
    for (int depth = 0; widget && depth < 12; ++depth) {
        QSize const minimum = widgetMinimum(widget);
        out << "\n  " << std::string(depth * 2, ' ') << widget->metaObject()->className() << " '"
            << widget->objectName().toStdString() << "' " << minimum.width() << "x" << minimum.height();
        QWidget const* next = nullptr;
        // Starts at -1 so that a child with a minimum of 0 can still be followed, while one with
        // no hint, at -1, is listed but not followed.
        int largest = -1;
        for (QObject const* const object : widget->children()) {
            auto const* const child = qobject_cast<QWidget const*>(object);
            // A stack asks for the room of every page, shown or not.
            bool const page = qobject_cast<QStackedWidget const*>(widget) != nullptr;
            // Dialogs can be children of a window without taking room in it, and a hidden child
            // takes none unless it is a page of a stack.
            if (!child || child->isWindow() || (child->isHidden() && !page))
                continue;
            QSize const childMinimum = widgetMinimum(child);
            out << "\n  " << std::string(depth * 2 + 1, ' ') << "- " << child->metaObject()->className() << " '"
                << child->objectName().toStdString() << "' " << childMinimum.width() << "x" << childMinimum.height()
                << (child->isHidden() ? " hidden" : "");
            int const along = orientation == Qt::Horizontal ? childMinimum.width() : childMinimum.height();
            // The comparison is strict, so among children of equal size the first is followed.
            if (along > largest) {
                largest = along;
                next = child;
            }
        }
        widget = next;
    }
    return out.str();
}

// Saves what the user sees when QV_SCREENSHOT_DIR names a folder.
void saveScreenshot(QWidget* window, std::string const& when)
{
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    // An unset variable reads as an empty string, so an ordinary run saves no picture.
    if (folder.isEmpty() || !window->isVisible())
        return;
    QDir().mkpath(folder);
    QString name = QString::fromStdString(when);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The file is named after the step alone: "the start page" becomes fit_the_start_page.png, and
    // a later picture with the same words replaces the earlier one. The event filter passes
    // "shown" for whatever window it meets, so only the last of those remains.
    window->grab().save(folder + QStringLiteral("/fit_") + name + QStringLiteral(".png"));
}

// Every top-level window and dialog shown on a road, with the least size it
// asked for when it was shown or when a test looked at it.
class WindowSizes : public QObject
{
public:
    // frame: what the window manager's frame takes of the screen's width
    // and height beside the window's own.
    explicit WindowSizes(QSize const& frame = QSize(0, 0))
        : m_room(kSmallScreen - frame)
    {
        // Needs the application object to exist already, so the tests build the application first.
        // Windows shown before this point are not noticed and need a look() of their own.
        qApp->installEventFilter(this);
    }
    ~WindowSizes() override
    {
        // The offline tests call ManagementApp::destroy() while their WindowSizes is still in
        // scope, so the application may be gone by now.
        if (qApp)
            qApp->removeEventFilter(this);
    }

    void look(QWidget* window, std::string const& when)
    {
        if (!window)
            return;
        saveScreenshot(window, when);
        QSize const minimum = windowMinimum(window);
        // A minimum equal to the room still fits. With the frame allowance the room is 1364x744,
        // so 1364 passes and 1365 is a fault. Width and height are judged apart, so one look can
        // add two faults. The blame is written now, while the window is in the state that caused
        // it.
        if (minimum.width() > m_room.width())
            m_faults.push_back(when + ": " + name(window) + " needs " + std::to_string(minimum.width())
                               + " pixels of width" + blame(window, Qt::Horizontal));
        if (minimum.height() > m_room.height())
            m_faults.push_back(when + ": " + name(window) + " needs " + std::to_string(minimum.height())
                               + " pixels of height" + blame(window, Qt::Vertical));
        m_seen.insert(name(window));
    }

    std::set<std::string> const& seen() const { return m_seen; }
    std::vector<std::string> const& faults() const { return m_faults; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Child widgets get Show events too, so isWindow() below picks out the top-level ones;
        // menus, tool tips and splash screens are passed over by their type. The isWidgetType()
        // test is what permits the static cast.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* const widget = static_cast<QWidget*>(watched);
            Qt::WindowType const type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen)
                look(widget, "shown");
        }
        // False lets the event go on to its widget, so watching does not change what is shown.
        return false;
    }

private:
    static std::string name(QWidget const* window)
    {
        // This text is also the key in m_seen, so two windows of the same class and object name
        // count as one there.
        return std::string(window->metaObject()->className()) + " '" + window->objectName().toStdString() + "'";
    }

    QSize const m_room;
    std::set<std::string> m_seen;
    std::vector<std::string> m_faults;
};

// ADD_FAILURE does not stop the test, so one run reports every fault collected.
void expectAllFit(WindowSizes const& sizes)
{
    for (std::string const& fault : sizes.faults())
        ADD_FAILURE() << fault;
}

// A modal dialog opened by action: looked at, then cancelled.
void lookAtDialog(WindowSizes& sizes, QAction* action, std::string const& what)
{
    // A failed ASSERT here leaves only this function; the calling test goes on.
    ASSERT_NE(action, nullptr) << what;
    // A disabled action is passed over without a failure, so its dialog is then not measured.
    if (!action->isEnabled())
        return;
    bool answered = false;
    // Set up before the trigger, because a modal dialog can keep trigger() from returning until it
    // is closed. The flag shows afterwards whether a dialog came at all.
    ModalAnswer::next<QDialog>([&](QDialog* dialog) {
        answered = true;
        sizes.look(dialog, what);
        dialog->reject();
    });
    action->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered) << what << " opened no dialog";
}

// The settings shown in the window (they run their own event loop): looked
// at, then left.
void lookAtSettings(WindowSizes& sizes, MainWindow* window, std::string const& what)
{
    auto* const settings = dynamic_cast<SettingsWidget*>(window->settingsPage());
    ASSERT_NE(settings, nullptr);
    bool looked = false;
    // Queued before the trigger, so that it runs inside the settings' own event loop. Without the
    // exit() in it that loop would keep trigger() from returning.
    QTimer::singleShot(0, [&] {
        looked = true;
        sizes.look(window, what);
        settings->exit();
    });
    HalcyteActions::showSettings->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(looked) << what;
}

// Every tab of the window's tab bars in view reads whole: within its bar,
// with no scroll arrows beside it.
void expectTabsWhole(QWidget* window, std::string const& when)
{
    // Lets a resize or a change of page just before the call reach the layouts, so that the tab
    // rectangles are current.
    QCoreApplication::processEvents();
    for (QTabBar const* const bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        std::string const name = bar->objectName().toStdString();
        // Tab rectangles are in the bar's own coordinates. In a bar 120 pixels wide, a tab at x 90
        // with a width of 40 reaches pixel 129, past the last one at 119, and is reported as cut.
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)))
                << when << ": the tab '" << bar->tabText(i).toStdString() << "' of " << name << " is cut ("
                << bar->tabRect(i).x() << "," << bar->tabRect(i).y() << " " << bar->tabRect(i).width() << "x"
                << bar->tabRect(i).height() << " in " << bar->width() << "x" << bar->height() << ")";
        // QTabBar's scroll arrows are tool button children of the bar, shown when the tabs do not
        // fit.
        for (QToolButton const* const arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << when << ": " << name << " scrolls its tabs";
    }
}

// The event goes to the viewport, which is the widget that takes a scroll area's mouse input, in
// its coordinates. Here button is the one that caused the event and buttons those held after it:
// left and left for a press, none and left for a drag, left and none for a release.
void sendMouse(HalcyteCanvasView& view, QEvent::Type type, QPointF const& scenePoint, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QPoint const p = view.mapFromScene(scenePoint);
    QMouseEvent event(type, p, view.viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
    QCoreApplication::processEvents();
}

TEST(WindowsFitSmallScreenTest, TheOfflineRoadFitsA1366By768Screen)
{
    // Declared before the application so that the folders are redirected when it starts, and
    // restored only after the objects declared below are gone.
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 768));
    WindowSizes sizes;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    std::set<FixTemplateKey> const types{FixTemplateKey(0x0101, 7, 1)};
    installSizedPackLibrary(*offline.app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12),
                                                                      QStringLiteral("Small Pack"), types, 60, 30));
    sizes.look(window, "the start page");
    window->startPage()->newAction()->trigger();
    QCoreApplication::processEvents();
    sizes.look(window, "the new project form");

    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Small")));
    sizes.look(window, "a project open");

    lookAtSettings(sizes, window, "the settings");

    // Adding fixtures, then drawing an array: both side panels fit the
    // window's side stack without being cut off.
    ASSERT_TRUE(HalcyteActions::addFixtureFromLibrary->isEnabled());
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    sizes.look(window, "adding fixtures");
    auto* const view = window->findChild<HalcyteCanvasView*>();
    auto* const painterPanel = window->findChild<FixturePainterWidget*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(painterPanel, nullptr);
    // No real pointer enters the view in a test, so the Enter event is sent by hand before the
    // moves.
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    QPointF const at(300, 300);
    sendMouse(*view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(*view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Drags down from (300, 300) in steps of 25 to (300, 400), where the button is let go.
    for (int step = 1; step <= 4; ++step)
        sendMouse(*view, QEvent::MouseMove, at + QPointF(0, 25 * step), Qt::NoButton, Qt::LeftButton);
    sendMouse(*view, QEvent::MouseButtonRelease, at + QPointF(0, 100), Qt::LeftButton, Qt::NoButton);
    // The array must still be in progress after the release, or the look below would measure the
    // window in another state.
    ASSERT_TRUE(painterPanel->isDrawing());
    sizes.look(window, "drawing an array");
    for (QWidget* const panel : {static_cast<QWidget*>(painterPanel),
                                 static_cast<QWidget*>(window->findChild<AddFixtureWidget*>())}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        ASSERT_TRUE(panel->isVisible());
        // The window's own minimum need not show a panel squeezed by the stack around it, so the
        // width the panel needs is compared with the width it was given.
        EXPECT_LE(widgetMinimum(panel).width(), panel->width())
            << "the panel is cut off" << blame(panel, Qt::Horizontal);
    }

    MainWidget* const main = window->mainWidget();
    ASSERT_NE(main, nullptr);
    lookAtDialog(sizes, main->exportDeviceLayoutAction(), "Export Device Layout");
    lookAtDialog(sizes, main->exportCanvasImageAction(), "Export Canvas Image");

    expectAllFit(sizes);
    EXPECT_GE(sizes.seen().size(), 1u);
    // Events posted by the close are delivered while the application still exists; only then is it
    // destroyed, and the selection manager cleaned up last.
    offline.app->closeProject(false);
    QCoreApplication::processEvents();
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

class WindowsFitSmallScreenRemoteTest : public RemoteClientFixture
{
protected:
    // GoogleTest makes a new fixture for each test, so each platform gets a simulator of its own.
    // As a member of the derived class it is destroyed before the base fixture.
    SimulatedProcessorProcess m_simulator;
};

TEST_F(WindowsFitSmallScreenRemoteTest, TheRemoteRoadFitsA1366By768Screen)
{
    launch();
    // Made after launch(), since the filter needs the application.
    WindowSizes sizes;
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(kSmallScreen);
    window->show();
    QCoreApplication::processEvents();
    sizes.look(window, "the start page");

    ASSERT_TRUE(connectSimulator(m_simulator));
    QCoreApplication::processEvents();
    sizes.look(window, "connected");
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Small")));
    QCoreApplication::processEvents();
    sizes.look(window, "the processor's project open");

    lookAtSettings(sizes, window, "the settings");

    expectAllFit(sizes);
}

// The platforms the program has a processor definition for.
std::vector<Platform> definedPlatforms()
{
    std::vector<Platform> platforms;
    // None serves as the end of the codes and is not tried itself. Codes without a definition are
    // skipped: if None were 5 and 2 had no definition, the result would be 0, 1, 3 and 4.
    for (unsigned int code = 0; code < unsigned(Platform::None); ++code) {
        if (createPlatformDefinition(Platform(code)))
            platforms.push_back(Platform(code));
    }
    return platforms;
}

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WindowsFitSmallScreenPlatformTest : public WindowsFitSmallScreenRemoteTest,
                                          public ::testing::WithParamInterface<Platform>
{
};

// With a project of each platform open, in the remote client and in the
// offline editor, the window, its side panels, the settings and, once the
// project is closed, the start page fit the smallest screen with the window
// manager's frame about the window; and a closed project leaves the window
// no wider than it was before.
TEST_P(WindowsFitSmallScreenPlatformTest, TheRemoteWindowFitsWithTheProjectOpenAndAfterClose)
{
    Platform const platform = GetParam();
    launch();
    WindowSizes sizes(kFrameAllowance);
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(kSmallScreen);
    window->show();
    QCoreApplication::processEvents();
    // The simulator's argument, the expected platform here and the project's platform below all
    // come from the one parameter and must stay in step.
    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QString::number(unsigned(platform))},
                                 int(platform)));
    QCoreApplication::processEvents();
    sizes.look(window, "connected");
    // Taken while connected with no project open, the same state the window is measured in after
    // the close.
    int const connected = windowMinimum(window).width();

    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Small"), quint8(platform)));
    QCoreApplication::processEvents();
    sizes.look(window, "the project open");
    expectTabsWhole(window, "the project open");
    // The tabs are checked at a second width as well, then the window goes back to the small size
    // before the settings are looked at.
    window->resize(1920, 1080);
    expectTabsWhole(window, "the project open at 1920 x 1080");
    window->resize(kSmallScreen);
    QCoreApplication::processEvents();
    lookAtSettings(sizes, window, "the settings");

    m_app->closeProject(true);
    // The close is awaited until the client is back in the Connected state, so that the
    // measurement below is not taken halfway through it.
    ASSERT_TRUE(reaches(RemoteManagementApp::State::Connected));
    QCoreApplication::processEvents();
    sizes.look(window, "the project closed");
    // Stricter than fitting the screen: if the window needed 1200 before the project and 1210
    // after, this fails although 1210 is within the room of 1364.
    EXPECT_LE(windowMinimum(window).width(), connected) << "as narrow as before the project"
                                                        << blame(window, Qt::Horizontal);
    expectAllFit(sizes);
}

class WindowsFitSmallScreenOfflinePlatformTest : public ::testing::TestWithParam<Platform>
{
};

TEST_P(WindowsFitSmallScreenOfflinePlatformTest, TheOfflineWindowFitsWithTheProjectOpenAndAfterClose)
{
    Platform const platform = GetParam();
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(kSmallScreen);
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    WindowSizes sizes(kFrameAllowance);
    sizes.look(window, "the start page");
    // The offline counterpart of the connected width: the least width at the start page, before
    // any project has been opened.
    int const start = windowMinimum(window).width();

    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Small"), platform));
    sizes.look(window, "the project open");
    lookAtSettings(sizes, window, "the settings");

    offline.app->closeProject(false);
    QCoreApplication::processEvents();
    sizes.look(window, "the project closed");
    EXPECT_LE(windowMinimum(window).width(), start) << "as narrow as before the project"
                                                    << blame(window, Qt::Horizontal);
    expectAllFit(sizes);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

// GoogleTest builds the test's name from this, so the platform strings have to be distinct and
// made of letters, digits and underscores.
std::string platformName(::testing::TestParamInfo<Platform> const& info)
{
    return Halcyte::getPlatformString(info.param).toStdString();
}

// The list is worked out while GoogleTest registers the tests, before any fixture is built, so
// definedPlatforms() must not depend on what a fixture sets up.
INSTANTIATE_TEST_SUITE_P(Platforms, WindowsFitSmallScreenPlatformTest, ::testing::ValuesIn(definedPlatforms()),
                         platformName);
INSTANTIATE_TEST_SUITE_P(Platforms, WindowsFitSmallScreenOfflinePlatformTest,
                         ::testing::ValuesIn(definedPlatforms()), platformName);

} // namespace WindowsFitSmallScreenTestCases
