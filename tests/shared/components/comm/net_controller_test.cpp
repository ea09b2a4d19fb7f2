#include "replica_fixture.h"

#include <debug_capture.h>
#include <qt_printers.h>

#include <QtEndian>

#include <ctime>
#include <functional>
#include <string>

namespace NetControllerTestCases {

namespace {

using Archive::ConstObjectPtr;
using Archive::ObjectBase;
using Archive::ObjectPtr;

QByteArray const kUuidBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

bool loggedAt(LogCapture const& log, unsigned int level, std::string const& part)
{
    for (LogCapture::Entry const& entry : log.taken()) {
        if (entry.level == level && entry.text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// A replicated object holding a variant, as a peer may send one.
class VariantItem : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 0x2302;

    void load(InStream& in) override { in >> value; }
    void save(OutStream& out) const override { out << value; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new VariantItem(*this); }

    QVariant value;
};

TagRegistrar const s_variantItemRegistration(VariantItem::Tag, QStringLiteral("CommTestVariantItem"),
                                             &createAs<Archive::ObjectBase, VariantItem>,
                                             &typeid(Archive::ObjectBase));

class NetControllerTest : public ReplicaPair
{
};

TEST_F(NetControllerTest, CommitBecomesOneBatchWithTheExactBytes)
{
    struct Case {
        char const* name;
        quint32 sequenceBefore;
        std::function<void(Archive::Database*)> change;
        QByteArray records;
    };
    Case const cases[] = {
        {"change of object 5 to sequence 8", 7,
         [](Archive::Database* db) {
             ObjectPtr<Item> item = db->getMod(kItems, 5);
             item->value = 42;
         },
         QByteArray::fromHex("00030005" "01" "00000008" "2301" "0000002a")},
        {"removal of object 5 at sequence 8", 8,
         [](Archive::Database* db) { db->removeObject(kItems, db->get(kItems, 5)); },
         QByteArray::fromHex("00030005" "03" "00000008")},
        {"dependency only", 1, [](Archive::Database* db) { db->setDependency(kOther); }, QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        forceSlot(m_dbA, 5, c.sequenceBefore, 100, 1);
        m_conduitA.clearSent();
        unsigned int const before = unsigned(std::time(nullptr));
        edit(m_dbA, [&] { c.change(m_dbA); });
        unsigned int const after = unsigned(std::time(nullptr));

        std::vector<QByteArray> const sent = m_conduitA.sent();
        ASSERT_EQ(sent.size(), 1u);
        QByteArray const& batch = sent[0];
        ASSERT_GE(batch.size(), 28);
        unsigned int const editTime = qFromBigEndian<quint32>(batch.constData() + 20);
        EXPECT_GE(editTime, before);
        EXPECT_LE(editTime, after);
        EXPECT_EQ(batch, kUuidBytes + be32(0) + be32(editTime) + c.records + be32(0xFFFFFFFFu));
    }
}

TEST_F(NetControllerTest, IdsTravelAtOnceInTwentyFourByteMessages)
{
    edit(m_dbA, [&] {
        unsigned int objId = 12;
        m_dbA->addObject(kItems, objId, ObjectPtr<ObjectBase>(new Item(7)));
    });
    std::vector<QByteArray> sent = m_conduitA.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], kUuidBytes + QByteArray::fromHex("00000001" "0003000c"));
    EXPECT_EQ(sent[1].mid(24), QByteArray::fromHex("0003000c" "02" "00000001" "2301" "00000007" "ffffffff"));

    // An id given back by a cancelled context.
    m_conduitA.clearSent();
    m_dbA->createContext();
    unsigned int objId = 13;
    m_dbA->addObject(kItems, objId, ObjectPtr<ObjectBase>(new Item(8)));
    m_dbA->cancelContext();
    sent = m_conduitA.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], kUuidBytes + QByteArray::fromHex("00000002" "0003000d"));

    settle();
    EXPECT_EQ(valueOf(m_dbB, 12), 7);
    EXPECT_TRUE(m_dbB->findArray(kItems)->idAllocator().isWaiting(13) ||
                m_dbB->findArray(kItems)->idAllocator().next() <= 13)
        << "the peer gave id 13 back as well";
}

TEST_F(NetControllerTest, NothingIsSentWithoutRecordsOrWithRemoteEditsHeld)
{
    m_dbA->createContext();
    m_dbA->commitContext();
    EXPECT_TRUE(m_conduitA.sent().empty());

    m_moduleA.enableDatabaseRemoteEdits(m_idA, false);
    add(m_dbA, 1);
    EXPECT_TRUE(m_conduitA.sent().empty());
}

TEST_F(NetControllerTest, PeerAppliesBatchesAndHearsOfTheIds)
{
    unsigned int const first = add(m_dbA, 1);
    unsigned int const second = add(m_dbA, 2);
    edit(m_dbA, [&] {
        ObjectPtr<Item> item = m_dbA->getMod(kItems, first);
        item->value = 10;
        m_dbA->removeObject(kItems, m_dbA->get(kItems, second));
    });
    ASSERT_TRUE(m_callsB.waitFor(3));
    settle();
    EXPECT_EQ(valueOf(m_dbB, first), 10);
    EXPECT_FALSE(m_dbB->get(kItems, second));
    EXPECT_EQ(crcs(Side::B), crcs(Side::A));

    std::vector<RemoteCalls::Call> const calls = m_callsB.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].dbId, m_idB);
    EXPECT_EQ(calls[2].event, Comm::RemoteChangesApplied);
    EXPECT_EQ(calls[2].changed, (Comm::ChangedIds{{kItems, {first, second}}}));
    EXPECT_EQ(calls[2].peer, QVariant(QStringLiteral("from A")));
}

