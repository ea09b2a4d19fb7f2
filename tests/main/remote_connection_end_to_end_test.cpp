#include "password_dialog_answer.h"
#include "remote_client_fixture.h"
#include "remote_other_client.h"

#include <appengine/halcyte_actions.h>
#include <appengine/state_machine_events.h>
#include <appengine/parts/log_model.h>
#include <halcyte_session_data/halcyte_session_database.h>
#include <main/remote_connection_sequence.h>
#include <processor_comms/heartbeat_manager.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/system_packets.h>
#include <widgets/connection/authentication_dialog.h>
#include <widgets/connection/disconnect_dialog.h>
#include <widgets/connection/shutdown_dialog.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/remote/remote_waiting_widget.h>

#include <modal_answer.h>

#include <gorvik_widgets/actions/feedback_action.h>
#include <processor_comms/connect_response_packet.h>

#include <QCommandLinkButton>
#include <QLabel>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>

#include <signal.h>

namespace RemoteConnectionEndToEndTestCases {

using State = RemoteManagementApp::State;

// Fails the test and closes any modal window that shows up while the event
// loop runs for a while: the steps under test must ask nothing.
void failOnAnyModalDialog(int passesLeft = 400)
{
    QTimer::singleShot(1, [passesLeft] {
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (passesLeft > 0)
            failOnAnyModalDialog(passesLeft - 1);
    });
}

class RemoteConnectionEndToEndTest : public RemoteClientFixture
{
protected:
    // A simulator with a project file and a firmware file in its folders
    // and entries in its log, found by the launched client.
    unsigned int startConnectable(QStringList const& options = {})
    {
        launch();
        if (!startSimulator(m_simulator, options))
            return DiscoveredProcessorsModel::NoKey;
        QDir(m_simulator.projectsFolder()).mkpath(QStringLiteral("firmware"));
        QFile(m_simulator.projectsFolder() + QStringLiteral("/Alpha.hfb")).open(QIODevice::WriteOnly);
        QFile(m_simulator.projectsFolder() + QStringLiteral("/firmware/main.fw")).open(QIODevice::WriteOnly);
        EXPECT_EQ(m_simulator.command(QStringLiteral("log 132 \"Fan started\"")), QStringLiteral("ok"));
        EXPECT_EQ(m_simulator.command(QStringLiteral("log 131 \"Input lost\"")), QStringLiteral("ok"));
        return discovered(QStringLiteral("SIM0001"));
    }

    // A connectable simulator whose client waits as the timings say, with
    // the simulator's packets of one type held back; no key when none was
    // found.
    unsigned int startConnectableHolding(RemoteTimings const& timings, int heldType)
    {
        unsigned int const key = startConnectable();
        if (key == DiscoveredProcessorsModel::NoKey)
            return key;
        m_app->setTimings(timings);
        EXPECT_EQ(m_simulator.command(QStringLiteral("hold %1").arg(heldType)), QStringLiteral("ok"));
        return key;
    }

    // The simulator's key for the next connection: when the last one was
    // closed, its going is seen first (a new connection may reuse its number).
    unsigned int freshKey(bool closed)
    {
        if (closed)
            QvTest::processEventsUntil([&] { return m_removals > m_removalsAtDiscovery; }, remoteStepLimit);
        return discovered(QStringLiteral("SIM0001"));
    }

    QString simulatorStatus() { return m_simulator.command(QStringLiteral("status")); }
    bool simulatorHasPeer()
    {
        return QvTest::processEventsUntil([&] { return simulatorStatus().contains(QStringLiteral("peer=1")); },
                                          remoteStepLimit);
    }
    bool simulatorHasNoPeer()
    {
        return QvTest::processEventsUntil([&] { return simulatorStatus().contains(QStringLiteral("peer=0")); },
                                          remoteStepLimit);
    }
    int simulatorReceived(int type)
    {
        return m_simulator.command(QStringLiteral("received %1").arg(type)).mid(3).toInt();
    }

