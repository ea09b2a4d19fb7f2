// A processor project of 2,200 fixtures in 200 groups, worked on by the real
// remote client against the simulated processor: opening it on the processor
// and bringing it down to "Project Connected" (request, download, local open,
// synchronisation, activation); resynchronising after 1% of its objects
// changed on each side; and edits per second applied on the processor. Each
// beside its baseline in the same run: two replicas of the same project
// database joined by the in-process loopback conduit (a whole synchronisation
// from empty, the same 1% resynchronisation, the same edits).
//
// The edits and their baseline run alternately, kEditRuns times each, and
// their ratio is taken from the medians. Their CPU time is every thread's
// of this process, plus the simulator's for the edits it applies: the
// loopback pair does both sides' work in this process.

#include <loopback_conduit.h>
#include <object_hex.h>
#include <remote_app_arguments.h>
#include <simulated_processor_process.h>
#include <test_management_app.h>
#include <test_platform_configuration.h>

#include <main/project/project_database_declaration.h>
#include <main/project/project_session.h>
#include <main/remote_management_app.h>
#include <main/remote_project_operations.h>

#include <comm/comm_synchro.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/remote_processor_comms.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <offscreen_leak_suppressions.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr unsigned int kFixtures = 2200;
constexpr unsigned int kGroups = 200;
// 1% of the project's 2,400 objects: half fixtures, half groups.
constexpr unsigned int kTouched = 12;
constexpr int kEditsPerRound = 100;
// How many times the edits and their baseline each run, alternately.
constexpr int kEditRuns = 5;

