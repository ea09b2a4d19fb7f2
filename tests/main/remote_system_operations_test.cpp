#include "firmware_image_file.h"
#include "remote_client_fixture.h"

#include <main/processor_going_down_requests.h>
#include <main/remote_email_test.h>
#include <main/shipped_processor_firmware.h>
#include <appengine/halcyte_actions.h>
#include <appengine/notifications/email_settings_model.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_response_packet.h>
#include <widgets/connection/authentication_dialog.h>
#include <widgets/connection/import_processor_firmware_dialog.h>
#include <widgets/root_node/root_node_configuration_widget.h>

#include <appengine/panel_operations.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <models/panels/panel_property_model.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <halcyte_objects/vocabulary/text_constants.h>

#include <modal_answer.h>
#include <panel_writes_digest.h>

#include <QCommandLinkButton>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>

namespace RemoteSystemOperationsTestCases {

using State = RemoteManagementApp::State;

// The application with the firmware file the user picks and the folder of
// the shipped firmware set by the test, counting what the processor sends.
class SystemOperationsApp : public RemoteClientTestApp
{
public:
    using RemoteClientTestApp::RemoteClientTestApp;
    using RemoteManagementApp::formatInternalStorageInternal;
    using RemoteManagementApp::getIvraParameterData;
    using RemoteManagementApp::applyParameterDataToModules;
    using RemoteManagementApp::requestFailover;
    using RemoteManagementApp::restoreFactorySettingsInternal;

    QString pickedFirmware;
    QString shippedFolder;
    std::map<int, int> receivedTypes;

    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override
    {
        ++receivedTypes[packet->packetType()];
        RemoteClientTestApp::handleProcessorCommsPacket(socketId, packet);
    }

protected:
    QString chooseProcessorFirmware() override { return pickedFirmware; }
    QString shippedFirmwareFolder() const override { return shippedFolder; }
};

// A configuration of the platform with its real definition and the
// application's own engine, so its e-mail settings are the processor's.
class SystemOperationsConfiguration : public PlatformConfiguration
{
public:
    SystemOperationsConfiguration(Platform platform, bool offline, HalcyteAppEngine& engine, QObject* parent)
        : PlatformConfiguration(offline, false, engine, createPlatformDefinition(platform), parent)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

QByteArray copiedA;
QByteArray copiedB;
int copiesA = 0;
int copiesB = 0;
void copyToA(QByteArray const& data)
{
    copiedA = data;
    ++copiesA;
}
void copyToB(QByteArray const& data)
{
    copiedB = data;
    ++copiesB;
}

class RemoteSystemOperationsTest : public RemoteClientFixture
{
protected:
    void TearDown() override
    {
        RemoteClientFixture::TearDown();
        ManagementApp::setPlatformConfigurationFactory({});
    }

    SystemOperationsApp* launchApp()
    {
        ManagementApp::setPlatformConfigurationFactory(
            [](Platform platform, bool offline, bool, HalcyteAppEngine& engine,
               QObject* parent) -> std::shared_ptr<PlatformConfiguration> {
                return std::make_shared<SystemOperationsConfiguration>(platform, offline, engine, parent);
            });
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{"--remote"});
        m_system = new SystemOperationsApp(m_arguments->argc(), m_arguments->argv());
        ManagementApp::setInstance(m_system);
        m_system->shippedFolder = m_dir.filePath(QStringLiteral("Resources"));
        QDir().mkpath(m_system->shippedFolder);
        adopt(m_system);
        return m_system;
    }

    // The fixture's launch steps for our own application object.
    void adopt(RemoteClientTestApp* app)
    {
        m_app = app;
        useTestCommunications();
        QCoreApplication::sendPostedEvents(m_app);
        ASSERT_NE(comms(), nullptr);
    }

    // Launches, starts the simulator and connects; the simulator's key.
    unsigned int connected(QStringList const& options = {})
    {
        launchApp();
        if (!startSimulator(m_simulator, options))
            return DiscoveredProcessorsModel::NoKey;
        unsigned int const key = discovered(QStringLiteral("SIM0001"));
        if (key == DiscoveredProcessorsModel::NoKey || !m_app->connectToProcessor(key) || !reaches(State::Connected))
            return DiscoveredProcessorsModel::NoKey;
        return key;
    }

