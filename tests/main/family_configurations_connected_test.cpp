/*
 * Checks, against a simulator process started for a given platform, that the client picks the
 * matching configuration class, fills its status model, sends blackout and freeze to the processor
 * and lets go of the configuration on disconnecting. The whole sequence is one parameterized test,
 * as each stage builds on the state left by the one before. The simulator's live state changes
 * with a delay, so it is polled.
 */
#include "remote_client_fixture.h"

#include <platform_configurations/platform_configuration.h>

#include <models/processor_status/processor_status_property.h>
#include <models/stages/stacking_property_model.h>

#include <object_hex.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QAction>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace FamilyConfigurationsConnectedTestCases {

using State = RemoteManagementApp::State;

class FamilyConfigurationsConnectedTest : public RemoteClientFixture
{
protected:
    QString command(QString const& line) { return m_simulator.command(line); }

    // The live video mode state as the simulator holds it.
    VideoModeState simulatorVideoMode()
    {
        // The decoded object dies at the end of the function, so the state is returned as a copy.
        // Without an object of the right type the caller gets a default-constructed state, not an
        // error.
        QString const reply = command(QStringLiteral("get project %1 %2")
                                          .arg(Halcyte::videoModeStateTag.getArrayId())
                                          .arg(Halcyte::videoModeStateTag.getObjId()));
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        auto const* state = dynamic_cast<VideoModeState const*>(object.get());
        return state ? *state : VideoModeState();
    }

    SimulatedProcessorProcess m_simulator;
};

struct Case {
    Platform platform;
    char const* className;
};

class FamilyConfigurationsConnectedAsTest : public FamilyConfigurationsConnectedTest,
                                            public ::testing::WithParamInterface<Case>
{
};

TEST_P(FamilyConfigurationsConnectedAsTest, StatusLiveStateAndDisconnectionGoThroughTheFamilysConfiguration)
{
    Case const c = GetParam();
    {
        launch();
        // The platform is given twice, as the simulator's command-line argument and as the last
        // argument of the connection helper. Both take the number from the same case, so they
        // cannot diverge.
        ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QString::number(int(c.platform))},
                                     int(c.platform)));

        // Held weakly, so that these checks do not keep the configuration alive while a project is
        // opened; it is fetched again afterwards.
        std::weak_ptr<PlatformConfiguration> const connected = m_app->getPlatformConfiguration();
        ASSERT_FALSE(connected.expired());
        EXPECT_STREQ(connected.lock()->metaObject()->className(), c.className);
        EXPECT_FALSE(connected.lock()->isOffline());
        // The processor's status record reached the status model.
        AbstractPropertyModel* const status = connected.lock()->processorStatusModel();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->value(ProcessorStatusProperty::SerialNumber).toString(), QStringLiteral("SIM0001"));

        // A project on the processor: blackout and freeze write the live
        // state the processor holds.
        ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Live"), quint8(c.platform)));
        // A shared pointer this time: it keeps the object alive past disconnecting, so the later
        // comparison cannot meet a new object at a reused address.
        std::shared_ptr<PlatformConfiguration> configuration = m_app->getPlatformConfiguration();
        ASSERT_TRUE(configuration);
        for (PropertyId id : {PropertyId::Blackout, PropertyId::Freeze}) {
            AbstractPropertyModel* const model = configuration->getPropertyModel(id);
            ASSERT_NE(model, nullptr) << int(id);
            // Each switch is triggered once, so both have to start off for the poll below to see
            // blackout and freeze on together.
            QAction* const toggle = model->action(StackingPropertyModel::StackGroupProperty);
            ASSERT_NE(toggle, nullptr) << int(id);
            toggle->trigger();
        }
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] {
                VideoModeState const state = simulatorVideoMode();
                return state.blackoutEnabled && state.freezeEnabled;
            },
            remoteStepLimit));

        // Disconnecting replaces the configuration.
        m_app->disconnectFromProcessorInternal();
        ASSERT_TRUE(reaches(State::Idle));
        EXPECT_NE(m_app->getPlatformConfiguration(), configuration);
        EXPECT_FALSE(m_app->getPlatformConfiguration()) << "no family for a disconnected client";
    }
}

// Cases are numbered from 0 under the prefix Families, so a failure ending in /0 is W6 and one
// ending in /1 is KV70.
INSTANTIATE_TEST_SUITE_P(Families, FamilyConfigurationsConnectedAsTest,
                         ::testing::Values(Case{Platform::W6, "W6PlatformConfiguration"},
                                           Case{Platform::KV70, "KV70PlatformConfiguration"}));

} // namespace FamilyConfigurationsConnectedTestCases
