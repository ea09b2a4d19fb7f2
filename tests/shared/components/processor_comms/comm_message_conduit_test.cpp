/*
 * Exercises CommMessageConduit in both directions: sendMessage cuts a message into fragments of at
 * most 1014 bytes, and buildMessage joins fragments by id until the announced total is reached,
 * then calls the receive handler. No transport is involved: the fixture's send callback records
 * fragments in m_sent or fails at a chosen one, and the tests pass fragments to buildMessage
 * themselves. Further tests cover the limits on what partial messages may hold and the log text
 * when a fragment is refused. The receive handler has to be set before fragments arrive, as
 * without one they are not kept.
 */
#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/comm_message_packet.h>

#include <comm/message_in.h>
#include <comm/message_out.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <QByteArray>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The step of 7 makes the bytes repeat only after 256. Block sizes such as 1014 or 1000 are no
// multiple of that, so swapped or misplaced fragments change the joined bytes. The seed tells
// messages apart.
QByteArray pattern(int size, int seed = 0)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + seed) & 0xFF);
    return out;
}

// A message whose bytes after its 16-byte database id are `body`.
void fill(Comm::MessageOut& message, QByteArray const& body)
{
    message.start(QUuid());
    if (!body.isEmpty())
        message.stream().writeRawData(reinterpret_cast<unsigned char const*>(body.constData()), unsigned(body.size()));
}

// What the send callback was given, in a form that outlives the call.
struct SentFragment {
    QUuid id;
    quint32 total;
    QByteArray data;
    unsigned int timeoutMs;
};

class CommMessageConduitTest : public ::testing::Test
{
protected:
    // sender() captures this, and the conduit is declared last, so the members its callbacks use
    // are built before it and destroyed after it.
    CommMessageConduitTest()
        : m_conduit(sender())
    {
        m_conduit.setReceiveHandler([this](Comm::MessageIn& message, QVariant const& peer) {
            m_received.push_back(message.data());
            m_peers.push_back(peer);
        });
    }

    CommMessageConduit::SendFragment sender()
    {
        return [this](CommMessagePacket& packet, unsigned int timeoutMs) {
            // The index is compared with the number of fragments recorded, so clearing m_sent
            // starts the count again. With m_failAt at 1 the first fragment passes and the second
            // fails.
            if (m_failAt >= 0 && int(m_sent.size()) == m_failAt)
                return false;
            // The fragment only refers to the message's block: keep a deep copy.
            m_sent.push_back({packet.messageId, packet.messageSize, QByteArray(packet.data.constData(), packet.data.size()),
                              timeoutMs});
            return true;
        };
    }

    // Index of the fragment whose send fails; -1 lets all of them through.
    int m_failAt = -1;
    std::vector<SentFragment> m_sent;
    std::vector<QByteArray> m_received;
    std::vector<QVariant> m_peers;
    CommMessageConduit m_conduit;
};

