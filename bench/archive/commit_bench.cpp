// Commits through the object database with object transponders watching:
// N changed objects with M transponders on the array, and a one-object
// commit in a large array. Time per commit, and per object signal handed to
// a transponder, are reported. The one-object commit with watchers prints its
// ratio to the same commit without any.

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>
#include <archive/object_transponder.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <string>

#include <memory>
#include <vector>

namespace {

constexpr unsigned int kArray = 0;
constexpr unsigned long kCapacity = 20000;

class Value : public Archive::ObjectBase
{
public:
    unsigned int getInstanceTag() const override { return 9901; }
    Archive::ObjectBase* clone() const override { return new Value(*this); }
    int value = 0;
};

void onChange(void* user, Archive::ObjectChangeSignal const&)
{
    ++*static_cast<long*>(user);
}

// One database with `objects` objects and `watchers` object transponders
// spread over the first objects.
class Fixture
{
public:
    Fixture(int objects, int watchers)
    {
        Archive::ArrayInitialiser const arrays[] = {
            {kArray, 0x80000000u, QStringLiteral("values"), kCapacity},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        // No event loop runs here to drive the auto-save timers.
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        m_id = Archive::initialiseDatabase(description, arrays, 0xFFFFFFFFu);
        m_db = Archive::getDb(m_id);
        m_db->createContext();
        for (int i = 0; i < objects; ++i) {
            unsigned int id = 0xFFFFFFFFu;
            m_db->addObject(kArray, id, Archive::ObjectPtr<Archive::ObjectBase>(new Value));
        }
        m_db->commitContext();
        for (int i = 0; i < watchers; ++i) {
            auto transponder = std::make_unique<Archive::ObjectTransponder>(kArray, unsigned(i % objects), m_id);
            transponder->callback = &onChange;
            transponder->userData = &m_called;
            m_watchers.push_back(std::move(transponder));
        }
    }
    ~Fixture()
    {
        m_watchers.clear();
        Archive::cleanupDatabase(m_id);
    }

    void commit(int changed)
    {
        m_db->createContext();
        for (int i = 0; i < changed; ++i)
            Archive::ObjectPtr<Value>(m_db->getMod(kArray, unsigned(i)))->value += 1;
        m_db->commitContext();
    }

private:
    Archive::DatabaseId m_id;
    Archive::Database* m_db;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_watchers;
    long m_called = 0;
};

void BM_CommitChangedObjects(benchmark::State& state)
{
    int const changed = int(state.range(0));
    int const watchers = int(state.range(1));
    Fixture fixture(changed, watchers);
    for (auto _ : state)
        fixture.commit(changed);
    // Per object signal and watcher of the array: a fan-out that asked every
    // watcher cost this much per watcher.
    double const signalCount = double(changed) * double(watchers > 0 ? watchers : 1);
    state.counters["per_signal"] =
        benchmark::Counter(signalCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CommitChangedObjects)
    ->ArgsProduct({{1, 100, 10000}, {0, 100, 2000}})
    ->Unit(benchmark::kMicrosecond);

// Watchers of the first 2,000 objects, one each; the commit changes object 0.
void oneObjectInALargeArray(benchmark::State& state, int watchers)
{
    Fixture fixture(10000, watchers);
    for (auto _ : state)
        fixture.commit(1);
    state.counters["per_signal"] = benchmark::Counter(double(watchers > 0 ? watchers : 1),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
std::string oneObjectName(int watchers)
{
    return "BM_OneObjectInALargeArray/" + std::to_string(watchers);
}

} // namespace

int main(int argc, char** argv)
{
    // Registered by full name, so that each count is a benchmark of its own for the ratios.
    for (int watchers : {0, 100, 2000})
        benchmark::RegisterBenchmark(oneObjectName(watchers).c_str(), &oneObjectInALargeArray, watchers)
            ->Unit(benchmark::kMicrosecond);
    return runRatioBenchmarks(argc, argv,
                              {{"one object, 2,000 watchers, against none", oneObjectName(2000), oneObjectName(0)},
                               {"one object, 100 watchers, against none", oneObjectName(100), oneObjectName(0)}});
}
