/*
 * Replicates one database to its peer. The hooks for local edits gather a commit into one batch
 * message and hand it to submit(), which sends it or, while the peer synchronises or a request of
 * this side runs, keeps its bytes in order for a later flush. Received batches and id messages are
 * checked against the local arrays before they reach the database. The held messages and the two
 * states that cause holding are used under m_outMutex. abandon() takes the controller out of
 * service and returns once the message being handled and the running request have ended.
 */
#include "net_controller.h"
#include "comm_synchro.h"
#include "message_in.h"

#include <archive/archive_array.h>
#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_record_list.h>
#include <archive/object_base.h>
#include <archive/pointer_base.h>

#include <gorvik_core/block_buffer.h>
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>

#include <os/logging.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace Comm {

namespace {

constexpr unsigned int kDivergenceLogLevel = 131;

} // namespace

std::string NetController::arrayList(std::set<unsigned int> const& arrays)
{
    // The set is sorted, so arrays 9, 2 and 5 give "2, 5, 9"; an empty set gives "none".
    std::string text;
    for (unsigned int id : arrays) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(id);
    }
    return text.empty() ? std::string("none") : text;
}

std::string NetController::arrayList(ChangedIds const& changed)
{
    std::set<unsigned int> arrays;
    for (auto const& item : changed)
        arrays.insert(item.first);
    return arrayList(arrays);
}

// The database must already be registered under dbId, since its unique id is read here. That id
// opens the messages built in this class.
NetController::NetController(CommSynchro& module, unsigned int dbId, QVariant const& peer,
                             RemoteChangeCallback callback)
    : m_module(module)
    , m_dbId(dbId)
    , m_uuid(Archive::getDb(dbId)->getUuid())
    , m_peer(peer)
    , m_callback(std::move(callback))
{
}

NetController::~NetController()
{
    // Waits for a request of this controller that still runs.
    m_sendLock.acquire();
    std::lock_guard<std::mutex> lock(m_outMutex);
    m_delayed.clear();
    m_sendLock.release();
}

Archive::Database* NetController::database() const
{
    return Archive::getDb(m_dbId);
}

bool NetController::isBuffering() const
{
    std::lock_guard<std::mutex> lock(m_outMutex);
    return m_buffering;
}

// Counts messages held for either reason, the peer's synchronisation or a request of this side.
std::size_t NetController::delayedMessageCount() const
{
    std::lock_guard<std::mutex> lock(m_outMutex);
    return m_delayed.size();
}

std::optional<std::chrono::steady_clock::time_point> NetController::peerSyncDeadline(
    std::chrono::milliseconds timeout) const
{
    std::lock_guard<std::mutex> lock(m_outMutex);
    if (!m_buffering)
        return std::nullopt;
    // Measured from the first start of buffering, so a peer that asks again does not move the
    // deadline.
    return m_bufferingSince + timeout;
}

bool NetController::endStalledPeerSync(std::chrono::steady_clock::time_point now, std::chrono::milliseconds timeout)
{
    std::size_t held = 0;
    std::size_t unsent = 0;
    {
        std::lock_guard<std::mutex> lock(m_outMutex);
        // At exactly the deadline the synchronisation counts as stalled, which agrees with
        // peerSyncDeadline(): a thread that wakes at that moment finds it due.
        if (!m_buffering || now - m_bufferingSince < timeout)
            return false;
        // Cleared in the same locked section as the test, so a synchronisation that ends or starts
        // anew meanwhile is not ended by mistake.
        m_buffering = false;
        held = m_delayed.size();
        // A request of this side that runs sends them when it ends: not yet
        // sent, and the callback is told so.
        unsent = m_requestRunning ? held : flushHeldMessagesLocked();
    }
    Logging::_gLog(kDivergenceLogLevel,
                   "The peer did not complete its synchronisation of database %u within %lld s: %llu held "
                   "message(s), %llu of them sent without it",
                   m_dbId, (long long)std::chrono::duration_cast<std::chrono::seconds>(timeout).count(),
                   (unsigned long long)held, (unsigned long long)(held - unsent));
    // With 3 messages held and 1 failed send, unsent is 1: the log says 2 were sent and the event
    // is PeerSyncStalledHeldUnsent. With a request running, unsent equals held, so none count as
    // sent.
    RemoteEvent const event = held == 0 ? PeerSyncStalledNothingHeld
                              : unsent == 0 ? PeerSyncStalled
                                            : PeerSyncStalledHeldUnsent;
    // Called after m_outMutex is let go: a callback that commits to this database would come back
    // through submit(), which locks that mutex, and it is not recursive.
    notifyRemoteChange(ChangedIds(), event, m_peer);
    return true;
}