    QString sim(QString const& line) { return m_simulator.command(line); }
    bool simShows(QString const& line, QString const& reply)
    {
        return QvTest::processEventsUntil([&] { return sim(line) == reply; }, remoteStepLimit);
    }
    // The version the processor list shows for the simulator.
    QString listedVersion()
    {
        unsigned int const key = processors().key(0, QStringLiteral("SIM0001"));
        DiscoveredProcessor const* const processor = processors().getProcessor(key);
        return processor ? processor->properties.version.toString(QString::fromLatin1(Halcyte::versionFormat))
                         : QString();
    }
    static QString sha256Of(QString const& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    static void choose(int button)
    {
        ModalAnswer::next<ImportProcessorFirmwareDialog>([button](ImportProcessorFirmwareDialog* dialog) {
            if (button < 0)
                ModalAnswer::click(dialog, dialog->form().cancelButton);
            else
                ModalAnswer::click(dialog, dialog->form().choiceButtons.at(std::size_t(button)));
        });
    }
    static void answerBox(QMessageBox::StandardButton button, QString* text = nullptr)
    {
        ModalAnswer::next<QMessageBox>([button, text](QMessageBox* box) {
            if (text)
                *text = box->windowTitle() + QStringLiteral(": ") + box->text();
            ModalAnswer::click(box, box->button(button));
        });
    }

    SimulatedProcessorProcess m_simulator;
    SystemOperationsApp* m_system = nullptr;
};

// A user's image with each choice of the dialog: saved (and then refused
// under the same name), loaded only, or not sent at all.
TEST_F(RemoteSystemOperationsTest, AUsersFirmwareWithEachChoice)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    // The processor would restart with the image; this test stays connected.
    ASSERT_EQ(sim(QStringLiteral("firmware-restart 600000")), QStringLiteral("ok"));
    QString const image = m_dir.filePath(QStringLiteral("user.fw"));
    ASSERT_TRUE(writeFirmwareImage(image, SoftwareVersion(9, 8, 7, 0)));
    m_system->pickedFirmware = image;
    QString const digest = QStringLiteral("ok ") + sha256Of(image);

    choose(0);
    m_system->reloadProcessorFirmware();
    EXPECT_TRUE(simShows(QStringLiteral("sha256 user.fw"), digest));
    EXPECT_TRUE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/firmware/user.fw")));
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return ProcessorFirmwareLibrary::instance()->firmwareExists(QStringLiteral("user.fw")); }));
    EXPECT_EQ(sim(QStringLiteral("firmware-version ") + image), QStringLiteral("ok 9.8.7"));

    // Saving again under that name is refused before anything goes.
    QString refusal;
    int const headers = sim(QStringLiteral("received 4")).mid(3).toInt();
    ModalAnswer::next<ImportProcessorFirmwareDialog>([&](ImportProcessorFirmwareDialog* dialog) {
        ModalAnswer::click(dialog, dialog->form().choiceButtons.at(0));
        answerBox(QMessageBox::Ok, &refusal);
    });
    m_system->reloadProcessorFirmware();
    EXPECT_EQ(refusal, QStringLiteral("Import Firmware: user.fw already exists on the processor"));
    EXPECT_EQ(sim(QStringLiteral("received 4")).mid(3).toInt(), headers);

    // Loading only skips the name check and keeps nothing new.
    QString const other = m_dir.filePath(QStringLiteral("other.fw"));
    ASSERT_TRUE(writeFirmwareImage(other, SoftwareVersion(9, 8, 8, 0), 9000));
    m_system->pickedFirmware = other;
    choose(1);
    m_system->reloadProcessorFirmware();
    EXPECT_TRUE(simShows(QStringLiteral("sha256 other.fw"), QStringLiteral("ok ") + sha256Of(other)));
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/firmware/other.fw")));

    // Cancel sends nothing.
    int const before = sim(QStringLiteral("received 4")).mid(3).toInt();
    choose(-1);
    m_system->reloadProcessorFirmware();
    EXPECT_EQ(sim(QStringLiteral("received 4")).mid(3).toInt(), before);
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join(QLatin1Char('\n')).toStdString();
}