    // One round trip on the client's connection `socket`: once the answer to
    // one more attributes request has been handled, everything either side
    // sent on that connection before has arrived and been handled.
    bool roundTrip(unsigned int socket)
    {
        int const before = m_app->handledPackets[ProcessorAtrributesResponsePacket::TypeCode];
        ProcessorAtrributesRequestPacket const request;
        if (!comms()->sendPacket(socket, &request, 10000))
            return false;
        return QvTest::processEventsUntil(
            [&] { return m_app->handledPackets[ProcessorAtrributesResponsePacket::TypeCode] > before; },
            remoteStepLimit);
    }

    // What the client has posted to itself is handled.
    static void handlePostedEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Everything a disconnection leaves behind is gone.
    void expectDisconnected()
    {
        EXPECT_EQ(m_app->state(), State::Idle);
        EXPECT_FALSE(m_app->isConnected());
        EXPECT_FALSE(m_app->connected());
        EXPECT_EQ(m_app->engine().sessionDatabase, nullptr);
        EXPECT_EQ(m_app->targetProcessor(), RemoteManagementApp::NoProcessor);
        EXPECT_FALSE(m_app->connectionSequence().attemptTimerRunning());
        EXPECT_FALSE(HalcyteActions::disconnect->isVisible());
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(RemoteConnectionEndToEndTest, ADirectConnectEntryReachesConnectedWithEverythingFetched)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    QStringList const idleDescriptors = openDescriptorTargets();

    EXPECT_TRUE(connects(key, m_simulator));
    ASSERT_TRUE(reaches(State::Connected));
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_TRUE(m_app->connected());
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
    // The session database is pulled and kept.
    ASSERT_NE(m_app->engine().sessionDatabase, nullptr);
    // The processor's log, marked as the processor's, with its progress done.
    std::vector<QString> texts;
    for (RemoteClientLogRecord::Entry const& entry : m_log.entries) {
        if (!entry.local)
            texts.push_back(entry.text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("[Processor] Fan started")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("[Processor] Input lost")), texts.end());
    EXPECT_FALSE(m_app->receivingLogs());
    EXPECT_EQ(m_log.connectedFlags, std::vector<bool>({true}));
    // Properties, status (through the platform's configuration), clock and lists.
    EXPECT_EQ(ProcessorProperties::get()->data().commsPort, m_simulator.port());
    EXPECT_EQ(simulatorReceived(152), 1);
    EXPECT_EQ(simulatorReceived(215), 1);
    ASSERT_NE(ProjectLibrary::instance(), nullptr);
    EXPECT_TRUE(ProjectLibrary::instance()->projectExists(QStringLiteral("Alpha")));
    ASSERT_NE(ProcessorFirmwareLibrary::instance(), nullptr);
    EXPECT_EQ(ProcessorFirmwareLibrary::instance()->rowCount(), 1);
    EXPECT_TRUE(HalcyteActions::disconnect->isVisible());
    EXPECT_TRUE(m_app->openRequests.isEmpty());
    // The waiting page came and went.
    EXPECT_NE(std::find(m_app->events.begin(), m_app->events.end(), int(WaitForPendingConnectEventType)),
              m_app->events.end());
    EXPECT_TRUE(simulatorHasPeer());

    // Disconnecting by the dialog's first choice.
    ModalAnswer::next<DisconnectDialog>([](DisconnectDialog* dialog) {
        ModalAnswer::click(dialog, dialog->findChild<QCommandLinkButton*>(QStringLiteral("disconnectButton")));
    });
    HalcyteActions::disconnect->trigger();
    expectDisconnected();
    EXPECT_EQ(m_log.connectedFlags, std::vector<bool>({true, false}));
    EXPECT_EQ(m_log.removals, 1);
    EXPECT_TRUE(simulatorHasNoPeer());
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();

    // Connecting again works, and no descriptor of the first connection stays.
    unsigned int const again = freshKey(true);
    ASSERT_NE(again, DiscoveredProcessorsModel::NoKey);
    QStringList now;
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] {
            now = openDescriptorTargets();
            return now == idleDescriptors;
        },
        remoteStepLimit))
        << "before: " << idleDescriptors.join(' ').toStdString() << "\nafter: " << now.join(' ').toStdString();
    EXPECT_TRUE(connects(again, m_simulator));
    EXPECT_EQ(m_app->state(), State::Connected);
}