void NetController::abandon()
{
    // Set before the wake-up. In the other order a request could register its reply between the
    // two steps, miss the wake-up and still find the flag clear.
    m_abandoned = true;
    // A request that registers its reply after this sees the flag instead.
    m_module.wakeRequests(*this);
    {
        // A message being applied writes into the database until it is done.
        std::lock_guard<std::recursive_mutex> handling(m_handling);
    }
    // So does a running request, woken above, and it may still call the
    // callback; a later one finds the controller out of service.
    m_sendLock.acquire();
    // Taken only to wait for its holder, so it is given back at once.
    m_sendLock.release();
}

void NetController::beginEdit(unsigned int editTime)
{
    // Decided once for the whole commit: enabling remote edits halfway through does not produce a
    // batch that lacks the earlier changes.
    m_inBatch = m_remoteEditsEnabled && !m_abandoned;
    if (!m_inBatch)
        return;
    m_batchFits = true;
    m_batchArrays.clear();
    m_batch.start(m_uuid);
    m_batch.stream() << qint32(EditBatch) << quint32(editTime);
}

void NetController::objectChanged(unsigned int arrayId, Archive::PointerBase& object)
{
    // An empty slot has no object to take an id from or to write, so it is passed over.
    if (m_inBatch && object.holdsObject())
        writeChange(arrayId, object.object()->getObjectId(), ObjectChanged, &object, object.getSequenceNum());
}

void NetController::objectInserted(unsigned int arrayId, Archive::PointerBase& object)
{
    if (m_inBatch && object.holdsObject())
        writeChange(arrayId, object.object()->getObjectId(), ObjectInserted, &object, object.getSequenceNum());
}

void NetController::objectRemoved(unsigned int arrayId, unsigned int objId, unsigned int sequence)
{
    // The object is not needed here: a removal record ends after its sequence number.
    if (m_inBatch)
        writeChange(arrayId, objId, ObjectRemoved, nullptr, sequence);
}

void NetController::writeChange(unsigned int arrayId, unsigned int objId, BatchOperation operation,
                                Archive::PointerBase const* object, unsigned int sequence)
{
    // Noted before the early return, so that the log line in endEdit() also names arrays changed
    // after the batch had already failed.
    m_batchArrays.insert(arrayId);
    if (!m_batchFits)
        return;
    // Both ids must be below 65536. Array 3 with object 5 packs to 0x00030005, while object 70000
    // makes the whole batch unfit.
    if (!fitsPackedId(arrayId, objId)) {
        m_batchFits = false;
        return;
    }
    // The commit is under way: a failing save must not leave it half applied.
    try {
        OutStream& out = m_batch.stream();
        out << packId(arrayId, objId) << quint8(operation) << quint32(sequence);
        if (object)
            writeOwnedObject<Archive::ObjectBase>(out, object->object());
    } catch (std::exception const&) {
        // Part of a record may already be in the buffer, so nothing more is added and endEdit()
        // discards the batch.
        m_batchFits = false;
    }
}

void NetController::endEdit()
{
    if (!m_inBatch)
        return;
    m_inBatch = false;
    // Takes the place of the next packed id; the receiver reads it as EndPackedId and stops.
    m_batch.stream() << qint32(EndMarker);
    // One change that cannot be written drops the whole commit, so the peer never gets a part of
    // it as if it were complete.
    if (!m_batchFits || !m_batch.isValid()) {
        Logging::_gLog(kDivergenceLogLevel,
                       "Cannot replicate a commit of database %u (arrays %s): it cannot be written as a message",
                       m_dbId, arrayList(m_batchArrays).c_str());
        m_batch.clear();
        return;
    }
    submit(m_batch, arrayList(m_batchArrays));
}

void NetController::cancelEdit()
{
    m_inBatch = false;
    m_batch.clear();
}

void NetController::allocateId(unsigned int arrayId, unsigned int objId)
{
    sendIdMessage(IdAllocated, arrayId, objId);
}

void NetController::recoverId(unsigned int arrayId, unsigned int objId)
{
    sendIdMessage(IdRecovered, arrayId, objId);
}

