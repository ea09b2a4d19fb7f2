#pragma once

#include "comm_types.h"
#include "message_out.h"

#include <archive/controller.h>
#include <os/semaphore.h>

#include <QUuid>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BlockBuffer;
class InStream;

namespace Archive {
class Array;
class Database;
class EditRecordList;
} // namespace Archive

namespace Comm {

class CommSynchro;
class MessageIn;
struct PendingReply;

// Replicates one connected database with its peer. Installed on the database
// as its controller, it turns each local commit into one edit batch and each
// id allocation into an id message; it applies the peer's batches and id
// messages, makes this side's synchronisation requests and answers the
// peer's. Owned by its module's database table (shared with requests and the
// synchronisation thread while they use it).
//
// Threads: the controller operations run on the committing thread under the
// database's locks; received messages and answers run on the "CommSynchro"
// thread; requests run on the caller's thread. Outgoing messages never wait
// for a request: while one runs, or while the peer synchronises, they are
// held back in order and sent afterwards.
//
// Its database and the owner of its callback must outlive its service, not
// the controller itself: the synchronisation thread touches them only under
// the handling lock, a request only while it holds the send lock, each after
// checking that the controller is still in service; abandon() waits for
// each in turn after marking it out of service. The two are never held
// together; the database's locks and the module's synchro mutex may be
// taken under either.
class NetController : public Archive::Controller
{
public:
    NetController(CommSynchro& module, unsigned int dbId, QVariant const& peer, RemoteChangeCallback callback);
    ~NetController() override;
    NetController(NetController const&) = delete;
    NetController& operator=(NetController const&) = delete;

    unsigned int databaseId() const { return m_dbId; }
    QUuid const& databaseUuid() const { return m_uuid; }
    QVariant const& peer() const { return m_peer; }

    bool remoteEditsEnabled() const { return m_remoteEditsEnabled; }
    void setRemoteEditsEnabled(bool enabled) { m_remoteEditsEnabled = enabled; }
    // Whether the controller holds back outgoing messages for the peer's synchronisation.
    bool isBuffering() const;
    std::size_t delayedMessageCount() const;
    // While the peer synchronises: when its synchronisation has to end, the
    // given time after the status request that began it.
    std::optional<std::chrono::steady_clock::time_point> peerSyncDeadline(std::chrono::milliseconds timeout) const;
    // Ends the peer's synchronisation when it began `timeout` or more before
    // `now`: what was held back goes out (once a request of this side has
    // ended, when one runs), and the callback hears PeerSyncStalled (or
    // PeerSyncStalledNothingHeld, PeerSyncStalledHeldUnsent). On the
    // synchronisation thread, under the handling lock, in service. Returns
    // whether it ended one.
    bool endStalledPeerSync(std::chrono::steady_clock::time_point now, std::chrono::milliseconds timeout);

    // Archive::Controller: build and send the batch of a commit, and the id messages.
    void beginEdit(unsigned int editTime) override;
    void endEdit() override;
    void cancelEdit() override;
    void allocateId(unsigned int arrayId, unsigned int objId) override;
    void recoverId(unsigned int arrayId, unsigned int objId) override;
    void objectChanged(unsigned int arrayId, Archive::PointerBase& object) override;
    void objectInserted(unsigned int arrayId, Archive::PointerBase& object) override;
    void objectRemoved(unsigned int arrayId, unsigned int objId, unsigned int sequence) override;

    // Sends the message to the peer, or holds it back (it is left empty then).
    void sendOrBufferMessage(MessageOut& message);

    // Received messages, on the synchronisation thread, each positioned after
    // its command. A message whose ids do not fit the local arrays is
    // dropped; one that ends early is used as far as it is complete. Other
    // unreadable content throws std::runtime_error (the message is dropped).
    void handleObjectsChangedMessage(MessageIn& message, QVariant const& peer);
    void handleIdAllocationMessage(bool allocate, MessageIn& message, QVariant const& peer);
    void handleDbSyncStatusRequest(MessageIn& message, QVariant const& peer);
    void handleDbSyncRequest(MessageIn& message, QVariant const& peer);
    void handleDbSyncDelayedMessagesRequest(MessageIn& message, QVariant const& peer);

    // This side's requests; each blocks the caller until its reply or time-out.
    SyncResult requestDbSyncStatus(QVariant const& peer, DiffReports& reports);
    SyncResult doDbSync(std::chrono::milliseconds timeout, QVariant const& peer, DiffReports const& reports);
    SyncResult requestSyncDelayedMessages(QVariant const& peer);