// Runs the event loop until `done`, sleeping until the next event rather
// than spinning: what the client waits for (a state, an object's arrival)
// changes only in an event's handling. A coarse timer wakes the loop now
// and then, so that a lost answer ends in the time-out.
template <typename Done>
bool remoteBenchUntil(Done done, std::chrono::milliseconds limit = 120s)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(100);
    while (!done()) {
        if (clock.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The CPU time every thread of a process has used so far, in seconds: the
// scheduler's count in nanoseconds, finer than the clock ticks of its
// usage figures. 0 when it cannot be read.
double remoteBenchProcessCpu(qint64 pid)
{
    double total = 0;
    QDir const tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (QString const& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += QString::fromLatin1(stat.readAll()).section(QLatin1Char(' '), 0, 0).toDouble() / 1e9;
    }
    return total;
}

class RemoteBenchApp : public RemoteManagementApp
{
public:
    RemoteBenchApp(int& argc, char** argv)
        : RemoteManagementApp(argc, argv)
    {
    }
    RemoteProcessorComms::Options commsOptions;

protected:
    RemoteProcessorComms::Options remoteCommsOptions() const override { return commsOptions; }
    void handleNotifyMessage(QString const& caption, QString const& text) override
    {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void promptOnMainWindow(QString const& text) override { std::fprintf(stderr, "prompt: %s\n", qPrintable(text)); }
};

// The client connected to a simulator that holds the project "Big".
struct RemoteBenchSession {
    TemporaryHome home;
    QTemporaryDir dir;
    QUdpSocket silentSlp;
    RemoteAppArguments arguments{"--remote"};
    RemoteBenchApp* app = nullptr;
    SimulatedProcessorProcess simulator;
    QString failure;

    bool start()
    {
        // The configuration of the processor's platform that tests give.
        ManagementApp::setPlatformConfigurationFactory(
            [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
                return std::make_shared<TestConfiguration>(platform, offline);
            });
        app = new RemoteBenchApp(arguments.argc(), arguments.argv());
        ManagementApp::setInstance(app);
        ManagementApp::setPlatformConfigurationFactory(
            [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
                return std::make_shared<TestConfiguration>(platform, offline);
            });
        silentSlp.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QFile conf(dir.filePath(QStringLiteral("slp.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("no slp.conf"));
        conf.write(QStringLiteral("net.slp.port = %1\nnet.slp.targets = 127.0.0.1\n").arg(silentSlp.localPort()).toUtf8());
        conf.close();
        app->commsOptions.slpPropertyFile = conf.fileName();
        app->commsOptions.directConnectFile = dir.filePath(QStringLiteral("direct.json"));
        app->commsOptions.pollIntervalMs = 20;
        app->commsOptions.discoveryIntervalMs = 300;
        QCoreApplication::sendPostedEvents(app);
        auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
        if (!comms || !simulator.start())
            return fail(QStringLiteral("the simulator did not start: ") + simulator.errorText());
        comms->directConnectModel()->setEntries({{QStringLiteral("Sim"), 0x7F000001, simulator.port()}});
        comms->findServices();
        unsigned int key = DiscoveredProcessorsModel::NoKey;
        remoteBenchUntil([&] {
            key = comms->discoveredProcessors()->key(0, QStringLiteral("SIM0001"));
            return key != DiscoveredProcessorsModel::NoKey;
        });
        if (key == DiscoveredProcessorsModel::NoKey || !app->connectToProcessor(key)
            || !reaches(RemoteManagementApp::State::Connected))
            return fail(QStringLiteral("not connected"));
        NewProjectData data;
        data.name = QStringLiteral("Big");
        if (!app->createProject(data) || !reaches(RemoteManagementApp::State::ProjectConnected))
            return fail(QStringLiteral("the project was not created"));
        if (simulator.command(QStringLiteral("populate %1 %2").arg(kFixtures).arg(kGroups)) != QLatin1String("ok"))
            return fail(QStringLiteral("the project was not filled"));
        if (!remoteBenchUntil([] { return Archive::getArrayObjectCount(Halcyte::FIXTURE_ARRAY_ID, 0) == int(kFixtures); }))
            return fail(QStringLiteral("the fixtures did not arrive"));
        return true;
    }

    bool reaches(RemoteManagementApp::State::Id state)
    {
        return remoteBenchUntil([&] { return app->state() == state; });
    }

    bool fail(QString const& text)
    {
        failure = text;
        return false;
    }

    ~RemoteBenchSession()
    {
        if (app)
            ManagementApp::destroy();
        ManagementApp::setPlatformConfigurationFactory(nullptr);
    }
};

RemoteBenchSession* s_session = nullptr;

// Fixtures on a grid shared out over the groups, as the simulator's populate.
void remoteBenchPopulate(Archive::Database& db)
{
    db.createContext();
    for (unsigned int g = 0; g < kGroups; ++g) {
        auto* const group = new Group;
        group->setName(QStringLiteral("Group %1").arg(g + 1));
        for (unsigned int f = g; f < kFixtures; f += kGroups)
            group->addFixture(f);
        unsigned int id = g;
        db.addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(group));
    }
    for (unsigned int f = 0; f < kFixtures; ++f) {
        auto* const fixture = new Fixture;
        fixture->setPosition(QPointF((f % 50) * 100.0, (f / 50) * 100.0));
        fixture->setGroupId(f % kGroups);
        fixture->setZValue(qint32(f));
        unsigned int id = f;
        db.addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
    }
    db.commitContext();
}

// Moves kTouched fixtures and renames kTouched groups from `offset` on.
void remoteBenchTouch(Archive::Database& db, unsigned int offset, unsigned int salt)
{
    db.createContext();
    for (unsigned int n = 0; n < kTouched; ++n) {
        Archive::ObjectPtr<Fixture> fixture(db.getMod(Halcyte::FIXTURE_ARRAY_ID, (offset + n * 97) % kFixtures));
        if (fixture)
            fixture->setPosition(QPointF(double(salt), double(n)));
        // Consecutive groups from the offset: the two sides' offsets keep their
        // groups apart, since an object edited on both sides at once makes
        // one side's commit fail as the other's edit arrives.
        Archive::ObjectPtr<Group> group(db.getMod(Halcyte::GROUP_ARRAY_ID, (offset + n + 100) % kGroups));
        if (group)
            group->setName(QStringLiteral("Local %1 %2").arg(salt).arg(n));
    }
    db.commitContext();
}

// Two replicas of a project database joined by the loopback conduit, side A
// filled.
class RemoteBenchPair
{
public:
    RemoteBenchPair()
    {
        std::vector<Archive::ArrayInitialiser> const arrays = ProjectDatabaseDeclaration::arrays();
        Archive::DatabaseInitialiser description = ProjectDatabaseDeclaration::declaration();
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        QUuid const uuid = QUuid::createUuid();
        unsigned int const current = Archive::getCurrentDatabase();
        for (int side = 0; side < 2; ++side) {
            m_ids[side] = Archive::initialiseDatabase(description, arrays.data(), Archive::NoId);
            m_dbs[side] = Archive::getDb(m_ids[side]);
            m_dbs[side]->mutateUuid(uuid);
        }
        if (current != Archive::NoId && current != 0)
            Archive::setCurrentDatabase(current);
        remoteBenchPopulate(*m_dbs[0]);
        LoopbackConduit::join(m_conduitA, m_conduitB);
        connect(m_moduleA, m_conduitA, 0);
        connect(m_moduleB, m_conduitB, 1);
    }
    ~RemoteBenchPair()
    {
        m_moduleA.stop();
        m_moduleB.stop();
        m_conduitA.waitIdle();
        m_conduitB.waitIdle();
        for (unsigned int id : m_ids)
            Archive::cleanupDatabase(id);
    }

    // B brought into step with A.
    Comm::SyncResult syncB() { return m_moduleB.syncRemoteDatabaseBlocking(10s, QVariant(0), m_ids[1]); }
    Archive::Database& db(int side) { return *m_dbs[side]; }
    bool inStep()
    {
        std::vector<std::pair<unsigned int, unsigned int>> a;
        std::vector<std::pair<unsigned int, unsigned int>> b;
        m_dbs[0]->getArrayCrcs(a);
        m_dbs[1]->getArrayCrcs(b);
        return a == b;
    }
    long applied()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_applied;
    }
    bool waitApplied(long count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_awaited = count;
        bool const reached = m_changed.wait_for(lock, 30s, [&] { return m_applied >= count; });
        m_awaited = 0;
        return reached;
    }
    void forgetSent()
    {
        m_conduitA.clearSent();
        m_conduitB.clearSent();
    }

private:
    void connect(Comm::CommSynchro& module, LoopbackConduit& conduit, int side)
    {
        module.addDatabase(m_ids[side]);
        module.enableDatabaseRemoteEdits(m_ids[side], true);
        module.connectDatabase(m_ids[side], QVariant(side),
                               [this, side](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                   if (event != Comm::RemoteChangesApplied || side != 1)
                                       return;
                                   // The waiting thread is woken once, when its
                                   // count is reached, not by every batch.
                                   bool reached = false;
                                   {
                                       std::lock_guard<std::mutex> lock(m_mutex);
                                       reached = ++m_applied == m_awaited;
                                   }
                                   if (reached)
                                       m_changed.notify_all();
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
    std::condition_variable m_changed;
    long m_applied = 0;
    // The count waitApplied() waits for; 0 while none waits.
    long m_awaited = 0;
};

using State = RemoteManagementApp::State;

// Open on the processor, download, open here, synchronise, activate.
void BM_ProcessorOpenToProjectConnected(benchmark::State& state)
{
    RemoteBenchApp* const app = s_session->app;
    for (auto _ : state) {
        state.PauseTiming();
        if (app->projectSession().hasCurrentProject())
            app->closeProject(true);
        if (app->state() != State::Connected) {
            state.SkipWithError("the project did not close");
            return;
        }
        state.ResumeTiming();
        if (!app->openProject(QStringLiteral("Big"), false) || !s_session->reaches(State::ProjectConnected)) {
            state.SkipWithError("the project did not reach Project Connected");
            return;
        }
        state.PauseTiming();
        if (Archive::getArrayObjectCount(Halcyte::FIXTURE_ARRAY_ID, 0) != int(kFixtures))
            state.SkipWithError("the project came down incomplete");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessorOpenToProjectConnected)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline: an empty replica synchronised whole from a filled one.
void BM_LoopbackWholeSync(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pair = std::make_unique<RemoteBenchPair>();
        state.ResumeTiming();
        Comm::SyncResult const result = pair->syncB();
        state.PauseTiming();
        if (result != Comm::SyncDone || !pair->inStep())
            state.SkipWithError("synchronisation failed");
        pair.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoopbackWholeSync)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 1% changed here while out of replication and 1% on the processor, then
// attached and synchronised.
void BM_ProcessorResync(benchmark::State& state)
{
    RemoteBenchApp* const app = s_session->app;
    if (app->state() != State::ProjectConnected) {
        state.SkipWithError("no connected project");
        return;
    }
    unsigned int salt = 1;
    for (auto _ : state) {
        state.PauseTiming();
        app->projectSession().detachFromReplication();
        remoteBenchTouch(*Archive::getDb(Archive::getCurrentDatabase()), 0, 1000 + salt);
        QString const touched = s_session->simulator.command(QStringLiteral("touch %1 %2").arg(kTouched).arg(salt));
        ++salt;
        state.ResumeTiming();
        app->projectSession().attachToReplication();
        bool const synced = app->projectOperations().synchroniseProject();
        state.PauseTiming();
        if (!synced || touched != QLatin1String("ok"))
            state.SkipWithError("the resynchronisation failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessorResync)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoopbackResync(benchmark::State& state)
{
    RemoteBenchPair pair;
    if (pair.syncB() != Comm::SyncDone) {
        state.SkipWithError("the replicas did not come into step");
        return;
    }
    unsigned int salt = 1;
    for (auto _ : state) {
        state.PauseTiming();
        remoteBenchTouch(pair.db(0), 1, 2000 + salt);
        remoteBenchTouch(pair.db(1), 50, 3000 + salt);
        ++salt;
        state.ResumeTiming();
        Comm::SyncResult const result = pair.syncB();
        state.PauseTiming();
        if (result != Comm::SyncDone || !pair.inStep())
            state.SkipWithError("synchronisation failed");
        pair.forgetSent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoopbackResync)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Commits one round of edits to `db`, one fixture move each, and returns the
// id of the last fixture moved.
unsigned int remoteBenchEditRound(Archive::Database& db, double& position)
{
    unsigned int id = 0;
    for (int i = 0; i < kEditsPerRound; ++i) {
        id = unsigned(i * 13) % kFixtures;
        db.createContext();
        Archive::ObjectPtr<Fixture> fixture(db.getMod(Halcyte::FIXTURE_ARRAY_ID, id));
        fixture->setPosition(QPointF(position, position));
        position += 1;
        db.commitContext();
    }
    return id;
}

// Rounds of edits committed here until the processor holds the last one.
// One round goes before the timing, as for the baseline: what a round does
// first (allocations, the threads' first wake-ups) is not measured.
void BM_ProcessorEdits(benchmark::State& state)
{
    RemoteBenchApp* const app = s_session->app;
    if (app->state() != State::ProjectConnected) {
        state.SkipWithError("no connected project");
        return;
    }
    Archive::Database& db = *Archive::getDb(Archive::getCurrentDatabase());
    long edits = 0;
    double position = 1;
    auto const round = [&] {
        unsigned int const id = remoteBenchEditRound(db, position);
        // What the commits left for this thread's event loop (the models'
        // deferred work), while the processor applies the edits.
        QCoreApplication::processEvents();
        // The processor answers once the last edit is applied there.
        QString const await = QStringLiteral("await project %1 %2 %3 30000")
                                  .arg(Halcyte::FIXTURE_ARRAY_ID)
                                  .arg(id)
                                  .arg(QString::fromLatin1(
                                      ObjectHex::toHex(db.get(Halcyte::FIXTURE_ARRAY_ID, id).get())));
        return s_session->simulator.command(await) == QLatin1String("ok");
    };
    if (!round()) {
        state.SkipWithError("the processor did not apply the edits");
        return;
    }
    qint64 const simulator = s_session->simulator.processId();
    double const simulatorCpu = remoteBenchProcessCpu(simulator);
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("the processor did not apply the edits");
            return;
        }
        edits += kEditsPerRound;
    }
    state.SetItemsProcessed(edits);
    state.counters[RatioReporter::OtherProcessCpu] =
        benchmark::Counter(remoteBenchProcessCpu(simulator) - simulatorCpu, benchmark::Counter::kAvgIterations);
}

void BM_LoopbackEdits(benchmark::State& state)
{
    RemoteBenchPair pair;
    if (pair.syncB() != Comm::SyncDone) {
        state.SkipWithError("the replicas did not come into step");
        return;
    }
    Archive::Database& db = pair.db(0);
    long batches = pair.applied();
    long edits = 0;
    double position = 1;
    auto const round = [&] {
        remoteBenchEditRound(db, position);
        batches += kEditsPerRound;
        bool const applied = pair.waitApplied(batches);
        // What the applied edits left for this thread's event loop (the
        // receiving replica's auto-save requests), as the processor's own
        // event loop handles its share.
        QCoreApplication::processEvents();
        pair.forgetSent();
        return applied;
    };
    if (!round()) {
        state.SkipWithError("the other replica did not apply the edits");
        return;
    }
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("the other replica did not apply the edits");
            return;
        }
        edits += kEditsPerRound;
    }
    state.SetItemsProcessed(edits);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    auto session = std::make_unique<RemoteBenchSession>();
    s_session = session.get();
    if (!session->start()) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(session->failure));
        return 1;
    }
    // Alternately, so that neither side always runs after the other or in
    // one stretch of the machine's load.
    for (int run = 0; run < kEditRuns; ++run) {
        for (auto const& edits : {std::make_pair("BM_ProcessorEdits", &BM_ProcessorEdits),
                                  std::make_pair("BM_LoopbackEdits", &BM_LoopbackEdits)})
            benchmark::RegisterBenchmark(edits.first, edits.second)
                ->UseRealTime()
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    }
    RatioReporter reporter({
        {"open to Project Connected / loopback whole sync", "BM_ProcessorOpenToProjectConnected", "BM_LoopbackWholeSync"},
        {"resync 1% each side / loopback", "BM_ProcessorResync", "BM_LoopbackResync"},
        {"edits applied on the processor / loopback", "BM_ProcessorEdits", "BM_LoopbackEdits"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (double const round = reporter.wallTime("BM_ProcessorEdits"); round > 0)
        std::printf("edits per second applied on the processor: %.0f\n", kEditsPerRound * 1000.0 / round);
    if (double const round = reporter.wallTime("BM_LoopbackEdits"); round > 0)
        std::printf("edits per second over the loopback conduit: %.0f\n", kEditsPerRound * 1000.0 / round);
    bool const failed = reporter.failed();
    s_session = nullptr;
    session.reset();
    return failed ? 1 : 0;
}