// A processor of a platform the program has no configuration for is refused
// with a message before anything is asked of it, instead of being held
// half-connected; a supported processor connects afterwards as ever.
TEST_F(RemoteConnectionEndToEndTest, AProcessorOfAnUnsupportedPlatformIsRefusedWithAMessage)
{
    launch();
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("200")}));
    unsigned int const key = discovered(QStringLiteral("SIM0001"), 200);
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);

    EXPECT_FALSE(m_app->connectToProcessor(key));
    handlePostedEvents();
    EXPECT_EQ(m_app->messages,
              QStringList{"Connect: The platform of processor Simulated processor (SIM0001) is not supported"});
    EXPECT_TRUE(m_app->prompts.isEmpty()) << m_app->prompts.join('\n').toStdString();
    expectDisconnected();
    EXPECT_EQ(simulatorReceived(ConnectRequestPacket::TypeCode), 0);
    EXPECT_TRUE(simulatorHasNoPeer());

    SimulatedProcessorProcess supported;
    ASSERT_TRUE(startSimulator(supported, {QStringLiteral("--serial"), QStringLiteral("SIM0002")}));
    unsigned int const other = discovered(QStringLiteral("SIM0002"));
    ASSERT_NE(other, DiscoveredProcessorsModel::NoKey);
    m_app->messages.clear();
    EXPECT_TRUE(connects(other, supported));
    EXPECT_TRUE(reaches(State::Connected));
    EXPECT_TRUE(m_app->connected());
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

TEST_F(RemoteConnectionEndToEndTest, AProjectOpenOnTheProcessorIsAskedFor)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    EXPECT_EQ(m_simulator.command(QStringLiteral("connect-result 3 Alpha")), QStringLiteral("ok"));
    EXPECT_TRUE(connects(key, m_simulator));
    ASSERT_TRUE(reaches(State::Connected));
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Alpha"));
    EXPECT_EQ(m_app->openRequests, QStringList({QStringLiteral("Alpha")}));
}

// Results 4 (hardware report), 5 (again), 6 to 8 and above 8.
TEST_F(RemoteConnectionEndToEndTest, EachConnectResultEndsWhereItShould)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    struct Case {
        char const* name;
        QString command;
        State::Id state;
        QString prompt;
        QString message;
        bool listsFetched;
    };
    Case const cases[] = {
        {"hardware bits 11 and 14 allow projects", "connect-result 4 18432", State::Connected, {}, {}, true},
        {"hardware bit 20 alone allows projects", "connect-result 4 1048576", State::Connected, {}, {}, true},
        {"hardware bit 0 stops at Connected", "connect-result 4 1", State::Connected, {}, {}, false},
        {"again", "connect-result 5", State::Connected, {}, {}, true},
        {"denied", "connect-result 6", State::Idle, "Another remote user denied the connection", {}, false},
        {"failed", "connect-result 7", State::Idle, "Failed to connect to the processor", {}, false},
        {"busy", "connect-result 8", State::Idle, "The processor is busy performing a disk operation", {}, false},
        {"unknown 9", "connect-result 9", State::Idle, {}, "Error: Unable to connect to the processor", false},
        {"unknown 255", "connect-result 255", State::Idle, {}, "Error: Unable to connect to the processor", false},
    };
    bool lastClosed = false;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->prompts.clear();
        m_app->messages.clear();
        unsigned int const current = freshKey(lastClosed);
        ASSERT_NE(current, DiscoveredProcessorsModel::NoKey);
        int const libraryRequests = simulatorReceived(216);
        ASSERT_EQ(m_simulator.command(c.command), QStringLiteral("ok"));
        EXPECT_EQ(m_app->connectToProcessor(current), c.state != State::Idle);
        EXPECT_EQ(m_app->state(), c.state);
        QvTest::processEventsUntil([&] { return !c.message.isEmpty() ? !m_app->messages.isEmpty() : true; });
        EXPECT_EQ(m_app->prompts, c.prompt.isEmpty() ? QStringList() : QStringList{c.prompt});
        EXPECT_EQ(m_app->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(simulatorReceived(216) - libraryRequests, c.listsFetched ? 1 : 0);
        m_app->disconnectFromProcessorInternal();
        EXPECT_EQ(m_app->state(), State::Idle);
        m_app->setHardwareInitState(0);
        lastClosed = c.state != State::Idle;
    }
}

