#include "handler_latch.h"
#include "replica_fixture.h"

#include <debug_capture.h>
#include <qt_printers.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace NetControllerSyncTestCases {

namespace {

using namespace std::chrono_literals;
using Archive::ObjectPtr;

QByteArray const kUuidBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

class NetControllerSyncTest : public ReplicaPair
{
protected:
    // Status, sync and delayed messages from side A; the results of each.
    std::vector<Comm::SyncResult> syncFromA()
    {
        Comm::DiffReports reports;
        std::vector<Comm::SyncResult> results;
        results.push_back(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports));
        results.push_back(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports));
        results.push_back(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA));
        return results;
    }
    std::vector<Comm::SyncResult> const m_allDone{Comm::SyncDone, Comm::SyncDone, Comm::SyncDone};
};

TEST_F(NetControllerSyncTest, EqualReplicasExchangeOnlyEndMarkers)
{
    forceSlot(m_dbA, 1, 2, 100, 1);
    forceSlot(m_dbB, 1, 2, 100, 1);
    Comm::DiffReports reports;
    EXPECT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    EXPECT_EQ(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA), Comm::SyncDone);

    std::vector<QByteArray> const fromA = m_conduitA.sent();
    std::vector<QByteArray> const fromB = m_conduitB.sent();
    ASSERT_EQ(fromA.size(), 3u);
    ASSERT_EQ(fromB.size(), 3u);
    // Status request: every array in the database's order with its checksum.
    QByteArray status = kUuidBytes + be32(3) + be32(0);
    for (auto const& pair : crcs(Side::A))
        status += be32(pair.first) + be32(pair.second);
    EXPECT_EQ(fromA[0], status + be32(0xFFFFFFFFu));
    EXPECT_EQ(fromB[0], kUuidBytes + be32(4) + be32(0) + be32(0xFFFFFFFFu));
    EXPECT_EQ(fromA[1], kUuidBytes + be32(5) + be32(1) + be32(0xFFFFFFFFu));
    EXPECT_EQ(fromB[1], kUuidBytes + be32(6) + be32(1) + be32(0xFFFFFFFFu) + be32(0));
    EXPECT_EQ(fromA[2], kUuidBytes + be32(7) + be32(2));
    EXPECT_EQ(fromB[2], kUuidBytes + be32(8) + be32(2) + be32(0));
}

TEST_F(NetControllerSyncTest, NewerVersionsWinOnBothSides)
{
    // 0: the peer removed the object (sequence 5) that this side holds at version 4.
    forceSlot(m_dbA, 0, 4, 100, 1);
    forceSlot(m_dbB, 0, 4, 100, 1);
    forceSlot(m_dbB, 0, 5, 300, 0, false);
    // 1: equal sequence numbers, the peer's edit time is later.
    forceSlot(m_dbA, 1, 3, 1000, 10);
    forceSlot(m_dbB, 1, 3, 2000, 11);
    // 2: equal sequence numbers, this side's edit time is later.
    forceSlot(m_dbA, 2, 3, 2500, 20);
    forceSlot(m_dbB, 2, 3, 2400, 21);
    // 7, 8: only this side, past the peer's last slot; 9 removed there, never seen by the peer.
    forceSlot(m_dbA, 7, 2, 700, 70);
    forceSlot(m_dbA, 8, 6, 800, 80);
    forceSlot(m_dbA, 9, 1, 900, 90);
    forceSlot(m_dbA, 9, 2, 901, 0, false);

    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_EQ(reports.size(), 1u);
    std::vector<Comm::ObjectDiffReport> const& list = reports[kItems];
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].objectId, 0u);
    EXPECT_FALSE(list[0].localIsNewer);
    EXPECT_TRUE(list[0].remoteIsNull);
    EXPECT_EQ(list[0].remoteSequence, 5u);
    EXPECT_FALSE(list[1].localIsNewer);
    EXPECT_TRUE(list[2].localIsNewer);
    EXPECT_TRUE(list[3].localIsNewer);
    EXPECT_TRUE(list[3].remoteIsNull);
    EXPECT_EQ(list[5].objectId, 9u);
    EXPECT_TRUE(list[5].localIsNull);

    ASSERT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_EQ(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA), Comm::SyncDone);
    EXPECT_FALSE(m_dbA->get(kItems, 0));
    EXPECT_EQ(m_dbA->findArray(kItems)->getObjectSequenceNum(0), 5u);
    EXPECT_EQ(m_dbA->findArray(kItems)->getObject(0).getEditTime(), 300u);
    EXPECT_EQ(valueOf(m_dbA, 1), 11);
    EXPECT_EQ(valueOf(m_dbB, 2), 20);
    EXPECT_EQ(valueOf(m_dbB, 7), 70);
    EXPECT_EQ(m_dbB->get(kItems, 8).getSequenceNum(), 6u);
    EXPECT_EQ(m_dbB->get(kItems, 8).getEditTime(), 800u);
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
    EXPECT_EQ(m_callsA.calls().back().changed, (Comm::ChangedIds{{kItems, {0, 1}}}));
    EXPECT_EQ(m_callsB.calls().back().changed, (Comm::ChangedIds{{kItems, {2, 7, 8, 9}}}));
}

