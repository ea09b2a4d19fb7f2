/*
 * Drives the control profile's property model through its numbered properties and checks what
 * comes back as values, flags, signals and undo steps. The fixture writes a template file, loads a
 * library from it and installs the access the model reaches templates through. The make helper
 * then builds a configuration and a model and routes project change signals to the model's hooks.
 * A setValue call therefore runs a command on the undo stack, the commit raises a change signal,
 * and the hook refreshes the model before the test reads it again. Tests have to call make before
 * touching the model, since SetUp leaves it unset.
 */
#include "live_control_database.h"

#include "../../appengine/live_controls/template_documents.h"
#include "../../platform_configurations/test_platform_configuration.h"

#include <models/live_control/live_control_meta_types.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/stacking_meta_types.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <appengine/live_controls/engine_live_control_template_access.h>
#include <appengine/live_controls/live_control_library.h>

#include <halcyte_objects/project/ip_control_profile.h>

#include <os/time.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace LiveControlProfilePropertyModelTestCases {

using Model = LiveControlProfilePropertyModel;
using TemplateDocuments::control;
using TemplateDocuments::document;

// The property ids of the spied valueChanged signals, in order.
std::vector<int> signalledIds(QSignalSpy const& spy)
{
    std::vector<int> list;
    // The first argument of valueChanged is the property id; the list keeps repeats, so a property
    // announced twice makes a comparison fail.
    for (QList<QVariant> const& arguments : spy)
        list.push_back(arguments.at(0).toInt());
    return list;
}

// A project with a library of one built-in template, "Four" (three 8-bit
// controls and one 16-bit one, five channels), reached through the engine's
// access, and the model of a configuration of the platform, following every
// committed change.
class LiveControlProfilePropertyModelTest : public LiveControlDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so the wrapper is needed to
        // stop this SetUp as well when the base one fails.
        ASSERT_NO_FATAL_FAILURE(LiveControlDatabaseTest::SetUp());
        QFile file(m_folders.filePath(QStringLiteral("builtin/four.xml")));
        // The folder has to exist before the open below, because QFile creates a missing file but
        // not a missing directory.
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("builtin"))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document(control(QStringLiteral("Red Gain")) + control(QStringLiteral("Green Gain"))
                                + control(QStringLiteral("Blue Gain"))
                                + control(QStringLiteral("Intensity Gain"), QStringLiteral("<Size>16</Size>")),
                            QStringLiteral("Four")));
        // Closing flushes the buffered bytes, so the load below reads a complete document.
        file.close();
        m_library = std::make_unique<LiveControlLibrary>(m_folders.filePath(QStringLiteral("builtin")),
                                                         m_folders.filePath(QStringLiteral("user")));
        m_library->load();
        // The access receives a bare pointer to the library, which therefore has to outlive it.
        m_access = std::make_unique<EngineLiveControlTemplateAccess>(m_library.get());
        LiveControlTemplateAccess::install(m_access.get());
    }
    void TearDown() override
    {
        // Goes from user to used: the model was built on a reference to the configuration, and the
        // access on a pointer to the library. Resetting them in another order would leave one of
        // them pointing at a destroyed object.
        m_model.reset();
        m_configuration.reset();
        m_access.reset();
        m_library.reset();
        NotificationController::cleanup();
        LiveControlDatabaseTest::TearDown();
    }

    // Makes the model of a configuration and opens the project.
    Model& make(Platform platform = Platform::W6, bool offline = true)
    {
        m_configuration = std::make_unique<TestConfiguration>(platform, offline);
        m_model = std::make_unique<Model>(*m_configuration, nullptr);
        using Hook = void (Model::*)(Archive::ObjectChangeSignal const&);
        struct Route {
            Archive::ObjectTag tag;
            Hook hook;
        };
        Route const routes[] = {
            {Halcyte::ipControlProfileTag, &Model::onIpControlProfileChange},
            {Halcyte::liveControlProfileTag, &Model::onLiveControlProfileChange},
            {Halcyte::liveControlStateTag, &Model::onLiveControlStateChange},
            {Halcyte::projectPropertiesTag, &Model::onProjectPropertiesChange},
            {Halcyte::stackingPropertiesTag, &Model::onStackingPropertiesChange},
            {Halcyte::stackingMemberStateTag, &Model::onStackingMemberStateChange},
            {Halcyte::stackingCommunicationStateTag, &Model::onStackingCommsStateChange},
        };
        // A change whose tag is missing from the table never reaches the model, and a test would
        // go on reading the old value. A new hook of the model needs its row here.
        for (Route const& route : routes) {
            // Copied out of the row because the lambda outlives the table, which is gone when make
            // returns. The lambda looks m_model up when the signal arrives, so it serves whichever
            // model is held then.
            Hook const hook = route.hook;
            watch(route.tag, [this, hook](Archive::ObjectChangeSignal const& s) { (m_model.get()->*hook)(s); });
        }
        // Comes after the watches, so no change can fall between the model's reading of the
        // project and its first signal.
        m_model->onProjectOpened();
        return *m_model;
    }

    // Members are destroyed in reverse order of declaration, so the folder goes last, after
    // everything that may refer to files in it.
    QTemporaryDir m_folders;
    std::unique_ptr<LiveControlLibrary> m_library;
    std::unique_ptr<EngineLiveControlTemplateAccess> m_access;
    std::unique_ptr<TestConfiguration> m_configuration;
    std::unique_ptr<Model> m_model;
};

