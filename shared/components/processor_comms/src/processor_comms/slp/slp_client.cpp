/*
 * Sends SLP requests over one UDP socket, opened on first use, and waits for the replies in the
 * calling thread. A service search repeats its request in rounds and passes on each new URL as it
 * arrives; attribute queries run side by side and are told apart by transaction id; registration
 * and deregistration go through a shared exchange. Replies flagged as cut short in the two lookups
 * are asked for again over TCP. Because the calls share the socket and the id counter, and drop
 * datagrams they do not expect, they must not overlap.
 */
#include "slp_client.h"

#include "slp_error.h"
#include "slp_messages.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Leaves a type that already has the prefix as it is: "printer" and "service:printer" both give
// "service:printer".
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
        // Queued datagrams are read before the clock is looked at, so a reply that has already
        // arrived counts even when the deadline has just passed.
        while (socket.hasPendingDatagrams()) {
            QNetworkDatagram const datagram = socket.receiveDatagram(0x10000);
            std::uint8_t f = 0;
            std::uint16_t x = 0;
            // The header is checked first, so late replies to earlier requests are dropped without
            // a full decode.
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
        // The second test catches a datagram that came in as the wait ended. After a wake-up the
        // loop reads again and, if nothing matched, waits only for the time left.
        if (!socket.waitForReadyRead(int(left)) && !socket.hasPendingDatagrams())
            return false;
    }
}

} // namespace

// The id counter starts at a random number, which makes it unlikely that a late reply to an
// earlier client matches a new request.
SlpClient::SlpClient(SlpConfig config)
    : m_config(std::move(config)), m_xid(quint16(QRandomGenerator::global()->generate()))
{
}

SlpClient::~SlpClient()
{
    delete m_socket;
}

// Succeeds at once when the socket exists. The member is set only after a successful bind, so the
// next call after a failure tries again. As a Qt object the socket belongs to the thread that made
// it and is to be used from there.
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
    // Increments before returning; after 65535 comes 0.
    return ++m_xid;
}

namespace {

bool isGroupTarget(QHostAddress const& target)
{
    return target.isMulticast() || target == QHostAddress(QHostAddress::Broadcast);
}

bool sameIpv4(QHostAddress const& a, QHostAddress const& b)
{
    // Compares the IPv4 part alone, so an address in IPv4-mapped IPv6 form equals its plain form.
    return a.toIPv4Address() == b.toIPv4Address();
}

// A reply asked for again over TCP is the whole of what did not fit a
// datagram; more than this is not one.
constexpr int kSlpMaxTcpReply = 0x100000;

// One request to one agent over TCP, for a reply that did not fit a
// datagram; false when no whole answer to it came within the wait.
bool exchangeOverTcp(QHostAddress const& to, quint16 port, QByteArray const& request, SLP::FunctionId awaited,
                     quint16 xid, qint64 wait, SLP::Message* reply)
{
    QElapsedTimer clock;
    clock.start();
    // One wait covers connecting, sending and reading. The result never drops below 0, since Qt
    // takes -1 as a wait without limit.
    auto left = [&] { return int(std::max<qint64>(0, wait - clock.elapsed())); };
    QTcpSocket socket;
    socket.connectToHost(to, port);
    if (!socket.waitForConnected(left()) || socket.write(request) != request.size())
        return false;
    QByteArray in;
    for (;;) {
        if (in.size() >= 5) {
            // The length is 24 bits, big-endian, in bytes 2 to 4, and covers the whole message: 00
            // 01 2C is 300 bytes. It can be read once 5 bytes are in.
            int const length = (std::uint8_t(in[2]) << 16) | (std::uint8_t(in[3]) << 8) | std::uint8_t(in[4]);
            if (length < SLP::HeaderFixedSize || length > kSlpMaxTcpReply)
                return false;
            if (in.size() >= length) {
                std::uint8_t function = 0;
                std::uint16_t answered = 0;
                return SLP::peekHeader(in, &function, &answered) && function == std::uint8_t(awaited)
                       && answered == xid && SLP::decode(in.left(length), reply);
            }
        }
        // Bytes already buffered are read without waiting, as waitForReadyRead reports only new
        // arrivals.
        if (left() == 0 || (!socket.bytesAvailable() && !socket.waitForReadyRead(left())))
            return false;
        in += socket.read(kSlpMaxTcpReply + 1 - in.size());
    }
}

} // namespace