// A stored image: delete asks first (Cancel keeps it), reload asks and the
// processor comes back announcing the image's version.
TEST_F(RemoteSystemOperationsTest, StoredFirmwareIsDeletedOrReloaded)
{
    launchApp();
    ASSERT_TRUE(m_simulator.start());
    QString const folder = m_simulator.projectsFolder() + QStringLiteral("/firmware");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFirmwareImage(folder + QStringLiteral("/stored.fw"), SoftwareVersion(7, 1, 2, 0)));
    ASSERT_TRUE(writeFirmwareImage(folder + QStringLiteral("/old.fw"), SoftwareVersion(6, 0, 0, 0)));
    m_entries.push_back({QStringLiteral("Sim"), 0x7F000001, m_simulator.port()});
    comms()->directConnectModel()->setEntries(m_entries);
    comms()->findServices();
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_TRUE(m_app->connectToProcessor(key) && reaches(State::Connected));

    QString question;
    answerBox(QMessageBox::Cancel, &question);
    m_system->deleteProcessorFirmware(QStringLiteral("old.fw"), false);
    EXPECT_EQ(question, QStringLiteral("Delete Firmware: The firmware, old.fw, will be removed from the processor."));
    m_system->deleteProcessorFirmware(QStringLiteral("old.fw"), true);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !QFile::exists(folder + QStringLiteral("/old.fw")); }));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/stored.fw")));
    EXPECT_EQ(sim(QStringLiteral("received 147")), QStringLiteral("ok 1"));

    answerBox(QMessageBox::Cancel);
    m_system->reloadProcessorFirmware(QStringLiteral("stored.fw"));
    EXPECT_EQ(sim(QStringLiteral("received 146")), QStringLiteral("ok 0"));
    answerBox(QMessageBox::Ok, &question);
    m_system->reloadProcessorFirmware(QStringLiteral("stored.fw"));
    EXPECT_EQ(question, QStringLiteral("Reload Firmware: You will be disconnected from the processor."));
    EXPECT_TRUE(reaches(State::Idle));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return listedVersion() == QLatin1String("7.1.2"); },
                                           remoteStepLimit))
        << listedVersion().toStdString();
}

// The shipped image goes over a soft connection to a processor of another
// version, which comes back with this program's version and then connects.
TEST_F(RemoteSystemOperationsTest, ShippedFirmwareOverASoftConnection)
{
    launchApp();
    QString const current = SoftwareVersion::currentVersion.toString(QString::fromLatin1(Halcyte::versionFormat));
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--version"), QStringLiteral("3.5")}));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    EXPECT_EQ(listedVersion(), QStringLiteral("3.5"));

    // Without the file there is nothing to load and no connection is made.
    EXPECT_FALSE(m_system->hasCompatibleFirmware(key));
    EXPECT_FALSE(m_system->reloadProcessorFirmware(key));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral(
                                   "Reload Processor Firmware: Cannot find processor firmware. Try reinstalling "
                                   "Quorvel Remote.")}));
    EXPECT_EQ(ShippedProcessorFirmware::prefix(4), QString());
    EXPECT_EQ(ShippedProcessorFirmware::prefix(6), QStringLiteral("/quorvel_KV70_X9_"));

    QString const shipped = m_system->shippedFolder + QStringLiteral("/quorvel_W6_Q7_J4_") + current + QStringLiteral(".fw");
    ASSERT_TRUE(writeFirmwareImage(shipped, SoftwareVersion::currentVersion));
    ASSERT_TRUE(m_system->hasCompatibleFirmware(key));
    EXPECT_TRUE(m_system->reloadProcessorFirmware(key));
    EXPECT_FALSE(m_system->softConnection());
    EXPECT_TRUE(simShows(QStringLiteral("sha256 ") + QFileInfo(shipped).fileName(),
                         QStringLiteral("ok ") + sha256Of(shipped)));
    // Not kept: only loaded.
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/firmware/") + QFileInfo(shipped).fileName()));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return listedVersion() == current; }, remoteStepLimit))
        << listedVersion().toStdString();
    EXPECT_TRUE(reaches(State::Idle));

    unsigned int const again = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(again, DiscoveredProcessorsModel::NoKey);
    EXPECT_TRUE(m_app->connectToProcessor(again));
    EXPECT_TRUE(reaches(State::Connected));
}