TEST_F(LiveControlProfilePropertyModelTest, ProtocolTextsNameTheUniverseOfTheNetworkProtocols)
{
    Model& model = make();
    struct Case {
        unsigned int protocol;
        char const* text;
        unsigned int universe;
        AbstractPropertyModel::Flags universeFlags;
    };
    // The rows run on one model and their order matters. Going from Art-Net to sACN lifts the
    // universe from 0 to 1, and going on to Debug shows it as 0 again. The universe's flags are 3
    // for protocols 2 and 3 and 1 for the others.
    Case const cases[] = {
        {1, "DMX", 0, AbstractPropertyModel::Flags(1)},
        {2, "Art-Net 0", 0, AbstractPropertyModel::Flags(3)},
        {3, "sACN 1", 1, AbstractPropertyModel::Flags(3)},
        {5, "Debug", 0, AbstractPropertyModel::Flags(1)},
        {0, "", 0, AbstractPropertyModel::Flags(1)},
    };
    // Each row's protocol differs from the one before it, so each setValue adds exactly one step:
    // 1 after DMX, 5 after the last row. Two equal neighbours would break this count.
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(model.setValue(Model::ProtocolProperty, c.protocol));
        EXPECT_EQ(m_stack.count(), ++steps);
        // The protocol is set as an unsigned int but expected back as an int.
        EXPECT_EQ(model.value(Model::ProtocolProperty), QVariant(int(c.protocol)));
        EXPECT_EQ(model.value(Model::ProtocolTextProperty), QVariant(QString::fromLatin1(c.text)));
        EXPECT_EQ(model.value(Model::UniverseProperty), QVariant(c.universe));
        EXPECT_EQ(model.flags(Model::UniverseProperty), c.universeFlags);
    }
}