TEST_F(RemoteConnectionEndToEndTest, APasswordIsAskedForRememberedAndForgottenWhenRefused)
{
    unsigned int const key = startConnectable({QStringLiteral("--password"), QStringLiteral("secret")});
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    QByteArray const digest = QCryptographicHash::hash("secret", QCryptographicHash::Md5);

    // Result 1, a wrong password, result 2, the right one.
    QString first;
    QString second;
    answerPasswordDialog(QStringLiteral("wrong"), true, &first, [&second] {
        // The second dialog follows the processor's refusal of the first.
        answerPasswordDialog(QStringLiteral("secret"), true, &second);
    });
    EXPECT_TRUE(connects(key, m_simulator));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_EQ(first, QStringLiteral("The processor Simulated processor (SIM0001) requires a password"));
    EXPECT_EQ(second, QStringLiteral("The password for processor Simulated processor (SIM0001) was incorrect"));
    EXPECT_EQ(m_app->passwords().cachedDigest(QStringLiteral("SIM0001")), digest);

    // The remembered digest goes with the next request: no dialog.
    m_app->disconnectFromProcessorInternal();
    unsigned int const again = freshKey(true);
    failOnAnyModalDialog();
    EXPECT_TRUE(connects(again, m_simulator));
    EXPECT_EQ(m_app->state(), State::Connected);

    // A refused dialog forgets the digest and ends the attempt.
    m_app->disconnectFromProcessorInternal();
    unsigned int const third = freshKey(true);
    ASSERT_EQ(m_simulator.command(QStringLiteral("connect-result 2")), QStringLiteral("ok"));
    answerPasswordDialog(QString(), false, nullptr);
    EXPECT_FALSE(m_app->connectToProcessor(third));
    EXPECT_EQ(m_app->state(), State::Idle);
    EXPECT_TRUE(m_app->passwords().cachedDigest(QStringLiteral("SIM0001")).isNull());
}

TEST_F(RemoteConnectionEndToEndTest, AnotherClientGivesWayOrRefuses)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refuses" : "leaves");
        m_app->prompts.clear();
        RemoteOtherClient other;
        ASSERT_TRUE(other.connectTo(m_simulator.port()));
        ASSERT_TRUE(simulatorHasPeer());
        // Found before the answer below is scheduled: finding runs the loop.
        unsigned int const current = freshKey(refuse);
        bool waitingPageShown = false;
        QTimer::singleShot(0, [&] {
            // Result 0: the waiting page tells the user; then the other
            // client answers the simulator's request to give way.
            QvTest::processEventsUntil([&] { return other.takeControlRequests > 0; });
            QvTest::processEventsUntil([&] {
                MainWindow* const window = MainWindow::get();
                return window && !window->overrideStack().isEmpty()
                       && window->overrideStack().last() == window->remoteWaitingPage();
            });
            waitingPageShown = m_app->state() == State::WaitingForRemoteDisconnection
                               && MainWindow::get()->overrideStack().last() == MainWindow::get()->remoteWaitingPage();
            if (refuse)
                other.refuseToGiveWay();
            else
                other.leave();
        });
        EXPECT_EQ(m_app->connectToProcessor(current), !refuse);
        EXPECT_TRUE(waitingPageShown);
        if (refuse) {
            EXPECT_EQ(m_app->state(), State::Idle);
            EXPECT_EQ(m_app->prompts, QStringList({QStringLiteral("Another remote user denied the connection")}));
            other.leave();
        } else {
            EXPECT_EQ(m_app->state(), State::Connected);
            m_app->disconnectFromProcessorInternal();
        }
        EXPECT_TRUE(simulatorHasNoPeer());
    }
}

