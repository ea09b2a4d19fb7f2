#include "session_test_records.h"

#include <handler_latch.h>
#include <loopback_conduit.h>

#include <halcyte_session_data/database_wrapper/archive_read_accessor.h>
#include <halcyte_session_data/database_wrapper/archive_write_accessor.h>
#include <halcyte_session_data/halcyte_session_database.h>
#include <halcyte_session_data/session_archive_detail.h>

#include <debug_capture.h>

#include <comm/comm.h>
#include <comm/comm_synchro.h>

#include <os/happens_before.h>

#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <gorvik_core/bitvector.h>

#include <gtest/gtest.h>

#include <QFuture>
#include <QThreadPool>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace SessionReplicationTestCases {

namespace {

using namespace DatabaseWrapper;
constexpr unsigned int kSession = 65000;

// Counts events that arrive on other threads and lets the test wait for them.
class Arrivals
{
public:
    void arrive()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_count;
        }
        m_arrived.notify_all();
    }
    // False after 10 s without the count reached.
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_count >= count; });
    }
    int count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    int m_count = 0;
};

// The client's session database on the program's replication module, and a
// processor's session database (the same initialisers and UUID under another
// id) on a module of its own, joined by a loopback link.
class SessionReplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        SessionArchive::Detail::Initialisers const initialisers = SessionArchive::Detail::getInitialisers();
        m_processorDb = Archive::initialiseDatabase(initialisers.properties, initialisers.arrays.data(), 65001);
        Archive::setCurrentDatabase(Archive::NoId);
        Archive::mutateDatabaseUniqueId(m_uuid, m_processorDb);
        processorEdit([] {
            unsigned int id = 0;
            Archive::addObject(1, id, Archive::ObjectPtr<Archive::ObjectBase>(new LibraryRecord(QStringLiteral("library"))), 65001);
            id = 0;
            Archive::addObject(3, id, Archive::ObjectPtr<Archive::ObjectBase>(new SettingsRecord(QStringLiteral("settings"))), 65001);
            id = 9;
            Archive::addObject(2, id, Archive::ObjectPtr<Archive::ObjectBase>(new OtherRecord(QStringLiteral("mirrored"))), 65001);
        });

        LoopbackConduit::join(m_clientLink, m_processorLink);
        m_processor.addDatabase(m_processorDb);
        m_processor.enableDatabaseRemoteEdits(m_processorDb, true);
        m_processor.connectDatabase(m_processorDb, QVariant(QStringLiteral("client")),
                                    [this](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent, QVariant) {
                                        m_processorHeard.arrive();
                                    });
        m_processor.start(&m_processorLink);
        Comm::start(&m_clientLink);
    }

    void TearDown() override
    {
        if (m_session) {
            m_session->disableRemoteSync();
            m_session.reset();
        }
        Comm::stop();
        m_processor.stop();
        m_clientLink.waitIdle();
        m_processorLink.waitIdle();
        Archive::cleanupDatabase(m_processorDb);
    }

    template <typename Edit>
    void processorEdit(Edit const& edit)
    {
        Archive::EditContext context(false, m_processorDb);
        edit();
        context.commit();
    }

    // As the engine does on the processor's announcement: make, attach, pull.
    int openSession()
    {
        m_session = std::make_unique<HalcyteSessionDatabase>(m_uuid);
        m_session->enableRemoteSync();
        return HalcyteSessionDatabase::pullResult(m_session->pullRemoteData());
    }

    QUuid const m_uuid = QUuid::fromString(QStringLiteral("{0b7a5e10-3c2d-4f61-9a8b-7c6d5e4f3a21}"));
    unsigned int m_processorDb = Archive::NoId;
    LoopbackConduit m_clientLink{QVariant(QStringLiteral("processor"))};
    LoopbackConduit m_processorLink{QVariant(QStringLiteral("client"))};
    Comm::CommSynchro m_processor;
    Arrivals m_processorHeard;
    std::unique_ptr<HalcyteSessionDatabase> m_session;
};