// Calls onUrl from inside the search, so the callback must not start another request on this
// client. The stop flag may be null; it is looked at before each round and each TCP request, not
// during them. An agent's error can be returned even though URLs were found.
int SlpClient::findServices(QByteArray const& serviceType, std::function<void(FoundUrl const&)> const& onUrl,
                            std::atomic<bool> const* stop)
{
    if (!open())
        return SLP::NetworkInitFailed;
    SLP::Message request;
    // One id serves all rounds and the TCP requests, so a slow answer to an earlier round is still
    // accepted in a later one.
    request.xid = nextXid();
    request.language = m_config.locale;
    SLP::SrvRqst body{QByteArray(), withServicePrefix(serviceType), m_config.scopes, QByteArray(), QByteArray()};

    bool const anyGroup = std::any_of(m_config.targets.begin(), m_config.targets.end(), &isGroupTarget);
    // Unicast targets still to answer; each answers once, errors included.
    std::vector<QHostAddress> unanswered;
    for (QHostAddress const& target : m_config.targets)
        if (!isGroupTarget(target))
            unanswered.push_back(target);
    int error = SLP::Ok;
    int taken = 0;
    QSet<QByteArray> seen;
    auto takeUrls = [&](SLP::SrvRply const& answer, QHostAddress const& from) {
        // Repeated URLs use up the allowance of a reply but not that of the search. With 3 per
        // reply, a reply of A, A, B, C passes on A and B and stops before C.
        int fromThisReply = 0;
        for (SLP::UrlEntry const& entry : answer.urls) {
            if (fromThisReply >= m_config.maxUrlsPerReply || taken >= m_config.maxUrlsPerSearch)
                break;
            ++fromThisReply;
            // The whole answer fetched over TCP repeats URLs already taken from the datagram; only
            // its new ones go through.
            if (seen.contains(entry.url))
                continue;
            seen.insert(entry.url);
            ++taken;
            onUrl(FoundUrl{entry.url, entry.lifetime, QHostAddress(from.toIPv4Address())});
        }
    };
    // Agents whose answer was cut short to fit a datagram.
    std::vector<QHostAddress> overflowed;
    QStringList responders;
    QElapsedTimer clock;
    clock.start();
    bool anySent = false;
    for (int timeout : m_config.multicastTimeouts) {
        if ((stop && stop->load()) || clock.elapsed() >= m_config.multicastMaximumWait)
            break;
        // Under SLP an agent named here does not answer again, which leaves room for those not yet
        // heard.
        body.previousResponders = responders.join(QLatin1Char(',')).toLatin1();
        request.body = body;
        // Once the responders no longer fit in one datagram, the request
        // cannot be repeated without asking them again.
        QByteArray const encoded = SLP::encode(request);
        if (encoded.isEmpty() || encoded.size() > m_config.mtu)
            break;
        for (QHostAddress const& target : m_config.targets) {
            bool const group = isGroupTarget(target);
            if (!group && std::none_of(unanswered.begin(), unanswered.end(),
                                       [&](QHostAddress const& a) { return sameIpv4(a, target); }))
                continue;
            // Only a request that reaches several agents says so: an agent
            // asked alone answers errors and empty results too.
            request.flags = group ? SLP::FlagRequestMulticast : 0;
            QByteArray const bytes = SLP::encode(request);
            // The send stands before the || so that it runs even after an earlier success. The
            // flag lasts over all rounds, so failed sends end the search only when none has worked
            // yet.
            anySent = m_socket->writeDatagram(bytes, target, m_config.port) == bytes.size() || anySent;
        }
        if (!anySent)
            return SLP::NetworkError;

        // The end of a round is fixed when it starts, and replies do not extend it. With 900 ms
        // gone, a timeout of 500 and a maximum of 1000, the round ends at 1000.
        qint64 const deadline = std::min<qint64>(clock.elapsed() + timeout, m_config.multicastMaximumWait);
        // Silence is not convergence: until some agent has answered, the search goes on to the
        // next round.
        bool newResponder = false;
        SLP::Message reply;
        QHostAddress from;
        while (receiveReply(*m_socket, clock, deadline, SLP::FunctionId::SrvRply, request.xid, &reply, &from)) {
            unanswered.erase(std::remove_if(unanswered.begin(), unanswered.end(),
                                            [&](QHostAddress const& a) { return sameIpv4(a, from); }),
                             unanswered.end());
            QString const address = QHostAddress(from.toIPv4Address()).toString();
            if (!responders.contains(address)) {
                responders << address;
                newResponder = true;
            }
            SLP::SrvRply const& answer = std::get<SLP::SrvRply>(reply.body);
            // Only the first error is kept, and the loop goes on, since other agents may still
            // answer.
            if (answer.error != SLP::NoError && error == SLP::Ok)
                error = SLP::apiErrorFromProtocol(answer.error);
            if ((reply.flags & SLP::FlagOverflow)
                && std::none_of(overflowed.begin(), overflowed.end(), [&](QHostAddress const& a) { return sameIpv4(a, from); }))
                overflowed.push_back(QHostAddress(from.toIPv4Address()));
            takeUrls(answer, from);
            // With a group among the targets the round runs its full time, as the number of agents
            // that will answer is unknown.
            if (!anyGroup && unanswered.empty())
                break;
        }
        // Every target was asked alone and has answered.
        if (!anyGroup && unanswered.empty())
            break;
        // Converged: a repeat brought no agent that had not answered.
        if (anyGroup && !newResponder && !responders.isEmpty() && unanswered.empty())
            break;
    }
    // Each agent whose answer was cut short is asked alone over TCP for the
    // whole of it, within the search's wait.
    request.flags = 0;
    // An agent that found itself in this list would not answer.
    body.previousResponders.clear();
    request.body = body;
    QByteArray const alone = SLP::encode(request);
    for (QHostAddress const& agent : overflowed) {
        qint64 const left = m_config.multicastMaximumWait - clock.elapsed();
        if (left <= 0 || (stop && stop->load()))
            break;
        SLP::Message whole;
        if (exchangeOverTcp(agent, m_config.port, alone, SLP::FunctionId::SrvRply, request.xid, left, &whole))
            takeUrls(std::get<SLP::SrvRply>(whole.body), agent);
    }
    return error;
}