TEST_F(RemoteConnectionEndToEndTest, CancellingWhileAnotherClientHoldsTheProcessorOrWhileTheConnectionIsPending)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);

    // State 2: the waiting page's Cancel.
    RemoteOtherClient other;
    ASSERT_TRUE(other.connectTo(m_simulator.port()));
    ASSERT_TRUE(simulatorHasPeer());
    QTimer::singleShot(0, [&] {
        QvTest::processEventsUntil([&] { return m_app->state() == State::WaitingForRemoteDisconnection; });
        auto* const page = qobject_cast<RemoteWaitingWidget*>(MainWindow::get()->remoteWaitingPage());
        ASSERT_NE(page, nullptr);
        QvTest::processEventsUntil([&] { return page->isVisible(); });
        EXPECT_EQ(page->mode(), 0);
        QTest::mouseClick(page->progressWidget()->cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(m_app->connectToProcessor(key));
    expectDisconnected();
    EXPECT_FALSE(m_app->connectionCancelled());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(158) == 1; }));
    other.leave();
    ASSERT_TRUE(simulatorHasNoPeer());

    // State 3: the session data is held back; Cancel disconnects and no
    // further step runs.
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold 220")), QStringLiteral("ok"));
    unsigned int const current = freshKey(false);
    QTimer::singleShot(0, [&] {
        QvTest::processEventsUntil([&] { return m_app->state() == State::ConnectionPending; });
        auto* const page = qobject_cast<RemoteWaitingWidget*>(MainWindow::get()->remoteWaitingPage());
        QvTest::processEventsUntil([&] { return page->isVisible(); });
        EXPECT_EQ(page->mode(), 1);
        QTest::mouseClick(page->progressWidget()->cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(m_app->connectToProcessor(current));
    expectDisconnected();
    EXPECT_TRUE(m_app->connectionCancelled());
    EXPECT_TRUE(simulatorHasNoPeer());
    // Without a connection nothing the release sends reaches the client, and
    // nothing the client might send reaches the processor.
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 220")), QStringLiteral("ok"));
    handlePostedEvents();
    EXPECT_EQ(simulatorReceived(210), 0);
    EXPECT_EQ(m_app->engine().sessionDatabase, nullptr);
}

TEST_F(RemoteConnectionEndToEndTest, TheConnectAttemptAndTheConnectionProcessTimeOut)
{
    RemoteTimings timings = remoteClientScaledTimings();
    timings.connectAttemptMs = 150;
    timings.connectionProcessMs = 400;
    unsigned int const key = startConnectableHolding(timings, 2);
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    EXPECT_FALSE(m_app->connectToProcessor(key));
    EXPECT_EQ(m_app->state(), State::Idle);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral("Error: Connect initiation attempt timed out")}));
    int const answers = m_app->handledPackets[ConnectResponsePacket::TypeCode];
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 2")), QStringLiteral("ok"));
    // The late answer of the abandoned attempt arrives and changes nothing.
    // It is waited for itself: when the simulator had not yet read the
    // request at the release, it answers it only once the heartbeat pairing
    // is settled, after answers to requests sent later.
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return m_app->handledPackets[ConnectResponsePacket::TypeCode] > answers; }, remoteStepLimit));
    ASSERT_TRUE(roundTrip(key));
    EXPECT_EQ(m_app->handledPackets[ConnectResponsePacket::TypeCode], answers + 1);
    EXPECT_EQ(m_app->state(), State::Idle);
    m_app->messages.clear();

    // Only the connection process times out now: the connect response must
    // not race a short attempt limit on a loaded machine.
    timings.connectAttemptMs = remoteClientScaledTimings().connectAttemptMs;
    m_app->setTimings(timings);
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold 220")), QStringLiteral("ok"));
    unsigned int const current = freshKey(false);
    EXPECT_FALSE(m_app->connectToProcessor(current));
    expectDisconnected();
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral("Error: Connection process timed out")}));
    EXPECT_TRUE(simulatorHasNoPeer());
}

