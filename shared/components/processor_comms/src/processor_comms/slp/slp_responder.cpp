#include "slp_responder.h"

#include "slp_attribute_list.h"
#include "slp_config.h"
#include "slp_messages.h"
#include "slp_predicate.h"

#include <QNetworkDatagram>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace {

// Replies must fit one datagram of the usual Ethernet size.
constexpr int kResponderMtu = 1400;
// Requests over TCP are as short as datagrams; a few connections at a time
// are plenty for agents that retry one long reply each.
constexpr int kResponderMaxTcpRequest = 0x10000;
constexpr int kResponderMaxConnections = 16;

QByteArray bareType(QByteArray type)
{
    if (type.startsWith("service:"))
        type = type.mid(8);
    return type.toLower();
}

// A request for an abstract type ("service:printer") also finds its
// concrete types ("service:printer:lpr").
bool typeAnswers(QByteArray const& requested, QByteArray const& registered)
{
    QByteArray const wanted = bareType(requested);
    QByteArray const held = bareType(registered);
    return held == wanted || (held.startsWith(wanted) && held.at(wanted.size()) == ':');
}

// An attribute request names a service by its URL, or all services of a
// type by the type alone.
bool namesServiceType(QByteArray const& urlOrType)
{
    return !urlOrType.contains("://");
}

// The attributes the tag list names, in their own spelling; for several
// services, each tag once with the values of all of them.
QByteArray answerAttributes(std::vector<QByteArray> const& lists, QString const& tagList)
{
    if (lists.size() == 1 && tagList.trimmed().isEmpty())
        return lists.front();
    QStringList order;
    std::map<QString, std::pair<QString, QStringList>> merged;
    for (QByteArray const& list : lists) {
        for (SLP::Attribute const& attribute : SLP::readAttributeList(SLP::textFromWire(list))) {
            // An entry whose only values are numbers beyond 32 bits is answered
            // in its own spelling alone, never merged into a keyword.
            if (!SLP::tagListNames(tagList, attribute.tag) || (lists.size() > 1 && !attribute.keyword && attribute.values.isEmpty()))
                continue;
            QString const key = SLP::foldAttributeText(attribute.tag);
            if (lists.size() == 1) {
                order << attribute.text;
                continue;
            }
            auto& entry = merged[key];
            if (entry.first.isEmpty()) {
                order << key;
                entry.first = SLP::escapeAttributeTag(attribute.tag);
            }
            for (QVariant const& value : attribute.values) {
                QString const written = SLP::writeAttributeValue(value);
                if (!entry.second.contains(written))
                    entry.second << written;
            }
        }
    }
    if (lists.size() == 1)
        return order.join(QLatin1Char(',')).toUtf8();
    QStringList entries;
    for (QString const& key : order) {
        auto const& entry = merged[key];
        entries << (entry.second.isEmpty() ? entry.first
                                           : QStringLiteral("(%1=%2)").arg(entry.first, entry.second.join(QLatin1Char(','))));
    }
    return entries.join(QLatin1Char(',')).toUtf8();
}