TEST_F(CommMessageConduitTest, SendCutsTheMessageIntoBlockSizedFragmentsOfOneId)
{
    struct Case {
        char const* name;
        int size;
        std::vector<int> fragments;
    };
    // Sizes include the 16-byte database id, which is why the body below is 16 bytes shorter. 2500
    // splits into 1014 + 1014 + 472; an exact 1014 must not be followed by an empty fragment.
    Case const cases[] = {
        {"three fragments", 2500, {1014, 1014, 472}},
        {"one whole block", 1014, {1014}},
        {"one byte over", 1015, {1014, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_sent.clear();
        Comm::MessageOut message;
        fill(message, pattern(c.size - 16));
        ASSERT_EQ(message.size(), quint32(c.size));
        ASSERT_TRUE(m_conduit.sendMessage(QVariant(QStringLiteral("ignored")), message));
        ASSERT_EQ(m_sent.size(), c.fragments.size());
        QByteArray joined;
        for (std::size_t i = 0; i < m_sent.size(); ++i) {
            EXPECT_EQ(m_sent[i].id, m_sent[0].id);
            EXPECT_FALSE(m_sent[i].id.isNull());
            // Every fragment repeats the size of the whole message, not its own, so the receiver
            // knows the total from whichever comes first.
            EXPECT_EQ(m_sent[i].total, quint32(c.size));
            EXPECT_EQ(m_sent[i].data.size(), c.fragments[i]);
            EXPECT_EQ(m_sent[i].timeoutMs, 10000u);
            joined += m_sent[i].data;
        }
        EXPECT_EQ(joined, message.bytes());
    }
}

TEST_F(CommMessageConduitTest, SendOfInvalidEmptyOrFailingMessages)
{
    // Never started, so it is refused before the callback is reached.
    Comm::MessageOut invalid;
    EXPECT_FALSE(m_conduit.sendMessage(QVariant(), invalid));
    EXPECT_TRUE(m_sent.empty());

    // Each message gets an id of its own.
    Comm::MessageOut small;
    fill(small, QByteArray("x"));
    ASSERT_TRUE(m_conduit.sendMessage(QVariant(), small));
    // The id belongs to the send and not to the message: the same object sent twice gets two.
    ASSERT_TRUE(m_conduit.sendMessage(QVariant(), small));
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_NE(m_sent[0].id, m_sent[1].id);

    // A failed fragment ends the send; those before it stay sent.
    m_sent.clear();
    m_failAt = 1;
    Comm::MessageOut big;
    // 16 + 3000 bytes need three fragments, so the failure at index 1 falls in the middle of the
    // message.
    fill(big, pattern(3000));
    LogCapture log;
    EXPECT_FALSE(m_conduit.sendMessage(QVariant(), big));
    EXPECT_EQ(m_sent.size(), 1u);
    ASSERT_EQ(log.taken().size(), 1u);
    EXPECT_EQ(log.taken()[0].level, 135u);
    EXPECT_EQ(log.taken()[0].text, "Failed to send comm message\n");

    // Larger than the peer takes: refused before any fragment goes.
    m_sent.clear();
    m_failAt = -1;
    // The second argument is the largest message in bytes, database id included; 3016 is far above
    // 100.
    CommMessageConduit capped(sender(), 100);
    EXPECT_FALSE(capped.sendMessage(QVariant(), big));
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(CommMessageConduitTest, SentFragmentsJoinBackIntoTheMessage)
{
    Comm::MessageOut message;
    // 5016 bytes make four full fragments and one of 960.
    fill(message, pattern(5000, 3));
    ASSERT_TRUE(m_conduit.sendMessage(QVariant(), message));
    for (SentFragment const& fragment : m_sent)
        m_conduit.buildMessage(fragment.id, fragment.total, fragment.data);
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0], message.bytes());
    // buildMessage is called without a peer, and the handler then gets an invalid QVariant.
    EXPECT_FALSE(m_peers[0].isValid());
    EXPECT_EQ(m_conduit.pendingCount(), 0u);
}

// Reassembly of fragments as the peer sends them: the messages delivered (by
// the letter of their id and their length) and what stays pending.
TEST_F(CommMessageConduitTest, ReassemblyCases)
{
    struct Fragment {
        char id;
        quint32 total;
        int size;
    };
    struct Case {
        char const* name;
        std::vector<Fragment> fragments;
        std::vector<std::string> delivered;
        std::size_t pendingCount;
        quint64 pendingBytes;
        // The one line expected in the log, or null if the case must stay silent.
        char const* log;
    };
    // The limits are 1000 bytes a message, 2000 bytes and 3 messages pending. Bytes are counted
    // before completeness is considered: with 1800 pending, a whole message of 200 just fits,
    // while one of 201 is dropped. The number limit spares a message that is complete in one
    // fragment, so e3 is delivered beside three pending ones. A refused fragment leaves the other
    // partial messages as they were. If the total changes midway the first one stands: 4 + 6 bytes
    // complete the 10.
    Case const cases[] = {
        {"one fragment", {{'a', 10, 10}}, {"a10"}, 0, 0, nullptr},
        {"three fragments", {{'a', 900, 400}, {'a', 900, 400}, {'a', 900, 100}}, {"a900"}, 0, 0, nullptr},
        {"still partial", {{'a', 900, 400}}, {}, 1, 400, nullptr},
        {"interleaved ids", {{'a', 30, 10}, {'b', 20, 10}, {'a', 30, 10}, {'b', 20, 10}, {'a', 30, 10}},
         {"b20", "a30"}, 0, 0, nullptr},
        {"the id again after completion starts anew", {{'a', 5, 5}, {'a', 8, 4}}, {"a5"}, 1, 4, nullptr},
        {"a changed total keeps the first", {{'a', 10, 4}, {'a', 99, 6}}, {"a10"}, 0, 0,
         "Total length changed in comm transaction"},
        {"growing past the total drops the message", {{'a', 10, 6}, {'a', 10, 6}, {'b', 3, 3}}, {"b3"}, 0, 0,
         "Dropped comm message: 12 bytes received of 10 announced"},
        {"a first fragment larger than its total", {{'a', 2, 3}}, {}, 0, 0,
         "Dropped comm message: 3 bytes received of 2 announced"},
        {"a total above the largest message is refused", {{'a', 1001, 10}, {'b', 1000, 1000}}, {"b1000"}, 0, 0,
         "Refused comm message of 1001 bytes (at most 1000)"},
        {"partial messages together stay bounded", {{'a', 1000, 900}, {'b', 1000, 900}, {'c', 1000, 900}},
         {}, 2, 1800, "Dropped comm message: partial messages would hold more than 2000 bytes"},
        {"an empty message of total 0", {{'a', 0, 0}}, {"a0"}, 0, 0, nullptr},
        {"a whole message that fills the partial bound", {{'a', 1000, 900}, {'b', 1000, 900}, {'c', 200, 200}},
         {"c200"}, 2, 1800, nullptr},
        {"a whole message past the partial bound", {{'a', 1000, 900}, {'b', 1000, 900}, {'c', 201, 201}}, {}, 2,
         1800, "Dropped comm message: partial messages would hold more than 2000 bytes"},
        {"empty fragments stay bounded in number", {{'a', 10, 0}, {'b', 10, 0}, {'c', 10, 0}, {'d', 10, 0}, {'e', 3, 3}},
         {"e3"}, 3, 0, "Refused comm message: 3 partial messages are pending already"},
        {"a message ending makes room for another",
         {{'a', 4, 0}, {'b', 4, 0}, {'c', 4, 0}, {'d', 4, 0}, {'a', 4, 4}, {'d', 4, 2}}, {"a4"}, 3, 2,
         "Refused comm message: 3 partial messages are pending already"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.clear();
        std::vector<char> order;
        // Largest message, bound on all partial bytes together, and number of partial messages.
        // They are small so that a few fragments reach them.
        CommMessageConduit conduit(sender(), 1000, 2000, 3);
        conduit.setReceiveHandler([&](Comm::MessageIn& message, QVariant const&) {
            m_received.push_back(message.data());
        });
        // Made anew for each case, so that only this case's lines are counted.
        LogCapture log;
        std::map<char, int> offsets;
        for (Fragment const& fragment : c.fragments) {
            // The letter becomes the first field of the id, so equal letters mean fragments of one
            // message.
            QUuid const id(quint32(fragment.id), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            conduit.buildMessage(id, fragment.total, pattern(fragment.size, offsets[fragment.id]));
            offsets[fragment.id] += fragment.size;
        }
        std::vector<std::string> delivered;
        for (QByteArray const& message : m_received)
            delivered.push_back(std::to_string(message.size()));
        std::vector<std::string> expected;
        // Lengths are compared in order of delivery; the letter in front serves the reader of the
        // table and is cut off, "a10" becoming "10".
        for (std::string const& d : c.delivered)
            expected.push_back(d.substr(1));
        EXPECT_EQ(delivered, expected);
        EXPECT_EQ(conduit.pendingCount(), c.pendingCount);
        EXPECT_EQ(conduit.pendingBytes(), c.pendingBytes);
        if (c.log) {
            ASSERT_EQ(log.taken().size(), 1u);
            EXPECT_EQ(log.taken()[0].level, 130u);
            EXPECT_EQ(log.taken()[0].text, std::string(c.log) + "\n");
        } else {
            EXPECT_TRUE(log.taken().empty());
        }
    }
}

TEST_F(CommMessageConduitTest, InterleavedMessagesKeepTheirOwnBytes)
{
    QByteArray const a = pattern(3000, 1);
    QByteArray const b = pattern(2000, 2);
    QUuid const idA = QUuid::createUuid();
    QUuid const idB = QUuid::createUuid();
    // Both messages advance by 1000 bytes a round. The shorter one completes in the second round
    // and the longer in the third, hence b before a below.
    for (int offset = 0; offset < 3000; offset += 1000) {
        m_conduit.buildMessage(idA, 3000, a.mid(offset, 1000));
        if (offset < 2000)
            m_conduit.buildMessage(idB, 2000, b.mid(offset, 1000));
    }
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0], b);
    EXPECT_EQ(m_received[1], a);
}

TEST_F(CommMessageConduitTest, AMessageBuiltInsideTheHandlerKeepsTheOuterOnesBytes)
{
    QByteArray const outer = pattern(600, 4);
    QByteArray const inner = pattern(300, 5);
    std::vector<QByteArray> read;
    bool nested = false;
    m_conduit.setReceiveHandler([&](Comm::MessageIn& message, QVariant const&) {
        // Only the outer call builds another message; without the flag the handler would call
        // itself endlessly.
        if (!nested) {
            nested = true;
            m_conduit.buildMessage(QUuid::createUuid(), quint32(inner.size()), inner);
        }
        // The outer message is read only after the inner one has been delivered. If both shared a
        // buffer, the outer read would find the inner bytes here.
        QByteArray bytes(int(message.size()), Qt::Uninitialized);
        message.stream().readRawData(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()));
        read.push_back(bytes);
    });
    // The second round shows that a nested delivery leaves the conduit fit for another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        read.clear();
        nested = false;
        m_conduit.buildMessage(QUuid::createUuid(), quint32(outer.size()), outer);
        // The inner handler call finishes before the outer one starts reading, so its bytes come
        // first.
        EXPECT_EQ(read, (std::vector<QByteArray>{inner, outer}));
    }
}

