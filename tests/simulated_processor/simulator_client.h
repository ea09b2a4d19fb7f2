#pragma once

#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/processor_comms_packet.h>
#include <processor_comms/single_value_packet.h>

#include <os/net_address.h>
#include <os/socket.h>

#include <process_events_until.h>

#include <QUuid>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The client side of a test against the simulated processor, built from the
// program's own pieces: a connection manager with its heartbeat thread and
// conduit, joined to the simulator as the client joins a processor (main
// connection, pairing id, heartbeat connection). It records every packet the
// manager hands on and can decode them again. Test thread only.
class SimulatorClient : public ProcessorCommsDelegate
{
public:
    struct Received {
        ProcessorCommsPacket::Type type;
        QByteArray bytes;
    };

    SimulatorClient() = default;
    ~SimulatorClient() override { m_comms.stop(); }

    ProcessorComms& comms() { return m_comms; }
    int socketId() const { return m_socket; }

    // Opens the main connection and, unless the port is 0, the heartbeat one.
    bool connectTo(quint16 port, quint16 heartbeatPort)
    {
        Socket socket;
        socket.create(1, Socket::NoOptions);
        if (socket.connect(NetAddress(loopback, port)) != 1) {
            socket.close();
            return false;
        }
        m_socket = socket.getSocketId();
        m_comms.addConnection(socket);
        if (heartbeatPort == 0)
            return true;
        QUuid const pairingId = QUuid::createUuid();
        m_comms.setConnectionPairingId(m_socket, pairingId);
        RemoteIdPacket const id(pairingId);
        m_comms.sendPacket(unsigned(m_socket), &id, ProcessorComms::packetTimeoutMs);
        m_comms.heartbeat().createConnectionToServer(loopback, heartbeatPort, pairingId);
        return true;
    }

    bool send(ProcessorCommsPacket const& packet)
    {
        return m_comms.sendPacket(unsigned(m_socket), &packet, ProcessorComms::packetTimeoutMs);
    }

    // Waits for the next packet of the type not yet taken; null at the limit.
    template <typename T>
    std::unique_ptr<T> await(int limitMs = 20000)
    {
        std::unique_ptr<T> found;
        QvTest::processEventsUntil(
            [&]() {
                for (std::size_t i = 0; i < m_received.size(); ++i) {
                    if (m_received[i].type == T::TypeCode) {
                        found = decode<T>(m_received[i].bytes);
                        m_received.erase(m_received.begin() + long(i));
                        return true;
                    }
                }
                return false;
            },
            std::chrono::milliseconds(limitMs));
        return found;
    }

    // Packets of the type received so far, not yet taken.
    int count(ProcessorCommsPacket::Type type) const
    {
        int n = 0;
        for (Received const& r : m_received)
            n += r.type == type ? 1 : 0;
        return n;
    }

    bool disconnected() const { return m_disconnected; }

    void handleProcessorCommsPacket(unsigned int, ProcessorCommsPacket const* packet) override
    {
        m_received.push_back({packet->packetType(), packet->serialise()});
    }
    bool handleIncomingFile(FileType, QString const&, unsigned int, QByteArray const&) override
    {
        m_file.clear();
        m_fileComplete = false;
        return true;
    }
    bool handleIncomingFileData(char const* data, unsigned int length) override
    {
        m_file.append(data, int(length));
        return true;
    }
    void handleIncomingFileComplete(bool success) override { m_fileComplete = success; }
    void handlePeerDisconnect(unsigned int socketId) override
    {
        if (int(socketId) == m_socket) {
            m_disconnected = true;
            m_comms.setConnectedPeer(unsigned(-1), false);
        }
    }

    QByteArray receivedFile() const { return m_fileComplete ? m_file : QByteArray(); }

    template <typename T>
    static std::unique_ptr<T> decode(QByteArray const& bytes)
    {
        PacketBuilder builder;
        int offset = 0;
        smart_ptr<ProcessorCommsPacket> packet;
        auto const receive = [&](unsigned char* data, unsigned long length, bool* wouldBlock) -> long {
            long const n = std::min<long>(long(length), bytes.size() - offset);
            if (n == 0) {
                *wouldBlock = true;
                return 0;
            }
            std::memcpy(data, bytes.constData() + offset, std::size_t(n));
            offset += int(n);
            return n;
        };
        if (!builder.readPacket(receive, packet) || !packet || packet->packetType() != T::TypeCode)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(packet.release()));
    }

    static constexpr unsigned int loopback = 0x7F000001u;

private:
    ProcessorComms m_comms{this};
    int m_socket = -1;
    std::vector<Received> m_received;
    bool m_disconnected = false;
    QByteArray m_file;
    bool m_fileComplete = false;
};