void NetController::sendIdMessage(Command command, unsigned int arrayId, unsigned int objId)
{
    // Id messages go out on their own, outside any batch, so they test the two flags themselves
    // instead of relying on m_inBatch.
    if (!m_remoteEditsEnabled || m_abandoned)
        return;
    std::string const arrays = std::to_string(arrayId);
    if (!fitsPackedId(arrayId, objId)) {
        Logging::_gLog(kDivergenceLogLevel, "Cannot replicate id %u of database %u (array %s): it does not fit a message",
                       objId, m_dbId, arrays.c_str());
        return;
    }
    MessageOut message;
    message.start(m_uuid);
    message.stream() << qint32(command) << packId(arrayId, objId);
    submit(message, arrays);
}

void NetController::sendOrBufferMessage(MessageOut& message)
{
    // The array text is used only in the log line of a failed send.
    submit(message, std::string("unknown"));
}

void NetController::submit(MessageOut& message, std::string const& arrays)
{
    // Held through the send as well as the test: a message of another thread can neither overtake
    // this one nor slip in ahead of the held messages during a flush.
    std::lock_guard<std::mutex> lock(m_outMutex);
    if (m_buffering || m_requestRunning) {
        HeldMessage held;
        held.bytes = std::make_unique<BlockBuffer>();
        held.arrays = arrays;
        // Leaves the caller's message empty and invalid; it needs start() before it can be written
        // again.
        message.moveTo(*held.bytes);
        m_delayed.push_back(std::move(held));
        return;
    }
    send(m_peer, message, arrays);
}

// The caller holds m_outMutex. Messages go out in the order they were held, and the result is the
// number that failed. A failed message is not put back, and the ones after it are still tried.
std::size_t NetController::flushHeldMessagesLocked()
{
    std::vector<HeldMessage> held;
    held.swap(m_delayed);
    MessageOut message;
    std::size_t failed = 0;
    for (HeldMessage& item : held) {
        // One message object serves the whole list: adopting the next bytes drops those just sent.
        message.adopt(*item.bytes);
        if (!send(m_peer, message, item.arrays))
            ++failed;
    }
    return failed;
}

bool NetController::send(QVariant const& peer, MessageOut const& message, std::string const& arrays)
{
    if (m_module.sendMessage(peer, message))
        return true;
    // The peer misses this message until a synchronisation brings the replicas together.
    Logging::_gLog(kDivergenceLogLevel, "Failed to send replication message %d of database %u (arrays %s)",
                   message.getCommand(), m_dbId, arrays.c_str());
    return false;
}

void NetController::startBuffering()
{
    std::lock_guard<std::mutex> lock(m_outMutex);
    // A repeated start keeps the first time. With a timeout of 30 s, starts at 0 s and 20 s still
    // give a deadline at 30 s.
    if (!m_buffering)
        m_bufferingSince = std::chrono::steady_clock::now();
    m_buffering = true;
    // What was held back stays held, in order: a peer that asks again
    // (a repeated or restarted synchronisation) may never get as far as
    // taking it with its own sync request, and a batch it already has is
    // refused by its sequence numbers, so sending it afterwards is harmless.
}

void NetController::stopBuffering()
{
    std::lock_guard<std::mutex> lock(m_outMutex);
    m_buffering = false;
    // While a request of this side runs, the messages stay held and go out when that request ends.
    if (!m_requestRunning)
        flushHeldMessagesLocked();
}

void NetController::notifyRemoteChange(ChangedIds const& changed, RemoteEvent event, QVariant const& peer)
{
    // Out of service, the callback's owner is on its way out.
    if (m_callback && !m_abandoned)
        m_callback(m_dbId, changed, event, peer);
}

Archive::Array* NetController::checkedArray(Archive::Database& database, qint64 arrayId, qint64 objId,
                                            char const* what) const
{
    // Stays null for an id out of range as well as for an array that is not found, so one test
    // below covers both.
    Archive::Array* array = nullptr;
    if (arrayId >= 0 && arrayId < qint64(Archive::NoId))
        array = Archive::getArray(unsigned(arrayId), database.getId());
    // The null test comes first because idLimit() needs an array. With a limit of 100, object ids
    // 0 to 99 pass and 100 is refused.
    if (!array || objId < 0 || objId >= qint64(array->idLimit())) {
        Logging::_gLog(kDivergenceLogLevel, "Dropped %s of database %u: array %lld, object %lld does not fit", what,
                       m_dbId, (long long)arrayId, (long long)objId);
        throw std::runtime_error("Replication message names an unknown array or object");
    }
    return array;
}

