#pragma once

#include "comm_types.h"
#include "synchro_queue.h"

#include <os/critical_section.h>
#include <os/semaphore.h>

#include <QUuid>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

class Thread;

namespace Comm {

class MessageConduit;
class MessageIn;
class MessageOut;
class NetController;
struct PendingReply;

// The replication module: the table of databases that take part (keyed by
// their unique id), the installed conduit, and the "CommSynchro" thread with
// its queue of at most four received messages. It installs a NetController on
// every connected database while it runs, routes received messages to the
// queue or, for replies, to the waiting request, and offers the
// synchronisation requests.
//
// The program uses one module (instance(); the functions of comm.h); more
// than one can live in a process, each with its own conduit, table and
// thread. Any thread may call it.
//
// Locks, in order: the synchro mutex (queue insertion, the running flag,
// every controller's pending replies), the Comm lock (the table), then a
// database's locks. The Comm lock is never held while a message is handled.
// A controller is retired with neither of the module's locks held: retiring
// waits for the message being handled with it and for its running request.
//
// A queued message keeps the controller it arrived for alive until the
// synchronisation thread has handled it, and is dropped if that controller
// has been retired meanwhile; a message that arrives for a database without
// a controller is dropped at once.
class CommSynchro
{
public:
    CommSynchro();
    // Stops the module first.
    ~CommSynchro();
    CommSynchro(CommSynchro const&) = delete;
    CommSynchro& operator=(CommSynchro const&) = delete;

    static CommSynchro& instance();

    // Installs the conduit (not owned) and starts the thread; nothing when one is installed.
    void start(MessageConduit* conduit);
    // Waits for the queued messages, removes every controller (the entries
    // stay connected), stops the thread and uninstalls the conduit.
    void stop();
    // A conduit is installed.
    bool isRunning() const;

    // Each looks the database up first (error 3 for an unknown id); those
    // other than addDatabase do nothing for a database not in the table.
    void addDatabase(unsigned int dbId);
    void removeDatabase(unsigned int dbId);
    void connectDatabase(unsigned int dbId, QVariant const& peer, RemoteChangeCallback callback);
    void disconnectDatabase(unsigned int dbId);
    void enableDatabaseRemoteEdits(unsigned int dbId, bool enabled);

    // Synchronisation requests of a connected database (error 3 for an
    // unknown id; 5 when the database has no controller).
    SyncResult getRemoteDatabaseSyncStatus(QVariant const& peer, unsigned int dbId, DiffReports& reports);
    SyncResult doRemoteDatabaseSync(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId,
                                    DiffReports const& reports);
    SyncResult fetchChangesSinceSync(QVariant const& peer, unsigned int dbId);
    // Up to three attempts of status and sync, then the delayed messages; 3 when no attempt succeeds.
    SyncResult syncRemoteDatabaseBlocking(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId);

    // The conduit's receive handler, on the conduit's receiving thread.
    void handleMessage(MessageIn& message, QVariant const& peer);
    // The conduit's burst handler, on the same thread: the messages queued
    // during a burst are announced to the synchronisation thread together,
    // at its end or before the receiving thread waits for a free place, so
    // that a burst wakes that thread once rather than once a message.
    void handleReceiveBurst(bool begins);

    // The database's controller while the module runs and it is connected.
    std::shared_ptr<NetController> controllerOf(unsigned int dbId) const;

    // How long the status and delayed-messages requests wait for their
    // reply: NetController::ReplyTimeout unless set otherwise (a test that
    // shows a request being woken sets one that no run reaches).
    void setReplyTimeout(std::chrono::milliseconds timeout) { m_replyTimeoutMs = timeout.count(); }
    std::chrono::milliseconds replyTimeout() const { return std::chrono::milliseconds(m_replyTimeoutMs.load()); }

