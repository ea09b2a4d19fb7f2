// The processor connection over loopback TCP, each figure beside a baseline
// measured in the same run:
// - small packets: a round trip of one payload-less packet through the
//   connection manager (send, echo, read and dispatch), and a burst of 1000
//   of them, against a plain TCP ping-pong of the same bytes with the same
//   echoing peer;
// - sendFile of a 64 MiB firmware image into a reading peer, against a plain
//   TCP copy of the same file's bytes;
// - replicated edits per second between two databases through the
//   replication conduit and two connection managers (each dispatching on a
//   thread of its own), against the same through the in-process loopback
//   conduit of the replication tests.
// A wait that runs out is reported as an error, never as a figure.

#include <loopback_conduit.h>

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/system_packets.h>

#include <comm/comm_synchro.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/socket.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr unsigned int kLoopback = 0x7F000001;
constexpr int kBurst = 1000;
// 67,108,864 bytes, exactly 64 of the 1 MiB blocks that firmwareImage writes. A size that is not a
// multiple of the block would leave the file longer than this constant, and sentFileBytes also
// needs it to fit in a quint32.
constexpr qint64 kFileSize = 64ll * 1024 * 1024;
constexpr long kEditsPerRound = 1000;
// Limits a single wait, not a whole transfer: sendAll and receiveAll start it afresh whenever the
// socket stalls, while dispatchUntil, waitFor and waitApplied spend it once per call.
constexpr int kTimeoutMs = 30000;

// A connected pair of blocking sockets on 127.0.0.1; both are closed by the destructor.
struct SocketPair
{
    Socket near;
    Socket far;
    SocketPair()
    {
        Socket listener;
        listener.create(1, Socket::ReuseAddress);
        // Port 0 lets the system pick a free port, which is read back below for the connect. A
        // fixed port could clash with another program or with an earlier run.
        listener.bind(NetAddress(kLoopback, 0));
        listener.listen(Socket::DefaultBacklog);
        near.create(1, Socket::NoOptions);
        // Connecting before accepting works on one thread because the listening socket's backlog
        // completes the connection. The listen call must therefore come first.
        near.connect(NetAddress(kLoopback, listener.getAddress().getPort()));
        NetAddress peer;
        far = listener.accept(peer);
        listener.close();
    }
    ~SocketPair()
    {
        near.close();
        far.close();
    }
};

