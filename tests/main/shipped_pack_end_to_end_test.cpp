// The fixture pack that ships with the program, on both roads, checked by the
// canvas's pixels: offline, a new project gets panels of the shipped pack
// from the library and shows them, also after saving and reopening; remote,
// the simulated processor ships the same pack and the project it holds shows
// its panels in the client.

#include "offline_app.h"
#include "remote_client_fixture.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <fixture_library/fixture_library.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace ShippedPackEndToEndTestCases {

using State = RemoteManagementApp::State;

// A panel type of the shipped pack.
FixTemplateKey const shippedPanel(0x0A50, 1, 1);

// The items of stored fixtures (not the add tool's preview of the next one).
std::vector<CanvasFixture*> canvasFixtures(HalcyteCanvasView& view)
{
    std::vector<CanvasFixture*> found;
    if (!view.scene())
        return found;
    for (QGraphicsItem* const item : view.scene()->items()) {
        auto* const fixture = dynamic_cast<CanvasFixture*>(item);
        if (fixture && fixture->isVisible()
            && Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixture->fixtureId(), Archive::CurrentDatabase))
            found.push_back(fixture);
    }
    return found;
}

// The share of the pixels inside the item's outline on the view's grab that
// differ from the canvas's own colour, taken at a point of the grab that no
// fixture covers.
double drawnShare(HalcyteCanvasView& view, QImage const& grab, QGraphicsItem const& item, QPoint background)
{
    QRect const area = view.mapFromScene(item.sceneBoundingRect()).boundingRect().adjusted(2, 2, -2, -2)
                           .intersected(grab.rect());
    if (area.width() < 4 || area.height() < 4)
        return 0.0;
    QRgb const canvas = grab.pixel(background);
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += grab.pixel(x, y) != canvas ? 1 : 0;
    return double(differing) / double(area.width() * area.height());
}

// Every fixture on the canvas is drawn: most of each one's pixels are not the
// canvas's colour. False also when there is no fixture.
::testing::AssertionResult allFixturesDrawn(HalcyteCanvasView& view, std::size_t expected)
{
    QCoreApplication::processEvents();
    std::vector<CanvasFixture*> const fixtures = canvasFixtures(view);
    if (fixtures.size() != expected)
        return ::testing::AssertionFailure() << fixtures.size() << " fixtures on the canvas, not " << expected;
    view.viewport()->repaint();
    QImage const grab = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A corner of the viewport that the fixtures leave free.
    QPoint background(3, 3);
    for (CanvasFixture* const fixture : fixtures) {
        if (view.mapFromScene(fixture->sceneBoundingRect()).boundingRect().contains(background))
            background = QPoint(grab.width() - 4, grab.height() - 4);
    }
    for (CanvasFixture* const fixture : fixtures) {
        double const share = drawnShare(view, grab, *fixture, background);
        if (share < 0.5)
            return ::testing::AssertionFailure()
                   << "fixture " << fixture->fixtureId() << " is not drawn: " << share << " of its pixels differ";
    }
    return ::testing::AssertionSuccess();
}

std::size_t storedFixtureCount()
{
    std::size_t count = 0;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        ++count;
    return count;
}

TEST(ShippedPackEndToEndTest, OfflineAProjectMadeFromTheShippedPackShowsItsPanels)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 800));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    // The library on disk took the shipped pack at start-up.
    FixtureLibrary* const library = FixtureLibrary::pInstance.get();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(FixtureLibrary::fixturesAvailable());
    ASSERT_NE(library->getFixtureTemplate(shippedPanel), nullptr);

    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Shipped")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);

    // The type picked in the LIBRARY panel, two panels placed on the canvas.
    ASSERT_TRUE(offline.addFromLibrary(shippedPanel));
    for (QPointF const& point : {QPointF(100, 100), QPointF(400, 100)})
        clickCanvas(*view, point);
    ASSERT_EQ(storedFixtureCount(), 2u);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    HalcyteActions::zoomToFit->trigger();
    EXPECT_TRUE(allFixturesDrawn(*view, 2));

    // Saved, closed and reopened: drawn the same.
    QString const path = files.filePath(QStringLiteral("Shipped copy.hfb"));
    ASSERT_TRUE(app->saveProjectAs(path));
    QCoreApplication::processEvents();
    app->closeProject(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->openProject(path));
    QCoreApplication::processEvents();
    HalcyteActions::zoomToFit->trigger();
    EXPECT_TRUE(allFixturesDrawn(*view, 2));

    app->closeProject(false);
    ManagementApp::destroy();
    HalcyteSelectionManager::cleanup();
}

class ShippedPackRemoteTest : public RemoteClientFixture
{
protected:
    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        RemoteClientFixture::TearDown();
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(ShippedPackRemoteTest, TheSimulatedProcessorsProjectWithShippedPanelsShowsThem)
{
    // The processor ships the program's built-in pack; its project holds
    // panels of it, made before anybody connected.
    launch();
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    initialiseSelection(*m_app);
    QString const builtins = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/builtin_fixture_packs");
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--builtin-packs"), builtins}));
    ASSERT_EQ(m_simulator.command(QStringLiteral("new-project Panels")), QStringLiteral("ok"));
    ASSERT_EQ(m_simulator.command(QStringLiteral("populate 4 1")), QStringLiteral("ok"));
    ASSERT_EQ(m_simulator.command(QStringLiteral("close-project")), QStringLiteral("ok"));

    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(m_app->connectToProcessor(key));
    ASSERT_TRUE(reaches(State::Connected));
    ASSERT_TRUE(m_app->openProject(QStringLiteral("Panels"), false));
    ASSERT_TRUE(reaches(State::ProjectConnected, std::chrono::seconds(60)))
        << State::stateName(m_app->state()) << m_app->messages.join('\n').toStdString();
    ASSERT_TRUE(QvTest::processEventsUntil([] { return storedFixtureCount() == 4; }, remoteStepLimit));

    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QvTest::processEventsUntil([view] { return canvasFixtures(*view).size() == 4; },
                                           remoteStepLimit));
    HalcyteActions::zoomToFit->trigger();
    EXPECT_TRUE(allFixturesDrawn(*view, 4));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

} // namespace ShippedPackEndToEndTestCases