TEST_F(SessionReplicationTest, ThePullFillsTheMirror)
{
    ASSERT_EQ(openSession(), 0);
    ArchiveInterface::ReadAccessor<LibraryRecord> const library(kSession);
    ArchiveInterface::ReadAccessor<SettingsRecord> const settings(kSession);
    ASSERT_TRUE(library.getIndexes().test(0));
    ASSERT_TRUE(settings.getIndexes().test(0));
    EXPECT_EQ(library.get(SessionObjectId<LibraryRecord>(0))->text, QStringLiteral("library"));
    EXPECT_EQ(settings.get(SessionObjectId<SettingsRecord>(0))->text, QStringLiteral("settings"));
    EXPECT_EQ(Archive::getArrayObjectCount(2, kSession), 1) << "array 2 is mirrored too";
    EXPECT_EQ(Archive::getCurrentDatabase(), Archive::NoId);
}

TEST_F(SessionReplicationTest, EditsFlowBothWays)
{
    ASSERT_EQ(openSession(), 0);
    using SettingsId = SessionObjectId<SettingsRecord>;

    // A committed transaction reaches the processor.
    ArchiveInterface::WriteAccessor<SettingsRecord> writer(kSession);
    auto transaction = writer.createTransaction();
    EXPECT_FALSE(transaction->modifyObject(SettingsId(0), [](SettingsId const&, SettingsRecord& settings) {
        settings.text = QStringLiteral("from the client");
    }));
    int const heardBefore = m_processorHeard.count();
    transaction->commit();
    transaction.reset();
    ASSERT_TRUE(m_processorHeard.waitFor(heardBefore + 1));
    Archive::ConstObjectPtr<SettingsRecord> const atProcessor = Archive::get(3, 0, m_processorDb);
    ASSERT_TRUE(atProcessor);
    EXPECT_EQ(atProcessor->text, QStringLiteral("from the client"));

    // The processor's edit reaches the reader's callbacks.
    ArchiveInterface::ReadAccessor<SettingsRecord> reader(kSession);
    Arrivals heard;
    std::mutex seenMutex;
    QString seen;
    reader.addChangeCallback([&](Archive::ArrayChange<SettingsRecord> const& change) {
        {
            std::lock_guard<std::mutex> lock(seenMutex);
            if (!change.changed.empty())
                seen = change.changed.front().second->text;
        }
        heard.arrive();
    });
    LogCapture log;
    processorEdit([this] {
        Archive::ObjectPtr<SettingsRecord> settings(Archive::getMod(3, 0, m_processorDb));
        settings->text = QStringLiteral("from the processor");
    });
    ASSERT_TRUE(heard.waitFor(1));
    {
        std::lock_guard<std::mutex> lock(seenMutex);
        EXPECT_EQ(seen, QStringLiteral("from the processor"));
    }
    EXPECT_EQ(reader.get(SettingsId(0))->text, QStringLiteral("from the processor"));
    // The remote-edit callback may come after the array's, from another thread.
    EXPECT_TRUE(log.waitFor([](LogCapture::Entry const& e) {
        return e.level == 135 && e.text == "RemoteEdit to session archive occurred\n";
    }));
}

TEST_F(SessionReplicationTest, ADatabaseDroppedWhileAttachedIsDetachedFirst)
{
    ASSERT_EQ(openSession(), 0);
    m_session.reset();
    // Replication keeps nothing of the dropped mirror: the processor's next
    // edit finds no callback into it.
    processorEdit([this] {
        Archive::ObjectPtr<SettingsRecord> settings(Archive::getMod(3, 0, m_processorDb));
        settings->text = QStringLiteral("after the drop");
    });
    ASSERT_TRUE(m_processorLink.waitIdle());
    ASSERT_TRUE(m_clientLink.waitIdle());

    ASSERT_EQ(openSession(), 0) << "the next connection's mirror";
    EXPECT_EQ(ArchiveInterface::ReadAccessor<SettingsRecord>(kSession).get(SessionObjectId<SettingsRecord>(0))->text,
              QStringLiteral("after the drop"));
}

