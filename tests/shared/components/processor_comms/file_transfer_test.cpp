/*
 * These tests run ProcessorComms file transfer over real loopback sockets. For sending, a raw far
 * end reads what sendFile wrote and compares packets, bytes and progress reports. For receiving,
 * hand-built header and chunk packets go through handleData, and the delegate's calls, recorded as
 * text, show how a transfer starts, completes or fails. A connection has to be added before it is
 * made the connected peer, and the tests accept files only from that peer. The last test links two
 * managers and sends a file each way.
 */
#include "loopback.h"

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/file_chunk_packet.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/system_packets.h>

#include <comm/message_in.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_core/smart_ptr.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace FileTransferTestCases {

namespace {

using Types = std::vector<ProcessorCommsPacket::Type>;

// The first term alone repeats every 256 bytes; adding i / 256 shifts each such block by one, so
// neighbouring chunks differ. Byte 0 is 0 and byte 1024 is 4, which shows up two chunks in the
// wrong order. The whole pattern repeats after 65536 bytes.
QByteArray pattern(int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 13 + i / 256) & 0xFF);
    return out;
}

// Records the file calls and the packets handed on, in order, as text.
class FileDelegate : public RecordingDelegate
{
public:
    // The answers the two file callbacks below give back to the manager; a test sets them to false
    // to refuse a file or its data.
    bool acceptFiles = true;
    bool acceptData = true;
    std::vector<std::string> calls;
    QByteArray received;

    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override
    {
        // Recorded in the same list as the file calls, so a test can see whether a packet was
        // handed on before or after a file was ended.
        calls.push_back("packet " + std::to_string(packet->packetType()));
        RecordingDelegate::handleProcessorCommsPacket(socketId, packet);
    }
    bool handleIncomingFile(FileType type, QString const& name, unsigned int size, QByteArray const& extra) override
    {
        // Type, name, size and metadata, with single spaces between: "file 5 f.qfp 2500 m". An
        // empty name leaves two spaces in a row, and empty metadata a space at the end.
        calls.push_back("file " + std::to_string(int(type)) + " " + name.toStdString() + " " + std::to_string(size) +
                        " " + extra.toStdString());
        // Starts afresh at each announced file, so received holds the bytes of the latest one
        // only.
        received.clear();
        return acceptFiles;
    }
    bool handleIncomingFileData(char const* data, unsigned int length) override
    {
        // Recorded before the answer is given, so data that is refused still appears in the list.
        calls.push_back("data " + std::to_string(length));
        received.append(data, int(length));
        return acceptData;
    }
    void handleIncomingFileComplete(bool success) override
    {
        calls.push_back(success ? "complete" : "failed");
    }
};

// Reads whole packets from a raw far end.
std::vector<std::unique_ptr<ProcessorCommsPacket>> readPackets(RawPeer& peer, std::size_t count)
{
    // May come back with fewer than count packets, when the stream fails or the wait ends early,
    // so callers check the size before they index.
    std::vector<std::unique_ptr<ProcessorCommsPacket>> out;
    pumpUntil([&]() {
        auto receive = [&](unsigned char* data, unsigned long length, bool* wouldBlock) -> long {
            // Polls without waiting. Setting wouldBlock tells the builder that no bytes are there
            // yet, which is not the same as a closed or failed connection.
            if (peer.socket.isReceiveReady(0) != 1) {
                *wouldBlock = true;
                return 0;
            }
            return peer.socket.receive(data, length, wouldBlock);
        };
        // Stops at count, leaving later packets for the next call on the same peer.
        while (out.size() < count && peer.socket.isReceiveReady(0) == 1) {
            smart_ptr<ProcessorCommsPacket> packet;
            // A failed read cannot be mended by waiting, so it ends the pump at once with what was
            // collected.
            if (!peer.builder.readPacket(receive, packet))
                return true;
            // No packet after a successful read means it has only partly arrived. The builder
            // belongs to the peer, not to this call, so the next round carries on with the same
            // one.
            if (packet)
                out.emplace_back(packet.release());
        }
        return out.size() >= count;
    });
    return out;
}

class FileTransferTest : public ::testing::Test
{
protected:
    // An interval this long keeps heartbeats out of the packet sequences and byte streams the
    // tests compare exactly.
    FileTransferTest() { m_comms.setHeartbeatInterval(600000); }

    // Both ends of one connection: id is the manager's socket, and raw is the far end, which the
    // test reads and writes itself.
    struct Link {
        int id = -1;
        std::unique_ptr<RawPeer> raw;
    };

