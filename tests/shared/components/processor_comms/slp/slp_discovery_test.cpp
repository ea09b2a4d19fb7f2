/*
 * Runs SLP discovery and registration over real sockets on loopback, with the agents served by the
 * test's own event loop. The fixture binds two responders to one port and writes a configuration
 * file naming both, which the user agent and the service agent read. Discovery passes come back as
 * posted events that a receiver object stores and signals, while blocking client calls run on a
 * worker thread so that this thread stays free to answer them. Where a test needs hostile or exact
 * replies, it closes the first responder and binds a plain UDP socket to the same address and
 * port. The last test covers the configuration parser alone and needs no agent.
 */
#include <processor_comms/slp/found_services_event.h>
#include <processor_comms/slp/slp_client.h>
#include <processor_comms/slp/slp_config.h>
#include <processor_comms/slp/slp_error.h>
#include <processor_comms/slp/slp_messages.h>
#include <processor_comms/slp/slp_responder.h>
#include <processor_comms/slp/slp_service_agent.h>
#include <processor_comms/slp/slp_user_agent.h>

#include "process_events_until.h"
#include "qt_printers.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <future>
#include <set>

namespace {

// Takes the discovery passes posted to it.
class PassReceiver : public QObject
{
    Q_OBJECT
public:
    // Oldest pass first. A pass that found nothing is kept as an empty list, which sets it apart
    // from no pass at all.
    std::vector<std::list<SLPService>> passes;

    bool event(QEvent* e) override
    {
        // This check is what makes the cast below valid. Other events must still reach QObject,
        // which handles timers, queued calls and deferred deletion there.
        if (e->type() != FoundServicesEvent::eventType())
            return QObject::event(e);
        passes.push_back(static_cast<FoundServicesEvent*>(e)->services());
        // Emitted after the pass is stored, so whoever wakes on the signal can read it from the
        // back of the list.
        emit passArrived();
        return true;
    }

signals:
    void passArrived();
};

// Two agents on loopback addresses of their own, on one free port that no
// other test shares, and an "slp.conf" that sends requests to both.
class SlpDiscovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system choose a free port. The second agent then takes the same number
        // on its own address, because the configuration has a single port setting for both.
        ASSERT_TRUE(m_first.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        m_port = m_first.port();
        ASSERT_TRUE(m_second.listen(QHostAddress(QStringLiteral("127.0.0.3")), m_port));
        // Must follow both listen calls: the file contains the port that the first one obtained.
        writeConf(QStringLiteral("net.slp.targets = 127.0.0.2, 127.0.0.3\n"
                                 "net.slp.registrationAgent = 127.0.0.2\n"));
    }

