/*
 * Runs a real responder on loopback and checks what it sends back, over UDP and TCP. The fixture
 * registers three services; its helpers build a request, send it, run the event loop until a reply
 * arrives and decode that reply. Silence is tested without waiting for a timeout, by sending a
 * second request that must be answered first. The cases cover predicates, service types, attribute
 * tags, the rules for multicast requests, replies cut to one datagram and malformed input.
 */
#include <processor_comms/slp/slp_messages.h>
#include <processor_comms/slp/slp_responder.h>

#include "process_events_until.h"
#include "qt_printers.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <optional>

namespace SlpResponderTestCases {

using namespace SLP;

// The last octets 11, 12 and 13 identify the services in the expected results, so each URL needs
// its own.
QByteArray const kType("service:processor.quorvel");
QByteArray const kFirst("service:processor.quorvel://127.0.0.11");
QByteArray const kSecond("service:processor.quorvel://127.0.0.12");
QByteArray const kPrinter("service:printer:lpr://127.0.0.13");
// One list holds the kinds of entry the cases rely on: text with a space, a number, a dotted
// version, a keyword without a value, several values and a UTF-8 name.
QByteArray const kFirstAttributes("(serial=S1),(platform=3),(username=Left wall),(version=3.4.1),kw,(multi=1,2,3),"
                                  "(city=Z\xc3\xbcrich)");

// One responder on a loopback address of its own, asked by raw datagrams
// from another; the responder answers from this thread's event loop.
class SlpResponderMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_responder.listen(QHostAddress(QStringLiteral("127.0.0.4")), 0));
        ASSERT_TRUE(m_asker.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        m_responder.addService(kFirst, kType, kFirstAttributes, 300);
        // The type is given without "service:" on purpose; searches for the full type must find
        // this service as well.
        m_responder.addService(kSecond, "processor.quorvel", "(serial=S2),(platform=4),(username=Right),(version=2.0)",
                               0xFFFF);
        m_responder.addService(kPrinter, "service:printer:lpr", "(serial=P1)", 60);
    }

    void send(QByteArray const& bytes)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes
        // on and finds no reply.
        ASSERT_EQ(m_asker.writeDatagram(bytes, m_responder.address(), m_responder.port()), bytes.size());
    }

    // The next datagram the responder sends back.
    std::optional<QByteArray> nextReply()
    {
        // The loop has to run here because the responder lives in the same thread; a blocking read
        // would keep it from ever answering.
        if (!QvTest::processEventsUntil([&] { return m_asker.hasPendingDatagrams(); }))
            return std::nullopt;
        return m_asker.receiveDatagram().data();
    }

    std::optional<Message> ask(Message const& request, QByteArray* raw = nullptr)
    {
        send(encode(request));
        std::optional<QByteArray> const bytes = nextReply();
        Message reply;
        // No reply and an unreadable reply look the same to the caller, and `raw` is written only
        // when decoding succeeded.
        if (!bytes || !decode(*bytes, &reply))
            return std::nullopt;
        EXPECT_EQ(reply.xid, request.xid);
        if (raw)
            *raw = *bytes;
        return reply;
    }

    // Whether sending the bytes brings no answer: a unicast probe sent after
    // them is answered first, and replies come in the order asked.
    bool unanswered(QByteArray const& bytes)
    {
        send(bytes);
        Message probe;
        // This XID differs from the ones the tests put in their own requests, so it tells the
        // probe's reply from a reply to the bytes under test.
        probe.xid = 0x7777;
        probe.body = AttrRqst{"", kSecond, "DEFAULT", "", ""};
        send(encode(probe));
        std::optional<QByteArray> const first = nextReply();
        Message reply;
        // If the bytes were answered, their reply comes first with another XID and the result is
        // false. It is also false when not even the probe is answered, so a dead responder does
        // not pass for a silent one.
        return first && decode(*first, &reply) && reply.xid == 0x7777;
    }

    // One request over TCP; the responder answers whole and closes.
    std::optional<Message> askOverTcp(Message const& rq)
    {
        QTcpSocket socket;
        socket.connectToHost(m_responder.address(), m_responder.port());
        if (!QvTest::processEventsUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return std::nullopt;
        socket.write(encode(rq));
        QByteArray bytes;
        // The end of the reply is known by the responder closing the connection, not by the length
        // field, so a connection left open counts as no reply.
        if (!QvTest::processEventsUntil([&] {
                bytes += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            }))
            return std::nullopt;
        // Picks up bytes that came in together with the close, after the last read in the loop.
        bytes += socket.readAll();
        Message reply;
        if (!decode(bytes, &reply))
            return std::nullopt;
        return reply;
    }

    static Message request(Body body, std::uint16_t flags = 0, std::uint16_t xid = 0x1234)
    {
        Message m;
        m.flags = flags;
        m.xid = xid;
        m.body = std::move(body);
        return m;
    }

    QStringList urlsFound(QByteArray const& type, QByteArray const& predicate, std::uint16_t* error)
    {
        std::optional<Message> const reply = ask(request(SrvRqst{"", type, "DEFAULT", predicate, ""}));
        QStringList urls;
        if (!reply || reply->function() != FunctionId::SrvRply) {
            *error = 0xFFFF;
            return urls;
        }
        *error = std::get<SrvRply>(reply->body).error;
        for (UrlEntry const& e : std::get<SrvRply>(reply->body).urls)
            urls << QString::fromLatin1(e.url.mid(e.url.lastIndexOf('.') + 1));
        // Sorted so that the cases do not depend on the order of URLs in the reply.
        urls.sort();
        return urls;
    }

    SlpResponder m_responder;
    QUdpSocket m_asker;
};

