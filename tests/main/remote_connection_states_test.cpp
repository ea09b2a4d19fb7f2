/*
 * Drives a remote-mode app object through its connection states, with no real peer connected, and
 * checks what each change produces. The tests set states directly, start the attempt timer or hand
 * in packets, then compare the resulting state, posted events, shown messages and user-log lines
 * with tables of expected values. Two helpers do the watching: one collects log lines through a
 * callback, the other counts timer events through a Qt event filter. The last test instead runs
 * start-up and teardown once per mode, so it builds its own app objects.
 */
#include "remote_client_fixture.h"

#include <appengine/state_machine_events.h>
#include <gorvik_core/progress_handler.h>
#include <main/remote_connection_sequence.h>
#include <main/remote_incoming_files.h>
#include <os/logging.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/models/project_library.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <mutex>

namespace RemoteConnectionStatesTestCases {

using State = RemoteManagementApp::State;

// The user-log lines of the remote client's states, as logged.
struct RemoteConnectionStatesLog {
    // Held by both sink() and take(), so a line logged from another thread cannot collide with a
    // read of the list.
    std::mutex lock;
    QStringList lines;
    // Static because the logger is given a plain function pointer; the collecting object comes
    // back through the user pointer passed at installation.
    static void sink(unsigned int level, long, char const* text, void* user)
    {
        // Other levels are dropped, since the test compares the whole list and an unrelated line
        // would make it differ.
        if (level != Logging::UserDebug)
            return;
        auto* const self = static_cast<RemoteConnectionStatesLog*>(user);
        std::lock_guard<std::mutex> const guard(self->lock);
        self->lines << QString::fromLatin1(text).trimmed();
    }
    QStringList take()
    {
        std::lock_guard<std::mutex> const guard(lock);
        // Returns the lines and leaves the list empty in one step under the lock, so successive
        // calls never return the same line twice.
        return std::exchange(lines, {});
    }
};

// Counts the timer events an object is sent: the connection sequence's only
// timer is its attempt timer. Seen before the object acts on one, so a count
// read after the event loop has returned is of events already acted on.
class TimerEventCount : public QObject
{
public:
    // The filter sits on the watched object itself, so timer events for other objects are not
    // counted.
    explicit TimerEventCount(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        // The base class returns false, which lets the event travel on to the watched object;
        // returning true would swallow the timeout under test.
        return QObject::eventFilter(watched, event);
    }
};

class RemoteConnectionStatesTest : public RemoteClientFixture
{
protected:
    // The object in remote mode, not launched: nothing connects.
    RemoteClientTestApp* make()
    {
        // Kept in a member, not a local, so that argc and argv outlive this call along with the
        // app built on them.
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{"--remote"});
        m_app = new RemoteClientTestApp(m_arguments->argc(), m_arguments->argv());
        ManagementApp::setInstance(m_app);
        return m_app;
    }
};