// Loops because a send may take only part of the data. A result of 0 is treated as a full send
// buffer: it waits until the socket can send again and retries with the same position and size.
bool sendAll(Socket& socket, char const* data, qint64 size)
{
    while (size > 0) {
        long const sent = socket.send(reinterpret_cast<unsigned char const*>(data), (unsigned long)size);
        if (sent < 0)
            return false;
        if (sent == 0 && socket.isSendReady(kTimeoutMs) != 1)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// Fills exactly `size` bytes or fails. Zero bytes without wouldBlock means that the peer has
// closed, so it gives up at once; zero bytes with wouldBlock waits for more data and tries again.
bool receiveAll(Socket& socket, char* data, qint64 size)
{
    while (size > 0) {
        bool wouldBlock = false;
        long const got = socket.receive(reinterpret_cast<unsigned char*>(data), (unsigned long)size, &wouldBlock);
        if (got < 0 || (got == 0 && !wouldBlock))
            return false;
        if (got == 0 && socket.isReceiveReady(kTimeoutMs) != 1)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

// Sends back every byte it receives, until the connection closes.
class Echo
{
public:
    explicit Echo(Socket socket)
        : m_socket(socket)
        , m_thread([this] {
            // Sends without delay, as a processor's connection does: with
            // Nagle's algorithm the echoes of a burst would wait for this
            // end's delayed acknowledgements.
            int const noDelay = 1;
            ::setsockopt(m_socket.getSocketId(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            // Bytes go back in whatever pieces they arrive, without regard to packet boundaries,
            // so a burst may return in fewer and larger sends than it came in.
            char buffer[65536];
            for (;;) {
                bool wouldBlock = false;
                long const got = m_socket.receive(reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &wouldBlock);
                if (got <= 0 || !sendAll(m_socket, buffer, got))
                    return;
            }
        })
    {
    }
    ~Echo()
    {
        // The shutdown ends the thread's blocking receive; without it join would wait for as long
        // as the other end stays open. The owner must close the socket only after this destructor,
        // so an Echo is declared after its SocketPair.
        m_socket.shutdown(2);
        m_thread.join();
    }

private:
    Socket m_socket;
    // Declared last, so that the socket is initialised before the thread starts to use it.
    std::thread m_thread;
};

// Reads and counts every byte it receives, until the connection closes.
class Sink
{
public:
    explicit Sink(Socket socket)
        : m_socket(socket)
        , m_thread([this] {
            std::vector<char> buffer(1 << 20);
            for (;;) {
                bool wouldBlock = false;
                long const got =
                    m_socket.receive(reinterpret_cast<unsigned char*>(buffer.data()), buffer.size(), &wouldBlock);
                if (got <= 0)
                    return;
                // The count changes under the same mutex that waitFor holds while it tests it, so
                // a total reached between the test and the wait cannot be missed.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_count += got;
                // Signals only once the awaited total is reached, so that a 64 MiB transfer does
                // not wake the waiting thread after each partial read.
                if (m_count >= m_awaited)
                    m_changed.notify_all();
            }
        })
    {
    }
    ~Sink()
    {
        m_socket.shutdown(2);
        m_thread.join();
    }
    // `total` counts from the start of the connection, as m_count is never reset. A caller that
    // sends several times passes a running sum: for 100 bytes per round it waits for 100, then
    // 200.
    bool waitFor(qint64 total)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_awaited = total;
        return m_changed.wait_for(lock, std::chrono::milliseconds(kTimeoutMs), [&] { return m_count >= total; });
    }

private:
    Socket m_socket;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_count = 0;
    qint64 m_awaited = 0;
    // Must stay the last member: the thread starts during construction and uses the mutex, the
    // condition and both counters, which have to exist by then.
    std::thread m_thread;
};

// Counts what the manager hands on.
class CountingDelegate : public ProcessorCommsDelegate
{
public:
    // Atomic because a manager may dispatch on another thread than the one that reads the count,
    // as in ManagerThread. It is never reset, so callers wait for running totals.
    std::atomic<long> packets{0};
    void handleProcessorCommsPacket(unsigned int, ProcessorCommsPacket const*) override { ++packets; }
    bool handleIncomingFile(FileType, QString const&, unsigned int, QByteArray const&) override { return false; }
    bool handleIncomingFileData(char const*, unsigned int) override { return false; }
    void handleIncomingFileComplete(bool) override {}
    void handlePeerDisconnect(unsigned int) override {}
};

// Runs this thread's event loop until the delegate has counted `count`; false after the time-out.
bool dispatchUntil(CountingDelegate& delegate, long count)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so that a lost packet ends in a time-out.
    QTimer wake;
    wake.start(100);
    while (delegate.packets.load() < count) {
        if (clock.elapsed() > kTimeoutMs)
            return false;
        // Sleeps until an event arrives instead of spinning. The clock is looked at only between
        // events, so without the 100 ms timer a silent connection would block here for good; with
        // it the time-out is noticed about 100 ms late at most.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A connection manager on this thread whose peer is an echo.
struct EchoedManager
{
    // The order of the members matters on destruction: the manager goes first, then its delegate,
    // then the echo joins its thread, and only then does the pair close the far socket that the
    // thread was reading.
    SocketPair sockets;
    Echo echo{sockets.far};
    CountingDelegate delegate;
    ProcessorComms comms{&delegate};
    EchoedManager()
    {
        // A long interval is meant to keep heartbeats out of the measurement, since the peer would
        // echo them along with the packets being timed.
        comms.setHeartbeatInterval(600000);
        comms.addConnection(sockets.near);
        comms.setConnectedPeer(unsigned(sockets.near.getSocketId()), false);
    }
    ~EchoedManager()
    {
        comms.setConnectedPeer(unsigned(-1), false);
        // The manager closes its socket: the pair must not close it again.
        comms.stop();
        sockets.near = Socket();
    }
};

void BM_PacketRoundTrip(benchmark::State& state)
{
    EchoedManager manager;
    DateTimeRequestPacket const packet;
    long expected = 0;
    for (auto _ : state) {
        // `expected` grows only when the packet was sent, and is compared with the delegate's
        // count since construction: the third iteration waits for a count of 3. Waiting for 1 each
        // time would return at once from the second iteration on.
        if (!manager.comms.sendPacket(unsigned(-3), &packet, 50) || !dispatchUntil(manager.delegate, ++expected)) {
            state.SkipWithError("time-out: the echoed packet did not come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time governs the measurement, because part of the work is done by the echo's thread,
// which the timing thread's CPU time leaves out.
BENCHMARK(BM_PacketRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainRoundTrip(benchmark::State& state)
{
    SocketPair sockets;
    Echo echo(sockets.far);
    // Serialised before the loop, so that the baseline times the sockets and the echo alone.
    QByteArray const bytes = DateTimeRequestPacket().serialise();
    QByteArray back(bytes.size(), '\0');
    for (auto _ : state) {
        if (!sendAll(sockets.near, bytes.constData(), bytes.size()) ||
            !receiveAll(sockets.near, back.data(), back.size())) {
            state.SkipWithError("time-out: the echo did not come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PacketBurst(benchmark::State& state)
{
    EchoedManager manager;
    DateTimeRequestPacket const packet;
    long expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            manager.comms.sendPacket(unsigned(-3), &packet, 50);
        // The whole burst is awaited before the next one starts, so bursts never overlap: the
        // first iteration ends at 1000 packets, the second at 2000.
        expected += kBurst;
        if (!dispatchUntil(manager.delegate, expected)) {
            state.SkipWithError("time-out: the echoed burst did not all come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_PacketBurst)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainBurst(benchmark::State& state)
{
    SocketPair sockets;
    Echo echo(sockets.far);
    QByteArray const bytes = DateTimeRequestPacket().serialise();
    // Has room for all 1000 echoes, which are read as one stream after the last send; where one
    // packet ends and the next begins does not matter here.
    QByteArray back(bytes.size() * kBurst, '\0');
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            sendAll(sockets.near, bytes.constData(), bytes.size());
        if (!receiveAll(sockets.near, back.data(), back.size())) {
            state.SkipWithError("time-out: the echo did not all come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_PlainBurst)->UseRealTime()->Unit(benchmark::kMillisecond);

// The 64 MiB image, written once.
QString const& firmwareImage()
{
    // Declared before the path, whose initialiser uses it. Being static, the directory outlives
    // both file benchmarks and is removed when the program exits.
    static QTemporaryDir dir;
    static QString const path = [] {
        QString const file = dir.filePath(QStringLiteral("firmware.bin"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 31);
        for (qint64 written = 0; written < kFileSize; written += block.size())
            out.write(block);
        return file;
    }();
    return path;
}

// What sendFile puts on the wire for the image: its header, then a chunk
// packet (header, number, length, data) per 1024 bytes.
qint64 sentFileBytes()
{
    // Must match what BM_SendFile passes to sendFile, file type and base name included: a header
    // of another length would make the awaited total wrong, so the wait would end early or time
    // out.
    FileHeaderPacket header;
    header.fileType = 1;
    header.name = QStringLiteral("firmware.bin");
    header.size = quint32(kFileSize);
    // Rounds up, so that a last partial chunk counts as a packet. With 1024-byte chunks the image
    // makes 65,536 packets, whose 12 bytes each add 786,432 bytes to the data.
    qint64 const chunks = (kFileSize + ProcessorComms::fileChunkSize - 1) / ProcessorComms::fileChunkSize;
    return header.serialise().size() + chunks * (8 + 4) + kFileSize;
}

void BM_SendFile(benchmark::State& state)
{
    QString const& path = firmwareImage();
    SocketPair sockets;
    Sink sink(sockets.far);
    CountingDelegate delegate;
    auto comms = std::make_unique<ProcessorComms>(&delegate);
    // The sink counts every byte on the connection, so heartbeats would pass for file data and end
    // the wait too soon.
    comms->setHeartbeatInterval(600000);
    int const id = sockets.near.getSocketId();
    comms->addConnection(sockets.near);
    qint64 expected = 0;
    for (auto _ : state) {
        expected += sentFileBytes();
        // The send alone does not end the iteration: the time runs until the sink has read the
        // last byte, just as in the plain copy.
        if (!comms->sendFile(unsigned(id), FileType(1), path, QByteArray(), nullptr) || !sink.waitFor(expected)) {
            state.SkipWithError("the file did not all arrive");
            // Leaves the loop rather than the function, so that the manager is still stopped and
            // the pair gives up the socket that the manager closed.
            break;
        }
    }
    comms->stop();
    sockets.near = Socket();
    // Counts the file's own bytes without headers, so that the rate can be compared with the plain
    // copy's.
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_SendFile)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainFileCopy(benchmark::State& state)
{
    QString const& path = firmwareImage();
    SocketPair sockets;
    Sink sink(sockets.far);
    std::vector<char> buffer(65536);
    qint64 expected = 0;
    for (auto _ : state) {
        // Opened and read anew in each iteration, so that the baseline includes the cost of
        // reading the file as well as sending it.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        qint64 read = 0;
        while ((read = file.read(buffer.data(), qint64(buffer.size()))) > 0)
            sendAll(sockets.near, buffer.data(), read);
        expected += kFileSize;
        if (!sink.waitFor(expected)) {
            state.SkipWithError("the copy did not all arrive");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_PlainFileCopy)->UseRealTime()->Unit(benchmark::kMillisecond);

// The smallest object that can be replicated: a single integer. load and save must read and write
// the same fields in the same order, or the other replica would restore a different value.
class Value : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 0x2402;
    void load(InStream& in) override { in >> value; }
    void save(OutStream& out) const override { out << value; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new Value(*this); }
    qint32 value = 0;
};

// Runs before main, so the tag is already registered when a replica has to create a Value from its
// serialised form.
TagRegistrar const s_processorCommsBenchValueRegistration(Value::Tag, QStringLiteral("CommsBenchValue"),
                                                          &createAs<Archive::ObjectBase, Value>, &typeid(Archive::ObjectBase));

// A connection manager living on a thread of its own, dispatching there.
class ManagerThread
{
public:
    explicit ManagerThread(Socket socket)
    {
        // The thread must run and own m_context before the blocking call below, which waits for
        // that thread's event loop to run the function. The constructor thus returns only once the
        // manager exists and its connection is added.
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, socket]() mutable {
                m_comms = std::make_unique<ProcessorComms>(&m_delegate);
                m_comms->setHeartbeatInterval(600000);
                m_comms->addConnection(socket);
                m_comms->setConnectedPeer(unsigned(socket.getSocketId()), false);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ManagerThread()
    {
        // The manager is stopped and destroyed on the thread where it was made, and before quit:
        // once the event loop has ended, a blocking call to it would never return.
        QMetaObject::invokeMethod(
            &m_context, [this] { m_comms->stop(); m_comms.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        // A QThread must not be destroyed while it is still running, and the delegate and context
        // must outlive whatever the thread does last.
        m_thread.wait();
    }
    // The reference stays valid as long as this object lives, so whatever uses the conduit has to
    // be destroyed first.
    Comm::MessageConduit& conduit() { return m_comms->conduit(); }

private:
    QThread m_thread;
    QObject m_context;
    CountingDelegate m_delegate;
    std::unique_ptr<ProcessorComms> m_comms;
};

// Two replicas of one database, each with its replication module on the
// given conduits; counts the batches side B applies.
class Replicas
{
public:
    Replicas(Comm::MessageConduit& a, Comm::MessageConduit& b)
    {
        Archive::ArrayInitialiser const arrays[] = {
            {0, 0x80000000u, QStringLiteral("values"), 100},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        QUuid const uuid = QUuid::createUuid();
        for (int side = 0; side < 2; ++side) {
            m_ids[side] = Archive::initialiseDatabase(description, arrays, Archive::NoId);
            // Both databases take the same uuid, though each has its own id in this process; the
            // two stand for one database held in two places.
            Archive::getDb(m_ids[side])->mutateUuid(uuid);
            Comm::CommSynchro& module = side == 0 ? m_moduleA : m_moduleB;
            module.addDatabase(m_ids[side]);
            module.enableDatabaseRemoteEdits(m_ids[side], true);
            // Connected before the module starts, so that no applied batch goes uncounted. Side
            // A's events are ignored, because the edits are made there and it is their arrival at
            // B that is timed.
            module.connectDatabase(m_ids[side], QVariant(side),
                                   [this, side](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                                       if (side != 1 || event != Comm::RemoteChangesApplied)
                                           return;
                                       std::lock_guard<std::mutex> lock(m_mutex);
                                       if (++m_applied >= m_awaited)
                                           m_changed.notify_all();
                                   });
            module.start(side == 0 ? &a : &b);
        }
    }
    ~Replicas()
    {
        // Both modules stop before the databases they work on are cleaned up, and before the mutex
        // and condition that the callback uses are destroyed.
        m_moduleA.stop();
        m_moduleB.stop();
        for (unsigned int id : m_ids)
            Archive::cleanupDatabase(id);
    }
    Archive::Database& a() { return *Archive::getDb(m_ids[0]); }
    Archive::Database& b() { return *Archive::getDb(m_ids[1]); }
    // Like the sink's wait, this takes a running total since construction and returns false when
    // the time runs out.
    bool waitApplied(long count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_awaited = count;
        return m_changed.wait_for(lock, std::chrono::milliseconds(kTimeoutMs), [&] { return m_applied >= count; });
    }
    long applied()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_applied;
    }

private:
    Comm::CommSynchro m_moduleA;
    Comm::CommSynchro m_moduleB;
    unsigned int m_ids[2] = {Archive::NoId, Archive::NoId};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_applied = 0;
    long m_awaited = 0;
};

void replicateEdits(benchmark::State& state, Replicas& replicas)
{
    Archive::Database& db = replicas.a();
    db.createContext();
    unsigned int id = Archive::NoId;
    // `id` goes in as NoId and comes back as the new object's id, which later finds the object in
    // both replicas.
    db.addObject(0, id, Archive::ObjectPtr<Archive::ObjectBase>(new Value));
    db.commitContext();
    // Creating the object is replicated before the timing starts, so the loop measures edits to an
    // object that both sides already hold.
    if (!replicas.waitApplied(1)) {
        state.SkipWithError("time-out: the other replica did not receive the object");
        return;
    }
    long batches = replicas.applied();
    long edits = 0;
    for (auto _ : state) {
        for (long i = 0; i < kEditsPerRound; ++i) {
            // Each edit has a context of its own and is expected to arrive as a batch of its own.
            // Starting from 1 applied batch, the first round therefore waits for 1001 and the
            // second for 2001.
            db.createContext();
            Archive::ObjectPtr<Value> value = db.getMod(0, id);
            ++value->value;
            db.commitContext();
        }
        edits += kEditsPerRound;
        batches += kEditsPerRound;
        if (!replicas.waitApplied(batches)) {
            state.SkipWithError("time-out: the other replica did not apply the edits");
            return;
        }
    }
    // Counting batches does not show that their content arrived. The value starts at 0 and each
    // edit adds 1, so after three rounds B must hold 3000.
    Archive::ConstObjectPtr<Value> const copy = replicas.b().get(0, id);
    if (!copy || copy->value != qint32(edits))
        state.SkipWithError("the other replica holds a different value");
    state.SetItemsProcessed(edits);
}

void BM_ConduitEdits(benchmark::State& state)
{
    SocketPair sockets;
    // The managers close the sockets.
    Socket near = sockets.near;
    Socket far = sockets.far;
    sockets.near = Socket();
    sockets.far = Socket();
    ManagerThread client(near);
    ManagerThread processor(far);
    // Declared after both managers, so it is destroyed first and the replication modules stop
    // while their conduits still exist.
    Replicas replicas(client.conduit(), processor.conduit());
    replicateEdits(state, replicas);
}
BENCHMARK(BM_ConduitEdits)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoopbackEdits(benchmark::State& state)
{
    LoopbackConduit a{QVariant(1)};
    LoopbackConduit b{QVariant(0)};
    // The two ends are joined before Replicas starts its modules on them.
    LoopbackConduit::join(a, b);
    Replicas replicas(a, b);
    replicateEdits(state, replicas);
    a.clearSent();
    b.clearSent();
}
BENCHMARK(BM_LoopbackEdits)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run: dispatchUntil processes this thread's events and uses
    // a QTimer, and both need the application object.
    QCoreApplication app(argc, argv);
    // wallTime gives 0 for a benchmark that did not run, for instance when the command line
    // filters it out, so its line is left out instead of dividing by zero. Times are in
    // milliseconds: a round of 50 ms prints 20000 edits per second, and a file taking 100 ms
    // prints 671.1 MB/s.
    auto const figures = [](RatioReporter const& reporter) {
        if (double const round = reporter.wallTime("BM_ConduitEdits"); round > 0)
            std::printf("replicated edits per second through the conduit: %.0f\n", kEditsPerRound * 1000.0 / round);
        if (double const file = reporter.wallTime("BM_SendFile"); file > 0)
            std::printf("sendFile: %.1f MB/s\n", double(kFileSize) / 1e6 / (file / 1000.0));
    };
    // The names are looked up as text and must equal the registered functions' names, or the line
    // reads "not measured". The ratio is baseline time over measured time: 30 µs through the
    // manager against 20 µs plain prints 0.67x.
    return runRatioBenchmarks(argc, argv,
                              {{"packet round trip: manager / plain TCP", "BM_PacketRoundTrip", "BM_PlainRoundTrip"},
                               {"packet burst: manager / plain TCP", "BM_PacketBurst", "BM_PlainBurst"},
                               {"64 MiB file: sendFile / plain TCP copy", "BM_SendFile", "BM_PlainFileCopy"},
                               {"replicated edits: conduit over TCP / loopback conduit", "BM_ConduitEdits",
                                "BM_LoopbackEdits"}}, figures);
}
