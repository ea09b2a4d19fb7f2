/*
 * Runs random edits from several threads against two replicas and then compares the checksums of
 * both sides. Workers share nothing but the database and a deadline, and each edit has its own
 * context. When both sides edit, or one was disconnected, a blocking synchronisation has to bring
 * them together; when only one side edits, the ordinary replication must be enough. settle() comes
 * before each comparison, after the workers have been joined.
 */
#include "replica_fixture.h"

#include <qt_printers.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Archive::ConstObjectPtr;
using Archive::ObjectBase;
using Archive::ObjectPtr;

class CommSynchroStressTest : public ReplicaPair
{
protected:
    // Random additions, changes and removals in two arrays from `threads`
    // threads per side until the time is up.
    void editConcurrently(std::vector<Side> const& sides, int threads, std::chrono::milliseconds duration)
    {
        // Fixed before the first thread starts, so all workers stop at the same moment.
        auto const end = std::chrono::steady_clock::now() + duration;
        std::vector<std::thread> workers;
        unsigned int seed = 1;
        for (Side side : sides) {
            for (int t = 0; t < threads; ++t) {
                Archive::Database* database = db(side);
                // The seed is captured by value because the loop increments it while the worker
                // may already be running.
                workers.emplace_back([database, end, seed] { editUntil(database, end, seed); });
                ++seed;
            }
        }
        for (std::thread& worker : workers)
            worker.join();
    }

    static void editUntil(Archive::Database* db, std::chrono::steady_clock::time_point end, unsigned int seed)
    {
        // The seed repeats the sequence of draws, not the interleaving of threads, so two runs can
        // still differ.
        std::mt19937 random(seed);
        while (std::chrono::steady_clock::now() < end) {
            unsigned int const arrayId = random() % 4 == 0 ? kOther : kItems;
            // Only 60 ids, so that threads often meet on the same object.
            unsigned int const objId = random() % 60;
            db->createContext();
            // A failure in the edit or the commit ends only this round: a context left open is
            // cancelled before the next createContext().
            try {
                switch (random() % 3) {
                case 0: {
                    unsigned int newId = Archive::NoId;
                    db->addObject(arrayId, newId, ObjectPtr<ObjectBase>(new Item(qint32(random() % 1000))));
                    break;
                }
                case 1:
                    if (ObjectPtr<Item> item = db->getMod(arrayId, objId))
                        item->value = qint32(random() % 1000);
                    break;
                default:
                    if (ConstObjectPtr<ObjectBase> const object = db->getFromContext(arrayId, objId))
                        db->removeObject(arrayId, object);
                    break;
                }
                db->commitContext();
            } catch (Archive::archive_exception const&) {
                // A commit that lost against another thread's.
                if (db->contextExists())
                    db->cancelContext();
            }
        }
    }
};

TEST_F(CommSynchroStressTest, ReplicasConvergeAfterConcurrentEditsAndAfterADisconnection)
{
    editConcurrently({Side::A, Side::B}, 2, 600ms);
    settle();
    ASSERT_EQ(m_moduleA.syncRemoteDatabaseBlocking(5000ms, peerOf(Side::A), m_idA), Comm::SyncDone);
    settle();
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
    // Two empty replicas would match as well, so some items must have survived.
    EXPECT_GT(m_dbA->findArray(kItems)->getObjectCount(), 0);

    // One side edits alone while disconnected, both edit on, and it synchronises once back.
    m_moduleB.disconnectDatabase(m_idB);
    // These two calls run one after the other, each joining its workers before it returns.
    editConcurrently({Side::B}, 2, 200ms);
    editConcurrently({Side::A}, 1, 200ms);
    m_moduleB.connectDatabase(m_idB, peerOf(Side::B), m_callsB.callback());
    settle();
    // Reconnecting alone does not carry over the missed edits; this makes sure the synchronisation
    // below has a difference to resolve.
    EXPECT_NE(crcs(Side::A), crcs(Side::B));
    ASSERT_EQ(m_moduleB.syncRemoteDatabaseBlocking(5000ms, peerOf(Side::B), m_idB), Comm::SyncDone);
    settle();
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
}

TEST_F(CommSynchroStressTest, EditsOnOneSideKeepThePeerInStepWithoutSynchronising)
{
    editConcurrently({Side::A}, 3, 400ms);
    settle();
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
}

} // namespace