    // Replaces the whole file. The extra text goes after the common settings and has to consist of
    // complete lines.
    void writeConf(QString const& extra)
    {
        // The file object closes at the end of this function, so the text is on disk before an
        // agent object reads it.
        QFile file(confPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Agents asked alone end the search as soon as they answer, so the
        // waits are only reached when an agent stays silent or a test fails.
        file.write(QStringLiteral("# test agents\nnet.slp.port = %1\nnet.slp.multicastTimeouts = 1000,1000,1000\n"
                                  "net.slp.datagramTimeouts = 1000,1000\n%2")
                       .arg(m_port)
                       .arg(extra)
                       .toUtf8());
    }

    QString confPath() const { return m_dir.filePath(QStringLiteral("slp.conf")); }

    // Runs a blocking call on a worker while this thread's agents answer.
    template <typename F>
    auto offThread(F f)
    {
        // The explicit launch policy matters: a deferred task would start only in get(), on this
        // thread, and with the event loop halted no agent here could answer it.
        auto future = std::async(std::launch::async, f);
        // The zero wait merely polls for the result, so events keep being processed between
        // checks.
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // Also joins the worker after a failed expectation, so the references captured by f stay
        // valid for as long as the call runs.
        return future.get();
    }

    // Starts one search and returns the newest pass received. An empty result can mean either an
    // empty pass or none within ten seconds; the expectation and the receiver's list tell them
    // apart.
    std::list<SLPService> onePass(SLPUserAgent& agent, PassReceiver& receiver)
    {
        // Connected before the search starts. Waiting on the spy runs the event loop, which
        // delivers the pass and also lets the two agents answer.
        QSignalSpy spy(&receiver, &PassReceiver::passArrived);
        agent.findServices();
        EXPECT_TRUE(spy.wait(10000));
        return receiver.passes.empty() ? std::list<SLPService>() : receiver.passes.back();
    }

    QTemporaryDir m_dir;
    SlpResponder m_first;
    SlpResponder m_second;
    quint16 m_port = 0;
};

// Sorting makes the comparison independent of which agent answers first. Duplicates are kept, so a
// URL delivered twice makes a comparison fail.
QStringList urlsOf(std::list<SLPService> const& services)
{
    QStringList urls;
    for (SLPService const& s : services)
        urls << s.url;
    urls.sort();
    return urls;
}

TEST_F(SlpDiscovery, FindsEachUrlOnceWithItsAttributes)
{
    // Registered with both agents below but expected only once in the result.
    QByteArray const shared("service:processor.quorvel://127.0.0.9");
    m_first.addService("service:processor.quorvel://127.0.0.2:5000", "service:processor.quorvel", "(serial=1)", 300);
    // The type is given here without its "service:" prefix and above with it; a search must match
    // both spellings. The lifetime 0xFFFF is expected back as an expiry of -1.
    m_first.addService(shared, "processor.quorvel", "(serial=9)", 0xFFFF);
    m_second.addService(shared, "service:processor.quorvel", "(serial=9)", 0xFFFF);
    // The subnet exceeds the signed 32-bit range and is expected to wrap: 4294967040 - 4294967296
    // = -256. The value 3.4 is not an integer and has to stay text.
    m_second.addService("service:processor.quorvel://127.0.0.3", "processor.quorvel",
                        "(serial=3),(subnet=4294967040),(version=3.4)", 60);
    // A service of another type, which the search must leave out.
    m_second.addService("service:printer://127.0.0.3", "printer", "(serial=0)", 60);

    PassReceiver receiver;
    SLPUserAgent agent(QStringLiteral("processor.quorvel"), confPath(), &receiver);
    std::list<SLPService> const services = onePass(agent, receiver);
    EXPECT_EQ(urlsOf(services), QStringList({"service:processor.quorvel://127.0.0.2:5000",
                                             "service:processor.quorvel://127.0.0.3",
                                             "service:processor.quorvel://127.0.0.9"}));
    for (SLPService const& s : services) {
        SCOPED_TRACE(s.url.toStdString());
        if (s.url.endsWith(QLatin1String(".9"))) {
            EXPECT_EQ(s.expiry, -1);
            EXPECT_EQ(s.attributes.getValue(QStringLiteral("serial")), QVariant(9));
        } else if (s.url.endsWith(QLatin1String(".3"))) {
            EXPECT_GT(s.expiry, 0);
            EXPECT_EQ(s.attributes.getValue(QStringLiteral("subnet")), QVariant(-256));
            EXPECT_EQ(s.attributes.getValue(QStringLiteral("version")), QVariant(QStringLiteral("3.4")));
        } else {
            EXPECT_EQ(s.attributes.getValue(QStringLiteral("serial")), QVariant(1));
        }
    }
}

TEST_F(SlpDiscovery, APassWithNothingFoundStillArrives)
{
    PassReceiver receiver;
    SLPUserAgent agent(QStringLiteral("processor.quorvel"), confPath(), &receiver);
    EXPECT_TRUE(onePass(agent, receiver).empty());
    // The empty list above would also result from a timeout; the count proves that a pass really
    // arrived, and only one.
    ASSERT_EQ(receiver.passes.size(), 1u);
}

TEST_F(SlpDiscovery, RegistrationsAreAcknowledgedAndFound)
{
    SLPServiceAgent announcer(QStringLiteral("processor.quorvel"), 99, confPath());
    EXPECT_EQ(announcer.serviceUrl(), QStringLiteral("service:processor.quorvel://0.0.0.0"));
    announcer.setAttribute(QStringLiteral("serial"), 42);
    announcer.setAttribute(QStringLiteral("username"), QStringLiteral("Left wall"));
    // SLP texts are UTF-8; an empty value does not swallow the next entry.
    announcer.setAttribute(QStringLiteral("city"), QString::fromUtf8("Z\xc3\xbcrich"));
    announcer.setAttribute(QStringLiteral("project"), QString());
    announcer.setAttribute(QStringLiteral("zones"), QVariantList{1, 2});

    EXPECT_EQ(offThread([&] { return announcer.registerService(); }), SLP::Ok);
    ASSERT_EQ(m_first.serviceCount(), 1);

    PassReceiver receiver;
    SLPUserAgent agent(QStringLiteral("processor.quorvel"), confPath(), &receiver);
    std::list<SLPService> const services = onePass(agent, receiver);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services.front().url, announcer.serviceUrl());
    // The whole set must survive encoding, transfer and parsing: a number, plain and non-ASCII
    // text, an empty value and a list.
    EXPECT_EQ(services.front().attributes, announcer.attributes());