TEST_F(SlpResponderMessages, AnswersOnlyServicesThatMatchThePredicate)
{
    // Names and text compare without regard to case, also beyond ASCII, and runs of spaces count
    // as one. An escape stands for its character: S\31 is S1. A keyword satisfies (kw=*) but no
    // comparison with a value, and one of several values is enough, as in (multi=2). A number
    // matches neither text nor a wildcard, so (platform=3*) finds nothing. In the last case (kw=*)
    // holds only for 11; its negation leaves 12, whose platform 4 satisfies the alternative.
    struct Case
    {
        char const* predicate; // UTF-8
        QStringList expected;  // last octets of the URLs
    } const cases[] = {
        {"", {"11", "12"}},
        {"  ", {"11", "12"}},
        {"(serial=S1)", {"11"}},
        {"(serial=NOPE)", {}},
        {"(SERIAL=s1)", {"11"}},
        {"( serial = S1 )", {"11"}},
        {"(serial=S\\31)", {"11"}},
        {"(serial=*)", {"11", "12"}},
        {"(absent=*)", {}},
        {"(kw=*)", {"11"}},
        {"(kw=x)", {}},
        {"(username=left*)", {"11"}},
        {"(username=*WALL)", {"11"}},
        {"(username=l*t w*l)", {"11"}},
        {"(username=*e*)", {"11"}},
        {"(username=r*x)", {}},
        {"(username=left   wall)", {"11"}},
        {"(username~=LEFT WALL)", {"11"}},
        {"(platform>=4)", {"12"}},
        {"(platform<=3)", {"11"}},
        {"(platform=3)", {"11"}},
        {"(platform=x)", {}},
        {"(platform=3*)", {}},
        {"(multi=2)", {"11"}},
        {"(version>=3)", {"11"}},
        {"(city=Z\xc3\x9cRICH)", {"11"}},
        {"(&(platform=3)(serial=S1))", {"11"}},
        {"(&(platform=3)(serial=S2))", {}},
        {"(|(serial=S1)(serial=S2))", {"11", "12"}},
        {"(!(serial=S1))", {"12"}},
        {"(&(!(kw=*))(|(platform=4)(platform=9)))", {"12"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.predicate);
        std::uint16_t error = 0;
        EXPECT_EQ(urlsFound(kType, c.predicate, &error), c.expected);
        EXPECT_EQ(error, NoError);
    }
}

TEST_F(SlpResponderMessages, RefusesMalformedPredicatesWithAParseError)
{
    // Brackets balance here, so it is the 200 levels of nesting that must be refused; this bounds
    // the recursion a single datagram can cause.
    QByteArray const deep = QByteArray("(!").repeated(200) + "(a=1)" + QByteArray(")").repeated(200);
    for (QByteArray const& predicate :
         {QByteArray("(serial=S1"), QByteArray("serial=S1"), QByteArray("(&)"), QByteArray("(!(a=1)(b=2))"),
          QByteArray("(a=1))"), QByteArray("(=x)"), QByteArray("(a<3)"), QByteArray("(a=(b))"), deep}) {
        // Only the start is traced, as the nested predicate is over 600 bytes long.
        SCOPED_TRACE(predicate.left(40).toStdString());
        std::uint16_t error = 0;
        EXPECT_EQ(urlsFound(kType, predicate, &error), QStringList());
        EXPECT_EQ(error, ParseError);
    }
    // A multicast request is not answered with an error.
    EXPECT_TRUE(unanswered(encode(request(SrvRqst{"", kType, "DEFAULT", "(a=1", ""}, FlagRequestMulticast))));
}

TEST_F(SlpResponderMessages, FindsServicesByTypeAndAbstractType)
{
    // "service:printer" finds "service:printer:lpr" because the abstract type ends at a colon. A
    // bare prefix does not count: "service:print" stops inside a word, and "service:processor"
    // lacks the part after the dot.
    struct Case
    {
        char const* type;
        QStringList expected;
    } const cases[] = {
        {"service:processor.quorvel", {"11", "12"}},
        {"PROCESSOR.QUORVEL", {"11", "12"}},
        {"service:printer", {"13"}},
        {"printer:lpr", {"13"}},
        {"service:print", {}},
        {"service:processor", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        std::uint16_t error = 0;
        EXPECT_EQ(urlsFound(c.type, "", &error), c.expected);
    }
}

TEST_F(SlpResponderMessages, AnswersTheAttributesTheTagListNames)
{
    // Tags select by name, not by value: "*i*" takes serial, version, multi and city, but leaves
    // out the platform and username entries. Entries keep the order and spelling they were
    // registered with. Asking by type merges the services, so both serials appear in one entry as
    // S1,S2. An unknown URL gives an empty list without an error.
    struct Case
    {
        QByteArray urlOrType;
        char const* tags;
        QByteArray expected;
    } const cases[] = {
        {kFirst, "", kFirstAttributes},
        {kFirst, "serial", "(serial=S1)"},
        {kFirst, "SERIAL, platform", "(serial=S1),(platform=3)"},
        {kFirst, "user*", "(username=Left wall)"},
        {kFirst, "*i*", "(serial=S1),(version=3.4.1),(multi=1,2,3),(city=Z\xc3\xbcrich)"},
        {kFirst, "k*,*y", "kw,(city=Z\xc3\xbcrich)"},
        {kFirst, "absent", ""},
        {"service:processor.quorvel://127.0.0.99", "", ""},
        {kType, "serial,platform", "(serial=S1,S2),(platform=3,4)"},
        {"service:printer", "", "(serial=P1)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.urlOrType.toStdString() + " " + c.tags);
        std::optional<Message> const reply = ask(request(AttrRqst{"", c.urlOrType, "DEFAULT", c.tags, ""}));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->function(), FunctionId::AttrRply);
        EXPECT_EQ(std::get<AttrRply>(reply->body).error, NoError);
        EXPECT_EQ(std::get<AttrRply>(reply->body).attributes, c.expected);
        EXPECT_EQ(reply->flags, 0);
    }
}

// Errors and empty results go to an agent asked alone; a multicast request
// is answered only with results.
TEST_F(SlpResponderMessages, AnswersErrorsOnlyToUnicastRequests)
{
    QByteArray raw;
    std::optional<Message> const refused = ask(request(SrvRqst{"", kType, "OTHER", "", ""}, 0, 0x0102), &raw);
    ASSERT_TRUE(refused);
    // The end reads 0004 for the unsupported scope and 0000 for the URL count: an error reply
    // still carries its empty list.
    EXPECT_EQ(raw.toHex(), QByteArray("0202000014000000000001020002656e00040000"));
    EXPECT_TRUE(unanswered(encode(request(SrvRqst{"", kType, "OTHER", "", ""}, FlagRequestMulticast))));

    std::optional<Message> const none = ask(request(SrvRqst{"", kType, "DEFAULT", "(serial=NOPE)", ""}, 0, 3), &raw);
    ASSERT_TRUE(none);
    // Finding nothing is no error, so both the code and the count are zero.
    EXPECT_EQ(raw.toHex(), QByteArray("0202000014000000000000030002656e00000000"));
    EXPECT_TRUE(unanswered(encode(request(SrvRqst{"", kType, "DEFAULT", "(serial=NOPE)", ""}, FlagRequestMulticast))));
    EXPECT_TRUE(unanswered(encode(request(AttrRqst{"", kType, "OTHER", "", ""}, FlagRequestMulticast))));

    // Listed as a previous responder: silent even with results.
    EXPECT_TRUE(unanswered(encode(request(SrvRqst{"127.0.0.9,127.0.0.4", kType, "DEFAULT", "", ""}, FlagRequestMulticast))));
    // Here another agent is listed, not this one, and one service matches, so the multicast
    // request does get its reply. The flag alone makes it multicast; the datagram still goes
    // straight to the responder.
    std::optional<Message> const multicast = ask(request(SrvRqst{"127.0.0.9", kType, "DEFAULT", "(serial=S2)", ""},
                                                         FlagRequestMulticast));
    ASSERT_TRUE(multicast);
    ASSERT_EQ(std::get<SrvRply>(multicast->body).urls.size(), 1u);
    EXPECT_EQ(std::get<SrvRply>(multicast->body).urls.front().url, kSecond);
}

TEST_F(SlpResponderMessages, RefusesServiceTypeRequestsAsNotSupported)
{
    // SrvTypeRqst: no previous responders, all naming authorities (0xFFFF), scope DEFAULT.
    QByteArray const unicast = QByteArray::fromHex("020900001d000000000042420002656e0000ffff0007") + "DEFAULT";
    // Sent as raw bytes of a complete message: 16 of header, three 2-byte fields and the 7 of
    // DEFAULT make 29, or 0x1d.
    send(unicast);
    std::optional<QByteArray> const reply = nextReply();
    ASSERT_TRUE(reply);
    // SrvTypeRply: MSG_NOT_SUPPORTED and an empty type list.
    EXPECT_EQ(reply->toHex(), QByteArray("020a000014000000000042420002656e000e0000"));

    // Byte 5 is the high half of the flags, so this sets 0x2000, the value of FlagRequestMulticast
    // on the wire.
    QByteArray multicast = unicast;
    multicast[5] = char(0x20);
    EXPECT_TRUE(unanswered(multicast));
    // Malformed or truncated ones get nothing.
    EXPECT_TRUE(unanswered(unicast.left(13)));
    // The language claims nine bytes where two follow.
    EXPECT_TRUE(unanswered(QByteArray::fromHex("0209000010000000000042420009656e")));
    // The length says 14, but the datagram ends after the XID at 12 bytes.
    EXPECT_TRUE(unanswered(QByteArray::fromHex("020b00000e00000000004242")));
}

// A reply that does not fit one datagram is cut at an entry boundary and
// flagged, attribute replies as much as service replies.
TEST_F(SlpResponderMessages, FlagsRepliesCutToOneDatagram)
{
    // Each entry is 54 bytes, so forty with their commas make 2199, well over one datagram. The
    // two-digit numbers keep the sizes equal and let "attribute0*" select exactly ten.
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries << QStringLiteral("(attribute%1=%2)").arg(i, 2, 10, QLatin1Char('0')).arg(QString(40, QLatin1Char('x')));
    QByteArray const big = entries.join(QLatin1Char(',')).toUtf8();
    ASSERT_GT(big.size(), 2000);
    QByteArray const bigUrl("service:big.x://127.0.0.20");
    m_responder.addService(bigUrl, "big.x", big, 60);

    QByteArray raw;
    std::optional<Message> const attributes = ask(request(AttrRqst{"", bigUrl, "DEFAULT", "", ""}), &raw);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->flags, FlagOverflow);
    // At most 25 entries fit: with commas they take 1374 bytes, and the 21 around the list bring
    // that to 1395. One more would exceed 1400.
    EXPECT_LE(raw.size(), 1400);
    QByteArray const cut = std::get<AttrRply>(attributes->body).attributes;
    EXPECT_GT(cut.size(), 1000);
    // A comma and an opening bracket must follow the cut in the full list, which proves that it
    // ends after a whole entry and without a dangling comma.
    EXPECT_TRUE(big.startsWith(cut + ",(")) << cut.right(40).toStdString();

    // What fits is not flagged.
    std::optional<Message> const some = ask(request(AttrRqst{"", bigUrl, "DEFAULT", "attribute0*", ""}));
    ASSERT_TRUE(some);
    EXPECT_EQ(some->flags, 0);
    EXPECT_EQ(std::get<AttrRply>(some->body).attributes.count('('), 10);

    // An entry takes 49 or 50 bytes with its lifetime, length and block count, so 41 of them need
    // about 2040 and cannot fit either.
    for (int i = 0; i < 41; ++i)
        m_responder.addService(QByteArray("service:many.x://127.0.1.") + QByteArray::number(i) + "/with/a/long/path",
                               "many.x", "", 60);
    std::optional<Message> const urls = ask(request(SrvRqst{"", "many.x", "DEFAULT", "", ""}), &raw);
    ASSERT_TRUE(urls);
    EXPECT_EQ(urls->flags, FlagOverflow);
    EXPECT_LE(raw.size(), 1400);
    // The exact number is left open; the bounds only demand a useful part of the list and a real
    // cut.
    EXPECT_GT(std::get<SrvRply>(urls->body).urls.size(), 10u);
    EXPECT_LT(std::get<SrvRply>(urls->body).urls.size(), 41u);

    // Asked again over TCP, both come whole.
    std::optional<Message> const wholeAttributes = askOverTcp(request(AttrRqst{"", bigUrl, "DEFAULT", "", ""}, 0, 5));
    // The overflow flag tells an agent to ask again over TCP, so here it must be clear and the
    // content complete.
    ASSERT_TRUE(wholeAttributes);
    EXPECT_EQ(wholeAttributes->flags, 0);
    EXPECT_EQ(std::get<AttrRply>(wholeAttributes->body).attributes, big);
    std::optional<Message> const wholeUrls = askOverTcp(request(SrvRqst{"", "many.x", "DEFAULT", "", ""}, 0, 6));
    ASSERT_TRUE(wholeUrls);
    EXPECT_EQ(wholeUrls->flags, 0);
    EXPECT_EQ(std::get<SrvRply>(wholeUrls->body).urls.size(), 41u);
}

// A TCP request that is not one, or is too long, is dropped without an answer.
TEST_F(SlpResponderMessages, DropsMalformedTcpRequests)
{
    // In turn: a length of 4, less than the five bytes that state it; a length of 1048575, which
    // must be refused without waiting for that much data; and a complete message of 16 bytes whose
    // language claims nine.
    for (QByteArray const& bytes : {QByteArray::fromHex("0201000004"), QByteArray::fromHex("02010fffff"),
                                    QByteArray::fromHex("0201000010000000000012340009656e")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        QTcpSocket socket;
        socket.connectToHost(m_responder.address(), m_responder.port());
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write(bytes);
        // The responder has to close by itself, since the test never does; waiting for more input
        // would fail here.
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
}

} // namespace SlpResponderTestCases