// The session database's first pull waits as long as the timings say; one
// that runs out ends the connect in Idle with a main-window prompt and no
// message, which is what a fixed, short wait did to connects on a loaded
// machine. The simulator is stopped once it has sent the session's
// announcement and before the client has handled it, so that no answer to
// the pull can come.
TEST_F(RemoteConnectionEndToEndTest, ASessionPullThatRunsOutEndsTheConnectWithAPromptOnly)
{
    RemoteTimings timings = remoteClientScaledTimings();
    timings.syncReplyMs = 100;
    timings.sessionSyncMs = 100;
    unsigned int const key = startConnectableHolding(timings, 220);
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    pid_t const simulator = pid_t(m_simulator.processId());
    bool stopped = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(221) == 1; }, remoteStepLimit));
        // No event of the client runs between the release and the stop.
        EXPECT_EQ(m_simulator.command(QStringLiteral("release 220")), QStringLiteral("ok"));
        stopped = ::kill(simulator, SIGSTOP) == 0;
        // Only the pull may end the connect: the stopped processor misses
        // heartbeats too, which a loaded machine can run out first.
        comms()->setHeartbeatSilent(true);
    });
    bool const connected = m_app->connectToProcessor(key);
    if (stopped)
        ::kill(simulator, SIGCONT);
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(connected);
    expectDisconnected();
    EXPECT_EQ(m_app->prompts,
              QStringList({QStringLiteral("Failed to connect to the processor - Session failed to synchronise")}))
        << connectionReport(m_simulator);
    EXPECT_TRUE(m_app->messages.isEmpty());
    EXPECT_TRUE(simulatorHasNoPeer());
}

TEST_F(RemoteConnectionEndToEndTest, BothLimitsDueTogetherEndTheAttemptWithOneMessage)
{
    // Zero-length limits are both due on the first pass of the connect loop,
    // as both are when a loaded machine comes round late: the attempt's
    // expiry ends the connect, and the process limit has nothing left to end.
    RemoteTimings timings = remoteClientScaledTimings();
    timings.connectAttemptMs = 0;
    timings.connectionProcessMs = 0;
    unsigned int const key = startConnectableHolding(timings, 2);
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    EXPECT_FALSE(m_app->connectToProcessor(key));
    EXPECT_EQ(m_app->state(), State::Idle);
    EXPECT_FALSE(m_app->connectionProcessTimerRunning());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral("Error: Connect initiation attempt timed out")}));
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 2")), QStringLiteral("ok"));
    ASSERT_TRUE(roundTrip(key));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral("Error: Connect initiation attempt timed out")}));
}

TEST_F(RemoteConnectionEndToEndTest, APeerGoneFromTheListBeforeItsConnectionIsStillNamedWhenLost)
{
    // On a loaded machine the peer's entry can expire from the list before
    // the loss of its connection is handled.
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(connects(key, m_simulator));
    ASSERT_EQ(m_app->state(), State::Connected);
    comms()->discoveredProcessors()->removeProcessor(key);
    EXPECT_EQ(comms()->connectedSerial(), QStringLiteral("SIM0001"));
    m_app->messages.clear();
    ASSERT_EQ(m_simulator.command(QStringLiteral("drop")), QStringLiteral("ok"));
    ASSERT_TRUE(reaches(State::Idle));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral(
                                   "Connection Lost: The processor Simulated processor (SIM0001) has "
                                   "disconnected abnormally.")}));
    EXPECT_TRUE(comms()->connectedSerial().isEmpty());
}

