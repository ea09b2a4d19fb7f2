/*
 * Switches an application's platform and checks what the switch leaves behind: the configuration
 * and its definition, the status record, the platform held by the engine and the change signal.
 * The fixture installs a factory that counts and records its calls before it creates the
 * application, and takes it out again afterwards. The first three tests work through that factory;
 * the last removes it to see which classes are made without one. The tests write a marker platform
 * into the engine, so that a later write, or its absence, shows.
 */
#include "test_management_app.h"

#include <commands/platform_definition_access.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_status.h>

#include "../platform_configurations/test_platform_configuration.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace PlatformConfigurationTestCases {

// A configuration that keeps the hardware answer it was made with.
class RecordedConfiguration : public TestConfiguration
{
public:
    RecordedConfiguration(Platform platform, bool offline, bool hardwareAllows)
        : TestConfiguration(platform, offline)
        , hardwareAllows(hardwareAllows)
    {
    }

    // The factory's argument, kept here so that a test can cast the application's configuration
    // back to this class and read it.
    bool const hardwareAllows;
};

class PlatformConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory is set through the class, not through an instance, so it can be in place
        // before the application exists. While the constructor runs m_app is still null, so the
        // parent check below would fail for a configuration made that early with the application
        // as its parent.
        ManagementApp::setPlatformConfigurationFactory(
            [this](Platform platform, bool offline, bool hardwareAllows, HalcyteAppEngine&, QObject* parent) {
                ++m_made;
                EXPECT_EQ(parent, m_app.get());
                return std::make_shared<RecordedConfiguration>(platform, offline, hardwareAllows);
            });
        m_app = std::make_unique<TestManagementApp>();
        // Counts the requests for a status record and hands back none. Requests made during
        // construction are not counted, as this is installed afterwards.
        m_app->engine().factories.processorStatus = [this] {
            ++m_statusMade;
            return nullptr;
        };
        m_app->engine().platform = noPlatformSeen;
    }
    void TearDown() override
    {
        // The application goes first, while the counters its callbacks write to still exist. The
        // empty factory then replaces the one that captured this fixture, which would otherwise
        // dangle in the next test.
        m_app.reset();
        ManagementApp::setPlatformConfigurationFactory({});
    }

    // A value outside the codes used in these tests: finding it in the engine means that nothing
    // has written a platform since it was put there.
    static constexpr Platform noPlatformSeen = static_cast<Platform>(99);

    TemporaryHome m_home;
    std::unique_ptr<TestManagementApp> m_app;
    int m_made = 0;
    int m_statusMade = 0;
};

TEST_F(PlatformConfigurationTest, CodesWithoutAFamilyGiveNoConfiguration)
{
    // Neighbouring codes differ, so every pass is a change. Going from 4 to 5 is announced once as
    // well, although neither has a configuration.
    struct Case {
        unsigned int code;
        bool made;
    } const cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false},
                       {6, true}, {7, false}, {8, false}, {255, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        QSignalSpy announced(m_app.get(), &ManagementApp::platformConfigurationChanged);
        int const statusBefore = m_statusMade;
        m_app->setPlatformConfiguration(static_cast<Platform>(c.code), true);
        // The status record follows the code even when no configuration exists.
        EXPECT_EQ(m_statusMade, statusBefore + 1);
        EXPECT_EQ(bool(m_app->getPlatformConfiguration()), c.made);
        EXPECT_EQ(bool(m_app->getPlatformDefinition()), c.made);
        EXPECT_EQ(HalcyteOperations::platformDefinition(), m_app->getPlatformDefinition());
        EXPECT_EQ(announced.count(), 1);
    }
}

TEST_F(PlatformConfigurationTest, TheSamePlatformAndModeChangeNothing)
{
    m_app->setPlatformConfiguration(Platform(1), true);
    auto const first = m_app->getPlatformConfiguration();
    ASSERT_TRUE(first);
    QSignalSpy announced(m_app.get(), &ManagementApp::platformConfigurationChanged);
    // The first call may have written the engine's platform, so the marker is put back before the
    // repeated call.
    m_app->engine().platform = noPlatformSeen;
    m_app->setPlatformConfiguration(Platform(1), true);
    EXPECT_EQ(m_app->getPlatformConfiguration(), first);
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(m_statusMade, 1);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(m_app->engine().platform, noPlatformSeen);

    // Another mode of the same platform is a new configuration.
    m_app->setPlatformConfiguration(Platform(1), false);
    EXPECT_NE(m_app->getPlatformConfiguration(), first);
    EXPECT_FALSE(m_app->getPlatformConfiguration()->isOffline());
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(PlatformConfigurationTest, TheEngineIsGivenAConfigurationOnlyWhenTheHardwareAllows)
{
    struct Case {
        // The middle state sets bits 11 and 20, which is 2048 + 1048576 = 1050624 in a failure's
        // trace, and still allows the hardware. Bit 0 alone forbids it.
        uint32_t state;
        bool allows;
    } const cases[] = {{0u, true}, {(1u << 11) | (1u << 20), true}, {1u, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.state);
        // Code 7 has no configuration, so asking for platform 3 below is a change in every pass.
        // Without this step the second pass would repeat the platform and mode of the first, and
        // nothing new would be made.
        m_app->setPlatformConfiguration(Platform(7), true);
        m_app->engine().platform = noPlatformSeen;
        m_app->setHardwareInitState(c.state);
        // Created after the switch to 7, so that its signal is not counted with the one expected
        // for platform 3.
        QSignalSpy announced(m_app.get(), &ManagementApp::platformConfigurationChanged);
        m_app->setPlatformConfiguration(Platform(3), false);
        auto const made = std::dynamic_pointer_cast<RecordedConfiguration>(m_app->getPlatformConfiguration());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->hardwareAllows, c.allows);
        EXPECT_EQ(m_app->engine().platform, c.allows ? Platform(3) : noPlatformSeen);
        EXPECT_EQ(announced.count(), 1);
    }
}

TEST_F(PlatformConfigurationTest, WithoutAFactoryTheFamiliesMakeTheirOwn)
{
    // The application already exists here, so this also shows that the factory is looked up when a
    // configuration is needed, not once at construction.
    ManagementApp::setPlatformConfigurationFactory({});
    struct Case {
        unsigned int code;
        char const* className;
    } const cases[] = {{0, "W6PlatformConfiguration"},   {1, "Q7PlatformConfiguration"},
                       {2, "J4PlatformConfiguration"},   {3, "KV70PlatformConfiguration"},
                       {6, "X9PlatformConfiguration"},   {4, nullptr},
                       {7, nullptr}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        m_app->setPlatformConfiguration(static_cast<Platform>(c.code), true);
        std::shared_ptr<PlatformConfiguration> const made = m_app->getPlatformConfiguration();
        // A null class name stands for a code without a configuration; the checks on the object
        // are then skipped.
        ASSERT_EQ(bool(made), c.className != nullptr);
        if (made) {
            EXPECT_STREQ(made->metaObject()->className(), c.className);
            EXPECT_EQ(made->parent(), m_app.get());
        }
    }
}

} // namespace PlatformConfigurationTestCases
