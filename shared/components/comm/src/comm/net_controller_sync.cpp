/*
 * Brings two replicas of a database back together in three exchanges, with the asking and the
 * answering side of each. The status exchange compares array checksums and lists the slots of
 * arrays that differ; the sync exchange pushes slots newer here and pulls those newer at the peer;
 * the delayed-messages exchange lets the peer send what it held back since the status request. The
 * asking side must run them in that order, as the reports filled by the first drive the second. A
 * Request object wraps each exchange, while the handlers answer directly and share the edit lock
 * and the buffering state with the commits.
 */
#include "net_controller.h"
#include "comm_synchro.h"
#include "message_in.h"
#include "pending_reply.h"

#include <archive/archive_array.h>
#include <archive/archive_database.h>
#include <archive/edit_record_list.h>
#include <archive/object_base.h>
#include <archive/pointer_base.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>

#include <os/debug.h>
#include <os/event.h>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Comm {

namespace {

using ArrayCrcs = std::vector<std::pair<unsigned int, unsigned int>>;

// The clamping comes before the narrowing to int, so that a large count is not cut down to its low
// bits. A negative time-out becomes 0, one beyond Event::Infinite becomes Event::Infinite.
int toWaitTime(std::chrono::milliseconds timeout)
{
    return int(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, Event::Infinite));
}

// Whole seconds, used as the edit time of an applied batch; the records in the batch keep the
// peer's own edit times.
unsigned int now()
{
    return unsigned(std::time(nullptr));
}

// Maps a code read from the peer to the enum. A value outside SyncDone to SyncNoController counts
// as SyncFailed, so a new result code has to lie between those two to get through.
SyncResult peerResult(qint32 result)
{
    return result >= SyncDone && result <= SyncNoController ? SyncResult(result) : SyncFailed;
}

} // namespace

// One request of a controller, from taking its send lock to letting it go:
// while it lives the controller's outgoing messages are held back, and its
// pending reply is listed under its request id. It runs on the caller's
// thread (a worker of the thread pool, for the pulls); the caller keeps the
// controller alive. While it lives abandon() waits for it, so the database
// and the callback's owner stay for as long as it finds the controller in
// service once made.
class NetController::Request
{
public:
    // Blocks until the previous request of this controller has ended. The semaphore has a single
    // permit, so making a second Request on a thread that already holds one would wait for ever.
    // The running flag is set before the caller reads the database: commits made from then on are
    // held back and follow the exchange instead of mixing with it.
    explicit Request(NetController& controller)
        : m_controller(controller)
    {
        m_controller.m_sendLock.acquire();
        {
            std::lock_guard<std::mutex> lock(m_controller.m_outMutex);
            m_controller.m_requestRunning = true;
        }
        m_id = m_controller.m_module.registerReply(m_controller, m_pending);
    }

    // Undoes the constructor in an order that matters. The reply is unlisted first, because
    // m_pending is about to go away and must not be filled any more. The send lock goes last, so
    // that neither the next request nor abandon() proceeds before the held messages are dealt
    // with.
    ~Request()
    {
        m_controller.m_module.unregisterReply(m_controller, m_id);
        {
            // Clearing the flag and flushing share one locked section; otherwise a new commit's
            // message could overtake the older ones held back.
            std::lock_guard<std::mutex> lock(m_controller.m_outMutex);
            m_controller.m_requestRunning = false;
            // While the peer synchronises, the messages stay held even though this request is
            // over; ending the peer's synchronisation sends them.
            if (!m_controller.m_buffering)
                m_controller.flushHeldMessagesLocked();
        }
        m_controller.m_sendLock.release();
    }

    Request(Request const&) = delete;
    Request& operator=(Request const&) = delete;

    quint32 id() const { return m_id; }
    // Checked once the request is made, before the database is touched:
    // abandon() either waits for this request or has marked it already.
    bool inService() const { return !m_controller.m_abandoned; }

    // Sends the request while the synchronisation thread runs and waits for
    // the reply; false on a failed send, a time-out, or when the module
    // stopped or the controller was taken out of service meanwhile.
    bool exchange(QVariant const& peer, MessageOut const& request, std::chrono::milliseconds timeout)
    {
        if (!m_controller.m_module.isSynchroRunning() || m_controller.m_abandoned)
            return false;
        // Uses send() directly: the request itself would be held back if it went through submit(),
        // since a request is running.
        if (!m_controller.send(peer, request, "all"))
            return false;
        if (!m_pending.arrived.wait(toWaitTime(timeout)))
            return false;
        // The event is also set to wake the waiter when the module stops or the controller is
        // abandoned, so waking up alone does not prove that a reply came.
        return m_controller.m_module.isSynchroRunning() && !m_controller.m_abandoned;
    }