    Link connect()
    {
        Link link;
        link.raw = std::make_unique<RawPeer>(connectTo(m_listener.port()));
        // Connecting first and accepting afterwards works on one thread because the system
        // completes the connection in the listener's queue.
        Socket accepted = m_listener.accept();
        link.id = accepted.getSocketId();
        m_comms.addConnection(accepted);
        return link;
    }

    // The far end sends the packet and the manager dispatches it.
    void deliver(Link& from, ProcessorCommsPacket const& packet)
    {
        ASSERT_TRUE(from.raw->send(packet));
        // Waits until the bytes have crossed the loopback, so that handleData finds something to
        // read. The ASSERT macros leave only this helper, not the test that called it.
        ASSERT_EQ(m_comms.getSocket(from.id).isReceiveReady(5000), 1);
        m_comms.handleData(from.id);
    }

    // Replaces a file of the same name. The QFile closes when it goes out of scope at the return,
    // so the bytes are on disk before the caller hands the path to sendFile.
    QString writeFile(QString const& name, QByteArray const& bytes)
    {
        QString const path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    LoopbackListener m_listener;
    // Declared before m_comms, which holds its address: members are destroyed in reverse order, so
    // the delegate outlives the manager.
    FileDelegate m_delegate;
    ProcessorComms m_comms{&m_delegate};
};

TEST_F(FileTransferTest, SendAnnouncesTheFileAndCutsItIntoNumberedChunks)
{
    struct Case {
        char const* name;
        int size;
        std::vector<int> chunks;
        bool toPeer;
    };
    // 2500 bytes make 1024 + 1024 + 452. Exactly 1024 must make one chunk, with no empty one after
    // it.
    Case const cases[] = {
        {"three chunks", 2500, {1024, 1024, 452}, true},
        {"exactly one chunk", 1024, {1024}, false},
        {"one byte", 1, {1}, true},
    };
    Link a = connect();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the peer and sets it again, so each case starts as a new peer relation on the same
        // connection.
        m_comms.setConnectedPeer(unsigned(-1), false);
        m_comms.setConnectedPeer(unsigned(a.id), false);
        QByteArray const content = pattern(c.size);
        QString const path = writeFile(QStringLiteral("image.bin"), content);
        // The target is either the connection's own id or -3, which stands for whichever
        // connection is the peer.
        EXPECT_TRUE(m_comms.sendFile(c.toPeer ? unsigned(-3) : unsigned(a.id), FileType(1), path, QByteArray("x1"),
                                     nullptr));
        auto const packets = readPackets(*a.raw, 1 + c.chunks.size());
        ASSERT_EQ(packets.size(), 1 + c.chunks.size());
        // The type has to be asserted before the static_cast below, which checks nothing itself.
        // The same holds for each chunk.
        ASSERT_EQ(packets[0]->packetType(), FileHeaderPacket::TypeCode);
        auto const& header = static_cast<FileHeaderPacket const&>(*packets[0]);
        EXPECT_EQ(header.fileType, 1);
        EXPECT_EQ(header.name, QStringLiteral("image.bin"));
        EXPECT_EQ(header.size, quint32(c.size));
        EXPECT_EQ(header.metadata, QByteArray("x1"));
        QByteArray joined;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            ASSERT_EQ(packets[i + 1]->packetType(), FileChunkPacket::TypeCode);
            auto const& chunk = static_cast<FileChunkPacket const&>(*packets[i + 1]);
            // Numbering starts again at 0 with each file, although the cases share one connection.
            EXPECT_EQ(chunk.sequence, quint16(i));
            EXPECT_EQ(chunk.data.size(), c.chunks[i]);
            joined += chunk.data;
        }
        EXPECT_EQ(joined, content);
    }
    m_comms.setConnectedPeer(unsigned(-1), false);
}