    EXPECT_EQ(offThread([&] { return announcer.deregisterService(); }), SLP::Ok);
    EXPECT_EQ(m_first.serviceCount(), 0);
    // Withdrawing what is not registered is refused, not reported as done.
    EXPECT_EQ(offThread([&] { return announcer.deregisterService(); }), SLP::InvalidRegistrationError);
}

TEST_F(SlpDiscovery, RequestsNobodyAnswersTimeOut)
{
    // Nothing is bound to the registration address any more. The second agent still listens, but
    // this client is not told of it.
    m_first.close();
    SlpConfig config;
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.port"), QString::number(m_port)));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.registrationAgent"), QStringLiteral("127.0.0.2")));
    // Two short waits, so that giving up takes little time.
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.datagramTimeouts"), QStringLiteral("50,50")));
    SlpClient client(config);
    EXPECT_EQ(offThread([&] { return client.registerService("service:x://1.2.3.4", 60, "x", ""); }),
              SLP::NetworkTimedOut);
}

// Replies count only when they carry the outstanding XID and the awaited
// function: an agent that first sends a stale reply, a reply of the wrong
// kind and noise is heard only for its real answer.
TEST_F(SlpDiscovery, RepliesToOtherRequestsAreIgnored)
{
    // Frees the address and port for the socket bound next.
    m_first.close();
    QUdpSocket liar;
    ASSERT_TRUE(liar.bind(QHostAddress(QStringLiteral("127.0.0.2")), m_port));
    // The handler runs on this thread, inside the event loop of offThread, while the client blocks
    // on the worker.
    QObject::connect(&liar, &QUdpSocket::readyRead, [&] {
        // Takes all waiting datagrams, since one readyRead may stand for several.
        while (liar.hasPendingDatagrams()) {
            QNetworkDatagram const d = liar.receiveDatagram();
            SLP::Message rq;
            if (!SLP::decode(d.data(), &rq) || rq.function() != SLP::FunctionId::SrvRqst)
                continue;
            auto send = [&](std::uint16_t xid, SLP::Body body) {
                SLP::Message m;
                m.xid = xid;
                m.body = std::move(body);
                liar.writeDatagram(SLP::encode(m), d.senderAddress(), quint16(d.senderPort()));
            };
            // The cast wraps 0 - 1 to 65535, so this XID differs from the outstanding one for
            // every request.
            send(quint16(rq.xid - 1), SLP::SrvRply{0, {{60, "service:processor.quorvel://127.0.0.66"}}});
            // The XID is right, but the function answers an attribute request instead of a service
            // request.
            send(rq.xid, SLP::AttrRply{0, "(a=1)"});
            // Two header-like bytes and seven letters make nine bytes, so the datagram ends before
            // the XID at offsets 10 and 11.
            liar.writeDatagram(QByteArray("\x02\x02garbage", 9), d.senderAddress(), quint16(d.senderPort()));
            send(rq.xid, SLP::SrvRply{0, {{60, "service:processor.quorvel://127.0.0.2"}}});
        }
    });
    SlpConfig config;
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.port"), QString::number(m_port)));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.targets"), QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.multicastTimeouts"), QStringLiteral("1000,1000")));
    SlpClient client(config);
    // Filled on the worker thread and read here only after offThread has collected the result, so
    // it needs no lock.
    QStringList found;
    EXPECT_EQ(offThread([&] {
                  return client.findServices("processor.quorvel", [&](SlpClient::FoundUrl const& u) {
                      found << QString::fromLatin1(u.url);
                  });
              }),
              SLP::Ok);
    EXPECT_EQ(found, QStringList({"service:processor.quorvel://127.0.0.2"}));
}