// Factory reset and format: in progress once sent, then the processor's
// verdict; a disconnection puts them back to idle.
TEST_F(RemoteSystemOperationsTest, FactoryResetAndFormatFeedback)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    FeedbackAction* const reset = HalcyteActions::restoreFactorySettings;
    FeedbackAction* const format = HalcyteActions::formatInternalStorage;
    ASSERT_TRUE(reset && format);

    ASSERT_EQ(sim(QStringLiteral("hold 13")), QStringLiteral("ok"));
    EXPECT_TRUE(m_system->restoreFactorySettingsInternal());
    EXPECT_EQ(reset->state(), FeedbackAction::InProgress);
    ASSERT_EQ(sim(QStringLiteral("release 13")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return reset->state() == FeedbackAction::Succeeded; }));

    ASSERT_EQ(sim(QStringLiteral("maintenance-result 0")), QStringLiteral("ok"));
    EXPECT_TRUE(m_system->formatInternalStorageInternal());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return format->state() == FeedbackAction::Failed; }));

    m_app->disconnectFromProcessorInternal();
    EXPECT_TRUE(reaches(State::Idle));
    EXPECT_EQ(reset->state(), FeedbackAction::Idle);
    EXPECT_EQ(format->state(), FeedbackAction::Idle);
    // Without a processor there is nothing to do.
    EXPECT_TRUE(m_system->restoreFactorySettingsInternal());
    EXPECT_EQ(reset->state(), FeedbackAction::Idle);
}

// Failover only for a platform that has it.
TEST_F(RemoteSystemOperationsTest, FailoverByPlatformFlag)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    m_app->setPlatformConfiguration(Platform::W6, false);
    EXPECT_FALSE(m_system->requestFailover());
    m_app->setPlatformConfiguration(Platform::KV70, false);
    EXPECT_TRUE(m_system->requestFailover());
    EXPECT_TRUE(simShows(QStringLiteral("received 202"), QStringLiteral("ok 1")));
}

// From the processor list: a password asked for and given, a wrong one,
// and requests for a processor already going down told together after a
// second.
TEST_F(RemoteSystemOperationsTest, RebootAndShutdownFromTheList)
{
    launchApp();
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--password"), QStringLiteral("secret")}));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);

    // A wrong password: asked again as incorrect, then given up.
    ASSERT_EQ(sim(QStringLiteral("reboot-time 600000")), QStringLiteral("ok"));
    QStringList shown;
    ModalAnswer::next<AuthenticationDialog>([&](AuthenticationDialog* dialog) {
        shown << dialog->form().captionLabel->text();
        QTest::keyClicks(dialog->form().passwordEdit, QStringLiteral("wrong"));
        ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Ok));
        ModalAnswer::next<AuthenticationDialog>([&](AuthenticationDialog* again) {
            shown << again->form().captionLabel->text();
            ModalAnswer::click(again, again->form().buttonBox->button(QDialogButtonBox::Cancel));
        });
    });
    m_system->shutdownProcessor(key);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return shown.size() == 2; }));
    EXPECT_TRUE(shown.value(0).contains(QLatin1String("requires a password"))) << shown.value(0).toStdString();
    EXPECT_TRUE(shown.value(1).contains(QLatin1String("was incorrect"))) << shown.value(1).toStdString();
    EXPECT_EQ(sim(QStringLiteral("received 201")), QStringLiteral("ok 1"));
    EXPECT_EQ(sim(QStringLiteral("going-down")), QStringLiteral("ok 0"));

    // The right one: the processor goes down and the list says so.
    ModalAnswer::next<AuthenticationDialog>([](AuthenticationDialog* dialog) {
        QTest::keyClicks(dialog->form().passwordEdit, QStringLiteral("secret"));
        ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Ok));
    });
    m_system->rebootProcessor(key);
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return processors().processorState(key) == DiscoveredProcessor::Rebooting; }));
    EXPECT_EQ(sim(QStringLiteral("received 200")), QStringLiteral("ok 1"));

    // Three more requests within the second: one message, nothing sent.
    int const reboots = sim(QStringLiteral("received 17")).mid(3).toInt();
    m_system->rebootProcessor(key);
    m_system->shutdownProcessor(key);
    m_system->rebootProcessor(key);
    EXPECT_TRUE(m_system->goingDownRequests().noticePending());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral("Error: 3 processor(s) are already rebooting or shutting "
                                                           "down: Simulated processor (SIM0001), Simulated processor "
                                                           "(SIM0001), Simulated processor (SIM0001)")}));
    EXPECT_EQ(sim(QStringLiteral("received 17")).mid(3).toInt(), reboots);
}