// The bytes a far end reads until it has `size` of them, on a thread of its
// own, so that the sender may find the socket full.
class RawReader
{
public:
    // The thread starts while the constructor runs and uses the other two members, so m_thread has
    // to stay declared last.
    RawReader(Socket socket, int size)
        : m_socket(socket)
        , m_thread([this, size] {
            char buffer[4096];
            // Ends when size bytes are in, when nothing arrives for ten seconds, or when a read
            // fails. A sender that stalls therefore gives a short result instead of hanging the
            // test.
            while (m_bytes.size() < size && m_socket.isReceiveReady(10000) == 1) {
                // Small reads: the sender keeps meeting a full socket.
                long const got = m_socket.receive(reinterpret_cast<unsigned char*>(buffer),
                                                  std::min<unsigned long>(sizeof buffer, size - m_bytes.size()));
                if (got <= 0)
                    return;
                m_bytes.append(buffer, int(got));
            }
        })
    {
    }
    // Call it exactly once. The join makes m_bytes complete and free to read on this thread; a
    // second join would throw, and destroying a reader that was never joined ends the program.
    QByteArray const& bytes()
    {
        m_thread.join();
        return m_bytes;
    }

private:
    Socket m_socket;
    QByteArray m_bytes;
    std::thread m_thread;
};

// The header, then one chunk packet per 1024 bytes, each as its own packet
// would serialise; runs of many chunks leave in one write, and a socket that
// takes only part of a run must not change a byte.
TEST_F(FileTransferTest, SentFilesAreTheSerialisedPacketsByteForByte)
{
    struct Case {
        char const* name;
        int size;
        int receiveBuffer;
    };
    // A run is 64 chunks, or 65536 bytes. One byte more gives a 65th chunk holding a single byte.
    // 200000 bytes are 195 full chunks and one of 320, and the last case is 192 full chunks and
    // one of 777.
    Case const cases[] = {
        {"one run of chunks exactly", 64 * 1024, 0},
        {"one byte past a run", 64 * 1024 + 1, 0},
        {"several runs and a short chunk", 200000, 0},
        {"a small socket that fills mid-chunk", 3 * 64 * 1024 + 777, 16384},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Link link = connect();
        // Zero leaves the system's buffer sizes alone. Otherwise both the far end's receive buffer
        // and the manager's send buffer are made small, since either one could take up much of the
        // file and hide a partial write.
        if (c.receiveBuffer != 0) {
            int const bytes = c.receiveBuffer;
            ASSERT_EQ(::setsockopt(link.raw->socket.getSocketId(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes), 0);
            ASSERT_EQ(::setsockopt(link.id, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes), 0);
        }
        QByteArray const content = pattern(c.size);
        QString const path = writeFile(QStringLiteral("run.bin"), content);

        FileHeaderPacket header;
        header.fileType = 3;
        header.name = QStringLiteral("run.bin");
        header.size = quint32(c.size);
        QByteArray expected = header.serialise();
        FileChunkPacket chunk;
        // One packet object is reused. The number goes up only after serialising, so the first
        // chunk carries 0, and mid() gives a shorter piece at the end of the file.
        for (int offset = 0; offset < c.size; offset += ProcessorComms::fileChunkSize) {
            chunk.data = content.mid(offset, ProcessorComms::fileChunkSize);
            expected += chunk.serialise();
            ++chunk.sequence;
        }

        // Has to run before sendFile, which works on this thread: a file larger than the socket
        // buffers needs someone draining the other end.
        RawReader reader(link.raw->socket, expected.size());
        EXPECT_TRUE(m_comms.sendFile(unsigned(link.id), FileType(3), path, QByteArray(), nullptr));
        QByteArray const received = reader.bytes();
        // Equal lengths are asserted first because the std::mismatch below takes no end for the
        // second range and would read past a shorter one.
        ASSERT_EQ(received.size(), expected.size());
        // Compared inside EXPECT_TRUE so that a failure prints the offset of the first difference,
        // not two buffers of up to about 200000 bytes.
        EXPECT_TRUE(received == expected) << "first difference at byte "
                                          << std::mismatch(received.begin(), received.end(), expected.begin()).first -
                                                 received.begin();
        // Each case has a connection of its own, so changed buffer sizes and leftover bytes do not
        // reach the next one.
        m_comms.cleanupConnection(link.id);
    }
}

TEST_F(FileTransferTest, FilesThatCannotBeSentSendNothing)
{
    Link a = connect();
    QString const big = m_dir.filePath(QStringLiteral("big.bin"));
    {
        // Sparse: 4 GiB of size and no data blocks.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 2^32 is one more than the largest size the header's 32-bit field can hold, 4294967295;
        // cut to 32 bits it would announce an empty file.
        ASSERT_TRUE(file.resize(qint64(1) << 32));
    }
    struct Case {
        char const* name;
        QString path;
        int target;
    };
    // The last case uses a file that could be sent: no connected peer has been set in this test,
    // so -3 leads nowhere.
    Case const cases[] = {
        {"missing file", m_dir.filePath(QStringLiteral("none")), a.id},
        {"empty file", writeFile(QStringLiteral("empty"), QByteArray()), a.id},
        {"4 GiB does not fit the 32-bit size", big, a.id},
        {"no peer to send to", writeFile(QStringLiteral("small"), "abc"), -3},
    };
    ProgressHandler progress;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_comms.sendFile(unsigned(c.target), FileType(0), c.path, QByteArray(), &progress));
    }
    // The stream keeps its order, so if this packet is the first to arrive, none of the refused
    // sends wrote anything. That needs no waiting for silence.
    DateTimeRequestPacket const marker;
    ASSERT_TRUE(m_comms.sendPacket(unsigned(a.id), &marker, 50));
    auto const packets = readPackets(*a.raw, 1);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->packetType(), DateTimeRequestPacket::TypeCode) << "nothing went before the marker";
}