// An agent asked alone is asked without the multicast flag, so that it
// answers errors; its answer ends the search at once.
TEST_F(SlpDiscovery, UnicastRequestsAreNotFlaggedMulticastAndHearErrors)
{
    m_first.close();
    QUdpSocket agent;
    ASSERT_TRUE(agent.bind(QHostAddress(QStringLiteral("127.0.0.2")), m_port));
    QList<QByteArray> requests;
    QObject::connect(&agent, &QUdpSocket::readyRead, [&] {
        while (agent.hasPendingDatagrams()) {
            QNetworkDatagram const d = agent.receiveDatagram();
            requests << d.data();
            SLP::Message rq;
            if (!SLP::decode(d.data(), &rq))
                continue;
            SLP::Message reply;
            reply.xid = rq.xid;
            // An error code with no URLs: the search must report the error and never call the
            // callback.
            reply.body = SLP::SrvRply{SLP::ScopeNotSupported, {}};
            agent.writeDatagram(SLP::encode(reply), d.senderAddress(), quint16(d.senderPort()));
        }
    });
    SlpConfig config;
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.port"), QString::number(m_port)));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.targets"), QStringLiteral("127.0.0.2")));
    // One wait long enough that the request is never repeated before the answer.
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.multicastTimeouts"), QStringLiteral("5000")));
    // The overall limit equals the single wait, so it does not cut that wait short.
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.multicastMaximumWait"), QStringLiteral("5000")));
    SlpClient client(config);
    int found = 0;
    EXPECT_EQ(offThread([&] {
                  return client.findServices("processor.quorvel", [&](SlpClient::FoundUrl const&) { ++found; });
              }),
              SLP::ScopeNotSupportedError);
    EXPECT_EQ(found, 0);
    // A repeated request would make this 2. The assertion also guards the front() call below.
    ASSERT_EQ(requests.size(), 1);
    QByteArray const& sent = requests.front();
    // The comparison skips offsets 10 and 11, the XID, which the test cannot predict. The length
    // field 0x3a is 58: 16 bytes of header with "en", 2 for the empty responder list, 2 + 25 for
    // the type, 2 + 7 for the scope, and 2 each for predicate and SPI.
    ASSERT_GE(sent.size(), 12);
    // version, function, length, flags (none), extension offset, XID, "en",
    // no previous responders, the type, the scope, no predicate, no SPI
    EXPECT_EQ(sent.left(10).toHex() + "...." + sent.mid(12).toHex(),
              QByteArray("020100003a0000000000....0002656e0000") + "0019" + QByteArray("service:processor.quorvel").toHex()
                  + "0007" + QByteArray("DEFAULT").toHex() + "00000000");
}