// A processor that answers a reboot with "going down" but stays online is
// shown rebooting only as long as a reboot takes: seen answering after it,
// it is online again and takes the next request; one that really goes down
// comes back online.
TEST_F(RemoteSystemOperationsTest, ARebootThatNeverHappensIsForgottenAfterTheRebootTime)
{
    launchApp();
    ASSERT_TRUE(startSimulator(m_simulator));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    processors().setGoingDownDuration(1000);
    ASSERT_EQ(sim(QStringLiteral("reboot-answer 2")), QStringLiteral("ok"));
    auto const reboots = [&] { return sim(QStringLiteral("received 17")).mid(3).toInt(); };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Each request is sent, none refused as already going down.
        int const sent = reboots();
        m_system->rebootProcessor(key);
        EXPECT_TRUE(simShows(QStringLiteral("received 17"), QStringLiteral("ok %1").arg(sent + 1)));
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] { return processors().processorState(key) == DiscoveredProcessor::Rebooting; }));
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] { return processors().processorState(key) == DiscoveredProcessor::Online; }));
        EXPECT_EQ(processors().key(0, QStringLiteral("SIM0001")), key);
    }
    EXPECT_FALSE(m_system->goingDownRequests().noticePending());

    // A reboot that happens: the processor comes back on a new connection, online.
    ASSERT_EQ(sim(QStringLiteral("reboot-answer none")), QStringLiteral("ok"));
    ASSERT_EQ(sim(QStringLiteral("reboot-time 200")), QStringLiteral("ok"));
    QSignalSpy removed(&processors(), &DiscoveredProcessorsModel::processorRemoved);
    QSignalSpy added(&processors(), &DiscoveredProcessorsModel::processorAdded);
    m_system->rebootProcessor(key);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return removed.count() > 0 && added.count() > 0; }, remoteStepLimit));
    unsigned int const back = processors().key(0, QStringLiteral("SIM0001"));
    ASSERT_NE(back, DiscoveredProcessorsModel::NoKey);
    EXPECT_EQ(processors().processorState(back), DiscoveredProcessor::Online);
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