    // Holds a reply once exchange() has returned true, and lives no longer than this Request.
    MessageIn& reply() { return m_pending.reply; }

private:
    NetController& m_controller;
    PendingReply m_pending;
    quint32 m_id = 0;
};

// The caller must hold the edit lock and have checked objId against the array. The record is
// appended last, so a stream that throws part-way leaves the list as it was, and the caller's set
// of changed ids, filled after the return, stays in step with it.
void NetController::readSlotRecord(InStream& in, Archive::Array& array, Archive::EditRecordList& records,
                                   unsigned int objId) const
{
    quint32 sequence = 0;
    quint32 editTime = 0;
    in >> sequence >> editTime;
    std::unique_ptr<Archive::ObjectBase> object = readOwnedObject<Archive::ObjectBase>(in);
    Archive::EditRecord record;
    record.arrayId = array.getId();
    record.objId = objId;
    // The peer's edit time forces the record past the sequence checks.
    record.editTime = editTime;
    if (!object) {
        record.kind = Archive::EditRecord::Removed;
        // The removal itself took one sequence number: a slot removed at sequence 8 held its
        // object at 7, and 7 is what the record expects to find.
        record.expectedSequence = sequence - 1;
    } else {
        object->setObjectId(objId);
        // Chosen by what the local slot holds now, not by what the peer did: an object the peer
        // changed is an insertion here if the local slot is empty.
        record.kind = array.getObject(objId).holdsObject() ? Archive::EditRecord::Changed : Archive::EditRecord::Inserted;
        // The record takes over the object, together with the peer's sequence and edit time, so
        // both sides end up with the same version numbers.
        record.object = Archive::PointerBase(object.release(), sequence, editTime);
    }
    records.push_back(std::move(record));
}

// Fills the reports with the slots that differ and decides for each which side is newer. Arrays
// with equal checksums are missing from the reply and so from the reports; an array that is in the
// reply gets an entry even if its list stays empty.
SyncResult NetController::requestDbSyncStatus(QVariant const& peer, DiffReports& reports)
{
    reports.clear();
    Request request(*this);
    if (!request.inService())
        return SyncFailed;
    Archive::Database* db = database();
    ArrayCrcs crcs;
    db->getArrayCrcs(crcs);
    MessageOut message;
    message.start(m_uuid);
    OutStream& out = message.stream();
    out << qint32(SyncStatusRequest) << quint32(request.id());
    for (auto const& pair : crcs)
        out << qint32(pair.first) << quint32(pair.second);
    out << qint32(EndMarker);
    if (!request.exchange(peer, message, m_module.replyTimeout()))
        return SyncFailed;

    MessageIn& reply = request.reply();
    InStream& in = reply.stream();
    // Taken after the wait, so that local commits are not blocked while the peer answers. The
    // reports therefore describe the slots as they are now, possibly newer than the checksums
    // sent; doDbSync() checks the sequences again before using them.
    std::lock_guard<CriticalSection> edit(db->editLock());
    Archive::Array* array = nullptr;
    qint64 lastSlot = -1;
    // Local slots past the peer's last one: the peer has never seen them.
    auto reportBeyond = [&]() {
        if (!array)
            return;
        std::vector<ObjectDiffReport>& list = reports[array->getId()];
        // With lastSlot still -1 the loop starts at slot 0. If the peer's last slot was 9 and this
        // side has 12 slots, slots 10 and 11 are reported.
        for (std::size_t i = std::size_t(lastSlot + 1); i < array->getSlotCount(); ++i) {
            Archive::PointerBase const local = array->getObject(unsigned(i));
            // An empty slot with sequence 0 has no version to pass on; an empty one with a higher
            // sequence is a removal and is reported.
            if (!local.holdsObject() && local.getSequenceNum() == 0)
                continue;
            ObjectDiffReport report;
            report.objectId = quint32(i);
            report.localSequence = local.getSequenceNum();
            report.localEditTime = local.getEditTime();
            report.localIsNull = !local.holdsObject();
            report.remoteIsNull = true;
            // Makes doDbSync() push the slot instead of asking for it.
            report.localIsNewer = true;
            list.push_back(report);
        }
        array = nullptr;
    };
    try {
        for (;;) {
            qint32 arrayId = EndMarker;
            in >> arrayId;
            if (arrayId == EndMarker)
                break;
            // No slot is known yet, so object id 0 stands in and the call checks the array id.
            array = checkedArray(*db, arrayId, 0, "a sync status reply");
            lastSlot = -1;
            std::vector<ObjectDiffReport>& list = reports[array->getId()];
            for (;;) {
                qint32 slot = EndMarker;
                in >> slot;
                if (slot == EndMarker)
                    break;
                checkedArray(*db, arrayId, slot, "a sync status reply");
                quint32 remoteSequence = 0;
                quint32 remoteEditTime = 0;
                bool remoteIsNull = true;
                in >> remoteSequence >> remoteEditTime >> remoteIsNull;
                // Keeps the highest slot whatever the order of arrival: 4 followed by 2 leaves 4.
                lastSlot = std::max<qint64>(lastSlot, slot);
                Archive::PointerBase const local = array->getObject(unsigned(slot));
                ObjectDiffReport report;
                report.objectId = quint32(slot);
                report.localSequence = local.getSequenceNum();
                report.remoteSequence = remoteSequence;
                report.localEditTime = local.getEditTime();
                report.remoteEditTime = remoteEditTime;
                report.localIsNull = !local.holdsObject();
                report.remoteIsNull = remoteIsNull;
                if (remoteSequence == report.localSequence && remoteEditTime == report.localEditTime) {
                    // A removal and a change of one version in the same second: the
                    // removal wins on both sides, or the object counts would stay apart.
                    if (report.remoteIsNull == report.localIsNull)
                        continue;
                    report.localIsNewer = report.localIsNull;
                } else if (remoteSequence == report.localSequence) {
                    // Same sequence, different times: the later edit wins. With both at sequence
                    // 6, local time 1005 beats remote time 1003.
                    report.localIsNewer = remoteEditTime < report.localEditTime;
                } else {
                    // The higher sequence wins whatever the times say: local sequence 7 edited at
                    // 1000 is newer than remote sequence 6 edited at 2000.
                    report.localIsNewer = remoteSequence < report.localSequence;
                }
                list.push_back(report);
            }
            // Reached once the array's end marker was read. A reply cut short inside an array
            // skips it, as slots not yet received would otherwise pass for slots unknown to the
            // peer.
            reportBeyond();
        }
    } catch (std::runtime_error const&) {
        // What was read is kept; the request failed.
        return SyncFailed;
    }
    return SyncDone;
}

