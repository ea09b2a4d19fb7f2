#pragma once

#include "loopback_conduit.h"

#include <comm/comm_synchro.h>
#include <comm/net_controller.h>

#include <archive/archive_array.h>
#include <archive/archive_database.h>
#include <archive/archive_error.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/edit_record_list.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QByteArray>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// A stored value that replicates: one 32-bit field.
class Item : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 0x2301;

    Item() = default;
    explicit Item(qint32 value)
        : value(value)
    {
    }

    void load(InStream& in) override { in >> value; }
    void save(OutStream& out) const override { out << value; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new Item(*this); }

    qint32 value = 0;
};

inline TagRegistrar const s_itemRegistration(Item::Tag, QStringLiteral("CommTestItem"),
                                             &createAs<Archive::ObjectBase, Item>, &typeid(Archive::ObjectBase));

// Arrays of the replicated test database, deliberately not in ascending order.
constexpr unsigned int kItems = 3;   // capacity 1000
constexpr unsigned int kOther = 1;   // capacity 100
constexpr unsigned int kWide = 2;    // capacity 70000: ids beyond the 16 bits of a message

inline Archive::ArrayInitialiser const* replicaArrays()
{
    static Archive::ArrayInitialiser const arrays[] = {
        {kItems, 0x80000000u, QStringLiteral("items"), 1000},
        {kOther, 0x80000000u, QStringLiteral("other"), 100},
        {kWide, 0x80000000u, QStringLiteral("wide"), 70000},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    return arrays;
}

// The remote-change callback's calls.
class RemoteCalls
{
public:
    struct Call {
        unsigned int dbId;
        Comm::ChangedIds changed;
        Comm::RemoteEvent event;
        QVariant peer;
    };

    Comm::RemoteChangeCallback callback()
    {
        return [this](unsigned int dbId, Comm::ChangedIds const& changed, Comm::RemoteEvent event, QVariant peer) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_calls.push_back({dbId, changed, event, peer});
            }
            m_changed.notify_all();
        };
    }
    // Waits until at least `count` calls came; false after 10 s.
    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_calls.size() >= count; });
    }
    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Call> m_calls;
};

