#include "loopback.h"

// The replicated test database and its stored class, shared with the replication module's own tests.
#include "../comm/replica_fixture.h"

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/processor_comms.h>

#include <comm/comm_synchro.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

void edit(Archive::Database* db, std::function<void()> const& change)
{
    db->createContext();
    change();
    db->commitContext();
}

unsigned int add(Archive::Database* db, qint32 value)
{
    unsigned int id = Archive::NoId;
    edit(db, [&] { db->addObject(kItems, id, Archive::ObjectPtr<Archive::ObjectBase>(new Item(value))); });
    return id;
}

qint32 valueOf(Archive::Database* db, unsigned int id)
{
    Archive::ConstObjectPtr<Item> const item = db->get(kItems, id);
    return item ? item->value : -1;
}

// Two replicas of one database, each with its own replication module started
// on the conduit of its own connection manager; the managers are joined by
// a TCP connection on 127.0.0.1 and each is the other's peer. Both live on
// this thread, which dispatches their packets while it pumps events.
class ReplicationOverTcpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId);
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("replica");
        m_idA = Archive::initialiseDatabase(description, replicaArrays(), Archive::NoId);
        m_idB = Archive::initialiseDatabase(description, replicaArrays(), Archive::NoId);
        QUuid const uuid = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
        db(m_idA)->mutateUuid(uuid);
        db(m_idB)->mutateUuid(uuid);

        m_commsA.setHeartbeatInterval(600000);
        m_commsB.setHeartbeatInterval(600000);
        Socket client = connectTo(m_listener.port());
        Socket accepted = m_listener.accept();
        int const a = accepted.getSocketId();
        int const b = client.getSocketId();
        m_commsA.addConnection(accepted);
        m_commsB.addConnection(client);
        m_commsA.setConnectedPeer(unsigned(a), false);
        m_commsB.setConnectedPeer(unsigned(b), false);

        for (auto side : {std::make_pair(&m_moduleA, m_idA), std::make_pair(&m_moduleB, m_idB)}) {
            side.first->addDatabase(side.second);
            side.first->enableDatabaseRemoteEdits(side.second, true);
            side.first->connectDatabase(side.second, QVariant(), m_calls.callback());
        }
        m_moduleA.start(&m_commsA.conduit());
        m_moduleB.start(&m_commsB.conduit());
    }

    void TearDown() override
    {
        m_moduleA.stop();
        m_moduleB.stop();
        m_commsA.stop();
        m_commsB.stop();
        Archive::cleanupDatabase(m_idA);
        Archive::cleanupDatabase(m_idB);
    }

    static Archive::Database* db(unsigned int id) { return Archive::getDb(id); }
    std::vector<std::pair<unsigned int, unsigned int>> crcs(unsigned int id)
    {
        std::vector<std::pair<unsigned int, unsigned int>> out;
        db(id)->getArrayCrcs(out);
        return out;
    }
    // Pumps until both replicas hold the same arrays.
    bool inStep()
    {
        return pumpUntil([&]() { return crcs(m_idA) == crcs(m_idB); });
    }

    LoopbackListener m_listener;
    RecordingDelegate m_delegateA;
    RecordingDelegate m_delegateB;
    ProcessorComms m_commsA{&m_delegateA};
    ProcessorComms m_commsB{&m_delegateB};
    RemoteCalls m_calls;
    Comm::CommSynchro m_moduleA;
    Comm::CommSynchro m_moduleB;
    Archive::DatabaseId m_idA = Archive::NoId;
    Archive::DatabaseId m_idB = Archive::NoId;
};

TEST_F(ReplicationOverTcpTest, EditsOnEitherSideReachTheOther)
{
    unsigned int const first = add(db(m_idA), 7);
    ASSERT_TRUE(pumpUntil([&]() { return valueOf(db(m_idB), first) == 7; }));

    unsigned int const second = add(db(m_idB), 8);
    ASSERT_TRUE(pumpUntil([&]() { return valueOf(db(m_idA), second) == 8; }));

    // One commit of many objects: a message of many fragments.
    edit(db(m_idA), [&] {
        for (int i = 0; i < 400; ++i) {
            unsigned int id = Archive::NoId;
            db(m_idA)->addObject(kItems, id, Archive::ObjectPtr<Archive::ObjectBase>(new Item(1000 + i)));
        }
    });
    EXPECT_TRUE(inStep());
    EXPECT_EQ(m_commsA.conduit().pendingCount(), 0u);
    EXPECT_EQ(m_commsB.conduit().pendingCount(), 0u);
}

TEST_F(ReplicationOverTcpTest, ABlockingSynchronisationBringsADivergedReplicaInStep)
{
    // Nothing is dispatched until this thread pumps: B is behind.
    for (int i = 0; i < 50; ++i)
        add(db(m_idA), i);
    ASSERT_NE(crcs(m_idA), crcs(m_idB));

    // The request blocks its thread while this one dispatches the answers.
    Comm::SyncResult result = Comm::SyncResult(-1);
    std::atomic<bool> done{false};
    std::thread sync([&] {
        result = m_moduleB.syncRemoteDatabaseBlocking(10s, QVariant(), m_idB);
        done = true;
    });
    bool const finished = pumpUntil([&] { return done.load(); }, 30000);
    sync.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(int(result), 0);
    EXPECT_TRUE(inStep());
}

} // namespace
