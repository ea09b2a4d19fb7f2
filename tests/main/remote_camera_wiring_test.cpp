/*
 * Launches the real application object in a chosen mode and checks how the camera manager is wired
 * to the platform, the open project and its video properties. Settings are written to the project
 * database and reach the manager in two ways: through the activation hook when a project opens,
 * and through the change dispatch afterwards. A local TCP server plays the camera, and its
 * connection count shows when the client really dialled. The offline variant takes similar steps
 * and expects no manager at all.
 */
#include "project_database_fixture.h"
#include "remote_app_arguments.h"
#include "test_management_app.h"
#include "../platform_configurations/test_platform_configuration.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/project_change_dispatch.h>
#include <main/remote_management_app.h>

#include <processor_comms/camera/arri_camera_manager.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <process_events_until.h>
#include <qt_printers.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

namespace RemoteCameraWiringTestCases {

// An IPv4 address as a 32-bit number, the loopback one, where the test's own server listens.
constexpr quint32 cameraOnLoopback = 0x7F000001;
// Never dialled: stored only while the camera is not followed.
constexpr quint32 cameraElsewhere = 0x0A000001;

// The manager has no meta-object of its own, so it is counted by its type.
int cameraManagersOf(QObject const* app)
{
    int count = 0;
    // Looks at direct children only, so a manager counts when the application object itself is its
    // parent.
    for (QObject const* child : app->children())
        count += dynamic_cast<ArriCameraManager const*>(child) ? 1 : 0;
    return count;
}

// The real application object with the project hooks it runs reachable.
class CameraWiredApp : public RemoteManagementApp
{
public:
    CameraWiredApp(int& argc, char** argv)
        : RemoteManagementApp(argc, argv)
    {
    }

    using RemoteManagementApp::onApplicationAboutToLaunch;
    using RemoteManagementApp::onProjectAboutToBeClosed;
    using RemoteManagementApp::onProjectActivated;
};

// The application object made in a mode and launched up to the mode's
// application, with a project database current.
class RemoteCameraWiringTest : public ProjectFolderDatabase
{
protected:
    // Read in SetUp and not in the constructor, where a virtual call would not reach a derived
    // fixture's override.
    virtual QByteArray modeOption() const { return "--remote"; }

    void SetUp() override
    {
        // Made before the application and kept as a member, because the application goes on using
        // argc and argv until it is destroyed.
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{modeOption()});
        app = new CameraWiredApp(m_arguments->argc(), m_arguments->argv());
        ManagementApp::setInstance(app);
        // The launch's own steps are not wanted: the test applies the mode.
        QCoreApplication::removePostedEvents(app);
        ASSERT_TRUE(app->onApplicationAboutToLaunch());
        // Set after the launch step but before a test calls setPlatformConfiguration, which then
        // gets the test configuration instead of a real one.
        ManagementApp::setPlatformConfigurationFactory(
            [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
                return std::make_shared<TestConfiguration>(platform, offline);
            });
        ProjectFolderDatabase::SetUp();
    }

    void TearDown() override
    {
        // Undoes the set-up from the inside out: change delivery stops first, then the project
        // goes, then the database, and the application last. A dispatch still connected could
        // report changes of a database that is being closed.
        app->projectChangeDispatch().disconnect();
        app->projectSession().setCurrentProject(nullptr);
        ProjectFolderDatabase::TearDown();
        ManagementApp::destroy();
        ManagementApp::setPlatformConfigurationFactory(nullptr);
        app = nullptr;
    }

    static void setCamera(quint32 mode, quint32 address)
    {
        edit([&] {
            Archive::ObjectPtr<VideoProperties> const video = Archive::getMod(Halcyte::videoPropertiesTag);
            // Works on a copy of the settings and stores it back whole, so the fields not named
            // here keep their values.
            CameraSettings camera = video->cameraSettings();
            camera.blinkwardSettings.mode = BlinkwardSettings::BlinkwardMode(mode);
            camera.blinkwardSettings.cameraAddress = address;
            camera.blinkwardSettings.cameraPassword = QStringLiteral("secret");
            video->setCameraSettings(camera);
        });
    }