// Two replicas of one database (the same unique id) in two replication
// modules joined by a loopback link: side A and side B. Both are connected,
// with remote edits enabled, and running.
class ReplicaPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("replica");
        m_idA = Archive::initialiseDatabase(description, replicaArrays(), Archive::NoId);
        m_idB = Archive::initialiseDatabase(description, replicaArrays(), Archive::NoId);
        m_dbA = Archive::getDb(m_idA);
        m_dbB = Archive::getDb(m_idB);
        QUuid const uuid = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
        m_dbA->mutateUuid(uuid);
        m_dbB->mutateUuid(uuid);
        LoopbackConduit::join(m_conduitA, m_conduitB);
        for (Side side : {Side::A, Side::B}) {
            module(side).addDatabase(id(side));
            module(side).enableDatabaseRemoteEdits(id(side), true);
            module(side).connectDatabase(id(side), peerOf(side), calls(side).callback());
            module(side).start(&conduit(side));
        }
    }

    void TearDown() override
    {
        m_moduleA.stop();
        m_moduleB.stop();
        m_conduitA.waitIdle();
        m_conduitB.waitIdle();
        Archive::cleanupDatabase(m_idA);
        Archive::cleanupDatabase(m_idB);
    }

    enum class Side { A, B };
    Comm::CommSynchro& module(Side side) { return side == Side::A ? m_moduleA : m_moduleB; }
    LoopbackConduit& conduit(Side side) { return side == Side::A ? m_conduitA : m_conduitB; }
    Archive::Database* db(Side side) { return side == Side::A ? m_dbA : m_dbB; }
    unsigned int id(Side side) { return side == Side::A ? m_idA : m_idB; }
    RemoteCalls& calls(Side side) { return side == Side::A ? m_callsA : m_callsB; }
    static QVariant peerOf(Side side) { return side == Side::A ? QVariant(QStringLiteral("to B")) : QVariant(QStringLiteral("to A")); }
    std::shared_ptr<Comm::NetController> controller(Side side) { return module(side).controllerOf(id(side)); }

    // Runs the change in an edit context of its own and commits it.
    static void edit(Archive::Database* db, std::function<void()> const& change)
    {
        db->createContext();
        change();
        db->commitContext();
    }
    static unsigned int add(Archive::Database* db, qint32 value, unsigned int objId = Archive::NoId,
                            unsigned int arrayId = kItems)
    {
        edit(db, [&] { db->addObject(arrayId, objId, Archive::ObjectPtr<Archive::ObjectBase>(new Item(value))); });
        return objId;
    }
    static qint32 valueOf(Archive::Database* db, unsigned int objId, unsigned int arrayId = kItems)
    {
        Archive::ConstObjectPtr<Item> const item = db->get(arrayId, objId);
        return item ? item->value : -1;
    }
    // Puts a slot into the given state on one side only, as a peer's forced record would.
    static void forceSlot(Archive::Database* db, unsigned int objId, quint32 sequence, quint32 editTime, qint32 value,
                          bool present = true, unsigned int arrayId = kItems)
    {
        Archive::EditRecordList records;
        Archive::EditRecord record;
        record.arrayId = arrayId;
        record.objId = objId;
        record.editTime = editTime;
        if (present) {
            auto* item = new Item(value);
            item->setObjectId(objId);
            record.kind = db->get(arrayId, objId) ? Archive::EditRecord::Changed : Archive::EditRecord::Inserted;
            record.object = Archive::PointerBase(item, sequence, editTime);
        } else {
            record.kind = Archive::EditRecord::Removed;
            record.expectedSequence = sequence - 1;
        }
        records.push_back(record);
        ASSERT_TRUE(db->handleRemoteEdit(records, editTime));
    }

    // Returns when each side has finished every message the other sent, and
    // every message those sent in turn. Stopping a module finishes its queue
    // and starting it again restores its controller; delivery is held
    // meanwhile, so that what one side sends while the other is stopped
    // waits for it instead of being dropped. Done once a whole round sends
    // nothing.
    void settle()
    {
        for (int round = 0; round < 100; ++round) {
            std::size_t const sentBefore = m_conduitA.sentTotal() + m_conduitB.sentTotal();
            ASSERT_TRUE(m_conduitA.waitIdle());
            ASSERT_TRUE(m_conduitB.waitIdle());
            m_conduitA.hold();
            m_conduitB.hold();
            m_moduleA.stop();
            m_moduleB.stop();
            m_moduleA.start(&m_conduitA);
            m_moduleB.start(&m_conduitB);
            m_conduitA.resume();
            m_conduitB.resume();
            if (m_conduitA.sentTotal() + m_conduitB.sentTotal() == sentBefore)
                return;
        }
        FAIL() << "the replicas kept sending to each other";
    }

    std::vector<std::pair<unsigned int, unsigned int>> crcs(Side side)
    {
        std::vector<std::pair<unsigned int, unsigned int>> out;
        db(side)->getArrayCrcs(out);
        return out;
    }

    // Declared before the modules, which stop (and let go of them) first.
    LoopbackConduit m_conduitA{QVariant(QStringLiteral("from B"))};
    LoopbackConduit m_conduitB{QVariant(QStringLiteral("from A"))};
    RemoteCalls m_callsA;
    RemoteCalls m_callsB;
    Comm::CommSynchro m_moduleA;
    Comm::CommSynchro m_moduleB;
    Archive::DatabaseId m_idA = Archive::NoId;
    Archive::DatabaseId m_idB = Archive::NoId;
    Archive::Database* m_dbA = nullptr;
    Archive::Database* m_dbB = nullptr;
};

// The bytes of a big-endian 32-bit value.
inline QByteArray be32(quint32 value)
{
    QByteArray out(4, '\0');
    out[0] = char(value >> 24);
    out[1] = char(value >> 16);
    out[2] = char(value >> 8);
    out[3] = char(value);
    return out;
}
inline QByteArray be16(quint16 value)
{
    return be32(value).mid(2);
}

// The messages a conduit sent with the given command.
inline std::vector<QByteArray> withCommand(std::vector<QByteArray> const& messages, qint32 command)
{
    std::vector<QByteArray> out;
    for (QByteArray const& message : messages) {
        if (message.size() >= 20 && message.mid(16, 4) == be32(quint32(command)))
            out.push_back(message);
    }
    return out;
}
