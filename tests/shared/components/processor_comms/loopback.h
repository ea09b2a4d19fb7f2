#pragma once

#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/processor_comms_packet.h>

#include <os/event.h>
#include <os/happens_before.h>
#include <os/quit_event_thread.h>
#include <os/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <mutex>
#include <random>
#include <vector>

// Real TCP connections on 127.0.0.1 for the connection manager's tests.

constexpr unsigned int loopbackIp = 0x7F000001;

// Runs the event loop until the condition holds or `limitMs` passes; the
// limit only stops a failing test.
inline bool pumpUntil(std::function<bool()> const& condition, int limitMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A listening socket on an ephemeral loopback port.
struct LoopbackListener
{
    Socket socket;
    LoopbackListener()
    {
        socket.create(1, Socket::ReuseAddress);
        socket.bind(NetAddress(loopbackIp, 0));
        socket.listen(Socket::DefaultBacklog);
    }
    ~LoopbackListener() { socket.close(); }
    unsigned short port() const { return socket.getAddress().getPort(); }
    Socket accept()
    {
        if (socket.isAcceptReady(5000) != 1)
            return Socket();
        NetAddress peer;
        return socket.accept(peer);
    }
};

// A blocking client socket connected to the port, or an invalid one.
inline Socket connectTo(unsigned short port)
{
    Socket socket;
    socket.create(1, Socket::NoOptions);
    if (socket.connect(NetAddress(loopbackIp, port)) != 1)
        socket.close();
    return socket;
}

// A port on which nothing listens (taken from the system, then released).
inline unsigned short closedPort()
{
    LoopbackListener listener;
    unsigned short const port = listener.port();
    return port;
}

// The far end of a connection, driven by the test: writes packets and reads
// them back without blocking.
struct RawPeer
{
    Socket socket;
    PacketBuilder builder;
    bool closedByOtherSide = false;

    explicit RawPeer(Socket s = Socket())
        : socket(s)
    {
    }
    ~RawPeer() { socket.close(); }

    bool send(QByteArray const& bytes)
    {
        return socket.send(reinterpret_cast<unsigned char const*>(bytes.constData()), bytes.size()) == bytes.size();
    }
    bool send(ProcessorCommsPacket const& packet) { return send(packet.serialise()); }

    // The packets waiting now, in order; sets closedByOtherSide when the
    // connection ended.
    std::vector<ProcessorCommsPacket::Type> poll()
    {
        std::vector<ProcessorCommsPacket::Type> types;
        while (!closedByOtherSide && socket.isValid() && socket.isReceiveReady(0) == 1) {
            smart_ptr<ProcessorCommsPacket> packet;
            auto receive = [this](unsigned char* data, unsigned long length, bool* wouldBlock) -> long {
                if (socket.isReceiveReady(0) != 1) {
                    *wouldBlock = true;
                    return 0;
                }
                return socket.receive(data, length, wouldBlock);
            };
            if (!builder.readPacket(receive, packet)) {
                closedByOtherSide = true;
                break;
            }
            if (packet)
                types.push_back(packet->packetType());
        }
        return types;
    }
};

// Records what the connection manager hands on; usable from any thread.
class RecordingDelegate : public ProcessorCommsDelegate
{
public:
    std::function<void(unsigned int socketId, ProcessorCommsPacket const*)> onPacket;

    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_packets.push_back({socketId, packet->packetType()});
        }
        if (onPacket)
            onPacket(socketId, packet);
    }
    bool handleIncomingFile(FileType, QString const&, unsigned int, QByteArray const&) override { return false; }
    bool handleIncomingFileData(char const*, unsigned int) override { return false; }
    void handleIncomingFileComplete(bool) override {}
    void handlePeerDisconnect(unsigned int socketId) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_disconnects.push_back(int(socketId));
    }
    void handlePromptResponse(unsigned int response) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_prompts.push_back(response);
    }

    struct Received {
        unsigned int socketId;
        ProcessorCommsPacket::Type type;
    };
    std::vector<Received> packets() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }
    std::vector<int> disconnects() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_disconnects;
    }
    std::vector<unsigned int> prompts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_prompts;
    }
    // Forgets what was recorded: descriptors are reused by later connections.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_packets.clear();
        m_disconnects.clear();
        m_prompts.clear();
    }
    bool disconnected(int socketId) const
    {
        for (int id : disconnects())
            if (id == socketId)
                return true;
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Received> m_packets;
    std::vector<int> m_disconnects;
    std::vector<unsigned int> m_prompts;
};

// Runs functions on a thread of its own, waiting for each: the home of a
// second connection manager playing the processor.
class WorkerThread
{
public:
    WorkerThread()
    {
        // Waits until the thread runs with the event dispatcher it makes for
        // itself, so that every function posted to it comes after that.
        Event started(false, false);
        QMetaObject::Connection const startedConnection = QObject::connect(
            &m_thread, &QThread::started, &m_thread, [&started]() { started.set(); }, Qt::DirectConnection);
        m_thread.start();
        started.wait(Event::Infinite);
        QObject::disconnect(startedConnection);
        m_context.moveToThread(&m_thread);
    }
    ~WorkerThread()
    {
        quitEventThread(m_thread, m_context, []() {});
    }
    // The function stays alive here until the worker has run it and set the
    // event (one ThreadSanitizer sees, unlike Qt's blocking queued call).
    template <typename F>
    void run(F&& function)
    {
        Event done(false, false);
        QMetaObject::invokeMethod(&m_context, HappensBefore::handedOver([&function, &done]() {
                                      function();
                                      done.set();
                                  }),
                                  Qt::QueuedConnection);
        done.wait(Event::Infinite);
    }
    // Queues the function and returns at once.
    template <typename F>
    void post(F&& function)
    {
        QMetaObject::invokeMethod(&m_context, HappensBefore::handedOver(std::forward<F>(function)),
                                  Qt::QueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
};