TEST_F(NetControllerSyncTest, StatusReplyListsEverySlotOfDifferingArraysInAscendingOrder)
{
    forceSlot(m_dbB, 1, 2, 100, 1);
    forceSlot(m_dbB, 0, 1, 50, 1, true, kOther);
    forceSlot(m_dbB, 0, 2, 51, 0, false, kOther);
    // A request listing the arrays in ascending order, checksums wrong but
    // for the wide array; the replying side's own table order is 3, 1, 2.
    QByteArray const ask = kUuidBytes + be32(3) + be32(77) + be32(kOther) + be32(1) + be32(kWide) +
                           be32(crcs(Side::B)[2].second) + be32(kItems) + be32(1) + be32(0xFFFFFFFFu);
    m_conduitB.inject(ask);
    settle();
    std::vector<QByteArray> const replies = withCommand(m_conduitB.sent(), 4);
    ASSERT_EQ(replies.size(), 1u);
    QByteArray const other = be32(kOther) + be32(0) + be32(2) + be32(51) + QByteArray(1, '\1') + be32(0xFFFFFFFFu);
    QByteArray const items = be32(kItems) + be32(0) + be32(0) + be32(0) + QByteArray(1, '\1') + be32(1) + be32(2) +
                             be32(100) + QByteArray(1, '\0') + be32(0xFFFFFFFFu);
    EXPECT_EQ(replies[0], kUuidBytes + be32(4) + be32(77) + other + items + be32(0xFFFFFFFFu));
}

TEST_F(NetControllerSyncTest, LocalChangeAfterTheStatusStopsOnlyASyncThatNamesIt)
{
    forceSlot(m_dbA, 1, 2, 100, 1);
    forceSlot(m_dbA, 2, 2, 100, 1);
    forceSlot(m_dbB, 2, 2, 100, 1);
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_EQ(reports[kItems].size(), 1u);

    // Object 2 is not in the reports: the sync goes on.
    edit(m_dbA, [&] { ObjectPtr<Item>(m_dbA->getMod(kItems, 2))->value = 5; });
    Comm::DiffReports const kept = reports;
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, kept), Comm::SyncDone);

    forceSlot(m_dbA, 1, 4, 200, 1);
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_EQ(reports[kItems].size(), 1u);
    edit(m_dbA, [&] { ObjectPtr<Item>(m_dbA->getMod(kItems, 1))->value = 6; });
    DebugCapture debug;
    m_conduitA.clearSent();
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncLocalChanged);
    EXPECT_TRUE(withCommand(m_conduitA.sent(), 5).empty());
    std::vector<std::string> const lines = debug.taken();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Got local mismatch for arrayId 3, 1"), std::string::npos);
    EXPECT_EQ(m_moduleA.syncRemoteDatabaseBlocking(2000ms, peerOf(Side::A), m_idA), Comm::SyncDone);
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
}

