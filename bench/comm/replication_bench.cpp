// Replication through an in-process loopback link between two modules:
// edits per second carried from one replica to the other, counted only once
// the other replica has applied them, against the same edits committed on a
// database that replicates nothing (the baseline, whose ratio is printed
// after the table); and the time to synchronise two replicas of 10,000
// objects that differ in 1% of them.

#include <loopback_conduit.h>

#include <comm/comm_synchro.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/edit_record_list.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace {

using namespace std::chrono_literals;

constexpr unsigned int kArray = 0;
constexpr unsigned int kObjects = 10000;
// Edits committed per timed round, each round ending once the other replica
// has applied all of them.
constexpr long kEditsPerRound = 1000;
// A round that takes longer than this has failed: the benchmark reports an error.
constexpr auto kDrainTimeout = std::chrono::seconds(30);

class Value : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 0x2401;
    void load(InStream& in) override { in >> value; }
    void save(OutStream& out) const override { out << value; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new Value(*this); }
    qint32 value = 0;
};

TagRegistrar const s_replicationBenchValueRegistration(Value::Tag, QStringLiteral("BenchValue"),
                                                       &createAs<Archive::ObjectBase, Value>,
                                                       &typeid(Archive::ObjectBase));

// Two replicas of one database, connected through two modules.
class Pair
{
public:
    Pair()
    {
        Archive::ArrayInitialiser const arrays[] = {
            {kArray, 0x80000000u, QStringLiteral("values"), 20000},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        // No event loop runs here to drive the auto-save timers.
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        QUuid const uuid = QUuid::createUuid();
        for (int side = 0; side < 2; ++side) {
            m_ids[side] = Archive::initialiseDatabase(description, arrays, Archive::NoId);
            m_dbs[side] = Archive::getDb(m_ids[side]);
            m_dbs[side]->mutateUuid(uuid);
        }
        LoopbackConduit::join(m_conduitA, m_conduitB);
        connect(m_moduleA, m_conduitA, 0);
        connect(m_moduleB, m_conduitB, 1);
    }

    ~Pair()
    {
        m_moduleA.stop();
        m_moduleB.stop();
        m_conduitA.waitIdle();
        m_conduitB.waitIdle();
        for (unsigned int id : m_ids)
            Archive::cleanupDatabase(id);
    }

    // Puts `count` objects into both replicas alike, without replicating them.
    void fill(unsigned int count)
    {
        for (Archive::Database* db : m_dbs) {
            Archive::EditRecordList records;
            for (unsigned int id = 0; id < count; ++id)
                records.push_back(forced(Archive::EditRecord::Inserted, id, 1, 100));
            db->handleRemoteEdit(records, 100);
        }
    }

    // Makes every hundredth object newer on side A only.
    void diverge(unsigned int count, unsigned int round)
    {
        Archive::EditRecordList records;
        for (unsigned int id = 0; id < count; id += 100)
            records.push_back(forced(Archive::EditRecord::Changed, id, 2 + round, 200 + round));
        m_dbs[0]->handleRemoteEdit(records, 200);
    }

    bool inStep()
    {
        std::vector<std::pair<unsigned int, unsigned int>> a;
        std::vector<std::pair<unsigned int, unsigned int>> b;
        m_dbs[0]->getArrayCrcs(a);
        m_dbs[1]->getArrayCrcs(b);
        return a == b;
    }

    Archive::Database* db(int side) { return m_dbs[side]; }
    Comm::CommSynchro& moduleA() { return m_moduleA; }
    unsigned int idA() const { return m_ids[0]; }
    long applied()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_applied;
    }
    // Waits until side B has applied `count` batches in all; false after the time-out.
    bool waitApplied(long count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_awaited = count;
        return m_appliedChanged.wait_for(lock, kDrainTimeout, [&] { return m_applied >= count; });
    }
    // The link keeps every message sent; the benchmark does not need them.
    void forgetSent()
    {
        m_conduitA.clearSent();
        m_conduitB.clearSent();
    }

private:
    static Archive::EditRecord forced(qint32 kind, unsigned int id, quint32 sequence, quint32 editTime)
    {
        auto* value = new Value;
        value->setObjectId(id);
        Archive::EditRecord record;
        record.kind = kind;
        record.arrayId = kArray;
        record.objId = id;
        record.editTime = editTime;
        record.object = Archive::PointerBase(value, sequence, editTime);
        return record;
    }

    void connect(Comm::CommSynchro& module, LoopbackConduit& conduit, int side)
    {
        module.addDatabase(m_ids[side]);
        module.enableDatabaseRemoteEdits(m_ids[side], true);
        module.connectDatabase(m_ids[side], QVariant(side),
                               [this](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                   if (event != Comm::RemoteChangesApplied)
                                       return;
                                   bool reached = false;
                                   {
                                       std::lock_guard<std::mutex> lock(m_mutex);
                                       reached = ++m_applied == m_awaited;
                                   }
                                   // Woken once, not per batch: the waiting
                                   // thread must not take turns with the replica.
                                   if (reached)
                                       m_appliedChanged.notify_all();
                               });
        module.start(&conduit);
    }