TEST_F(RemoteConnectionStatesTest, EachChangePostsItsEventsAndLogsTheConnectionsStartAndEnd)
{
    make();
    RemoteConnectionStatesLog log;
    // Installed after make(), so lines logged while the app is constructed are not collected.
    Logging::installLogCallback(&RemoteConnectionStatesLog::sink, &log);
    struct Step {
        State::Id to;
        // The exact events expected, in order; an empty list means that the change must post none.
        std::vector<int> events;
        // Null means that neither a start nor an end line may appear for this step.
        char const* connection;
    };
    // The rows form one path: each starts in the state the row before it reached, so moving a row
    // changes its neighbours' expectations. For example, WaitingForRemoteDisconnection posts its
    // wait event when reached from WaitingForConnectionResponse, but nothing when reached from
    // Idle. "started" marks entry into the three connecting states from outside and "finished"
    // marks leaving them, while moves among them log neither.
    Step const steps[] = {
        {State::WaitingForConnectionResponse, {WaitForConnectResponseEventType}, "started"},
        {State::WaitingForRemoteDisconnection, {WaitForRemoteDisconnectEventType}, nullptr},
        {State::WaitingForConnectionResponse,
         {StopWaitingForRemoteDisconnectEventType, WaitForConnectResponseEventType},
         nullptr},
        {State::ConnectionPending, {WaitForPendingConnectEventType}, nullptr},
        {State::ConnectionPending, {}, nullptr},
        {State::ProjectConnected, {StopWaitingForPendingConnectEventType}, "finished"},
        {State::WaitingForProjectOpen, {WaitForProjectEventType}, nullptr},
        {State::WaitingForProjectFile, {WaitForProjectEventType}, nullptr},
        {State::ProjectSyncing, {StartSyncingEventType}, nullptr},
        {State::ProjectConnected, {StopSyncingEventType}, nullptr},
        {State::WaitingForExport, {}, nullptr},
        {State::ProjectConnected, {}, nullptr},
        {State::WaitingForProjectOpen, {WaitForProjectEventType}, nullptr},
        {State::Connected, {StopWaitingForProjectEventType}, nullptr},
        {State::WaitingForProjectFile, {WaitForProjectEventType}, nullptr},
        {State::Connected, {StopWaitingForProjectEventType}, nullptr},
        {State::Idle, {}, nullptr},
        {State::WaitingForRemoteDisconnection, {}, "started"},
        {State::Idle, {StopWaitingForRemoteDisconnectEventType}, "finished"},
        {State::WaitingForConnectionResponse, {WaitForConnectResponseEventType}, "started"},
        {State::ConnectionPending, {WaitForPendingConnectEventType}, nullptr},
        {State::Connected, {EnterIdleModeEventType, StopWaitingForPendingConnectEventType}, "finished"},
        {State::SoftConnected, {}, nullptr},
    };
    State::Id from = m_app->state();
    for (Step const& step : steps) {
        SCOPED_TRACE(std::string(State::stateName(from)) + " to " + State::stateName(step.to));
        // Both records are emptied just before the change, so what is compared below belongs to
        // this step alone.
        m_app->events.clear();
        log.take();
        m_app->setState(step.to);
        EXPECT_EQ(m_app->events, step.events);
        QStringList expected;
        // Setting the current state again, as in the ConnectionPending to ConnectionPending row,
        // must log no change line.
        if (from != step.to)
            expected << QStringLiteral("Remote app state changing from `%1` to `%2`")
                            .arg(QLatin1String(State::stateName(from)), QLatin1String(State::stateName(step.to)));
        if (step.connection)
            expected << QStringLiteral("Remote app connection %1").arg(QLatin1String(step.connection));
        // The list comparison also fixes the order: the state change comes first, then the
        // connection line.
        EXPECT_EQ(log.take(), expected);
        from = step.to;
    }
    // The log is a local of this test, so the callback must go before the function returns or the
    // logger would keep a dangling pointer.
    Logging::removeLogCallback(&RemoteConnectionStatesLog::sink, &log);
}

TEST_F(RemoteConnectionStatesTest, TheStateNamesAndTheConnectingStates)
{
    // Indexed by the numeric state id, so the order here has to match the enum values 0 to 10.
    char const* const names[] = {"Idle", "Waiting for connection response", "Waiting for remote disconnection",
                                 "Connection Pending", "Connected", "Waiting for project open",
                                 "Waiting for project file", "Waiting for export", "Project Syncing",
                                 "Project Connected", "Soft Connected"};
    for (unsigned int id = 0; id <= 10; ++id) {
        EXPECT_STREQ(State::stateName(State::Id(id)), names[id]);
        // Only ids 1, 2 and 3 count as connecting; 0 and 4 check the two edges of that range.
        EXPECT_EQ(State::isConnectionState(State::Id(id)), id >= 1 && id <= 3) << id;
    }
}

TEST_F(RemoteConnectionStatesTest, TheConnectAttemptTimerActsOnlyWhileWaitingForAnAnswer)
{
    make();
    RemoteTimings timings = remoteClientScaledTimings();
    // Shortened so that each case waits only briefly for the timer to fire.
    timings.connectAttemptMs = 20;
    m_app->setTimings(timings);
    struct Case {
        char const* name;
        State::Id state;
        State::Id after;
        QStringList messages;
    };
    Case const cases[] = {
        {"pending: ignored", State::ConnectionPending, State::ConnectionPending, {}},
        {"connected: ignored", State::Connected, State::Connected, {}},
        {"waiting for the answer", State::WaitingForConnectionResponse, State::Idle,
         {"Error: Connect initiation attempt timed out"}},
        {"waiting for another client", State::WaitingForRemoteDisconnection, State::Idle,
         {"Error: Connect initiation attempt timed out"}},
    };
    TimerEventCount attemptTimeouts(&m_app->connectionSequence());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from Idle, and messages are cleared after that change so that nothing
        // from the previous case is compared.
        m_app->setState(State::Idle);
        m_app->messages.clear();
        m_app->setState(c.state);
        // Reset right before the attempt starts, so the wait below cannot be satisfied by a timer
        // event counted earlier.
        attemptTimeouts.count = 0;
        m_app->connectionSequence().startAttempt();
        // Until the attempt timer has gone off once and been acted on (or
        // not): whether it ends the attempt, not how soon, is the case.
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return attemptTimeouts.count > 0; }));
        // The time-out's message is posted, not shown at once: on a loaded
        // machine the pass that ran the timer can end before the queue is
        // served, so what the timer posted is delivered before it is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(m_app->state(), c.after);
        EXPECT_EQ(m_app->messages, c.messages);
        // Checked only where the timeout ended the attempt; the ignored cases make no claim about
        // whether the timer is still running.
        if (c.after == State::Idle) {
            EXPECT_FALSE(m_app->connectionSequence().attemptTimerRunning());
        }
    }
}