// Compares the peer's checksums with the local ones and answers with sequence, edit time and
// emptiness of the slots in each differing array. Objects themselves are not sent here; they
// travel in the sync exchange.
void NetController::handleDbSyncStatusRequest(MessageIn& message, QVariant const& peer)
{
    InStream& in = message.stream();
    quint32 requestId = 0;
    in >> requestId;
    ArrayCrcs remote;
    try {
        for (;;) {
            qint32 arrayId = EndMarker;
            in >> arrayId;
            if (arrayId == EndMarker)
                break;
            quint32 crc = 0;
            in >> crc;
            remote.emplace_back(unsigned(arrayId), crc);
        }
    } catch (std::runtime_error const&) {
        if (!message.atEnd())
            throw;
    }

    Archive::Database* db = database();
    // Covers the checksums, the start of buffering and the slots written to the reply. A local
    // commit thus falls either before all of it, and is in the reply, or after it, and is held
    // back.
    std::lock_guard<CriticalSection> edit(db->editLock());
    ArrayCrcs local;
    db->getArrayCrcs(local);
    // From now on this side's messages wait for the peer's delayed-messages request.
    startBuffering();

    // Both lists in ascending array id, whatever order the array table has.
    std::sort(local.begin(), local.end());
    // The walk below advances the list with the smaller id, so it needs both in ascending order.
    std::sort(remote.begin(), remote.end());
    MessageOut reply;
    reply.start(m_uuid);
    OutStream& out = reply.stream();
    out << qint32(SyncStatusReply) << requestId;
    auto mine = local.begin();
    auto theirs = remote.begin();
    while (mine != local.end() && theirs != remote.end()) {
        // An array known to one side alone is skipped: with local ids 1, 3, 4 and remote ids 1, 4,
        // array 3 is passed over and 1 and 4 are compared.
        if (mine->first < theirs->first) {
            ++mine;
        } else if (theirs->first < mine->first) {
            ++theirs;
        } else {
            if (mine->second != theirs->second) {
                Archive::Array* array = db->findArray(mine->first);
                out << qint32(mine->first);
                // Empty slots are written too, since the requester learns of removals, and of the
                // last slot this side has, from them.
                for (std::size_t i = 0; i < array->getSlotCount(); ++i) {
                    Archive::PointerBase const slot = array->getObject(unsigned(i));
                    out << qint32(i) << slot.getSequenceNum() << slot.getEditTime() << bool(!slot.holdsObject());
                }
                out << qint32(EndMarker);
            }
            ++mine;
            ++theirs;
        }
    }
    out << qint32(EndMarker);
    // Sent directly, because submit() would hold the reply back behind the buffering just begun.
    // With no differing array it consists of the end marker, which the requester takes as
    // SyncDone.
    send(peer, reply, "all");
}