// The reply encoded, cut to one datagram when it does not fit (a limit of
// 0 for none, over TCP): whole entries are left off from the end and the
// overflow flag is set.
QByteArray encodeWithinMtu(SLP::Message message, int mtu)
{
    QByteArray bytes = SLP::encode(message);
    if (mtu <= 0 || bytes.size() <= mtu)
        return bytes;
    message.flags |= SLP::FlagOverflow;
    if (auto* reply = std::get_if<SLP::SrvRply>(&message.body)) {
        while (bytes.size() > mtu && !reply->urls.empty()) {
            reply->urls.pop_back();
            bytes = SLP::encode(message);
        }
    } else if (auto* attributes = std::get_if<SLP::AttrRply>(&message.body)) {
        while (bytes.size() > mtu && !attributes->attributes.isEmpty()) {
            // Entries end at a comma outside parentheses; escapes keep
            // commas out of values' text.
            int cut = -1;
            int depth = 0;
            int const limit = attributes->attributes.size() - (bytes.size() - mtu);
            for (int i = 0; i < attributes->attributes.size() && i <= limit; ++i) {
                char const c = attributes->attributes.at(i);
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (c == ',' && depth <= 0)
                    cut = i;
            }
            attributes->attributes = cut < 0 ? QByteArray() : attributes->attributes.left(cut);
            bytes = SLP::encode(message);
        }
    }
    return bytes;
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

SlpResponder::SlpResponder(QObject* parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_tcp(new QTcpServer(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &SlpResponder::readPending);
    connect(m_tcp, &QTcpServer::newConnection, this, &SlpResponder::acceptConnections);
}

SlpResponder::~SlpResponder() = default;

bool SlpResponder::listen(QHostAddress const& address, quint16 port)
{
    bool const bound = address != QHostAddress(QHostAddress::AnyIPv4)
                           ? m_socket->bind(address, port)
                           : m_socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
                                 && m_socket->joinMulticastGroup(QHostAddress(QLatin1String(SlpConfig::DefaultMulticastGroup)));
    // Replies too long for a datagram are asked for again over TCP; without
    // it they stay cut short, so a port taken for TCP does not stop the answers.
    if (bound)
        m_tcp->listen(address, m_socket->localPort());
    return bound;
}

void SlpResponder::close()
{
    m_socket->close();
    m_tcp->close();
}

void SlpResponder::acceptConnections()
{
    while (QTcpSocket* connection = m_tcp->nextPendingConnection()) {
        connection->setParent(this);
        // One request per connection; one that does not come in time is dropped.
        if (findChildren<QTcpSocket*>().size() > kResponderMaxConnections) {
            connection->abort();
            connection->deleteLater();
            continue;
        }
        QTimer::singleShot(m_tcpTimeout, connection, [connection] { connection->abort(); });
        connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QTcpSocket::readyRead, this, [this, connection] { readConnection(connection); });
    }
}

void SlpResponder::readConnection(QTcpSocket* connection)
{
    QByteArray const head = connection->peek(5);
    if (head.size() < 5)
        return;
    int const length = (std::uint8_t(head[2]) << 16) | (std::uint8_t(head[3]) << 8) | std::uint8_t(head[4]);
    if (length < SLP::HeaderFixedSize || length > kResponderMaxTcpRequest) {
        connection->abort();
        return;
    }
    if (connection->bytesAvailable() < length)
        return;
    QByteArray const bytes = connection->read(length);
    SLP::Message request;
    QByteArray reply;
    bool changed = false;
    if (SLP::decode(bytes, &request))
        reply = answer(request, &changed, 0);
    else
        reply = SLP::encodeUnsupportedReply(bytes, SLP::MessageNotSupported);
    if (!reply.isEmpty())
        connection->write(reply);
    connection->disconnectFromHost();
    if (changed)
        emit registrationsChanged();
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
        if (!SLP::decode(datagram.data(), &request)) {
            // A request of a kind not served is told so rather than left unanswered.
            QByteArray const refusal = SLP::encodeUnsupportedReply(datagram.data(), SLP::MessageNotSupported);
            if (!refusal.isEmpty())
                m_socket->writeDatagram(refusal, datagram.senderAddress(), quint16(datagram.senderPort()));
            continue;
        }
        QByteArray const reply = answer(request, &changed, kResponderMtu);
        if (!reply.isEmpty())
            m_socket->writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
    if (changed)
        emit registrationsChanged();
}

QByteArray SlpResponder::attributesOf(QByteArray const& url, Service const& service) const
{
    return m_attributeSource ? m_attributeSource(url) : service.attributes;
}

QByteArray SlpResponder::answer(SLP::Message const& request, bool* changed, int mtu)
{
    switch (request.function()) {
    case SLP::FunctionId::SrvRqst: {
        auto const& rq = std::get<SLP::SrvRqst>(request.body);
        bool const multicast = request.flags & SLP::FlagRequestMulticast;
        if (multicast && listsAddress(rq.previousResponders, address()))
            return QByteArray();
        SLP::SrvRply reply;
        SLP::Predicate predicate;
        if (!inScope(rq.scopeList)) {
            reply.error = SLP::ScopeNotSupported;
        } else if (!predicate.parse(SLP::textFromWire(rq.predicate))) {
            reply.error = SLP::ParseError;
        } else {
            for (auto const& [url, service] : m_services) {
                if (!typeAnswers(rq.serviceType, service.serviceType))
                    continue;
                if (!rq.predicate.trimmed().isEmpty()
                    && !predicate.matches(SLP::readAttributeList(SLP::textFromWire(attributesOf(url, service)))))
                    continue;
                reply.urls.push_back({service.lifetime, url});
            }
        }
        // A multicast request is answered only by agents with something to say.
        if (multicast && reply.urls.empty())
            return QByteArray();
        return encodeWithinMtu(replyTo(request, reply), mtu);
    }
    case SLP::FunctionId::AttrRqst: {
        auto const& rq = std::get<SLP::AttrRqst>(request.body);
        bool const multicast = request.flags & SLP::FlagRequestMulticast;
        if (multicast && listsAddress(rq.previousResponders, address()))
            return QByteArray();
        if (!inScope(rq.scopeList))
            return multicast ? QByteArray()
                             : SLP::encode(replyTo(request, SLP::AttrRply{SLP::ScopeNotSupported, QByteArray()}));
        std::vector<QByteArray> lists;
        if (namesServiceType(rq.url)) {
            for (auto const& [url, service] : m_services)
                if (typeAnswers(rq.url, service.serviceType))
                    lists.push_back(attributesOf(url, service));
        } else if (auto const it = m_services.find(rq.url); it != m_services.end()) {
            lists.push_back(attributesOf(it->first, it->second));
        }
        if (multicast && lists.empty())
            return QByteArray();
        // An unknown URL gets an empty list, as a service without attributes would.
        QByteArray const attributes = lists.empty() ? QByteArray() : answerAttributes(lists, SLP::textFromWire(rq.tagList));
        return encodeWithinMtu(replyTo(request, SLP::AttrRply{SLP::NoError, attributes}), mtu);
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