    LoopbackConduit m_conduitA{QVariant(1)};
    LoopbackConduit m_conduitB{QVariant(0)};
    Comm::CommSynchro m_moduleA;
    Comm::CommSynchro m_moduleB;
    unsigned int m_ids[2] = {Archive::NoId, Archive::NoId};
    Archive::Database* m_dbs[2] = {nullptr, nullptr};
    std::mutex m_mutex;
    std::condition_variable m_appliedChanged;
    long m_applied = 0;
    long m_awaited = 0;
};

// One database of one value object, replicating nothing.
class Single
{
public:
    Single()
    {
        Archive::ArrayInitialiser const arrays[] = {
            {kArray, 0x80000000u, QStringLiteral("values"), 20000},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        m_id = Archive::initialiseDatabase(description, arrays, Archive::NoId);
        m_db = Archive::getDb(m_id);
    }
    ~Single() { Archive::cleanupDatabase(m_id); }
    Archive::Database* db() { return m_db; }

private:
    unsigned int m_id = Archive::NoId;
    Archive::Database* m_db = nullptr;
};

unsigned int addValue(Archive::Database& db)
{
    db.createContext();
    unsigned int id = Archive::NoId;
    db.addObject(kArray, id, Archive::ObjectPtr<Archive::ObjectBase>(new Value));
    db.commitContext();
    return id;
}

// One commit that changes the value object.
void commitOneEdit(Archive::Database& db, unsigned int id)
{
    db.createContext();
    Archive::ObjectPtr<Value> value = db.getMod(kArray, id);
    ++value->value;
    db.commitContext();
}

qint32 valueOf(Archive::Database& db, unsigned int id)
{
    Archive::ConstObjectPtr<Value> const value = db.get(kArray, id);
    return value ? value->value : -1;
}

// Each iteration commits kEditsPerRound changes on side A, one commit each,
// and its time runs until side B has applied every one of them. A round that
// does not drain within the time-out is an error, not a figure.
void BM_ReplicatedEdits(benchmark::State& state)
{
    Pair pair;
    Archive::Database& db = *pair.db(0);
    unsigned int const id = addValue(db);
    if (!pair.waitApplied(1)) {
        state.SkipWithError("the other replica did not receive the object");
        return;
    }
    long batches = pair.applied();
    long edits = 0;
    for (auto _ : state) {
        for (long i = 0; i < kEditsPerRound; ++i)
            commitOneEdit(db, id);
        edits += kEditsPerRound;
        batches += kEditsPerRound;
        if (!pair.waitApplied(batches)) {
            state.SkipWithError("time-out: the other replica did not apply the edits within 30 s");
            return;
        }
        pair.forgetSent();
    }
    if (valueOf(*pair.db(1), id) != qint32(edits)) {
        state.SkipWithError("the other replica holds a different value");
        return;
    }
    state.SetItemsProcessed(edits);
}
BENCHMARK(BM_ReplicatedEdits)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same commits on a database that replicates nothing.
void BM_LocalEdits(benchmark::State& state)
{
    Single single;
    Archive::Database& db = *single.db();
    unsigned int const id = addValue(db);
    long edits = 0;
    for (auto _ : state) {
        for (long i = 0; i < kEditsPerRound; ++i)
            commitOneEdit(db, id);
        edits += kEditsPerRound;
    }
    if (valueOf(db, id) != qint32(edits))
        state.SkipWithError("the commits were lost");
    state.SetItemsProcessed(edits);
}
BENCHMARK(BM_LocalEdits)->UseRealTime()->Unit(benchmark::kMillisecond);

// One whole synchronisation of 10,000 objects of which 100 differ.
void BM_Synchronise(benchmark::State& state)
{
    Pair pair;
    pair.fill(kObjects);
    unsigned int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pair.diverge(kObjects, round++);
        if (pair.inStep())
            state.SkipWithError("the replicas did not differ");
        state.ResumeTiming();
        Comm::SyncResult const result = pair.moduleA().syncRemoteDatabaseBlocking(10s, QVariant(1), pair.idA());
        state.PauseTiming();
        if (result != Comm::SyncDone || !pair.inStep())
            state.SkipWithError("synchronisation failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Synchronise)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same synchronisation of two replicas already in step,
// which compares the arrays and sends nothing more.
void BM_SynchroniseInStep(benchmark::State& state)
{
    Pair pair;
    pair.fill(kObjects);
    for (auto _ : state) {
        Comm::SyncResult const result = pair.moduleA().syncRemoteDatabaseBlocking(10s, QVariant(1), pair.idA());
        state.PauseTiming();
        if (result != Comm::SyncDone || !pair.inStep())
            state.SkipWithError("synchronisation failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SynchroniseInStep)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    auto const figures = [](RatioReporter const& reporter) {
        // Times are per round of kEditsPerRound edits, in milliseconds.
        if (double const round = reporter.wallTime("BM_ReplicatedEdits"); round > 0)
            std::printf("replicated edits per second: %.0f\n", kEditsPerRound * 1000.0 / round);
    };
    return runRatioBenchmarks(argc, argv,
                              {{"replicated / local edit throughput", "BM_ReplicatedEdits", "BM_LocalEdits"},
                               {"synchronising 1% changed / in step", "BM_Synchronise", "BM_SynchroniseInStep"}},
                              figures);
}