    CameraWiredApp* app = nullptr;

private:
    TemporaryHome m_home;
    std::unique_ptr<RemoteAppArguments> m_arguments;
};

TEST_F(RemoteCameraWiringTest, RemoteModeDrivesOneCameraManagerWithThePlatformTheProjectAndItsVideoProperties)
{
    ArriCameraManager* const manager = app->cameraManager();
    ASSERT_NE(manager, nullptr);
    // Applying the mode again keeps the one manager.
    ASSERT_TRUE(app->onApplicationAboutToLaunch());
    EXPECT_EQ(app->cameraManager(), manager);
    EXPECT_EQ(cameraManagersOf(app), 1);

    app->setPlatformConfiguration(Platform::KV70, true);
    EXPECT_EQ(manager->clientName(), Halcyte::getPlatformString(Platform::KV70));

    QTcpServer camera;
    // Port 0 lets the system pick a free one, which is then passed to the manager; a fixed port
    // could be taken already.
    ASSERT_TRUE(camera.listen(QHostAddress(QHostAddress::LocalHost), 0));
    int connections = 0;
    QObject::connect(&camera, &QTcpServer::newConnection, [&] {
        // One signal may stand for several waiting connections, so the queue is drained until it
        // gives null.
        while (camera.nextPendingConnection())
            ++connections;
    });
    manager->setPort(camera.serverPort());
    // The test never waits for a tick.
    manager->setTickInterval(3600 * 1000);

    edit([] {
        put(Halcyte::videoPropertiesTag, new VideoProperties);
        put(Halcyte::cameraStateTag, new CameraState);
    });
    // Written before the project is current and the dispatch connected, so the first start can
    // only come from the activation hook below.
    setCamera(ArriCameraManager::cameraControlledMode, cameraOnLoopback);
    app->projectSession().setCurrentProject(std::make_unique<HalcyteProject>());
    app->projectChangeDispatch().connect();

    // The opened project's settings start the client.
    app->onProjectActivated();
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(manager->cameraAddress(), cameraOnLoopback);
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return connections == 1; }));

    // Changes of the video properties reach it through the change dispatch.
    setCamera(0, cameraElsewhere);
    // The change arrives through the event loop and not within setCamera, so the test waits for
    // the new address before it checks that the client stopped.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return manager->cameraAddress() == cameraElsewhere; }));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(manager->state(), ArriCameraManager::NotConnected);

    setCamera(ArriCameraManager::cameraControlledMode, cameraOnLoopback);
    // The count going from 1 to 2 proves that the client dialled again after the stop, which
    // isRunning() alone would not show.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return connections == 2; }));
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(manager->cameraAddress(), cameraOnLoopback);

    // The close stops it before the database goes.
    app->onProjectAboutToBeClosed();
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(manager->state(), ArriCameraManager::NotConnected);
}

// Reuses the whole set-up and changes only the mode option.
class OfflineCameraWiringTest : public RemoteCameraWiringTest
{
protected:
    QByteArray modeOption() const override { return "--offline"; }
};

TEST_F(OfflineCameraWiringTest, TheOfflineEditorMakesNoCameraManager)
{
    EXPECT_EQ(app->cameraManager(), nullptr);
    app->setPlatformConfiguration(Platform::KV70, true);
    edit([] { put(Halcyte::videoPropertiesTag, new VideoProperties); });
    setCamera(ArriCameraManager::cameraControlledMode, cameraOnLoopback);
    app->projectSession().setCurrentProject(std::make_unique<HalcyteProject>());
    app->projectChangeDispatch().connect();
    app->onProjectActivated();
    setCamera(0, cameraElsewhere);
    app->onProjectAboutToBeClosed();
    // Counts the children as well, since a null cameraManager() would not reveal a manager created
    // by one of the steps above.
    EXPECT_EQ(cameraManagersOf(app), 0);
}

} // namespace RemoteCameraWiringTestCases