    // How long a peer's synchronisation may hold a controller's messages
    // back (NetController::PeerSyncTimeout unless set otherwise); then they
    // go out and the callback hears PeerSyncStalled.
    void setPeerSyncTimeout(std::chrono::milliseconds timeout) { m_peerSyncTimeoutMs = timeout.count(); }
    std::chrono::milliseconds peerSyncTimeout() const { return std::chrono::milliseconds(m_peerSyncTimeoutMs.load()); }

    // What the database's controller holds back for the peer's
    // synchronisation, in messages; 0 without a controller (error 3 for an
    // unknown id).
    std::size_t heldMessageCount(unsigned int dbId) const;

    // For the controllers.
    bool isSynchroRunning() const { return m_running; }
    // Through the installed conduit; false when none is installed or it failed.
    bool sendMessage(QVariant const& peer, MessageOut const& message);
    // Lists the request's pending reply under a new request id of the controller.
    quint32 registerReply(NetController& controller, PendingReply& reply);
    void unregisterReply(NetController& controller, quint32 requestId);
    // Sets the event of every reply the controller's requests wait for.
    void wakeRequests(NetController& controller);

private:
    struct DatabaseEntry {
        unsigned int dbId = 0;
        QVariant peer;
        bool connected = false;
        bool remoteEditsEnabled = false;
        RemoteChangeCallback callback;
        std::shared_ptr<NetController> controller;
    };
    using Entries = std::map<QUuid, DatabaseEntry>;

    std::shared_ptr<NetController> addController(unsigned int dbId, QVariant const& peer,
                                                 RemoteChangeCallback const& callback);
    // Uninstalls the controller from its database (when still installed) and
    // wakes its waiting requests.
    static void retireController(std::shared_ptr<NetController> const& controller);
    // Under the Comm lock: makes the entry's controller anew; the one it
    // replaces is added to `retired`, to be retired after the lock is let go.
    void installController(DatabaseEntry& entry, std::vector<std::shared_ptr<NetController>>& retired);
    Entries::iterator findEntry(unsigned int dbId);

    void startSynchro();
    void stopSynchro();
    static unsigned int handleSynchroThread(void* module);
    void runSynchro();
    // Waits for the next queued message; meanwhile it ends the peer
    // synchronisations that stall.
    void waitForMessage();
    void dispatch(QueuedMessage& queued);
    // On the synchronisation thread: the earliest end of a peer
    // synchronisation in progress (forgetting those that ended), and the
    // ending of those past it.
    std::optional<std::chrono::steady_clock::time_point> nextPeerSyncDeadline();
    void endStalledPeerSyncs();
    // Under the synchro mutex: lets the thread see the messages held back.
    void announceHeld();
    void route(qint32 command, MessageIn& message, QVariant const& peer, unsigned int dbId,
               std::shared_ptr<NetController> const& controller);

    // Serialises start and stop.
    std::mutex m_lifecycleMutex;
    mutable std::shared_mutex m_conduitLock;
    MessageConduit* m_conduit = nullptr;

    mutable CriticalSection m_commLock;
    Entries m_entries;

    std::recursive_mutex m_synchroMutex;
    std::atomic<bool> m_running{false};
    std::atomic<std::chrono::milliseconds::rep> m_replyTimeoutMs;
    std::atomic<std::chrono::milliseconds::rep> m_peerSyncTimeoutMs;
    // Touched by the synchronisation thread only, which alone starts a
    // peer's synchronisation: the controllers that answered a status
    // request, while it may not have ended. Not kept alive from here; each
    // is locked, and used under its handling lock while in service.
    std::vector<std::weak_ptr<NetController>> m_peerSyncs;
    std::unique_ptr<Thread> m_thread;
    SynchroQueue m_queue;
    Semaphore m_freePlaces{SynchroQueue::Capacity};
    Semaphore m_queuedMessages{0};
    // Under the synchro mutex: a burst is being received, and how many of
    // its queued messages m_queuedMessages does not count yet.
    bool m_inBurst = false;
    int m_held = 0;
};

} // namespace Comm