TEST_F(FileTransferTest, CancellingStopsAfterTheChunkInFlight)
{
    Link a = connect();
    // The callback gets only a plain pointer, so the reports and the handler to cancel travel
    // together in this struct.
    struct Progress {
        ProgressHandler* handler = nullptr;
        std::vector<std::pair<unsigned long, unsigned long>> reports;
    } seen;
    ProgressHandler progress(
        [](unsigned long done, unsigned long total, void* user) {
            auto* s = static_cast<Progress*>(user);
            s->reports.push_back({done, total});
            // Waits for a report with some bytes done, so the cancel comes after a chunk has gone
            // out and not before the transfer has begun.
            if (done > 0)
                s->handler->cancel();
        },
        nullptr, &seen);
    // Can only be set once the handler exists, and has to be set before sendFile, whose reports
    // call through it.
    seen.handler = &progress;
    // A cancel from before the send is cleared when it starts.
    progress.cancel();
    QString const path = writeFile(QStringLiteral("f"), pattern(5000));
    EXPECT_FALSE(m_comms.sendFile(unsigned(a.id), FileType(1), path, QByteArray(), &progress));
    ASSERT_GE(seen.reports.size(), 2u);
    EXPECT_LT(seen.reports.front().first, seen.reports.front().second) << "the first chunk's report";
    // The closing report has done equal to total even though the send was cancelled, so a full
    // count alone does not mean the file was sent.
    EXPECT_EQ(seen.reports.back().first, seen.reports.back().second) << "the handler was finished";

    // The peer is told at once that the rest is not coming.
    DateTimeRequestPacket const marker;
    ASSERT_TRUE(m_comms.sendPacket(unsigned(a.id), &marker, 50));
    Types types;
    // 5000 bytes would be five chunks. Header, one chunk, cancel and marker are four packets, and
    // the marker in last place shows that no further chunk followed the cancel.
    for (auto const& packet : readPackets(*a.raw, 4))
        types.push_back(packet->packetType());
    EXPECT_EQ(types, (Types{FileHeaderPacket::TypeCode, FileChunkPacket::TypeCode, CancelFileTransferPacket::TypeCode,
                            DateTimeRequestPacket::TypeCode}));
}