// Expects the reports of a preceding requestDbSyncStatus(). It sends the newer local slots, asks
// for the others, then applies what comes back as one batch.
SyncResult NetController::doDbSync(std::chrono::milliseconds timeout, QVariant const& peer, DiffReports const& reports)
{
    if (!m_remoteEditsEnabled)
        return SyncFailed;
    Request request(*this);
    if (!request.inService())
        return SyncFailed;
    Archive::Database* db = database();
    MessageOut message;
    message.start(m_uuid);
    OutStream& out = message.stream();
    out << qint32(SyncRequest) << quint32(request.id());
    {
        // Limited to building the message, so that commits can go on during the wait for the peer.
        std::lock_guard<CriticalSection> edit(db->editLock());
        for (auto const& item : reports) {
            Archive::Array* array = db->findArray(item.first);
            out << qint32(item.first);
            for (ObjectDiffReport const& report : item.second) {
                Archive::PointerBase const slot = array->getObject(report.objectId);
                // A commit since the status exchange makes the report's choice of the newer side
                // stale. If the report says sequence 4 and the slot is at 5, nothing is sent and
                // the caller has to start again from the status request.
                if (slot.getSequenceNum() != report.localSequence) {
                    _gDebugPrint("Got local mismatch for arrayId %d, %d, expected sequence %d, got sequence %d\n",
                                 int(item.first), int(report.objectId), int(report.localSequence),
                                 int(slot.getSequenceNum()));
                    return SyncLocalChanged;
                }
                // The remote sequence is the lowest one the peer accepts for its own slot; the
                // flag tells it whether a version follows or is wanted back. What follows must
                // keep the order readSlotRecord() reads.
                out << qint32(report.objectId) << report.remoteSequence << report.localIsNewer;
                if (report.localIsNewer) {
                    out << slot.getSequenceNum() << slot.getEditTime();
                    writeOwnedObject<Archive::ObjectBase>(out, slot.object());
                }
            }
            out << qint32(EndMarker);
        }
        out << qint32(EndMarker);
    }
    if (!request.exchange(peer, message, timeout))
        return SyncFailed;

    InStream& in = request.reply().stream();
    Archive::EditRecordList records;
    ChangedIds changed;
    qint32 result = SyncFailed;
    // Held from reading through applying, so that no local commit comes between.
    std::unique_lock<CriticalSection> edit(db->editLock());
    try {
        for (;;) {
            qint32 arrayId = EndMarker;
            in >> arrayId;
            if (arrayId == EndMarker)
                break;
            Archive::Array* array = checkedArray(*db, arrayId, 0, "a sync reply");
            for (;;) {
                qint32 objId = EndMarker;
                in >> objId;
                if (objId == EndMarker)
                    break;
                checkedArray(*db, arrayId, objId, "a sync reply");
                readSlotRecord(in, *array, records, unsigned(objId));
                changed[unsigned(arrayId)].insert(unsigned(objId));
            }
        }
        in >> result;
    } catch (std::runtime_error const&) {
        // Unlike the answering side, a reply that ends early is not used in part: none of its
        // records is applied.
        return SyncFailed;
    }
    // The result comes last in the reply, so records already read are dropped when the peer
    // reports anything but success.
    if (result != SyncDone)
        return peerResult(result);
    // The usual case when there were just local versions to push: nothing to apply and no change
    // to announce.
    if (records.empty())
        return SyncDone;
    // A replica that refused the peer's versions is still apart: the caller tries again.
    bool const applied = applyRemote(*db, records, changed, now(), "a sync reply");
    // Let go before the notification, so that the callback is not run under this hold of the edit
    // lock.
    edit.unlock();
    notifyRemoteChange(changed, RemoteChangesApplied, peer);
    return applied ? SyncDone : SyncFailed;
}