TEST_F(RemoteConnectionStatesTest, PacketsFromNoConnectionAreNotActedOn)
{
    make();
    // Needed because the loop below calls projectExists() through the library's instance.
    ProjectLibrary::initialise();
    struct Case {
        char const* name;
        // A factory rather than a finished packet, so the table can hold differing packet types
        // and each is built when its case runs.
        std::function<std::unique_ptr<ProcessorCommsPacket>()> make;
    };
    Case const cases[] = {
        {"connect response from an unasked connection",
         [] {
             auto packet = std::make_unique<ConnectResponsePacket>();
             packet->result = 3;
             return packet;
         }},
        {"disconnect", [] { return std::make_unique<DisconnectPacket>(); }},
        {"project list edit",
         [] {
             auto packet = std::make_unique<SharedItemModelEditPacket>();
             packet->model = SharedItemModelEditPacket::ProjectList;
             packet->edit = SharedItemModelEditPacket::ResetRows;
             // The row carries a recognisable project name, so an edit that was wrongly applied
             // would show up in the library.
             packet->rows.push_back({{{257u, QStringLiteral("Ghost")}, {258u, QDateTime::currentDateTime()}}});
             return packet;
         }},
    };
    m_app->setState(State::WaitingForConnectionResponse);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ProcessorCommsPacket> const packet = c.make();
        // The test establishes no connection, so id 42 belongs to none. The packet is passed as a
        // raw pointer while the local unique_ptr keeps ownership.
        m_app->handleProcessorCommsPacket(42, packet.get());
        EXPECT_EQ(m_app->state(), State::WaitingForConnectionResponse);
        EXPECT_FALSE(ProjectLibrary::instance()->projectExists(QStringLiteral("Ghost")));
    }
}

TEST_F(RemoteConnectionStatesTest, OnlyTheRemoteClientStartsTheProcessorCommunications)
{
    for (char const* option : {"--offline", "--remote"}) {
        SCOPED_TRACE(option);
        // Wrapped in QByteArray so that the text is compared, not the two pointers.
        bool const remote = QByteArray(option) == "--remote";
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{QByteArray(option)});
        m_app = new RemoteClientTestApp(m_arguments->argc(), m_arguments->argv());
        ManagementApp::setInstance(m_app);
        // These options must be set before initialisePostflight(): discovery stays off, and the
        // direct-connect file is looked for in the test's own directory.
        m_app->commsOptions.startDiscovery = false;
        m_app->commsOptions.directConnectFile = m_dir.filePath(QStringLiteral("direct.json"));
        ProgressHandler progress;
        EXPECT_TRUE(m_app->initialisePostflight(progress));
        // Comparing with the mode checks both directions: the object must exist for the remote
        // client and must be absent offline.
        EXPECT_EQ(ProcessorComms::instance() != nullptr, remote);
        EXPECT_EQ(ProcessorFirmwareLibrary::instance() != nullptr, remote);
        EXPECT_EQ(m_app->incomingFiles().folder() != nullptr, remote);
        // The folder pointer is expected to be null offline, so it is followed only in remote
        // mode.
        if (remote) {
            EXPECT_TRUE(m_app->incomingFiles().folder()->isValid());
            EXPECT_TRUE(m_app->incomingFiles().folder()->path().contains(QStringLiteral("/project_import/")))
                << m_app->incomingFiles().folder()->path().toStdString();
        }
        ManagementApp::destroy();
        // Cleared after destroy() so that no stale pointer to this pass's app is left behind.
        m_app = nullptr;
        // Holds after both modes, so the next pass's checks cannot be met by an instance left over
        // from this one.
        EXPECT_EQ(ProcessorComms::instance(), nullptr);
        EXPECT_EQ(ProcessorFirmwareLibrary::instance(), nullptr);
    }
}

} // namespace RemoteConnectionStatesTestCases