TEST_F(LiveControlProfilePropertyModelTest, ChangingOnlyTheUniverseReemitsItAndTheText)
{
    Model& model = make();
    // The spy is created after this step, so the signals of the protocol change are not counted
    // below.
    ASSERT_TRUE(model.setValue(Model::ProtocolProperty, 2u));
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(model.setValue(Model::UniverseProperty, 7));
    // Id 3 is the universe and 4 the text made from it. The protocol, id 2, did not change and
    // must not be announced.
    EXPECT_EQ(signalledIds(values), (std::vector<int>{3, 4}));
    EXPECT_EQ(model.value(Model::ProtocolTextProperty), QVariant(QStringLiteral("Art-Net 7")));
    // A universe the profile cannot hold is refused rather than wrapped.
    EXPECT_FALSE(model.setValue(Model::UniverseProperty, 65536 + 7));
    // One step for the protocol and one for universe 7; the refused value adds none.
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(LiveControlProfilePropertyModelTest, FlagsFollowTheProtocolTheTemplateAndTheSwitch)
{
    Model& model = make();
    // The steps build on each other: each row changes one thing and keeps the state of the rows
    // above, so a row cannot be moved or run alone. The DMX row, for instance, still has the
    // template and the switch from earlier, which is why its last three columns stay at 2, 3, 3.
    struct Case {
        char const* name;
        std::function<void()> step;
        int flags3, flags5, flags7, flags9;
    };
    Case const cases[] = {
        {"no protocol, no template", [] {}, 1, 3, 2, 2},
        {"Art-Net, no template", [&] { ASSERT_TRUE(model.setValue(2, 2u)); }, 3, 3, 2, 2},
        {"Art-Net with a template", [&] { ASSERT_TRUE(model.setValue(5, QStringLiteral("Four"))); }, 3, 3, 3, 3},
        {"switched on", [&] { ASSERT_TRUE(model.setValue(9, true)); }, 3, 2, 3, 3},
        {"DMX", [&] { ASSERT_TRUE(model.setValue(2, 1u)); }, 1, 2, 3, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The assertions inside a step only leave the lambda, so the flags of the row are still
        // checked after a failed step.
        c.step();
        EXPECT_EQ(model.flags(3), AbstractPropertyModel::Flags(c.flags3));
        EXPECT_EQ(model.flags(5), AbstractPropertyModel::Flags(c.flags5));
        EXPECT_EQ(model.flags(7), AbstractPropertyModel::Flags(c.flags7));
        // Ids 7 and 8 are expected to move together and share one column.
        EXPECT_EQ(model.flags(8), AbstractPropertyModel::Flags(c.flags7));
        EXPECT_EQ(model.flags(9), AbstractPropertyModel::Flags(c.flags9));
    }
}

TEST_F(LiveControlProfilePropertyModelTest, ALibraryTemplateBringsItsFootprint)
{
    Model& model = make();
    // Without a template the values are invalid rather than zero. That keeps "no template" apart
    // from the start address 0, which is a valid value once a template is set.
    EXPECT_FALSE(model.value(Model::ProfileNameProperty).isValid());
    EXPECT_FALSE(model.value(Model::FootprintProperty).isValid());
    EXPECT_FALSE(model.value(Model::StartAddressProperty).isValid());

    EXPECT_TRUE(model.setValue(Model::ProfileNameProperty, QStringLiteral("Four")));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Control Profile"));
    EXPECT_EQ(model.value(Model::ProfileNameProperty), QVariant(QStringLiteral("Four")));
    // The footprint counts channels, not controls: three 8-bit controls take one each and the
    // 16-bit one takes two, 3 + 2 = 5, while the profile's count below is 4.
    EXPECT_EQ(model.value(Model::FootprintProperty), QVariant(5u));
    EXPECT_EQ(model.value(Model::StartAddressProperty), QVariant(0u));
    EXPECT_EQ(profile()->count(), 4u);

    // A name the library lacks installs an empty template.
    EXPECT_TRUE(model.setValue(Model::ProfileNameProperty, QStringLiteral("Missing")));
    EXPECT_EQ(profile()->count(), 0u);
    EXPECT_FALSE(model.value(Model::FootprintProperty).isValid());
    // Undoing has to bring back the former template with its controls, not just its name; the
    // footprint of 5 shows that it did.
    m_stack.undo();
    EXPECT_EQ(model.value(Model::FootprintProperty), QVariant(5u));
}

TEST_F(LiveControlProfilePropertyModelTest, WithoutAConnectedProcessorTheAddressesAreZero)
{
    Model& model = make();
    EXPECT_EQ(model.value(Model::RawTcpAddressProperty), QVariant(QStringLiteral("0.0.0.0")));
    EXPECT_EQ(model.value(Model::HttpAddressProperty), QVariant(QStringLiteral("0.0.0.0")));
    EXPECT_EQ(model.value(Model::RawTcpPortProperty), QVariant(23));
    EXPECT_EQ(model.value(Model::HttpPortProperty), QVariant(80));
    EXPECT_EQ(model.value(Model::OfflineProperty), QVariant(true));
    // 0xE has bits 1, 2 and 3 set on the default W6 platform; J4 is expected to give 0xC, which
    // lacks bit 1.
    EXPECT_EQ(model.value(Model::SupportedProtocolsProperty), QVariant(0xEu));

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(model.setValue(Model::IpControlEnabledProperty, true));
    // The switch announces itself alone; none of the addresses or ports above is emitted along
    // with it.
    EXPECT_EQ(signalledIds(values), (std::vector<int>{11}));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set IP Controls Enabled"));
}

TEST_F(LiveControlProfilePropertyModelTest, TheLastMessageIsStampedWithItsTime)
{
    Model& model = make();
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    // The clock is read on both sides of the call, so the stamp can be checked without knowing it
    // exactly. Both bounds are inclusive, because all three readings may fall in the same
    // millisecond.
    qint64 const before = Time::millisecsSinceBoot();
    EXPECT_TRUE(model.setValue(Model::LastMessageValidProperty, true));
    qint64 const after = Time::millisecsSinceBoot();
    // Only id 18 is announced. The time changes with it but gets no signal of its own.
    EXPECT_EQ(signalledIds(values), (std::vector<int>{18}));
    EXPECT_EQ(model.value(18), QVariant(true));
    QVariant const time = model.value(Model::LastMessageTimeProperty);
    EXPECT_EQ(time.userType(), int(QMetaType::ULongLong));
    // The stamp is unsigned, so it is converted before it is compared with the signed clock
    // readings.
    EXPECT_GE(qint64(time.toULongLong()), before);
    EXPECT_LE(qint64(time.toULongLong()), after);
    // Receiving a message is not an edit of the project, so there must be nothing to undo.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(LiveControlProfilePropertyModelTest, TheConfigurationRoutesRemoteIoMessagesToPropertyEighteen)
{
    Model& model = make();
    // This path does not use the project's change signals: the configuration finds the model
    // through this registration, which make does not do.
    m_configuration->registerProperty(PropertyId::LiveControlProfile, &model);
    m_configuration->remoteIoMessageReceivedEvent(true);
    EXPECT_EQ(model.value(Model::LastMessageValidProperty), QVariant(true));
    m_configuration->remoteIoMessageReceivedEvent(false);
    EXPECT_EQ(model.value(Model::LastMessageValidProperty), QVariant(false));
}

TEST_F(LiveControlProfilePropertyModelTest, EqualValuesMakeNoUndoStep)
{
    Model& model = make();
    ASSERT_TRUE(model.setValue(Model::ProfileNameProperty, QStringLiteral("Four")));
    ASSERT_TRUE(model.setValue(Model::ProtocolProperty, 2u));
    // Drops the two steps of the setup, so the zero expected at the end counts only the writes
    // below.
    m_stack.clear();
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    for (int id : {2, 3, 5, 7, 9, 11}) {
        SCOPED_TRACE(id);
        // Writes back exactly what was read. It fails if a property's read type is not accepted as
        // equal by its own setter, not just if the values differ.
        EXPECT_FALSE(model.setValue(id, model.value(id)));
    }
    // Relies on Disabled being the stacking mode of a project in which nothing has been set.
    EXPECT_FALSE(model.setValue(Model::StackingModeProperty, QVariant::fromValue(StackingMode::Disabled)));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(values.count(), 0);
}

TEST_F(LiveControlProfilePropertyModelTest, FixedPropertiesActionAndName)
{
    Model& model = make(Platform::J4);
    EXPECT_EQ(model.name(), QStringLiteral("Control"));
    for (int id : {8, 12, 13, 30})
        EXPECT_FALSE(model.value(id).isValid()) << id;
    EXPECT_FALSE(model.setValue(8, 1));
    EXPECT_EQ(model.value(Model::SupportedProtocolsProperty), QVariant(0xCu));
    EXPECT_EQ(model.flags(Model::ButtonsEnabledProperty), AbstractPropertyModel::Flags(3));
    ASSERT_NE(model.action(0), nullptr);
    EXPECT_EQ(model.action(0)->text(), QStringLiteral("Import..."));
    EXPECT_EQ(model.action(0)->toolTip(), QStringLiteral("Import Live Control profile templates"));
    EXPECT_EQ(model.action(1), nullptr);

    // The second make destroys the first model, so the reference model above must not be used from
    // here on.
    Model& w6 = make(Platform::W6);
    // The same property has flags 3 on J4 and 1 on W6, so the platform decides them.
    EXPECT_EQ(w6.flags(Model::ButtonsEnabledProperty), AbstractPropertyModel::Flags(1));
}

TEST_F(LiveControlProfilePropertyModelTest, ButtonSettingsAreOneStepEach)
{
    Model& model = make();
    using Behaviour = ProjectProperties::FreezeButtonBehaviour;
    EXPECT_EQ(model.value(Model::ButtonsEnabledProperty), QVariant(true));
    // The variant carries the enum type itself, not an int, and readers extract it by that type.
    // The registered name is compared as text, so renaming or moving the enum shows up here.
    EXPECT_STREQ(model.value(Model::FreezeButtonBehaviourProperty).typeName(),
                 "ProjectProperties::FreezeButtonBehaviour");
    EXPECT_STREQ(model.value(Model::FreezeButtonFrameProperty).typeName(), "std::optional<FrameId>");

    EXPECT_TRUE(model.setValue(Model::ButtonsEnabledProperty, false));
    EXPECT_TRUE(model.setValue(Model::FreezeButtonBehaviourProperty, QVariant::fromValue(Behaviour::Frame)));
    EXPECT_TRUE(model.setValue(Model::FreezeButtonFrameProperty, QVariant::fromValue(std::optional<FrameId>(3))));
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(model.value(Model::ButtonsEnabledProperty), QVariant(false));
    EXPECT_EQ(model.value(Model::FreezeButtonBehaviourProperty).value<Behaviour>(), Behaviour::Frame);
    EXPECT_EQ(model.value(Model::FreezeButtonFrameProperty).value<std::optional<FrameId>>(), std::optional<FrameId>(3));

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    // An empty optional is a proper value meaning that no frame is chosen: setting it succeeds,
    // announces id 29 and reads back as a variant holding an empty optional.
    EXPECT_TRUE(model.setValue(Model::FreezeButtonFrameProperty, QVariant::fromValue(std::optional<FrameId>())));
    EXPECT_EQ(signalledIds(values), (std::vector<int>{29}));
    EXPECT_FALSE(model.value(Model::FreezeButtonFrameProperty).value<std::optional<FrameId>>().has_value());
}

TEST_F(LiveControlProfilePropertyModelTest, StackingSettersRunTheirCommands)
{
    Model& model = make(Platform::W6, false);
    // The mode goes first because the name shown depends on it: a leader shows the project's own
    // stack name, whereas with stacking disabled the name has no value.
    EXPECT_TRUE(model.setValue(Model::StackingModeProperty, QVariant::fromValue(StackingMode::Leader)));
    EXPECT_TRUE(model.setValue(Model::StackIdProperty, QVariant::fromValue(uchar(7))));
    EXPECT_TRUE(model.setValue(Model::StackNameProperty, QStringLiteral("Stage")));
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(model.value(Model::StackingModeProperty).value<StackingMode>(), StackingMode::Leader);
    EXPECT_EQ(model.value(Model::StackIdProperty), QVariant(7));
    EXPECT_EQ(model.value(Model::StackNameProperty), QVariant(QStringLiteral("Stage")));
    // The commands refuse an unchanged value.
    EXPECT_FALSE(model.setValue(Model::StackIdProperty, 7));
    // Still the three steps from above, so the refused id left nothing on the undo stack.
    EXPECT_EQ(m_stack.count(), 3);
}

} // namespace LiveControlProfilePropertyModelTestCases