// Panel writes beyond one packet arrive whole and in order; resets and root
// nodes both ways.
TEST_F(RemoteSystemOperationsTest, PanelWritesResetsAndRootNodes)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    PanelParameterWriter::ParameterWritesByPanel writes;
    std::map<NodeAddress, std::vector<PIDValue>> expected;
    for (int d = 0; d < 3000; ++d) {
        for (int e = 0; e < 3; ++e) {
            PIDValue const value(PID(quint16(100 + e), quint16(d % 7)), QByteArray(5, char('a' + (d + e) % 26)));
            writes[NodeAddress(0x10000 + d)].push_back(value);
            expected[NodeAddress(0x10000 + d)].push_back(value);
        }
    }
    m_system->setPanelParameters(writes, true);
    QString const joined = QStringLiteral("ok devices=3000 entries=9000 digest=%1 resets=0 rootnodes=0 selection=-1")
                               .arg(QString::fromLatin1(panelWritesDigest(expected)));
    EXPECT_TRUE(simShows(QStringLiteral("panels"), joined));
    EXPECT_GE(sim(QStringLiteral("received 167")).mid(3).toInt(), 2);

    ASSERT_EQ(sim(QStringLiteral("panels-clear")), QStringLiteral("ok"));
    m_system->setPanelParameter({1, 2}, PID(9), QByteArray(1, '\x01'), false);
    m_system->setPanelParameter({1, 2}, PID(9), QByteArray(1, '\x01'), true);
    m_system->resetPanels({4, 5, 6});
    m_system->configureRootNodes({8}, QByteArray(1024, '\0'));
    bitvector selection(2200);
    selection.set(3);
    selection.set(2000);
    m_system->configureRootNodes(selection);
    std::map<NodeAddress, std::vector<PIDValue>> const same{
        {1, {{PID(9), QByteArray(1, '\x01')}, {PID(9), QByteArray(1, '\x01')}}},
        {2, {{PID(9), QByteArray(1, '\x01')}, {PID(9), QByteArray(1, '\x01')}}}};
    EXPECT_TRUE(simShows(QStringLiteral("panels"),
                         QStringLiteral("ok devices=2 entries=4 digest=%1 resets=3 rootnodes=1 selection=2")
                             .arg(QString::fromLatin1(panelWritesDigest(same)))));
}

// The adjustment records go in remote mode; the copy has one pending
// callback, which the latest request owns and a disconnection forgets.
TEST_F(RemoteSystemOperationsTest, AdjustmentPacketsAndOnePendingCopy)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    m_system->sendIvraRedrawEvent(IvraRedrawData());
    m_system->sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData());
    m_system->sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData());
    m_system->sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData());
    m_system->sendIvraResetAdjustmentEvent(IvraResetAdjustmentData());
    m_system->sendIvraResetEvent(IvraResetData());
    m_system->sendIvraInterruptEvent(IvraInterruptData());
    for (int type = 181; type <= 187; ++type)
        EXPECT_TRUE(simShows(QStringLiteral("received %1").arg(type), QStringLiteral("ok 1"))) << type;

    copiesA = copiesB = 0;
    ASSERT_EQ(sim(QStringLiteral("ivra-data first")), QStringLiteral("ok"));
    ASSERT_EQ(sim(QStringLiteral("hold 189")), QStringLiteral("ok"));
    m_system->getIvraParameterData(&copyToA);
    m_system->getIvraParameterData(&copyToB);
    EXPECT_TRUE(m_system->ivraCopyPending());
    ASSERT_EQ(sim(QStringLiteral("release 189")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_system->receivedTypes[189] == 2; }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(copiesA, 0);
    EXPECT_EQ(copiesB, 1);
    EXPECT_EQ(copiedB, QByteArray("first"));
    EXPECT_FALSE(m_system->ivraCopyPending());

    // Paste, then copy: the processor gives back what it was sent.
    m_system->applyParameterDataToModules(QByteArray("pasted"));
    m_system->getIvraParameterData(&copyToA);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return copiesA == 1; }));
    EXPECT_EQ(copiedA, QByteArray("pasted"));

    ASSERT_EQ(sim(QStringLiteral("hold 189")), QStringLiteral("ok"));
    m_system->getIvraParameterData(&copyToA);
    m_app->disconnectFromProcessorInternal();
    EXPECT_TRUE(reaches(State::Idle));
    EXPECT_FALSE(m_system->ivraCopyPending());
    // Nothing goes without a processor.
    m_system->sendIvraRedrawEvent(IvraRedrawData());
    EXPECT_EQ(sim(QStringLiteral("received 181")), QStringLiteral("ok 1"));
}