    // Taken out of service (disconnected, or the module stopped): every
    // waiting request wakes and fails, no new request is sent. Returns once
    // a received message being handled has been handled and the running
    // request has ended, so that the database and the owner of the callback
    // may go away afterwards. Never called with the module's synchro mutex
    // held (a request lets go of its reply under it), nor by the callback of
    // one of this controller's requests.
    void abandon();
    bool isAbandoned() const { return m_abandoned; }

    // Held by the synchronisation thread while it handles a received
    // message; abandon() waits for it. A request holds the send lock instead
    // (see Request).
    std::unique_lock<std::recursive_mutex> handlingLock() { return std::unique_lock<std::recursive_mutex>(m_handling); }

    // Under the module's synchro mutex: the replies awaited by running requests.
    std::map<quint32, PendingReply*>& pendingReplies() { return m_pendingReplies; }
    quint32 takeRequestId() { return m_nextRequestId++; }

    // The status request's answer time-out, and that of the delayed-messages request.
    static constexpr std::chrono::milliseconds ReplyTimeout{5000};
    // How long the peer's synchronisation may hold this side's messages back.
    // Nothing fixes it for the answering side; the requester's own waits
    // bound a real synchronisation to three rounds of a status and a sync
    // request of 5 s each, then a delayed-messages request of 5 s (35 s),
    // and this is far above that.
    static constexpr std::chrono::milliseconds PeerSyncTimeout{120000};

private:
    class Request;
    // A message held back, with the arrays it names for the log.
    struct HeldMessage {
        std::unique_ptr<BlockBuffer> bytes;
        std::string arrays;
    };

    // "1, 3" for the log.
    static std::string arrayList(std::set<unsigned int> const& arrays);
    static std::string arrayList(ChangedIds const& changed);
    Archive::Database* database() const;
    // Sends through the module's conduit; a failure is logged.
    bool send(QVariant const& peer, MessageOut const& message, std::string const& arrays);
    // Sends the message, or holds it back while a request runs or the peer synchronises.
    void submit(MessageOut& message, std::string const& arrays);
    // Sends what was held back, in order; how many sends failed.
    std::size_t flushHeldMessagesLocked();
    void sendIdMessage(Command command, unsigned int arrayId, unsigned int objId);
    void writeChange(unsigned int arrayId, unsigned int objId, BatchOperation operation,
                     Archive::PointerBase const* object, unsigned int sequence);
    void notifyRemoteChange(ChangedIds const& changed, RemoteEvent event, QVariant const& peer);
    // The local array of a received id, or throws (and logs) for an unknown
    // array or an id beyond what the array may hold.
    Archive::Array* checkedArray(Archive::Database& database, qint64 arrayId, qint64 objId, char const* what) const;
    // Reads (sequence, edit time, object) of one slot into a record forced by that edit time.
    void readSlotRecord(InStream& in, Archive::Array& array, Archive::EditRecordList& records, unsigned int objId) const;
    // Applies a peer's records; a drop is logged. Returns whether they were applied.
    bool applyRemote(Archive::Database& database, Archive::EditRecordList& records, ChangedIds const& changed,
                     unsigned int editTime, char const* what);
    void startBuffering();
    void stopBuffering();

    CommSynchro& m_module;
    unsigned int const m_dbId;
    QUuid m_uuid;
    QVariant const m_peer;
    RemoteChangeCallback const m_callback;
    std::atomic<bool> m_remoteEditsEnabled{true};
    std::atomic<bool> m_abandoned{false};

    std::recursive_mutex m_handling;

    // Serialises this controller's requests.
    Semaphore m_sendLock{1};
    quint32 m_nextRequestId = 0;
    std::map<quint32, PendingReply*> m_pendingReplies;

    // The batch of the commit in progress; the database serialises commits.
    MessageOut m_batch;
    bool m_inBatch = false;
    bool m_batchFits = true;

    // Guards the sending state below and orders every outgoing message.
    mutable std::mutex m_outMutex;
    bool m_buffering = false;
    // When the peer's synchronisation began; a status request that repeats
    // it does not move it, so that no peer holds the messages for longer.
    std::chrono::steady_clock::time_point m_bufferingSince;
    bool m_requestRunning = false;
    std::vector<HeldMessage> m_delayed;
    std::set<unsigned int> m_batchArrays;
};

} // namespace Comm