TEST_F(RemoteConnectionEndToEndTest, ALostProcessorIsReportedAndEverythingOfItsConnectionGoes)
{
    constexpr int quickTickMs = 100;
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    struct Case {
        char const* name;
        QString command;
        bool lost;
    };
    Case const cases[] = {
        {"dropped", "drop", true},
        {"silent", "heartbeat off", true},
        {"DISCONNECT", "send disconnect", false},
    };
    bool lastClosed = false;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->messages.clear();
        unsigned int const current = freshKey(lastClosed);
        lastClosed = c.lost;
        ASSERT_TRUE(connects(current, m_simulator));
        ASSERT_EQ(m_app->state(), State::Connected);
        int const removals = m_log.removals;
        // Once connected, quick ticks: the silent processor is dropped in a
        // moment rather than after the product's seconds.
        comms()->setHeartbeatInterval(quickTickMs);
        ASSERT_EQ(m_simulator.command(c.command), QStringLiteral("ok"));
        ASSERT_TRUE(reaches(State::Idle));
        comms()->setHeartbeatInterval(HeartbeatManager::heartbeatInterval);
        expectDisconnected();
        EXPECT_EQ(m_log.removals, removals + 1);
        if (c.lost) {
            EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
            EXPECT_EQ(m_app->messages, QStringList({QStringLiteral(
                                           "Connection Lost: The processor Simulated processor (SIM0001) has "
                                           "disconnected abnormally.")}));
        } else {
            // The connection stays open: what came on it after the
            // disconnection has been handled once one more round trip has.
            handlePostedEvents();
            EXPECT_TRUE(roundTrip(current));
            EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
        }
        if (c.command == QLatin1String("heartbeat off")) {
            ASSERT_EQ(m_simulator.command(QStringLiteral("heartbeat on")), QStringLiteral("ok"));
        }
        if (!c.lost)
            m_app->disconnectFromProcessorInternal();
    }
    // And once more, all the way.
    unsigned int const last = freshKey(false);
    EXPECT_TRUE(connects(last, m_simulator));
    EXPECT_EQ(m_app->state(), State::Connected);
}

TEST_F(RemoteConnectionEndToEndTest, TheDisconnectDialogsOtherChoices)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(connects(key, m_simulator));

    ModalAnswer::next<DisconnectDialog>([](DisconnectDialog* dialog) {
        ModalAnswer::click(dialog, dialog->form().cancelButton);
    });
    HalcyteActions::disconnect->trigger();
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());

    ModalAnswer::next<DisconnectDialog>([](DisconnectDialog* dialog) {
        ModalAnswer::click(dialog, dialog->findChild<QCommandLinkButton*>(QStringLiteral("shutdownButton")));
    });
    HalcyteActions::disconnect->trigger();
    expectDisconnected();
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(ShutdownPacket::TypeCode) == 1; }));
}