TEST_F(NetControllerTest, HeldPeerRefusesBatchesAndSaysSo)
{
    m_moduleB.enableDatabaseRemoteEdits(m_idB, false);
    add(m_dbA, 5);
    ASSERT_TRUE(m_callsB.waitFor(1));
    std::vector<RemoteCalls::Call> const calls = m_callsB.calls();
    EXPECT_EQ(calls[0].event, Comm::RemoteChangesRefused);
    EXPECT_TRUE(calls[0].changed.empty());
    EXPECT_EQ(m_dbB->findArray(kItems)->getObjectCount(), 0);
}

TEST_F(NetControllerTest, DivergedBatchIsDroppedLoggedAndStillReported)
{
    LogCapture log;
    forceSlot(m_dbA, 5, 1, 100, 1);
    forceSlot(m_dbB, 5, 3, 100, 1);
    edit(m_dbA, [&] {
        ObjectPtr<Item> item = m_dbA->getMod(kItems, 5);
        item->value = 2;
    });
    ASSERT_TRUE(m_callsB.waitFor(1));
    EXPECT_EQ(valueOf(m_dbB, 5), 1);
    EXPECT_EQ(m_callsB.calls()[0].changed, (Comm::ChangedIds{{kItems, {5}}}));
    EXPECT_TRUE(loggedAt(log, 131, "database replica"));
    EXPECT_TRUE(loggedAt(log, 131, "arrays 3"));
}

TEST_F(NetControllerTest, MalformedBatchesAreDroppedOrUsedAsFarAsComplete)
{
    // Each row inserts at its own two ids: the first at `first`, the second at `first + 1`.
    auto insert = [](unsigned int objId) {
        return be32((kItems << 16) | objId) + QByteArray::fromHex("02" "00000001" "2301") + be32(objId);
    };
    QByteArray const head = kUuidBytes + be32(0) + be32(500);
    QByteArray const end = be32(0xFFFFFFFFu);
    struct Case {
        char const* name;
        std::function<QByteArray(QByteArray const& first, QByteArray const& second)> bytes;
        bool firstApplied;
        bool secondApplied;
        bool logged;
    };
    Case const cases[] = {
        {"complete", [&](QByteArray const& a, QByteArray const& b) { return head + a + b + end; }, true, true, false},
        {"cut short in the second record",
         [&](QByteArray const& a, QByteArray const& b) { return head + a + b.left(7); }, true, false, false},
        {"cut short before the end marker", [&](QByteArray const& a, QByteArray const& b) { return head + a + b; },
         true, true, false},
        {"only the header", [&](QByteArray const&, QByteArray const&) { return kUuidBytes + be32(0); }, false, false,
         false},
        {"unknown array",
         [&](QByteArray const& a, QByteArray const&) {
             return head + a + QByteArray::fromHex("00090001" "03" "00000001") + end;
         },
         false, false, true},
        {"unregistered class",
         [&](QByteArray const& a, QByteArray const& b) {
             QByteArray other = b;
             other[9] = char(0x77);
             other[10] = char(0x77);
             return head + a + other + end;
         },
         false, false, true},
        {"changed into nothing",
         [&](QByteArray const& a, QByteArray const& b) {
             return head + a + b.left(9) + QByteArray::fromHex("0012") + end;
         },
         false, false, true},
        {"variant Qt would load without bounds",
         [&](QByteArray const& a, QByteArray const& b) {
             return head + a + b.left(9) + QByteArray::fromHex("2302" "80000031" "04" "6d000263") + end;
         },
         false, false, true},
        {"unknown operation skipped",
         [&](QByteArray const& a, QByteArray const& b) {
             return head + a + QByteArray::fromHex("00030063" "09") + b + end;
         },
         true, true, false},
    };
    unsigned int first = 40;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        m_conduitB.inject(c.bytes(insert(first), insert(first + 1)));
        settle();
        EXPECT_EQ(valueOf(m_dbB, first), c.firstApplied ? qint32(first) : -1);
        EXPECT_EQ(valueOf(m_dbB, first + 1), c.secondApplied ? qint32(first + 1) : -1);
        EXPECT_EQ(loggedAt(log, 131, "Dropped"), c.logged);
        first += 2;
    }
}

TEST_F(NetControllerTest, UnsendableMessagesAreLogged)
{
    LogCapture log;
    m_conduitA.setFailSends(true);
    add(m_dbA, 1, 4);
    EXPECT_TRUE(loggedAt(log, 131, "Failed to send replication message 1 of database"));
    EXPECT_TRUE(loggedAt(log, 131, "Failed to send replication message 0 of database"));
    EXPECT_TRUE(loggedAt(log, 131, "(arrays 3)"));

    // Ids beyond the 16 bits of a message are not sent under a wrong id.
    m_conduitA.setFailSends(false);
    m_conduitA.clearSent();
    add(m_dbA, 1, 65536, kWide);
    EXPECT_TRUE(m_conduitA.sent().empty());
    EXPECT_TRUE(loggedAt(log, 131, "Cannot replicate a commit"));
    EXPECT_TRUE(loggedAt(log, 131, "Cannot replicate id 65536"));
}

} // namespace

} // namespace NetControllerTestCases