TEST_F(NetControllerSyncTest, PeerBatchesDuringTheSyncArriveAfterIt)
{
    forceSlot(m_dbA, 1, 2, 100, 1);
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    unsigned int const added = add(m_dbB, 33, 20);
    ASSERT_TRUE(controller(Side::B)->isBuffering());
    EXPECT_EQ(controller(Side::B)->delayedMessageCount(), 2u) << "the id message and the batch";
    EXPECT_TRUE(withCommand(m_conduitB.sent(), 0).empty());

    ASSERT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_EQ(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA), Comm::SyncDone);
    settle();
    std::vector<QByteArray> const sent = m_conduitB.sent();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[sent.size() - 3].mid(16, 4), be32(8));
    EXPECT_EQ(sent[sent.size() - 2].mid(16, 4), be32(1));
    EXPECT_EQ(sent[sent.size() - 1].mid(16, 4), be32(0));
    EXPECT_EQ(valueOf(m_dbA, added), 33);
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
}

// A peer that asks for this side's status and never goes on holds this
// side's edits back for a bounded time only: then they go out, and the
// callback hears that the peer's synchronisation stalled.
TEST_F(NetControllerSyncTest, APeerSynchronisationThatStallsSendsWhatWasHeld)
{
    m_moduleB.setPeerSyncTimeout(std::chrono::hours(1));
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    add(m_dbB, 33, 20);
    ASSERT_TRUE(controller(Side::B)->isBuffering());
    EXPECT_EQ(m_moduleB.heldMessageCount(m_idB), 2u) << "the id message and the batch";
    EXPECT_TRUE(withCommand(m_conduitB.sent(), 0).empty());

    // The time is up. B's thread waits for the next message without an end
    // of its own now: the peer's next edit lets it see that.
    LogCapture log;
    m_moduleB.setPeerSyncTimeout(0ms);
    add(m_dbA, 44, 21);
    ASSERT_TRUE(m_callsB.waitFor(1));
    EXPECT_EQ(m_callsB.calls().front().event, Comm::PeerSyncStalled);
    EXPECT_FALSE(controller(Side::B)->isBuffering());
    EXPECT_EQ(m_moduleB.heldMessageCount(m_idB), 0u);
    settle();
    EXPECT_EQ(valueOf(m_dbA, 20), 33) << "the held edit reached the peer";
    EXPECT_EQ(valueOf(m_dbB, 21), 44);
    EXPECT_EQ(crcs(Side::A), crcs(Side::B));
    EXPECT_TRUE(log.contains("did not complete its synchronisation of database"));
}

// The callback says what became of the held messages: none were made.
TEST_F(NetControllerSyncTest, AStalledPeerSynchronisationEndsWithoutAnotherMessage)
{
    m_moduleB.setPeerSyncTimeout(50ms);
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    ASSERT_TRUE(m_callsB.waitFor(1));
    EXPECT_EQ(m_callsB.calls().front().event, Comm::PeerSyncStalledNothingHeld);
    EXPECT_FALSE(controller(Side::B)->isBuffering());
}

// A stalled synchronisation whose held messages cannot be sent says so.
TEST_F(NetControllerSyncTest, AStalledPeerSynchronisationWhoseHeldMessagesFailToGoSaysSo)
{
    m_moduleB.setPeerSyncTimeout(std::chrono::hours(1));
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    add(m_dbB, 33, 20);
    ASSERT_EQ(m_moduleB.heldMessageCount(m_idB), 2u);
    m_conduitB.setFailSends(true);
    m_moduleB.setPeerSyncTimeout(0ms);
    add(m_dbA, 44, 21);
    ASSERT_TRUE(m_callsB.waitFor(1));
    EXPECT_EQ(m_callsB.calls().front().event, Comm::PeerSyncStalledHeldUnsent);
}