// Packets arrive from the peer P or another connection Q; the delegate's calls follow.
TEST_F(FileTransferTest, ReceiveCases)
{
    // P is made the connected peer below; Q is connected as well but never becomes the peer.
    enum From { P, Q };
    struct Step {
        From from;
        std::shared_ptr<ProcessorCommsPacket> packet;
    };
    auto const header = [](quint32 size, QString const& name = QStringLiteral("f.qfp")) {
        auto packet = std::make_shared<FileHeaderPacket>();
        packet->fileType = 5;
        packet->name = name;
        packet->size = size;
        packet->metadata = "m";
        return std::shared_ptr<ProcessorCommsPacket>(packet);
    };
    // Each chunk starts the pattern anew. These cases compare lengths and call order only, so the
    // contents need not join into one file.
    auto const chunk = [](quint16 sequence, int length) {
        auto packet = std::make_shared<FileChunkPacket>();
        packet->sequence = sequence;
        packet->data = pattern(length);
        return std::shared_ptr<ProcessorCommsPacket>(packet);
    };
    auto const log = std::make_shared<LogMessagePacket>();
    auto const opened = std::make_shared<ProjectOpenedPacket>();
    struct Case {
        char const* name;
        std::vector<Step> steps;
        std::vector<std::string> calls;
        bool acceptFiles;
        bool acceptData;
    };
    // A transfer reports its end once: after the gap from chunk 0 to 2, "failed" comes a single
    // time and chunk 3 is silent. A chunk of 1024 with 1000 remaining is refused whole, with no
    // data call. Q's header ends P's file yet starts none of its own, while Q's other packets
    // leave it alone. A refused file gets neither "complete" nor "failed", but refused data gives
    // "failed". An empty file completes on its header, so the chunk after it does nothing.
    Case const cases[] = {
        {"whole file", {{P, header(2500)}, {P, chunk(0, 1024)}, {P, chunk(1, 1024)}, {P, chunk(2, 452)}},
         {"file 5 f.qfp 2500 m", "data 1024", "data 1024", "data 452", "complete"}, true, true},
        {"sequence gap", {{P, header(3000)}, {P, chunk(0, 1000)}, {P, chunk(2, 1000)}, {P, chunk(3, 1000)}},
         {"file 5 f.qfp 3000 m", "data 1000", "failed"}, true, true},
        {"chunk longer than what remains", {{P, header(1000)}, {P, chunk(0, 1024)}},
         {"file 5 f.qfp 1000 m", "failed"}, true, true},
        {"header from another connection abandons, then is ignored",
         {{P, header(100)}, {Q, header(50)}, {P, chunk(0, 100)}}, {"file 5 f.qfp 100 m", "failed"}, true, true},
        {"header from another connection while idle", {{Q, header(50)}, {Q, chunk(0, 50)}}, {}, true, true},
        {"chunks from another connection are ignored",
         {{P, header(100)}, {Q, chunk(0, 100)}, {P, chunk(0, 100)}}, {"file 5 f.qfp 100 m", "data 100", "complete"},
         true, true},
        {"a log message interleaves", {{P, header(100)}, {P, chunk(0, 50)}, {P, log}, {P, chunk(1, 50)}},
         {"file 5 f.qfp 100 m", "data 50", "packet 140", "data 50", "complete"}, true, true},
        {"project opened aborts, then is dispatched", {{P, header(100)}, {P, opened}, {P, chunk(0, 100)}},
         {"file 5 f.qfp 100 m", "failed", "packet 130"}, true, true},
        {"another connection's packets never disturb", {{P, header(100)}, {Q, opened}, {P, chunk(0, 100)}},
         {"file 5 f.qfp 100 m", "packet 130", "data 100", "complete"}, true, true},
        {"a new header ends the file before it",
         {{P, header(100)}, {P, header(10, QStringLiteral("g"))}, {P, chunk(0, 10)}},
         {"file 5 f.qfp 100 m", "failed", "file 5 g 10 m", "data 10", "complete"}, true, true},
        {"a refused file gets no completion", {{P, header(100)}, {P, chunk(0, 100)}}, {"file 5 f.qfp 100 m"}, false,
         true},
        {"refused data abandons", {{P, header(100)}, {P, chunk(0, 50)}, {P, chunk(1, 50)}},
         {"file 5 f.qfp 100 m", "data 50", "failed"}, true, false},
        {"an accepted empty file completes at once", {{P, header(0)}, {P, chunk(0, 0)}},
         {"file 5 f.qfp 0 m", "complete"}, true, true},
    };
    // Both connections serve all the cases, so each case has to leave the manager idle for the
    // next.
    Link p = connect();
    Link q = connect();
    m_comms.setConnectedPeer(unsigned(p.id), false);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_delegate.calls.clear();
        m_delegate.acceptFiles = c.acceptFiles;
        m_delegate.acceptData = c.acceptData;
        // Made anew for each case, so a line logged in one is not counted in another.
        LogCapture capture;
        for (Step const& step : c.steps)
            deliver(step.from == P ? p : q, *step.packet);
        EXPECT_EQ(m_delegate.calls, c.calls);
        // True only for a case whose name starts with "project opened", so renaming that case
        // changes what is expected. Q sends the same packet in another case and must not cause the
        // log line.
        bool const interleaved = std::string(c.name).rfind("project opened", 0) == 0;
        bool logged = false;
        for (auto const& entry : capture.taken())
            logged |= entry.level == 130 &&
                      entry.text == "Interleaved comms detected (PROJECT_OPENED) - aborting current file receive\n";
        EXPECT_EQ(logged, interleaved);
        // Leave each case idle.
        if (m_comms.isReceivingFile())
            m_comms.abortFileReceive();
    }
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(FileTransferTest, PeerChangeAbandonsAndAbortAlwaysTellsTheDelegate)
{
    Link p = connect();
    m_comms.setConnectedPeer(unsigned(p.id), false);
    FileHeaderPacket header;
    // Type, name and metadata stay at their defaults, hence "file 0  10 " below, with two spaces
    // around the empty name.
    header.size = 10;
    deliver(p, header);
    ASSERT_TRUE(m_comms.isReceivingFile());
    m_comms.setConnectedPeer(unsigned(-1), false);
    EXPECT_FALSE(m_comms.isReceivingFile());
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"file 0  10 ", "failed"}));

    // A new peer never completes what the old one half-sent.
    m_comms.conduit().setReceiveHandler([](Comm::MessageIn&, QVariant const&) {});
    // Ten bytes against a length of 100 leave the message incomplete, so the conduit holds it as
    // pending.
    m_comms.conduit().buildMessage(QUuid::createUuid(), 100, QByteArray(10, 'x'));
    ASSERT_EQ(m_comms.conduit().pendingCount(), 1u);
    m_comms.setConnectedPeer(unsigned(p.id), false);
    m_comms.setConnectedPeer(unsigned(-1), false);
    // Checked after setting a peer and dropping it again; either change would have to leave no
    // half-built message behind.
    EXPECT_EQ(m_comms.conduit().pendingCount(), 0u);
    m_comms.conduit().setReceiveHandler({});

    // A peer change with no file says nothing; an explicit abort always does.
    m_delegate.calls.clear();
    m_comms.setConnectedPeer(unsigned(p.id), false);
    EXPECT_TRUE(m_delegate.calls.empty());
    // No file is being received here, and the delegate still hears "failed", so it has to cope
    // with a failure that no announcement preceded.
    m_comms.abortFileReceive();
    EXPECT_EQ(m_delegate.calls, std::vector<std::string>{"failed"});
    m_comms.setConnectedPeer(unsigned(-1), false);
}