// Fills in each query in place. `pending` runs parallel to the vector by index, so its size and
// order must not change meanwhile. Answers may come in any order, and one query's failure does not
// end the others.
void SlpClient::findAttributes(std::vector<AttributeQuery>* queries, std::atomic<bool> const* stop)
{
    if (!open()) {
        for (AttributeQuery& query : *queries)
            query.result = SLP::NetworkInitFailed;
        return;
    }
    struct Pending
    {
        quint16 xid = 0;
        QByteArray bytes;
        std::size_t attempts = 0;
        qint64 nextSend = 0;
        bool done = false;
    };
    std::vector<Pending> pending(queries->size());
    QHash<quint16, std::size_t> byXid;
    for (std::size_t i = 0; i < queries->size(); ++i) {
        AttributeQuery& query = (*queries)[i];
        SLP::Message request;
        request.xid = nextXid();
        request.language = m_config.locale;
        request.body = SLP::AttrRqst{QByteArray(), query.url, m_config.scopes, QByteArray(), QByteArray()};
        pending[i].xid = request.xid;
        pending[i].bytes = SLP::encode(request);
        // Set in advance, so a query still open when the time runs out or a stop comes needs no
        // further step.
        query.result = SLP::NetworkTimedOut;
        if (pending[i].bytes.isEmpty() || pending[i].bytes.size() > m_config.mtu) {
            query.result = pending[i].bytes.isEmpty() ? SLP::ParameterBad : SLP::BufferOverflow;
            pending[i].done = true;
            continue;
        }
        byXid.insert(request.xid, i);
    }

    QElapsedTimer clock;
    clock.start();
    // Short enough that a stop request is not kept waiting.
    constexpr qint64 stopCheckInterval = 100;
    for (;;) {
        qint64 const now = clock.elapsed();
        if (now >= m_config.unicastMaximumWait || (stop && stop->load()))
            break;
        qint64 wake = m_config.unicastMaximumWait;
        bool anyOpen = false;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Pending& p = pending[i];
            if (p.done)
                continue;
            if (p.nextSend <= now) {
                // With timeouts of 200 and 300 ms a query is sent at about 0 and 200 and given up
                // at about 500, as the last send gets its full wait too. nextSend starts at 0, so
                // the first pass sends every open query.
                if (p.attempts >= m_config.datagramTimeouts.size()) {
                    p.done = true;
                    continue;
                }
                if (m_socket->writeDatagram(p.bytes, (*queries)[i].agent, m_config.port) != p.bytes.size()) {
                    (*queries)[i].result = SLP::NetworkError;
                    p.done = true;
                    continue;
                }
                p.nextSend = now + m_config.datagramTimeouts[p.attempts++];
            }
            anyOpen = true;
            wake = std::min(wake, p.nextSend);
        }
        if (!anyOpen)
            break;
        wake = std::min(wake, now + stopCheckInterval);
        while (clock.elapsed() < wake || m_socket->hasPendingDatagrams()) {
            // At least 1 ms, as the clock may pass `wake` after the loop test and a wait of -1
            // would have no limit.
            if (!m_socket->hasPendingDatagrams()
                && !m_socket->waitForReadyRead(int(std::max<qint64>(1, wake - clock.elapsed()))))
                break;
            while (m_socket->hasPendingDatagrams()) {
                QNetworkDatagram const datagram = m_socket->receiveDatagram(0x10000);
                std::uint8_t function = 0;
                std::uint16_t xid = 0;
                if (!SLP::peekHeader(datagram.data(), &function, &xid) || function != std::uint8_t(SLP::FunctionId::AttrRply))
                    continue;
                auto const it = byXid.constFind(xid);
                // A resend can bring two replies; the second finds its query done and is dropped,
                // as is a reply from an address other than the agent asked.
                if (it == byXid.constEnd() || pending[*it].done || !sameIpv4(datagram.senderAddress(), (*queries)[*it].agent))
                    continue;
                SLP::Message reply;
                if (!SLP::decode(datagram.data(), &reply))
                    continue;
                AttributeQuery& query = (*queries)[*it];
                SLP::AttrRply const& body = std::get<SLP::AttrRply>(reply.body);
                query.result = body.error == SLP::NoError ? int(SLP::Ok) : SLP::apiErrorFromProtocol(body.error);
                if (body.error == SLP::NoError)
                    query.attributes = body.attributes;
                query.overflowed = reply.flags & SLP::FlagOverflow;
                pending[*it].done = true;
            }
        }
    }

    // Lists cut short to fit a datagram are asked for whole over TCP, within
    // what is left of the same wait; the cut list stays when that fails.
    for (std::size_t i = 0; i < queries->size(); ++i) {
        AttributeQuery& query = (*queries)[i];
        qint64 const left = m_config.unicastMaximumWait - clock.elapsed();
        if (!query.overflowed || query.result != SLP::Ok || left <= 0 || (stop && stop->load()))
            continue;
        // The stored bytes and id are used again, so the TCP answer is matched by the same id. On
        // failure `overflowed` stays true and marks the list as cut short.
        SLP::Message reply;
        if (exchangeOverTcp(query.agent, m_config.port, pending[i].bytes, SLP::FunctionId::AttrRply, pending[i].xid,
                            left, &reply)
            && std::get<SLP::AttrRply>(reply.body).error == SLP::NoError) {
            query.attributes = std::get<SLP::AttrRply>(reply.body).attributes;
            query.overflowed = false;
        }
    }
}