// One forged reply naming many URLs of an agent that never answers costs
// one bounded wait: the URLs taken from it are capped, they are all asked at
// once, and the genuine processor is still delivered.
TEST_F(SlpDiscovery, AForgedReplyCannotStallThePass)
{
    m_first.close();
    m_second.addService("service:processor.quorvel://127.0.0.3", "processor.quorvel", "(serial=3),(version=3.4)", 60);
    QUdpSocket forger;
    ASSERT_TRUE(forger.bind(QHostAddress(QStringLiteral("127.0.0.2")), m_port));
    // XIDs of the attribute requests in order of arrival, repeats included.
    std::vector<std::uint16_t> asked;
    QSet<QByteArray> askedUrls;
    QObject::connect(&forger, &QUdpSocket::readyRead, [&] {
        while (forger.hasPendingDatagrams()) {
            QNetworkDatagram const d = forger.receiveDatagram();
            SLP::Message rq;
            if (!SLP::decode(d.data(), &rq))
                continue;
            if (rq.function() == SLP::FunctionId::AttrRqst) {
                asked.push_back(rq.xid);
                askedUrls.insert(std::get<SLP::AttrRqst>(rq.body).url);
                // Left unanswered on purpose, so every URL named by the forger has to run into the
                // client's wait.
                continue;
            }
            SLP::SrvRply reply;
            for (int i = 0; i < 200; ++i)
                reply.urls.push_back({60, QByteArray("service:processor.quorvel://127.1.0.") + QByteArray::number(i)});
            SLP::Message m;
            m.xid = rq.xid;
            m.body = reply;
            forger.writeDatagram(SLP::encode(m), d.senderAddress(), quint16(d.senderPort()));
        }
    });

    PassReceiver receiver;
    SLPUserAgent agent(QStringLiteral("processor.quorvel"), confPath(), &receiver);
    std::list<SLPService> const services = onePass(agent, receiver);
    // URLs whose attributes never came are not delivered at all.
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services.front().url, QStringLiteral("service:processor.quorvel://127.0.0.3"));
    EXPECT_EQ(services.front().attributes.getValue(QStringLiteral("serial")), QVariant(3));

    // A default configuration supplies the cap, because the file written by the fixture does not
    // set it.
    EXPECT_EQ(askedUrls.size(), SlpConfig().maxUrlsPerReply);
    // Every URL was asked before any request was repeated.
    std::set<std::uint16_t> firstRound;
    std::size_t i = 0;
    // Counts XIDs up to the first one seen twice; with 5, 6, 7, 5 it stops at three. A request
    // repeated too early would leave the count below the number of URLs.
    while (i < asked.size() && firstRound.insert(asked[i]).second)
        ++i;
    EXPECT_EQ(int(firstRound.size()), askedUrls.size());
}

// Lists cut short to fit a datagram are asked for again over TCP and come
// whole: an attribute list past the datagram size, and more URLs than fit.
TEST_F(SlpDiscovery, ListsCutShortAreAskedForWholeOverTcp)
{
    // Entries of 53 or 54 bytes, 2150 in all, plus 39 commas give a list of 2189 bytes.
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries << QStringLiteral("(attribute%1=%2)").arg(i).arg(QString(40, QLatin1Char('x')));
    QByteArray const big = entries.join(QLatin1Char(',')).toUtf8();
    QByteArray const bigUrl("service:processor.quorvel://127.0.0.2:1");
    m_first.addService(bigUrl, "processor.quorvel", big, 60);
    // Ports 2 to 41 add 40 URLs to the one above, hence the 41 expected below.
    for (int i = 2; i < 42; ++i)
        m_first.addService(QByteArray("service:processor.quorvel://127.0.0.2:") + QByteArray::number(i) + "/long/path",
                           "processor.quorvel", "(serial=1)", 60);

    SlpConfig config;
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.port"), QString::number(m_port)));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.targets"), QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.multicastTimeouts"), QStringLiteral("1000,1000")));
    ASSERT_TRUE(config.set(QStringLiteral("net.slp.datagramTimeouts"), QStringLiteral("1000,1000")));
    SlpClient client(config);
    // A set, so a URL reported from both the shortened reply and the full one would count once.
    QSet<QByteArray> found;
    EXPECT_EQ(offThread([&] {
                  return client.findServices("processor.quorvel", [&](SlpClient::FoundUrl const& u) { found.insert(u.url); });
              }),
              SLP::Ok);
    EXPECT_EQ(found.size(), 41);

    // The call writes result, overflow flag and attributes into these elements, so the vector has
    // to outlive the worker's call.
    std::vector<SlpClient::AttributeQuery> queries{{bigUrl, QHostAddress(QStringLiteral("127.0.0.2")), 0, {}, false}};
    offThread([&] {
        client.findAttributes(&queries);
        return 0;
    });
    EXPECT_EQ(queries.front().result, SLP::Ok);
    EXPECT_FALSE(queries.front().overflowed);
    // Compared with the full registered text, so a list cut at any point fails.
    EXPECT_EQ(queries.front().attributes, big);
}