// A peer that asks for the status again (a synchronisation that starts
// over) keeps what was held for the first request: it still goes out, after
// a synchronisation that completes or once the repeated one stalls.
TEST_F(NetControllerSyncTest, ARepeatedStatusRequestKeepsWhatWasHeld)
{
    for (bool const completes : {true, false}) {
        SCOPED_TRACE(completes ? "the synchronisation completes" : "the synchronisation stalls");
        m_moduleB.setPeerSyncTimeout(std::chrono::hours(1));
        Comm::DiffReports reports;
        ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
        unsigned int const first = add(m_dbB, 33, completes ? 20 : 22);
        ASSERT_EQ(m_moduleB.heldMessageCount(m_idB), 2u);
        ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
        EXPECT_EQ(m_moduleB.heldMessageCount(m_idB), 2u) << "the repeated request dropped what was held";
        unsigned int const second = add(m_dbB, 34, completes ? 21 : 23);
        EXPECT_EQ(m_moduleB.heldMessageCount(m_idB), 4u);
        if (completes) {
            ASSERT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncDone);
            ASSERT_EQ(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA), Comm::SyncDone);
        } else {
            std::size_t const before = m_callsB.calls().size();
            m_moduleB.setPeerSyncTimeout(0ms);
            add(m_dbA, 44, 24);
            ASSERT_TRUE(m_callsB.waitFor(before + 1));
            EXPECT_EQ(m_callsB.calls()[before].event, Comm::PeerSyncStalled);
        }
        settle();
        EXPECT_EQ(m_moduleB.heldMessageCount(m_idB), 0u);
        EXPECT_FALSE(controller(Side::B)->isBuffering());
        EXPECT_EQ(valueOf(m_dbA, first), 33);
        EXPECT_EQ(valueOf(m_dbA, second), 34);
        EXPECT_EQ(crcs(Side::A), crcs(Side::B));
    }
}

TEST_F(NetControllerSyncTest, PeerOlderThanItsStatusAppliesNothing)
{
    forceSlot(m_dbA, 1, 2, 100, 1);
    forceSlot(m_dbB, 1, 6, 600, 2);
    forceSlot(m_dbA, 3, 9, 100, 3);
    Comm::DiffReports reports;
    ASSERT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncDone);
    forceSlot(m_dbB, 1, 4, 650, 2);
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(2000ms, peerOf(Side::A), m_idA, reports), Comm::SyncPeerOlder);
    settle();
    EXPECT_FALSE(m_dbB->get(kItems, 3)) << "the pushed object was not applied";
    EXPECT_EQ(valueOf(m_dbA, 1), 1);
}

TEST_F(NetControllerSyncTest, RequestsFailClearlyWithoutAPeerAnswer)
{
    // Not connected: every status request finds no controller.
    m_moduleA.disconnectDatabase(m_idA);
    EXPECT_EQ(m_moduleA.syncRemoteDatabaseBlocking(200ms, peerOf(Side::A), m_idA), Comm::SyncFailed);
    Comm::DiffReports reports;
    EXPECT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncNoController);
    m_moduleA.connectDatabase(m_idA, peerOf(Side::A), m_callsA.callback());

    // Remote edits held here: no sync; held there: no answer within the time-out.
    m_moduleA.enableDatabaseRemoteEdits(m_idA, false);
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(200ms, peerOf(Side::A), m_idA, reports), Comm::SyncFailed);
    EXPECT_EQ(m_moduleA.fetchChangesSinceSync(peerOf(Side::A), m_idA), Comm::SyncFailed);
    m_moduleA.enableDatabaseRemoteEdits(m_idA, true);
    m_moduleB.enableDatabaseRemoteEdits(m_idB, false);
    EXPECT_EQ(m_moduleA.doRemoteDatabaseSync(200ms, peerOf(Side::A), m_idA, reports), Comm::SyncFailed);

    // A send that fails.
    m_moduleB.enableDatabaseRemoteEdits(m_idB, true);
    m_conduitA.setFailSends(true);
    EXPECT_EQ(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports), Comm::SyncFailed);
    EXPECT_THROW(m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), 999, reports), Archive::archive_exception);
}