bool NetController::applyRemote(Archive::Database& database, Archive::EditRecordList& records,
                                ChangedIds const& changed, unsigned int editTime, char const* what)
{
    // The database decides whether the sequence numbers fit; a refusal is logged here and reported
    // as false, not thrown.
    if (database.handleRemoteEdit(records, editTime))
        return true;
    Logging::_gLog(kDivergenceLogLevel,
                   "Dropped %s of database %s (%u) for arrays %s: its sequence numbers do not fit this replica",
                   what, qPrintable(database.getName()), m_dbId, arrayList(changed).c_str());
    return false;
}

void NetController::handleObjectsChangedMessage(MessageIn& message, QVariant const& peer)
{
    if (!m_remoteEditsEnabled) {
        // No part of the batch is read, so the callback gets an empty set of changes.
        notifyRemoteChange(ChangedIds(), RemoteChangesRefused, peer);
        return;
    }
    Archive::Database* db = database();
    InStream& in = message.stream();
    Archive::EditRecordList records;
    ChangedIds changed;
    quint32 editTime = 0;
    // An exception while bytes are still unread is passed on from here, before applyRemote(), so
    // no record of that batch reaches the database.
    try {
        quint32 packed = 0;
        in >> editTime >> packed;
        while (packed != EndPackedId) {
            unsigned int const arrayId = packedArrayId(packed);
            unsigned int const objId = packedObjectId(packed);
            // Checked before anything is recorded for this id; an unknown array or object throws.
            checkedArray(*db, arrayId, objId, "an edit batch");
            changed[arrayId].insert(objId);
            quint8 operation = 0;
            in >> operation;
            Archive::EditRecord record;
            record.arrayId = arrayId;
            record.objId = objId;
            if (operation == ObjectChanged || operation == ObjectInserted) {
                quint32 sequence = 0;
                in >> sequence;
                std::unique_ptr<Archive::ObjectBase> object = readOwnedObject<Archive::ObjectBase>(in);
                if (!object) {
                    // A slot cannot be changed into nothing: removals say so themselves.
                    Logging::_gLog(kDivergenceLogLevel, "Dropped an edit batch of database %u: no object for %u/%u",
                                   m_dbId, arrayId, objId);
                    throw std::runtime_error("Edit batch changes an object into nothing");
                }
                // The id comes from the packed word, so the object and its record name the same
                // slot.
                object->setObjectId(objId);
                record.kind = operation == ObjectChanged ? Archive::EditRecord::Changed : Archive::EditRecord::Inserted;
                // After release() the unique_ptr no longer frees the object; the record carries
                // it, together with the sequence number the peer sent.
                record.object = Archive::PointerBase(object.release(), sequence, 0);
                records.push_back(std::move(record));
            } else if (operation == ObjectRemoved) {
                quint32 sequence = 0;
                in >> sequence;
                record.kind = Archive::EditRecord::Removed;
                // A removal brings no object, so its sequence number travels in the record itself.
                record.expectedSequence = sequence;
                records.push_back(std::move(record));
            }
            in >> packed;
        }
    } catch (std::runtime_error const&) {
        // Cut short: the records read completely are applied.
        if (!message.atEnd())
            throw;
    }
    // True for a batch without changes or one cut off inside its first record; the callback is
    // then not called.
    if (records.empty())
        return;
    applyRemote(*db, records, changed, editTime, "an edit batch");
    notifyRemoteChange(changed, RemoteChangesApplied, peer);
}

void NetController::handleIdAllocationMessage(bool allocate, MessageIn& message, QVariant const&)
{
    // Ignored without calling the callback, unlike a refused edit batch.
    if (!m_remoteEditsEnabled)
        return;
    Archive::Database* db = database();
    quint32 packed = 0;
    message.stream() >> packed;
    unsigned int const arrayId = packedArrayId(packed);
    unsigned int const objId = packedObjectId(packed);
    // Outside the try block on purpose of order: an unknown array or object still throws to the
    // caller, while a failed reservation below does not.
    checkedArray(*db, arrayId, objId, "an id message");
    try {
        db->handleRemoteIdAllocation(allocate, arrayId, objId);
    } catch (std::runtime_error const&) {
        // An id that cannot be reserved or given back here: the batch that
        // uses it tells whether the replicas still agree.
    }
}

} // namespace Comm