// The test e-mail: an answer inside the window reaches the settings, one
// after it is dropped and the time-out has been shown.
TEST_F(RemoteSystemOperationsTest, TestEmailInsideAndAfterItsWindow)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    m_app->setPlatformConfiguration(Platform::W6, false);
    auto const configuration = m_app->getPlatformConfiguration();
    ASSERT_TRUE(configuration && configuration->emailSettingsModel());
    QSignalSpy results(m_app, &ManagementApp::testEmailResult);

    RemoteTimings timings = remoteClientScaledTimings();
    timings.emailTestMs = 10000;
    m_app->setTimings(timings);
    emit configuration->emailSettingsModel()->testNotificationEventRequested(QStringLiteral("smtp.example.com"),
                                                                              QStringLiteral("ops@example.com"));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results.at(0), (QVariantList{QStringLiteral("smtp.example.com"), QStringLiteral("ops@example.com"), true}));
    EXPECT_FALSE(m_system->emailTest().running());

    // A late answer: the window is over and nothing reaches the settings.
    EXPECT_FALSE(m_system->emailTest().running());
    int const answers = m_system->receivedTypes[225];
    TestNotificationResponsePacket late;
    late.smtpServer = QStringLiteral("smtp.example.com");
    late.result = true;
    m_system->handleProcessorCommsPacket(unsigned(comms()->connectedPeer()), &late);
    EXPECT_EQ(m_system->receivedTypes[225], answers + 1);
    EXPECT_EQ(results.size(), 1);
}

} // namespace RemoteSystemOperationsTestCases

namespace RemoteSystemOperationsTestCases {

// The root-node dialog's result goes to the processor as the device property
// model sends it: the edited name as a panel write of parameter 1050, the
// emptied configuration as one configuration block.
TEST_F(RemoteSystemOperationsTest, RootNodeDialogResultArrivesAsPanelWrites)
{
    ASSERT_NE(connected(), DiscoveredProcessorsModel::NoKey);
    ASSERT_EQ(sim(QStringLiteral("panels-clear")), QStringLiteral("ok"));
    FixtureTemplate hub;
    hub.setFixtureClass(FixtureClass::RootNode);
    hub.setPortCount(4);
    hub.setMaximumDevicesPerPort(64);
    boost::shared_array<FixTemplateKey> const configuration = PanelPropertyModel::emptyRootNodeConfiguration();
    configuration[3] = FixTemplateKey(0x7ffe, 0x7e, 0x7e);
    RootNodeConfigurationWidget dialog;
    dialog.setFixtureTemplate(&hub);
    dialog.setName(QStringLiteral("Hub"), QStringLiteral("Hub 0008"));
    dialog.setConfiguration(configuration);
    ModalAnswer::next<RootNodeConfigurationWidget>([](RootNodeConfigurationWidget* shown) {
        shown->nameEdit->setText(QStringLiteral("Stage left hub"));
        ModalAnswer::click(shown, shown->buttonBox->button(QDialogButtonBox::Ok));
    });
    ASSERT_EQ(dialog.exec(), 1);
    EXPECT_EQ(configuration[3], FixTemplateKey()) << "an unknown type is not kept";

    PanelOperations* const operations = PanelOperations::get();
    ASSERT_TRUE(operations);
    operations->setPanelParameters({{NodeAddress(8), {{PID(1050, 0), PanelPropertyModel::rootNodeNameBytes(dialog.getName())}}}},
                                   true);
    operations->configureRootNodes({8}, PanelPropertyModel::rootNodeConfigurationBlock(configuration));
    std::map<NodeAddress, std::vector<PIDValue>> const named{
        {8, {{PID(1050, 0), PanelPropertyModel::rootNodeNameBytes(QStringLiteral("Stage left hub"))}}}};
    EXPECT_TRUE(simShows(QStringLiteral("panels"),
                         QStringLiteral("ok devices=1 entries=1 digest=%1 resets=0 rootnodes=1 selection=-1")
                             .arg(QString::fromLatin1(panelWritesDigest(named)))));
}

} // namespace RemoteSystemOperationsTestCases