TEST_F(NetControllerSyncTest, MalformedRequestsAndRepliesChangeNothing)
{
    forceSlot(m_dbA, 1, 2, 100, 1);
    // A sync request naming an object beyond what the array may hold, and an unknown array.
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"object beyond the array",
         kUuidBytes + be32(5) + be32(9) + be32(kItems) + be32(0x7FFFFFFF) + be32(0) + QByteArray(1, '\0') +
             be32(0xFFFFFFFFu) + be32(0xFFFFFFFFu)},
        {"unknown array", kUuidBytes + be32(5) + be32(9) + be32(40) + be32(0xFFFFFFFFu) + be32(0xFFFFFFFFu)},
        {"negative object", kUuidBytes + be32(5) + be32(9) + be32(kItems) + be32(0xFFFFFFF0u) + be32(0) +
                                QByteArray(1, '\0') + be32(0xFFFFFFFFu) + be32(0xFFFFFFFFu)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        m_conduitB.clearSent();
        m_conduitB.inject(c.bytes);
        settle();
        EXPECT_TRUE(withCommand(m_conduitB.sent(), 6).empty());
        EXPECT_FALSE(log.taken().empty());
    }
    // A status request cut short still gets an answer for the arrays it named.
    m_conduitB.clearSent();
    m_conduitB.inject(kUuidBytes + be32(3) + be32(4) + be32(kItems));
    settle();
    EXPECT_EQ(withCommand(m_conduitB.sent(), 4).size(), 1u);
    EXPECT_EQ(m_dbB->findArray(kItems)->getObjectCount(), 0);
}

TEST_F(NetControllerSyncTest, DisconnectingWakesAWaitingRequest)
{
    // The peer's module is stopped: nothing answers. The request's own
    // time-out lies beyond the test's limit, so that only the disconnection
    // can end it in time, however slowly the woken thread is run.
    m_moduleA.setReplyTimeout(std::chrono::hours(1));
    m_moduleB.stop();
    std::future<Comm::SyncResult> result = std::async(std::launch::async, [this] {
        Comm::DiffReports reports;
        return m_moduleA.getRemoteDatabaseSyncStatus(peerOf(Side::A), m_idA, reports);
    });
    while (withCommand(m_conduitA.sent(), 3).empty())
        std::this_thread::yield();
    m_moduleA.disconnectDatabase(m_idA);
    bool const woken = result.wait_for(120s) == std::future_status::ready;
    if (!woken)
        m_moduleA.stop(); // ends the request, so that a failing case ends too
    ASSERT_TRUE(woken) << "the request was not woken";
    EXPECT_EQ(result.get(), Comm::SyncFailed);
}

// A database leaves replication while a synchronisation request of its
// controller, on another thread, is still using it (here in the callback
// after applying the peer's versions): the disconnection returns only once
// that request is done, so that the database and the callback's owner may
// go as soon as it has returned.
TEST_F(NetControllerSyncTest, DisconnectingWaitsForTheRequestUsingTheDatabase)
{
    forceSlot(m_dbB, 5, 1, 500, 7);
    HandlerLatch latch;
    m_moduleA.connectDatabase(m_idA, peerOf(Side::A),
                              [&](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                  if (event == Comm::RemoteChangesApplied)
                                      latch.hold();
                              });
    std::future<Comm::SyncResult> pull = std::async(std::launch::async, [this] {
        return m_moduleA.syncRemoteDatabaseBlocking(10s, peerOf(Side::A), m_idA);
    });
    ASSERT_TRUE(latch.waitHeld());
    std::thread leaving([&] {
        m_moduleA.disconnectDatabase(m_idA);
        latch.record("disconnected");
    });
    latch.release();
    leaving.join();
    EXPECT_EQ(latch.events(), (std::vector<std::string>{"released", "disconnected"}));
    EXPECT_EQ(pull.get(), Comm::SyncNoController) << "the pull's next request finds no controller";
    EXPECT_EQ(valueOf(m_dbA, 5), 7);
}

} // namespace

} // namespace NetControllerSyncTestCases