TEST_F(RemoteConnectionEndToEndTest, ASecondProcessorsPacketsChangeNothing)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    SimulatedProcessorProcess second;
    ASSERT_TRUE(startSimulator(second, {QStringLiteral("--serial"), QStringLiteral("SIM0002")}));
    unsigned int const other = discovered(QStringLiteral("SIM0002"));
    ASSERT_NE(other, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(connects(key, m_simulator));
    ASSERT_EQ(m_app->state(), State::Connected);

    // What only the peer may say, said on the second processor's connection.
    std::vector<std::unique_ptr<ProcessorCommsPacket>> packets;
    packets.push_back(std::make_unique<DisconnectPacket>());
    packets.push_back(std::make_unique<SessionDataInfoPacket>(QUuid::createUuid()));
    packets.push_back(std::make_unique<RestoreFactorySettingsResponsePacket>(quint8(1)));
    auto connect = std::make_unique<ConnectResponsePacket>();
    connect->result = 9;
    packets.push_back(std::move(connect));
    for (auto const& packet : packets)
        m_app->handleProcessorCommsPacket(other, packet.get());
    // Whatever the client did about them, posted to itself or sent to its
    // processor, has been handled.
    handlePostedEvents();
    ASSERT_TRUE(roundTrip(key));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_NE(m_app->engine().sessionDatabase, nullptr);
    EXPECT_EQ(HalcyteActions::restoreFactorySettings ? HalcyteActions::restoreFactorySettings->state()
                                                     : FeedbackAction::Idle,
              FeedbackAction::Idle);
    EXPECT_TRUE(m_app->messages.isEmpty());
    // From the peer the same disconnection is acted on.
    DisconnectPacket const disconnect;
    m_app->handleProcessorCommsPacket(unsigned(comms()->connectedPeer()), &disconnect);
    expectDisconnected();
}

TEST_F(RemoteConnectionEndToEndTest, ASoftConnectionStopsAtSoftConnectedWithoutASession)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    m_app->setSoftConnection(true);
    EXPECT_TRUE(connects(key, m_simulator));
    EXPECT_EQ(m_app->state(), State::SoftConnected);
    EXPECT_TRUE(m_app->isConnected());
    // The connected flag follows only full connections.
    EXPECT_FALSE(m_app->connected());
    // Anything the client sent on the connection before this round trip has
    // reached the processor.
    ASSERT_TRUE(roundTrip(key));
    EXPECT_EQ(simulatorReceived(221), 0);
    EXPECT_EQ(m_app->engine().sessionDatabase, nullptr);
    EXPECT_TRUE(m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("soft=1")));
    m_app->disconnectFromProcessorInternal();
    m_app->setSoftConnection(false);
    EXPECT_EQ(m_app->state(), State::Idle);
}

TEST_F(RemoteConnectionEndToEndTest, LeavingTheProgramWhileConnectedAsksWhatToDoWithTheProcessor)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(connects(key, m_simulator));

    ModalAnswer::next<ShutdownDialog>([](ShutdownDialog* dialog) { ModalAnswer::click(dialog, dialog->form().cancelButton); });
    EXPECT_FALSE(m_app->shutdownPrivate(true));
    EXPECT_EQ(m_app->state(), State::Connected);

    ModalAnswer::next<ShutdownDialog>([](ShutdownDialog* dialog) {
        ModalAnswer::click(dialog, dialog->findChild<QCommandLinkButton*>(QStringLiteral("disconnectButton")));
    });
    EXPECT_TRUE(m_app->shutdownPrivate(true));
    expectDisconnected();
    EXPECT_TRUE(simulatorHasNoPeer());
    EXPECT_EQ(simulatorReceived(ShutdownPacket::TypeCode), 0);
}

TEST_F(RemoteConnectionEndToEndTest, CleanUpTellsTheProcessorAndEndsTheCommunications)
{
    unsigned int const key = startConnectable();
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(connects(key, m_simulator));
    // The clean-up as destroy() runs it, with the application still there
    // to run the loop while the simulator is asked.
    m_app->cleanup();
    EXPECT_EQ(ProcessorComms::instance(), nullptr);
    EXPECT_EQ(ProcessorFirmwareLibrary::instance(), nullptr);
    EXPECT_EQ(m_app->engine().sessionDatabase, nullptr);
    EXPECT_TRUE(simulatorHasNoPeer());
    EXPECT_EQ(simulatorReceived(DisconnectPacket::TypeCode), 1);
    delete m_app;
    m_app = nullptr;
}

} // namespace RemoteConnectionEndToEndTestCases
