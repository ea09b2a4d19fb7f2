#include "slp_client.h"

#include "slp_error.h"
#include "slp_messages.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSet>
#include <QUdpSocket>

#include <algorithm>

namespace {

QByteArray withServicePrefix(QByteArray const& type)
{
    return type.startsWith("service:") ? type : "service:" + type;
}

// Waits up to the deadline for a datagram that answers (function, xid); the
// others are dropped. False when the time ran out.
bool receiveReply(QUdpSocket& socket, QElapsedTimer const& clock, qint64 deadline, SLP::FunctionId function,
                  quint16 xid, SLP::Message* reply, QHostAddress* from)
{
    for (;;) {
        while (socket.hasPendingDatagrams()) {
            QNetworkDatagram const datagram = socket.receiveDatagram(0x10000);
            std::uint8_t f = 0;
            std::uint16_t x = 0;
            if (!SLP::peekHeader(datagram.data(), &f, &x) || f != std::uint8_t(function) || x != xid)
                continue;
            if (!SLP::decode(datagram.data(), reply))
                continue;
            *from = datagram.senderAddress();
            return true;
        }
        qint64 const left = deadline - clock.elapsed();
        if (left <= 0)
            return false;
        if (!socket.waitForReadyRead(int(left)) && !socket.hasPendingDatagrams())
            return false;
    }
}

} // namespace

SlpClient::SlpClient(SlpConfig config)
    : m_config(std::move(config)), m_xid(quint16(QRandomGenerator::global()->generate()))
{
}

SlpClient::~SlpClient()
{
    delete m_socket;
}

bool SlpClient::open()
{
    if (m_socket)
        return true;
    auto* socket = new QUdpSocket;
    if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        delete socket;
        return false;
    }
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 255);
    m_socket = socket;
    return true;
}

quint16 SlpClient::nextXid()
{
    return ++m_xid;
}

int SlpClient::findServices(QByteArray const& serviceType, std::function<void(FoundUrl const&)> const& onUrl,
                            std::atomic<bool> const* stop)
{
    if (!open())
        return SLP::NetworkInitFailed;
    SLP::Message request;
    request.flags = SLP::FlagRequestMulticast;
    request.xid = nextXid();
    request.language = m_config.locale;
    SLP::SrvRqst body{QByteArray(), withServicePrefix(serviceType), m_config.scopes, QByteArray(), QByteArray()};

    QStringList responders;
    QSet<QByteArray> seen;
    QElapsedTimer clock;
    clock.start();
    bool anySent = false;
    for (int timeout : m_config.multicastTimeouts) {
        if ((stop && stop->load()) || clock.elapsed() >= m_config.multicastMaximumWait)
            break;
        body.previousResponders = responders.join(QLatin1Char(',')).toLatin1();
        request.body = body;
        QByteArray const bytes = SLP::encode(request);
        // Once the responders no longer fit in one datagram, the request
        // cannot be repeated without asking them again.
        if (bytes.isEmpty() || bytes.size() > m_config.mtu)
            break;
        for (QHostAddress const& target : m_config.targets)
            anySent = m_socket->writeDatagram(bytes, target, m_config.port) == bytes.size() || anySent;
        if (!anySent)
            return SLP::NetworkError;

        qint64 const deadline = std::min<qint64>(clock.elapsed() + timeout, m_config.multicastMaximumWait);
        bool newResponder = false;
        SLP::Message reply;
        QHostAddress from;
        while (receiveReply(*m_socket, clock, deadline, SLP::FunctionId::SrvRply, request.xid, &reply, &from)) {
            QString const address = QHostAddress(from.toIPv4Address()).toString();
            if (!responders.contains(address)) {
                responders << address;
                newResponder = true;
            }
            for (SLP::UrlEntry const& entry : std::get<SLP::SrvRply>(reply.body).urls) {
                if (seen.contains(entry.url))
                    continue;
                seen.insert(entry.url);
                onUrl(FoundUrl{entry.url, entry.lifetime, QHostAddress(from.toIPv4Address())});
            }
        }
        // Converged: a repeat brought no agent that had not answered.
        if (!newResponder && !responders.isEmpty())
            break;
    }
    return SLP::Ok;
}

int SlpClient::exchange(QHostAddress const& to, SLP::Message const& request, SLP::Message* reply)
{
    if (!open())
        return SLP::NetworkInitFailed;
    QByteArray const bytes = SLP::encode(request);
    if (bytes.isEmpty())
        return SLP::ParameterBad;
    if (bytes.size() > m_config.mtu)
        return SLP::BufferOverflow;
    SLP::FunctionId const awaited =
        request.function() == SLP::FunctionId::AttrRqst ? SLP::FunctionId::AttrRply : SLP::FunctionId::SrvAck;
    QElapsedTimer clock;
    clock.start();
    for (int timeout : m_config.datagramTimeouts) {
        if (clock.elapsed() >= m_config.unicastMaximumWait)
            break;
        if (m_socket->writeDatagram(bytes, to, m_config.port) != bytes.size())
            return SLP::NetworkError;
        qint64 const deadline = std::min<qint64>(clock.elapsed() + timeout, m_config.unicastMaximumWait);
        QHostAddress from;
        if (receiveReply(*m_socket, clock, deadline, awaited, request.xid, reply, &from))
            return SLP::Ok;
    }
    return SLP::NetworkTimedOut;
}

int SlpClient::findAttributes(QByteArray const& url, QHostAddress const& agent, QByteArray* attributes)
{
    SLP::Message request;
    request.xid = nextXid();
    request.language = m_config.locale;
    request.body = SLP::AttrRqst{QByteArray(), url, m_config.scopes, QByteArray(), QByteArray()};
    SLP::Message reply;
    int const result = exchange(agent, request, &reply);
    if (result != SLP::Ok)
        return result;
    SLP::AttrRply const& body = std::get<SLP::AttrRply>(reply.body);
    if (body.error != SLP::NoError)
        return SLP::apiErrorFromProtocol(body.error);
    *attributes = body.attributes;
    return SLP::Ok;
}

int SlpClient::registerService(QByteArray const& url, quint16 lifetime, QByteArray const& serviceType,
                               QByteArray const& attributes)
{
    SLP::Message request;
    request.flags = SLP::FlagFresh;
    request.xid = nextXid();
    request.language = m_config.locale;
    request.body = SLP::SrvReg{{lifetime, url}, withServicePrefix(serviceType), m_config.scopes, attributes};
    SLP::Message reply;
    int const result = exchange(m_config.registrationAgent, request, &reply);
    return result != SLP::Ok ? result : SLP::apiErrorFromProtocol(std::get<SLP::SrvAck>(reply.body).error);
}

int SlpClient::deregisterService(QByteArray const& url)
{
    SLP::Message request;
    request.xid = nextXid();
    request.language = m_config.locale;
    request.body = SLP::SrvDeReg{m_config.scopes, {0, url}, QByteArray()};
    SLP::Message reply;
    int const result = exchange(m_config.registrationAgent, request, &reply);
    return result != SLP::Ok ? result : SLP::apiErrorFromProtocol(std::get<SLP::SrvAck>(reply.body).error);
}