// Holds the global thread pool's only thread, so that the pulls queued
// meanwhile wait until released (or until a thread waiting for one takes it
// from the queue and runs it itself).
class HeldThreadPool
{
public:
    HeldThreadPool()
        : m_pool(*QThreadPool::globalInstance())
        , m_threads(m_pool.maxThreadCount())
    {
        m_pool.setMaxThreadCount(1);
        // Shared with the held function, which Qt's pool hands over and later
        // frees out of ThreadSanitizer's sight.
        std::shared_ptr<HandlerLatch> const latch = m_latch;
        m_pool.start(HappensBefore::handedOver([latch] { latch->hold(); }));
    }
    ~HeldThreadPool()
    {
        release();
        m_pool.setMaxThreadCount(m_threads);
    }
    HeldThreadPool(HeldThreadPool const&) = delete;
    HeldThreadPool& operator=(HeldThreadPool const&) = delete;

    bool waitHeld() { return m_latch->waitHeld(); }
    // Lets the held thread and the queued pulls go, and waits for them.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_latch->release(std::chrono::milliseconds(0));
        m_pool.waitForDone();
    }

private:
    QThreadPool& m_pool;
    int const m_threads;
    std::shared_ptr<HandlerLatch> const m_latch = std::make_shared<HandlerLatch>();
    bool m_released = false;
};

// The mirror is dropped before its pull has run (the thread pool's only
// thread is held): dropping it waits for the pull, which finds the mirror
// detached, so that the pull never reaches a later session's database of
// the same id.
TEST_F(SessionReplicationTest, DroppingTheMirrorWaitsForItsPull)
{
    HeldThreadPool pool;
    ASSERT_TRUE(pool.waitHeld());
    m_session = std::make_unique<HalcyteSessionDatabase>(m_uuid);
    m_session->enableRemoteSync();
    QFuture<int> pull = m_session->pullRemoteData();
    m_session->disableRemoteSync();
    m_session.reset();
    bool const ended = pull.isFinished();
    pool.release();
    ASSERT_TRUE(ended) << "the pull outlived its database";
    EXPECT_EQ(HalcyteSessionDatabase::pullResult(pull), int(Comm::SyncFailed));
}

// Two pulls queued behind the held thread: dropping the mirror waits for
// both, not only for the latest.
TEST_F(SessionReplicationTest, DroppingTheMirrorWaitsForEveryPull)
{
    HeldThreadPool pool;
    ASSERT_TRUE(pool.waitHeld());
    m_session = std::make_unique<HalcyteSessionDatabase>(m_uuid);
    m_session->enableRemoteSync();
    QFuture<int> const first = m_session->pullRemoteData();
    QFuture<int> const second = m_session->pullRemoteData();
    m_session->disableRemoteSync();
    m_session.reset();
    bool const firstEnded = first.isFinished();
    bool const secondEnded = second.isFinished();
    pool.release();
    EXPECT_TRUE(firstEnded) << "the first pull outlived its database";
    EXPECT_TRUE(secondEnded) << "the second pull outlived its database";
}

// A reader destroyed while replication's thread calls its callbacks (a
// processor's edit fans out to it): its destruction waits for the fan-out,
// which never calls a destroyed callback.
TEST_F(SessionReplicationTest, AReaderDestroyedDuringAFanOutWaitsForIt)
{
    ASSERT_EQ(openSession(), 0);
    HandlerLatch latch;
    auto reader = std::make_unique<ArchiveInterface::ReadAccessor<SettingsRecord>>(kSession);
    // Its name is kept in the callback, whose storage goes with the reader.
    std::string const name = "the held callback of a reader of the session settings";
    reader->addChangeCallback([&latch, name](Archive::ArrayChange<SettingsRecord> const&) {
        latch.hold();
        latch.record(name);
    });
    processorEdit([this] {
        Archive::ObjectPtr<SettingsRecord> settings(Archive::getMod(3, 0, m_processorDb));
        settings->text = QStringLiteral("while a reader goes");
    });
    ASSERT_TRUE(latch.waitHeld());
    std::thread releasing([&latch] { latch.release(); });
    reader.reset();
    latch.record("destroyed");
    releasing.join();
    EXPECT_EQ(latch.events(), (std::vector<std::string>{"released", name, "destroyed"}));
}

} // namespace

} // namespace SessionReplicationTestCases
