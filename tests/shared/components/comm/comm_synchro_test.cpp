#include "handler_latch.h"
#include "replica_fixture.h"

#include <debug_capture.h>
#include <qt_printers.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CommSynchroTestCases {

namespace {

using namespace std::chrono_literals;

QByteArray const kUuidBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

class CommSynchroTest : public ReplicaPair
{
};

TEST_F(CommSynchroTest, ControllersExistExactlyWhileRunningAndConnected)
{
    EXPECT_EQ(m_dbA->getController(), controller(Side::A).get());
    EXPECT_TRUE(controller(Side::A)->remoteEditsEnabled());

    // Stopping keeps the entry connected; starting again restores a controller.
    m_moduleA.stop();
    EXPECT_FALSE(m_moduleA.isRunning());
    EXPECT_EQ(m_dbA->getController(), nullptr);
    EXPECT_EQ(controller(Side::A), nullptr);
    m_moduleA.enableDatabaseRemoteEdits(m_idA, false);
    m_moduleA.start(&m_conduitA);
    ASSERT_NE(controller(Side::A), nullptr);
    EXPECT_EQ(m_dbA->getController(), controller(Side::A).get());
    EXPECT_FALSE(controller(Side::A)->remoteEditsEnabled()) << "taken from the entry";
    m_moduleA.enableDatabaseRemoteEdits(m_idA, true);
    EXPECT_TRUE(controller(Side::A)->remoteEditsEnabled()) << "set on the running controller at once";

    // A second start changes nothing.
    auto const before = controller(Side::A);
    m_moduleA.start(&m_conduitB);
    EXPECT_EQ(controller(Side::A), before);

    m_moduleA.disconnectDatabase(m_idA);
    EXPECT_EQ(m_dbA->getController(), nullptr);
    EXPECT_EQ(controller(Side::A), nullptr);
    m_moduleA.removeDatabase(m_idA);
    m_moduleA.connectDatabase(m_idA, peerOf(Side::A), m_callsA.callback());
    EXPECT_EQ(controller(Side::A), nullptr) << "a database not in the table is not connected";
}

TEST_F(CommSynchroTest, ConnectingBeforeStartRecordsTheEntry)
{
    Comm::CommSynchro module;
    module.addDatabase(m_idA);
    module.enableDatabaseRemoteEdits(m_idA, true);
    m_moduleA.stop();
    module.connectDatabase(m_idA, QVariant(7), m_callsA.callback());
    EXPECT_EQ(module.controllerOf(m_idA), nullptr);
    EXPECT_EQ(m_dbA->getController(), nullptr);
    module.start(&m_conduitA);
    ASSERT_NE(module.controllerOf(m_idA), nullptr);
    EXPECT_TRUE(module.controllerOf(m_idA)->remoteEditsEnabled());
    EXPECT_EQ(module.controllerOf(m_idA)->peer(), QVariant(7));
    module.stop();
}

TEST_F(CommSynchroTest, UnknownDatabaseIdsThrowBeforeAnyChange)
{
    Comm::CommSynchro module;
    auto const code = [](auto&& call) {
        try {
            call();
        } catch (Archive::archive_exception const& error) {
            return int(error.code());
        }
        return -1;
    };
    EXPECT_EQ(code([&] { module.addDatabase(999); }), 3);
    EXPECT_EQ(code([&] { module.removeDatabase(999); }), 3);
    EXPECT_EQ(code([&] { module.connectDatabase(999, QVariant(), {}); }), 3);
    EXPECT_EQ(code([&] { module.disconnectDatabase(999); }), 3);
    EXPECT_EQ(code([&] { module.enableDatabaseRemoteEdits(999, true); }), 3);
}

TEST_F(CommSynchroTest, UnknownCommandsDatabasesAndLateRepliesAreDropped)
{
    QByteArray const batch = be32(0) + be32(500) + QByteArray::fromHex("00030005" "02" "00000001" "2301" "00000005") +
                             be32(0xFFFFFFFFu);
    QByteArray const otherDatabase = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
    m_conduitB.inject(kUuidBytes + be32(9) + batch.mid(4));
    m_conduitB.inject(kUuidBytes + be32(0x80000000u) + batch.mid(4));
    m_conduitB.inject(otherDatabase + batch);
    m_conduitB.inject(kUuidBytes + be32(4) + be32(12345) + be32(0xFFFFFFFFu));
    m_conduitB.inject(kUuidBytes.left(10));
    settle();
    EXPECT_EQ(m_dbB->findArray(kItems)->getObjectCount(), 0);

    m_conduitB.inject(kUuidBytes + batch);
    settle();
    EXPECT_EQ(valueOf(m_dbB, 5), 5);

    // Received while the thread is stopped.
    m_moduleB.stop();
    DebugCapture debug;
    Comm::MessageIn message;
    message.setData(kUuidBytes + be32(1) + be32(0x00030006));
    m_moduleB.handleMessage(message, QVariant());
    std::vector<std::string> const lines = debug.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Received Sychro Message when Sychro stopped\n");
}

TEST_F(CommSynchroTest, FifthQueuedMessageBlocksTheReceivingThread)
{
    // The order of events: each message the receiving thread has handed
    // over (its object id), and 0 when the database is let go.
    std::mutex eventsMutex;
    std::condition_variable eventCame;
    std::vector<unsigned int> events;
    auto const record = [&](unsigned int event) {
        std::lock_guard<std::mutex> lock(eventsMutex);
        events.push_back(event);
        eventCame.notify_all();
    };
    m_dbB->editLock().lock();
    std::thread receiver([&] {
        for (unsigned int objId = 20; objId < 25; ++objId) {
            m_conduitB.inject(kUuidBytes + be32(1) + be32((kItems << 16) | objId));
            record(objId);
        }
    });
    // The thread takes the first and waits on the database; three more wait
    // in the queue. The fifth goes in only once the first is done, which
    // needs the database: after it is let go, whenever this thread gets there.
    {
        std::unique_lock<std::mutex> lock(eventsMutex);
        EXPECT_TRUE(eventCame.wait_for(lock, 10s, [&] { return events.size() >= 4; }));
    }
    record(0);
    m_dbB->editLock().unlock();
    receiver.join();
    EXPECT_EQ(events, (std::vector<unsigned int>{20, 21, 22, 23, 0, 24}))
        << "the fifth message went in while four waited";
    settle();
    for (unsigned int objId = 20; objId < 25; ++objId)
        EXPECT_FALSE(m_dbB->findArray(kItems)->idAllocator().isWaiting(objId));
}

// Messages received in a burst reach the synchronisation thread together:
// a burst longer than the queue hands them over before the receiving
// thread waits for room, and the burst's end or the module's stop hands
// over the rest. After a stop cut a burst short, messages go over at once.
TEST_F(CommSynchroTest, MessagesOfABurstAreHandedOverByItsEndOrAStop)
{
    // An edit batch that inserts the object with its id as its value.
    auto const batch = [](unsigned int objId) {
        return kUuidBytes + be32(0) + be32(500) + be16(quint16(kItems)) + be16(quint16(objId)) +
               QByteArray::fromHex("02" "00000001" "2301") + be32(objId) + be32(0xFFFFFFFFu);
    };
    // Waits, without stopping the module, until `count` batches were applied in all.
    auto const applied = [&](std::size_t count) {
        for (;;) {
            std::vector<RemoteCalls::Call> const calls = m_callsB.calls();
            std::size_t const done = std::size_t(std::count_if(calls.begin(), calls.end(), [](auto const& call) {
                return call.event == Comm::RemoteChangesApplied;
            }));
            if (done >= count)
                return true;
            if (!m_callsB.waitFor(calls.size() + 1))
                return false;
        }
    };
    struct Case {
        char const* name;
        unsigned int messages;
        bool endedByStop;
    };
    unsigned int next = 100;
    std::size_t total = 0;
    for (Case const& c : {Case{"within the queue", 3, false}, Case{"beyond the queue", 9, false},
                          Case{"within the queue, stopped", 3, true}, Case{"beyond the queue, stopped", 9, true}}) {
        SCOPED_TRACE(c.name);
        unsigned int const first = next;
        next += c.messages;
        total += c.messages;
        m_moduleB.handleReceiveBurst(true);
        for (unsigned int objId = first; objId < next; ++objId)
            m_conduitB.inject(batch(objId));
        if (c.endedByStop) {
            m_moduleB.stop();
            m_moduleB.start(&m_conduitB);
            m_conduitB.inject(batch(next));
            ++next;
            ++total;
        } else {
            m_moduleB.handleReceiveBurst(false);
        }
        ASSERT_TRUE(applied(total));
        for (unsigned int objId = first; objId < next; ++objId)
            EXPECT_EQ(valueOf(m_dbB, objId), qint32(objId));
    }
}

// A database leaves replication while the synchronisation thread applies a
// message to it: the disconnection returns only once that message is done,
// so that the database may be released as soon as it has returned.
TEST_F(CommSynchroTest, DisconnectingWaitsForTheMessageBeingApplied)
{
    std::mutex eventsMutex;
    std::condition_variable eventCame;
    std::vector<std::string> events;
    bool entered = false;
    bool released = false;
    auto const record = [&](std::string const& event) {
        std::lock_guard<std::mutex> lock(eventsMutex);
        events.push_back(event);
        eventCame.notify_all();
    };
    // B's callback holds the batch's handling until the test lets it go.
    m_moduleB.connectDatabase(m_idB, peerOf(Side::B),
                              [&](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                  if (event != Comm::RemoteChangesApplied)
                                      return;
                                  std::unique_lock<std::mutex> lock(eventsMutex);
                                  entered = true;
                                  eventCame.notify_all();
                                  eventCame.wait_for(lock, 10s, [&] { return released; });
                              });
    add(m_dbA, 7, 5);
    {
        std::unique_lock<std::mutex> lock(eventsMutex);
        ASSERT_TRUE(eventCame.wait_for(lock, 10s, [&] { return entered; }));
    }
    std::thread leaving([&] {
        m_moduleB.disconnectDatabase(m_idB);
        record("disconnected");
    });
    {
        // Only a disconnection that does not wait comes back meanwhile.
        std::unique_lock<std::mutex> lock(eventsMutex);
        eventCame.wait_for(lock, 200ms, [&] { return !events.empty(); });
        events.push_back("released");
        released = true;
        eventCame.notify_all();
    }
    leaving.join();
    EXPECT_EQ(events, (std::vector<std::string>{"released", "disconnected"}));
    EXPECT_EQ(valueOf(m_dbB, 5), 7);
    EXPECT_EQ(m_dbB->getController(), nullptr);
}

// An edit batch of the database with these unique id bytes that inserts the
// item with the value at the object id.
QByteArray commSynchroInsertBatch(QByteArray const& uuidBytes, unsigned int objId, qint32 value)
{
    return uuidBytes + be32(0) + be32(500) + be16(quint16(kItems)) + be16(quint16(objId)) +
           QByteArray::fromHex("02" "00000001" "2301") + be32(quint32(value)) + be32(0xFFFFFFFFu);
}

// A message queued for a database that is removed, cleaned up and made again
// under the same id and unique id (a quick reconnection) before the
// synchronisation thread reaches it: it is dropped, not applied to the new
// database.
TEST_F(CommSynchroTest, AMessageQueuedForARemovedDatabaseReachesNoOther)
{
    // Another database of B, whose callback holds the synchronisation thread.
    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("holder");
    unsigned int const holder = Archive::initialiseDatabase(description, replicaArrays(), Archive::NoId);
    QByteArray const holderUuidBytes = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
    Archive::mutateDatabaseUniqueId(QUuid::fromRfc4122(holderUuidBytes), holder);
    HandlerLatch latch;
    m_moduleB.addDatabase(holder);
    m_moduleB.enableDatabaseRemoteEdits(holder, true);
    m_moduleB.connectDatabase(holder, peerOf(Side::B),
                              [&](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                  if (event == Comm::RemoteChangesApplied)
                                      latch.hold();
                              });
    m_conduitB.inject(commSynchroInsertBatch(holderUuidBytes, 1, 1));
    ASSERT_TRUE(latch.waitHeld());
    m_conduitB.inject(commSynchroInsertBatch(kUuidBytes, 5, 7));

    m_moduleB.removeDatabase(m_idB);
    Archive::cleanupDatabase(m_idB);
    description.name = QStringLiteral("replica");
    ASSERT_EQ(Archive::initialiseDatabase(description, replicaArrays(), m_idB), m_idB);
    m_dbB = Archive::getDb(m_idB);
    m_dbB->mutateUuid(m_dbA->getUuid());
    m_moduleB.addDatabase(m_idB);
    m_moduleB.enableDatabaseRemoteEdits(m_idB, true);
    m_moduleB.connectDatabase(m_idB, peerOf(Side::B), m_callsB.callback());
    latch.release(std::chrono::milliseconds(0));
    // Stopping waits for every queued message.
    m_moduleB.stop();

    EXPECT_EQ(valueOf(m_dbB, 1, kItems), -1);
    EXPECT_EQ(valueOf(m_dbB, 5), -1) << "the old database's message reached the new one";
    EXPECT_TRUE(m_callsB.calls().empty());
    EXPECT_EQ(valueOf(Archive::getDb(holder), 1), 1);
    m_moduleB.removeDatabase(holder);
    Archive::cleanupDatabase(holder);
}

} // namespace

} // namespace CommSynchroTestCases