TEST(SlpConfig, ReadsKnownKeysAndRefusesUnusableValues)
{
    // One bad element refuses the whole value, as in "100,,300", while spaces around elements are
    // allowed. Port 70000 fails because ports end at 65535.
    struct Case
    {
        char const* key;
        char const* value;
        bool accepted;
    } const cases[] = {
        {"net.slp.multicastTimeouts", "100, 200,300", true},
        {"net.slp.multicastTimeouts", "100,,300", false},
        {"net.slp.multicastTimeouts", "-5", false},
        {"net.slp.datagramTimeouts", "abc", false},
        {"net.slp.multicastMaximumWait", "60000", true},
        {"net.slp.port", "0", false},
        {"net.slp.port", "70000", false},
        {"net.slp.port", "4270", true},
        {"net.slp.targets", "127.0.0.1,300.1.1.1", false},
        {"net.slp.targets", "::1", false},
        {"net.slp.MTU", "20", false},
        {"net.slp.useScopes", "", false},
        {"net.slp.unknown", "1", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // A fresh object for each row, so no accepted value carries over to the next.
        SlpConfig config;
        EXPECT_EQ(config.set(QLatin1String(c.key), QLatin1String(c.value)), c.accepted);
    }

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("slp.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; comment\n# comment\nnet.slp.multicastTimeouts=100,200\nnet.slp.multicastMaximumWait = 60000\n"
               "net.slp.port = 99999\nnonsense\nnet.slp.targets = 127.0.0.5\n");
    // Flushes the buffered text before the loader opens the file by name.
    file.close();
    QStringList problems;
    SlpConfig const config = SlpConfig::load(file.fileName(), &problems);
    EXPECT_EQ(config.multicastTimeouts, (std::vector<int>{100, 200}));
    // No setting can stretch a pass past the discovery round.
    EXPECT_EQ(config.multicastMaximumWait, SlpConfig::MaximumWaitLimit);
    // A refused value leaves the default in place, and the lines after it are still read, as the
    // target below shows.
    EXPECT_EQ(config.port, SlpConfig::DefaultPort);
    ASSERT_EQ(config.targets.size(), 1u);
    EXPECT_EQ(config.targets.front(), QHostAddress(QStringLiteral("127.0.0.5")));
    // The unusable port and the line without "=" count as problems; comments and the limited
    // maximum wait do not.
    EXPECT_EQ(problems.size(), 2);

    // An absent file yields usable defaults, the SLP multicast group and port 427, and the problem
    // list may be omitted.
    SlpConfig const missing = SlpConfig::load(dir.filePath(QStringLiteral("absent.conf")));
    EXPECT_EQ(missing.targets.front(), QHostAddress(QStringLiteral("239.255.255.253")));
    EXPECT_EQ(missing.port, 427);
}

} // namespace

#include "slp_discovery_test.moc"
