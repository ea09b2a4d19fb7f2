#include "slp_responder.h"

#include "slp_config.h"
#include "slp_messages.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

QByteArray bareType(QByteArray type)
{
    if (type.startsWith("service:"))
        type = type.mid(8);
    return type.toLower();
}

bool inScope(QByteArray const& requested)
{
    if (requested.trimmed().isEmpty())
        return true;
    for (QByteArray const& scope : requested.split(','))
        if (scope.trimmed().toUpper() == "DEFAULT")
            return true;
    return false;
}

bool listsAddress(QByteArray const& previousResponders, QHostAddress const& address)
{
    for (QByteArray const& entry : previousResponders.split(','))
        if (QHostAddress(QString::fromLatin1(entry.trimmed())) == address)
            return true;
    return false;
}

SLP::Message replyTo(SLP::Message const& request, SLP::Body body)
{
    SLP::Message reply;
    reply.xid = request.xid;
    reply.language = request.language;
    reply.body = std::move(body);
    return reply;
}

} // namespace

SlpResponder::SlpResponder(QObject* parent) : QObject(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &SlpResponder::readPending);
}

SlpResponder::~SlpResponder() = default;

bool SlpResponder::listen(QHostAddress const& address, quint16 port)
{
    if (address != QHostAddress(QHostAddress::AnyIPv4))
        return m_socket->bind(address, port);
    return m_socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
           && m_socket->joinMulticastGroup(QHostAddress(QLatin1String(SlpConfig::DefaultMulticastGroup)));
}

void SlpResponder::close()
{
    m_socket->close();
}

QHostAddress SlpResponder::address() const
{
    return m_socket->localAddress();
}

quint16 SlpResponder::port() const
{
    return m_socket->localPort();
}

void SlpResponder::addService(QByteArray const& url, QByteArray const& serviceType, QByteArray const& attributes,
                              quint16 lifetime)
{
    m_services[url] = Service{serviceType, attributes, lifetime};
}

void SlpResponder::removeService(QByteArray const& url)
{
    m_services.erase(url);
}

void SlpResponder::readPending()
{
    bool changed = false;
    while (m_socket->hasPendingDatagrams()) {
        QNetworkDatagram const datagram = m_socket->receiveDatagram(0x10000);
        SLP::Message request;
        if (!SLP::decode(datagram.data(), &request))
            continue;
        QByteArray const reply = answer(request, &changed);
        if (!reply.isEmpty())
            m_socket->writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
    if (changed)
        emit registrationsChanged();
}

QByteArray SlpResponder::answer(SLP::Message const& request, bool* changed)
{
    switch (request.function()) {
    case SLP::FunctionId::SrvRqst: {
        auto const& rq = std::get<SLP::SrvRqst>(request.body);
        bool const multicast = request.flags & SLP::FlagRequestMulticast;
        if (multicast && listsAddress(rq.previousResponders, address()))
            return QByteArray();
        SLP::SrvRply reply;
        if (!inScope(rq.scopeList)) {
            reply.error = SLP::ScopeNotSupported;
        } else {
            QByteArray const wanted = bareType(rq.serviceType);
            for (auto const& [url, service] : m_services)
                if (bareType(service.serviceType) == wanted)
                    reply.urls.push_back({service.lifetime, url});
        }
        // A multicast request is answered only by agents with something to say.
        if (multicast && reply.urls.empty())
            return QByteArray();
        QByteArray bytes = SLP::encode(replyTo(request, reply));
        // Too many URLs for one datagram: send what fits, flagged as cut short.
        while (bytes.size() > 1400 && !reply.urls.empty()) {
            reply.urls.pop_back();
            SLP::Message cut = replyTo(request, reply);
            cut.flags = SLP::FlagOverflow;
            bytes = SLP::encode(cut);
        }
        return bytes;
    }
    case SLP::FunctionId::AttrRqst: {
        auto const& rq = std::get<SLP::AttrRqst>(request.body);
        if (!inScope(rq.scopeList))
            return SLP::encode(replyTo(request, SLP::AttrRply{SLP::ScopeNotSupported, QByteArray()}));
        auto const it = m_services.find(rq.url);
        // An unknown URL gets an empty list, as a service without attributes would.
        QByteArray attributes;
        if (it != m_services.end())
            attributes = m_attributeSource ? m_attributeSource(rq.url) : it->second.attributes;
        return SLP::encode(replyTo(request, SLP::AttrRply{SLP::NoError, attributes}));
    }
    case SLP::FunctionId::SrvReg: {
        auto const& rq = std::get<SLP::SrvReg>(request.body);
        std::uint16_t error = SLP::NoError;
        if (!inScope(rq.scopeList))
            error = SLP::ScopeNotSupported;
        else if (rq.url.url.isEmpty() || rq.serviceType.isEmpty())
            error = SLP::InvalidRegistration;
        else if (!(request.flags & SLP::FlagFresh) && m_services.find(rq.url.url) == m_services.end())
            error = SLP::InvalidUpdate;
        if (error == SLP::NoError) {
            Service& service = m_services[rq.url.url];
            service.serviceType = rq.serviceType;
            service.lifetime = rq.url.lifetime;
            service.attributes = rq.attributes;
            *changed = true;
        }
        return SLP::encode(replyTo(request, SLP::SrvAck{error}));
    }
    case SLP::FunctionId::SrvDeReg: {
        auto const& rq = std::get<SLP::SrvDeReg>(request.body);
        std::uint16_t error = SLP::NoError;
        if (!inScope(rq.scopeList))
            error = SLP::ScopeNotSupported;
        else if (m_services.erase(rq.url.url) == 0)
            error = SLP::InvalidRegistration;
        else
            *changed = true;
        return SLP::encode(replyTo(request, SLP::SrvAck{error}));
    }
    default:
        // Replies and acknowledgements are not requests.
        return QByteArray();
    }
}