// Sends the same bytes with the same id again after each timeout, so an answer to any of the sends
// counts. Ok means only that a reply came; an error code inside it is left to the caller. `reply`
// is to be read only after Ok.
int SlpClient::exchange(QHostAddress const& to, SLP::Message const& request, SLP::Message* reply)
{
    if (!open())
        return SLP::NetworkInitFailed;
    QByteArray const bytes = SLP::encode(request);
    if (bytes.isEmpty())
        return SLP::ParameterBad;
    if (bytes.size() > m_config.mtu)
        return SLP::BufferOverflow;
    // Apart from an attribute request, a request given here must be one that is answered by an
    // acknowledgement; another would wait in vain.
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

// Runs a list of one query without a stop flag. `attributes` keeps its old content unless the
// result is Ok.
int SlpClient::findAttributes(QByteArray const& url, QHostAddress const& agent, QByteArray* attributes)
{
    std::vector<AttributeQuery> queries{AttributeQuery{url, agent, SLP::Ok, QByteArray(), false}};
    findAttributes(&queries);
    if (queries.front().result == SLP::Ok)
        *attributes = queries.front().attributes;
    return queries.front().result;
}

int SlpClient::registerService(QByteArray const& url, quint16 lifetime, QByteArray const& serviceType,
                               QByteArray const& attributes)
{
    SLP::Message request;
    // In SLP this flag marks a new registration, as against an update of an existing one.
    request.flags = SLP::FlagFresh;
    request.xid = nextXid();
    request.language = m_config.locale;
    request.body = SLP::SrvReg{{lifetime, url}, withServicePrefix(serviceType), m_config.scopes, attributes};
    SLP::Message reply;
    int const result = exchange(m_config.registrationAgent, request, &reply);
    // A transport failure comes first; the acknowledgement is looked at only when the exchange has
    // filled the reply.
    return result != SLP::Ok ? result : SLP::apiErrorFromProtocol(std::get<SLP::SrvAck>(reply.body).error);
}

// Goes to the same agent and names the same scopes as registerService. The URL must be given as it
// was registered, since it alone names the service here.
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