// Two connection managers on one thread, each the other's peer: a file
// goes each way through sendFile and the receiving dispatch.
TEST_F(FileTransferTest, FilesTravelBothWaysBetweenTwoManagers)
{
    FileDelegate otherDelegate;
    // Declared after its delegate, so that it is destroyed first and the pointer it holds stays
    // valid throughout.
    ProcessorComms other(&otherDelegate);
    other.setHeartbeatInterval(600000);
    Socket client = connectTo(m_listener.port());
    Socket accepted = m_listener.accept();
    // The two ends of one connection have different ids, and each manager knows only its own: here
    // belongs to m_comms, there to other.
    int const here = accepted.getSocketId();
    int const there = client.getSocketId();
    m_comms.addConnection(accepted);
    other.addConnection(client);
    m_comms.setConnectedPeer(unsigned(here), false);
    other.setConnectedPeer(unsigned(there), false);

    QByteArray const outbound = pattern(100000);
    // Hex doubles the length, so 3333 bytes become the 6666 that the header has to announce.
    QByteArray const inbound = pattern(3333).toHex();
    // Goes to the peer through -3; 100000 bytes are 97 full chunks and one of 672.
    ASSERT_TRUE(m_comms.sendFile(unsigned(-3), FileType(14), writeFile(QStringLiteral("out.qfpz"), outbound),
                                 QByteArray("e"), nullptr));
    ASSERT_TRUE(other.sendFile(unsigned(-3), FileType(12), writeFile(QStringLiteral("in.svp"), inbound), QByteArray(),
                               nullptr));
    ASSERT_TRUE(pumpUntil([&]() {
        // Tests for empty before back(), which is undefined on an empty vector. A transfer that
        // ended in "failed" does not meet this condition, so it shows as a failed wait.
        return !otherDelegate.calls.empty() && otherDelegate.calls.back() == "complete" && !m_delegate.calls.empty() &&
               m_delegate.calls.back() == "complete";
    }));
    // The announcement has to be the very first call, so nothing else reached the delegate before
    // the file.
    EXPECT_EQ(otherDelegate.calls.front(), "file 14 out.qfpz 100000 e");
    EXPECT_EQ(otherDelegate.received, outbound);
    EXPECT_EQ(m_delegate.calls.front(), "file 12 in.svp 6666 ");
    EXPECT_EQ(m_delegate.received, inbound);
    m_comms.setConnectedPeer(unsigned(-1), false);
    other.setConnectedPeer(unsigned(-1), false);
    other.stop();
}

} // namespace

} // namespace FileTransferTestCases