TEST_F(CommMessageConduitTest, FragmentsWithoutAHandlerOrFromAGonePeerAreDropped)
{
    CommMessageConduit conduit(sender());
    QUuid const id = QUuid::createUuid();
    conduit.buildMessage(id, 4, QByteArray("ab"));
    EXPECT_EQ(conduit.pendingCount(), 0u) << "no handler: nothing is kept";

    // A huge announced total takes no memory of its own.
    m_conduit.buildMessage(id, CommMessageConduit::MaxMessageSize, QByteArray("ab"));
    m_conduit.buildMessage(QUuid::createUuid(), 4, QByteArray("cd"));
    EXPECT_EQ(m_conduit.pendingCount(), 2u);
    // Counts the bytes held, 2 + 2, and not the announced totals.
    EXPECT_EQ(m_conduit.pendingBytes(), 4u);
    m_conduit.dropPartialMessages();
    EXPECT_EQ(m_conduit.pendingCount(), 0u);
    EXPECT_EQ(m_conduit.pendingBytes(), 0u);
    // The rest of a dropped message starts a message of its own, which the
    // peer never completes.
    m_conduit.buildMessage(id, 4, QByteArray("cd"));
    EXPECT_TRUE(m_received.empty());
    // The id is known from before the drop, yet its two bytes count as 2 of 4. Had the earlier
    // "ab" survived, the message would not start afresh here.
    EXPECT_EQ(m_conduit.pendingCount(), 1u);
}

} // namespace
