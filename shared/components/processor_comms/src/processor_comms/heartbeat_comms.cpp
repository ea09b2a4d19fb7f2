#include "heartbeat_comms.h"

#include "processor_comms.h"

#include <os/event.h>
#include <os/happens_before.h>
#include <os/quit_event_thread.h>

#include <utility>

HeartbeatComms::HeartbeatComms(ProcessorComms& processorComms)
    : m_processorComms(processorComms)
    , m_manager(*this)
{
    m_thread.setObjectName(QStringLiteral("Heartbeat"));
    // Waits until the thread runs with the event dispatcher it makes for
    // itself, so that every call posted to it comes after that.
    Event started(false, false);
    QMetaObject::Connection const startedConnection = QObject::connect(
        &m_thread, &QThread::started, &m_thread, [&started]() { started.set(); }, Qt::DirectConnection);
    m_thread.start(QThread::InheritPriority);
    started.wait(Event::Infinite);
    QObject::disconnect(startedConnection);
    m_manager.moveToThread(&m_thread);
}

HeartbeatComms::~HeartbeatComms()
{
    // The manager's notifiers and timer belong to its thread: release them there.
    quitEventThread(m_thread, m_manager, [this]() { m_manager.shutdown(); });
}

template <typename F>
void HeartbeatComms::runBlocking(F&& function)
{
    // Queued to the heartbeat thread, which sets the event once the function
    // has returned; the function and the event stay alive here until then.
    // Not Qt's blocking queued call: its hand-back happens inside Qt's
    // library, after which Qt still reads this thread's stack.
    Event done(false, false);
    QMetaObject::invokeMethod(&m_manager, HappensBefore::handedOver([&function, &done]() {
                                  function();
                                  done.set();
                              }),
                              Qt::QueuedConnection);
    done.wait(Event::Infinite);
}

std::uint16_t HeartbeatComms::startListening(std::uint16_t startPort, std::uint16_t endPort)
{
    std::uint16_t port = 0;
    runBlocking([&]() { port = m_manager.startListening(startPort, endPort); });
    return port;
}

void HeartbeatComms::stopListening()
{
    runBlocking([this]() { m_manager.stopListening(); });
}

void HeartbeatComms::closeConnections()
{
    runBlocking([this]() { m_manager.closeConnections(); });
}

void HeartbeatComms::createConnectionToServer(std::uint32_t ipAddress, std::uint16_t port, QUuid const& pairingId)
{
    runBlocking([&]() { m_manager.createConnectionToServer(ipAddress, port, pairingId); });
}

void HeartbeatComms::cleanupHeartbeatConnection(QUuid const& pairingId)
{
    QMetaObject::invokeMethod(
        &m_manager,
        HappensBefore::handedOver([this, pairingId]() { m_manager.cleanupConnectionUsingPairingId(pairingId); }),
        Qt::QueuedConnection);
}

bool HeartbeatComms::checkHeartbeatConnectionExists(QUuid const& pairingId)
{
    bool exists = false;
    runBlocking([&]() { exists = m_manager.checkHeartbeatConnectionExists(pairingId); });
    return exists;
}

void HeartbeatComms::setConnectedPeer(QUuid const& pairingId)
{
    QMetaObject::invokeMethod(
        &m_manager, HappensBefore::handedOver([this, pairingId]() { m_manager.setConnectedPeer(pairingId); }),
        Qt::QueuedConnection);
}

void HeartbeatComms::transferTcpConnection(TcpConnection connection)
{
    // Moved, not copied: no copy that shares the connection's buffered bytes
    // stays with this thread.
    runBlocking([this, &connection]() { m_manager.transferTcpConnection(std::move(connection)); });
}

void HeartbeatComms::cleanupProcessorCommsConnection(QUuid const& pairingId)
{
    ProcessorComms* const comms = &m_processorComms;
    QMetaObject::invokeMethod(
        comms,
        HappensBefore::handedOver([comms, pairingId]() { comms->cleanupConnectionUsingPairingId(pairingId); }),
        Qt::QueuedConnection);
}

void HeartbeatComms::setHeartbeatInterval(int milliseconds)
{
    runBlocking([this, milliseconds]() { m_manager.setInterval(milliseconds); });
}

void HeartbeatComms::tick()
{
    runBlocking([this]() { m_manager.tick(); });
}

int HeartbeatComms::missedHeartbeats()
{
    int missed = 0;
    runBlocking([&]() { missed = m_manager.missedHeartbeats(); });
    return missed;
}

bool HeartbeatComms::peerClosed()
{
    bool closed = false;
    runBlocking([&]() { closed = m_manager.peerClosed(); });
    return closed;
}

void HeartbeatComms::setSilent(bool silent)
{
    runBlocking([this, silent]() { m_manager.setSilent(silent); });
}
