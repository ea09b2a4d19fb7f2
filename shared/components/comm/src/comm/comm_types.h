#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QVariant;

// The vocabulary of database replication: message commands, the events of
// the remote-change callback, the results of synchronisation requests and
// the per-object difference reports.
namespace Comm {

// The command word after a message's database id.
enum Command : qint32 {
    EditBatch = 0,
    IdAllocated = 1,
    IdRecovered = 2,
    SyncStatusRequest = 3,
    SyncStatusReply = 4,
    SyncRequest = 5,
    SyncReply = 6,
    DelayedMessagesRequest = 7,
    DelayedMessagesReply = 8,
};

// Commands 0 to 8 whose bit is set here run on the synchronisation thread;
// the others are replies, handled where they arrive.
constexpr unsigned int QueuedCommandMask = 0xAF;
constexpr qint32 HighestCommand = DelayedMessagesReply;

// Ends every list inside a message.
constexpr qint32 EndMarker = -1;
constexpr quint32 EndPackedId = 0xFFFFFFFFu;

// Array and object ids travel as one 32-bit word, 16 bits each.
constexpr unsigned int PackedIdLimit = 0x10000u;
inline bool fitsPackedId(unsigned int arrayId, unsigned int objId)
{
    return arrayId < PackedIdLimit && objId < PackedIdLimit;
}
inline quint32 packId(unsigned int arrayId, unsigned int objId)
{
    return (quint32(arrayId) << 16) | (quint32(objId) & 0xFFFFu);
}
inline unsigned int packedArrayId(quint32 packed) { return packed >> 16; }
inline unsigned int packedObjectId(quint32 packed) { return packed & 0xFFFFu; }

// Operations of a change record in an edit batch.
enum BatchOperation : quint8 {
    ObjectChanged = 1,
    ObjectInserted = 2,
    ObjectRemoved = 3,
};

// The third argument of the remote-change callback.
enum RemoteEvent : qint32 {
    // Remote changes were applied (a batch or a synchronisation).
    RemoteChangesApplied = 0,
    // A batch arrived while remote edits are disabled and was not applied.
    RemoteChangesRefused = 1,
    // The peer began a synchronisation of this database and did not end it
    // in time: what this side held back for it was sent without waiting
    // longer, and the peer may not have applied it.
    PeerSyncStalled = 2,
    // The same, with nothing held back: this side made no change meanwhile.
    PeerSyncStalledNothingHeld = 3,
    // The same, but not all that was held back went out: a send failed, or
    // a request of this side still runs and sends the rest when it ends.
    PeerSyncStalledHeldUnsent = 4,
};

// The result of every synchronisation request.
enum SyncResult : qint32 {
    SyncDone = 0,
    // This side changed an object after its status request; nothing was sent.
    SyncLocalChanged = 1,
    // The peer holds an older version than its status reply said; nothing was applied.
    SyncPeerOlder = 2,
    // Remote edits disabled, send failure, no reply in time, the module
    // stopped meanwhile, or an unreadable reply.
    SyncFailed = 3,
    // 4 is passed on when a peer answers it; this program never sends it.
    // The database has no replication controller.
    SyncNoController = 5,
};

// One object that differs between the replicas.
struct ObjectDiffReport {
    quint32 objectId = 0;
    quint32 localSequence = 0;
    quint32 remoteSequence = 0;
    quint32 localEditTime = 0;
    quint32 remoteEditTime = 0;
    bool localIsNull = true;
    bool remoteIsNull = true;
    // This side's version wins: the higher sequence number, or equal
    // sequence numbers and the later edit time.
    bool localIsNewer = false;
};

// Array id to the reports of that array, in object-id order.
using DiffReports = std::map<unsigned int, std::vector<ObjectDiffReport>>;
// Array id to the ids of changed objects.
using ChangedIds = std::map<unsigned int, std::set<unsigned int>>;
// (database id, changed ids, event, peer), called on the thread that applied the changes.
using RemoteChangeCallback = std::function<void(unsigned int, ChangedIds const&, RemoteEvent, QVariant)>;

} // namespace Comm
