#pragma once

#include <processor_comms/connect_request_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms_packet.h>
#include <processor_comms/system_packets.h>

#include <QHostAddress>
#include <QTcpSocket>

// Another client of the simulator, speaking the protocol by hand: it
// connects, answers heartbeats, and can refuse to give way or leave.
class RemoteOtherClient
{
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
        if (!m_socket.waitForConnected(5000))
            return false;
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        ConnectRequestPacket const request;
        send(request);
        return true;
    }
    void send(ProcessorCommsPacket const& packet)
    {
        m_socket.write(packet.serialise());
        m_socket.flush();
    }
    void refuseToGiveWay() { send(RemoteTakeControlResponsePacket(true)); }
    void leave() { m_socket.abort(); }
    int takeControlRequests = 0;

private:
    void read()
    {
        m_pending += m_socket.readAll();
        while (m_pending.size() >= ProcessorCommsPacket::HeaderSize) {
            auto const* const bytes = reinterpret_cast<unsigned char const*>(m_pending.constData());
            int const type = (bytes[4] << 8) | bytes[5];
            int const length = (bytes[6] << 8) | bytes[7];
            if (m_pending.size() < ProcessorCommsPacket::HeaderSize + length)
                return;
            m_pending.remove(0, ProcessorCommsPacket::HeaderSize + length);
            if (type == HeartbeatRequestPacket::TypeCode)
                send(HeartbeatResponsePacket());
            else if (type == RemoteTakeControlRequestPacket::TypeCode)
                ++takeControlRequests;
        }
    }

    QTcpSocket m_socket;
    QByteArray m_pending;
};
