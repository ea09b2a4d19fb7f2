/*
 * Turns one input into one replication message and hands it straight to a database's controller.
 * The first byte picks the handler and the rest is the message body. Each input that has a first
 * byte gets its own database, built with the same objects and torn down on return, so edits made
 * by one input do not carry over in it. The communication module and its conduit are shared by the
 * whole process and started once.
 */
#include "fuzz_feeders.h"

#include <comm/comm_synchro.h>
#include <comm/comm_types.h>
#include <comm/message_conduit.h>
#include <comm/message_in.h>
#include <comm/net_controller.h>

#include <archive/archive_database.h>
#include <archive/archive_types.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <QByteArray>
#include <QUuid>
#include <QVariant>

#include <stdexcept>
#include <memory>

namespace {

// The peer's end: what this side answers goes nowhere.
class DiscardingConduit : public Comm::MessageConduit
{
public:
    bool sendMessage(QVariant const&, Comm::MessageOut const&) override { return true; }
};

// Arrays of the replicated database; ids of the last do not fit a message's 16 bits.
Archive::ArrayInitialiser const* replicatedArrays()
{
    // Static, so the returned pointer stays valid after the call. The 70000 of "wide" is past
    // 65535, the largest 16-bit value.
    static Archive::ArrayInitialiser const arrays[] = {
        {3, 0x80000000u, QStringLiteral("items"), 1000},
        {1, 0x80000000u, QStringLiteral("other"), 100},
        {2, 0x80000000u, QStringLiteral("wide"), 70000},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    return arrays;
}

Comm::CommSynchro& runningModule()
{
    // Constructed before the module and so destroyed after it: the module is started with a
    // pointer to this conduit.
    static DiscardingConduit conduit;
    static Comm::CommSynchro module;
    // The initialiser of a static runs once, so later calls return the module without starting it
    // again.
    static bool const started = (module.start(&conduit), true);
    (void)started;
    return module;
}

// A fresh database with a few objects, replicated with remote edits allowed.
class LiveDatabase
{
public:
    LiveDatabase()
        : m_module(runningModule())
    {
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("replica");
        m_id = Archive::initialiseDatabase(description, replicatedArrays(), Archive::NoId);
        Archive::Database* db = Archive::getDb(m_id);
        // A fixed UUID gives the same identity on every run, so an input behaves the same when it
        // is replayed.
        db->mutateUuid(QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
        db->createContext();
        for (unsigned int arrayId : {3u, 1u}) {
            // Ids 0, 1 and 5 leave a gap at 2 to 4, so a message can name a present object, a free
            // id between two objects or one past the last. "wide" stays empty.
            for (unsigned int objId : {0u, 1u, 5u}) {
                unsigned int id = objId;
                db->addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(new Archive::ObjectBase));
            }
        }
        db->commitContext();
        m_module.addDatabase(m_id);
        m_module.enableDatabaseRemoteEdits(m_id, true);
        m_module.connectDatabase(m_id, QVariant(), [](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent, QVariant) {});
    }
    ~LiveDatabase()
    {
        // Undoes the constructor in reverse: the module lets go of the id before the database
        // behind it is cleaned up.
        m_module.disconnectDatabase(m_id);
        m_module.removeDatabase(m_id);
        Archive::cleanupDatabase(m_id);
    }
    LiveDatabase(LiveDatabase const&) = delete;
    LiveDatabase& operator=(LiveDatabase const&) = delete;

    std::shared_ptr<Comm::NetController> controller() const { return m_module.controllerOf(m_id); }

private:
    Comm::CommSynchro& m_module;
    Archive::DatabaseId m_id;
};

} // namespace

bool feedReplicationMessage(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    LiveDatabase live;
    // Declared after the database, so this reference is dropped before the database's destructor
    // runs.
    std::shared_ptr<Comm::NetController> const controller = live.controller();
    if (!controller)
        return false;
    Comm::MessageIn message;
    message.setData(QByteArray(reinterpret_cast<char const*>(data + 1), int(size - 1)));
    QVariant const peer;
    // As the synchronisation thread handles a queued message; only the
    // stream's and the database's errors are expected of damaged data.
    try {
        // The remainder is compared with the message types, so bytes 1 and 10 choose the same
        // handler. A remainder without a case does nothing and still counts as success.
        switch (data[0] % 9) {
        case Comm::EditBatch:
            controller->handleObjectsChangedMessage(message, peer);
            break;
        case Comm::IdAllocated:
        case Comm::IdRecovered:
            // Both id messages share a handler; the flag is true for an allocation and false for a
            // recovery.
            controller->handleIdAllocationMessage(data[0] % 9 == Comm::IdAllocated, message, peer);
            break;
        case Comm::SyncStatusRequest:
            controller->handleDbSyncStatusRequest(message, peer);
            break;
        case Comm::SyncRequest:
            controller->handleDbSyncRequest(message, peer);
            break;
        case Comm::DelayedMessagesRequest:
            controller->handleDbSyncDelayedMessagesRequest(message, peer);
            break;
        default:
            break;
        }
    } catch (std::runtime_error const&) {
    }
    return true;
}