// Reads the request and builds the reply in one pass: pushed versions are collected as records,
// wanted ones are written out at once. Nothing is applied until the whole request has been read,
// which lets a refusal part-way leave the database untouched.
void NetController::handleDbSyncRequest(MessageIn& message, QVariant const& peer)
{
    // No reply goes out, so the requester waits until its time-out and gets SyncFailed.
    if (!m_remoteEditsEnabled)
        return;
    InStream& in = message.stream();
    quint32 requestId = 0;
    in >> requestId;
    Archive::Database* db = database();
    MessageOut reply;
    reply.start(m_uuid);
    OutStream& out = reply.stream();
    out << qint32(SyncReply) << requestId;
    Archive::EditRecordList records;
    ChangedIds changed;
    std::unique_lock<CriticalSection> edit(db->editLock());
    // Tells the handler for a cut-short request whether the reply still has an array without its
    // end marker.
    bool inArray = false;
    try {
        for (;;) {
            qint32 arrayId = EndMarker;
            in >> arrayId;
            if (arrayId == EndMarker)
                break;
            Archive::Array* array = checkedArray(*db, arrayId, 0, "a sync request");
            out << arrayId;
            inArray = true;
            for (;;) {
                qint32 objId = EndMarker;
                in >> objId;
                if (objId == EndMarker)
                    break;
                checkedArray(*db, arrayId, objId, "a sync request");
                quint32 expected = 0;
                in >> expected;
                Archive::PointerBase const slot = array->getObject(unsigned(objId));
                // If the requester saw sequence 9 and the slot is at 8, the whole request is
                // refused. A slot at 10 passes, and a pull then returns that newer version.
                if (slot.getSequenceNum() < expected) {
                    // Older than this side's status reply said: apply nothing.
                    reply.start(m_uuid);
                    // An empty array list followed by the code, the layout doDbSync() reads, so it
                    // reaches the result without any records.
                    reply.stream() << qint32(SyncReply) << requestId << qint32(EndMarker) << qint32(SyncPeerOlder);
                    send(peer, reply, std::to_string(arrayId));
                    return;
                }
                bool push = false;
                in >> push;
                if (push) {
                    readSlotRecord(in, *array, records, unsigned(objId));
                    changed[unsigned(arrayId)].insert(unsigned(objId));
                } else {
                    // Written after the item's last field has been read, so an early end of the
                    // request cannot leave half an item in the reply.
                    out << objId << slot.getSequenceNum() << slot.getEditTime();
                    writeOwnedObject<Archive::ObjectBase>(out, slot.object());
                }
            }
            out << qint32(EndMarker);
            inArray = false;
        }
    } catch (std::runtime_error const&) {
        // Cut short: what was read completely is used.
        if (!message.atEnd())
            throw;
        if (inArray)
            out << qint32(EndMarker);
    }
    out << qint32(EndMarker);
    if (!records.empty())
        applyRemote(*db, records, changed, now(), "a sync request");
    // Released before the reply is sent and the change announced, so that neither keeps local
    // commits waiting.
    edit.unlock();
    out << qint32(SyncDone);
    send(peer, reply, arrayList(changed));
    if (!records.empty())
        notifyRemoteChange(changed, RemoteChangesApplied, peer);
}

// Last step of a synchronisation. It does not touch the database, so it skips the inService()
// check and relies on the one in exchange().
SyncResult NetController::requestSyncDelayedMessages(QVariant const& peer)
{
    if (!m_remoteEditsEnabled)
        return SyncFailed;
    Request request(*this);
    MessageOut message;
    message.start(m_uuid);
    message.stream() << qint32(DelayedMessagesRequest) << quint32(request.id());
    if (!request.exchange(peer, message, m_module.replyTimeout()))
        return SyncFailed;
    qint32 result = SyncFailed;
    try {
        request.reply().stream() >> result;
    } catch (std::runtime_error const&) {
        return SyncFailed;
    }
    return peerResult(result);
}

void NetController::handleDbSyncDelayedMessagesRequest(MessageIn& message, QVariant const& peer)
{
    // Leaves the buffering on, so the held messages stay held until a later request is accepted or
    // endStalledPeerSync() ends the wait.
    if (!m_remoteEditsEnabled)
        return;
    quint32 requestId = 0;
    message.stream() >> requestId;
    MessageOut reply;
    reply.start(m_uuid);
    reply.stream() << qint32(DelayedMessagesReply) << requestId << qint32(SyncDone);
    // Bypasses submit(), which would queue the reply with the held messages while buffering is
    // still on.
    send(peer, reply, "all");
    // The held-back batches follow the reply, after the synchronisation's own changes.
    stopBuffering();
}

} // namespace Comm
