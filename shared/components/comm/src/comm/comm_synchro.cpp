/*
 * Carries database edits and synchronisation requests between this process and its peers. A
 * message arrives on a receiving thread of the conduit, where handleMessage finds its database by
 * UUID and route either gives a reply to the request waiting for it or puts the message in a small
 * queue. One synchronisation thread empties the queue through dispatch, which calls the database's
 * NetController. Two semaphores count the queue's free places and its announced messages.
 * m_commLock guards the database entries, m_synchroMutex the filling of the queue and the pending
 * replies; controllers are retired after both are let go, because retiring may wait.
 */
#include "comm_synchro.h"
#include "message_conduit.h"
#include "message_in.h"
#include "net_controller.h"
#include "pending_reply.h"

#include <archive/archive_database.h>
#include <archive/archive_error.h>
#include <archive/database_registry.h>

#include <gorvik_core/io/in_stream.h>

#include <os/debug.h>
#include <os/logging.h>
#include <os/thread.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace Comm {

namespace {

constexpr int kSynchroPriority = 3;
constexpr int kSyncAttempts = 3;
constexpr unsigned int kSynchroDivergenceLogLevel = 131;
// The synchronisation thread hands places back two at a time while more
// messages wait: a receiving thread that waits for room is woken once for
// two messages, not for each.
constexpr int kPlacesFreedTogether = 2;

using Retired = std::vector<std::shared_ptr<NetController>>;

// The command must already be known to lie between 0 and HighestCommand, since a shift by a
// negative or too large count is undefined. route checks the range first.
bool isQueuedCommand(qint32 command)
{
    return ((QueuedCommandMask >> command) & 1u) != 0;
}

} // namespace

CommSynchro::CommSynchro()
    : m_replyTimeoutMs(NetController::ReplyTimeout.count())
    , m_peerSyncTimeoutMs(NetController::PeerSyncTimeout.count())
{
}

// stop returns at once when no conduit is installed, so controllers still in the entries are
// collected here as well. They are moved out under the lock and retired after it.
CommSynchro::~CommSynchro()
{
    stop();
    Retired retired;
    {
        std::lock_guard<CriticalSection> lock(m_commLock);
        for (auto& item : m_entries) {
            if (item.second.controller)
                retired.push_back(std::move(item.second.controller));
        }
        m_entries.clear();
    }
    for (auto const& controller : retired)
        retireController(controller);
}

CommSynchro& CommSynchro::instance()
{
    static CommSynchro module;
    return module;
}

void CommSynchro::start(MessageConduit* conduit)
{
    // Held for the whole call, as in stop, so that a start and a stop from two threads run one
    // after the other and never interleave.
    std::lock_guard<std::mutex> lifecycle(m_lifecycleMutex);
    if (!conduit)
        return;
    {
        // Held just for the test and the assignment. connectDatabase asks isRunning, which takes
        // this lock, while it holds m_commLock; keeping this lock through startSynchro, which
        // takes m_commLock, would take the two in the opposite order and could deadlock.
        std::lock_guard<std::shared_mutex> lock(m_conduitLock);
        if (m_conduit)
            return;
        m_conduit = conduit;
    }
    // The thread runs before the first message can arrive, so none is lost.
    startSynchro();
    conduit->setReceiveHandler([this](MessageIn& message, QVariant const& peer) { handleMessage(message, peer); },
                               [this](bool begins) { handleReceiveBurst(begins); });
}

void CommSynchro::stop()
{
    std::lock_guard<std::mutex> lifecycle(m_lifecycleMutex);
    MessageConduit* conduit = nullptr;
    {
        std::shared_lock<std::shared_mutex> lock(m_conduitLock);
        conduit = m_conduit;
    }
    if (!conduit)
        return;
    // The conduit stays installed until the queue is drained, so that messages handled during the
    // stop can still send their answers through sendMessage.
    stopSynchro();
    conduit->setReceiveHandler(MessageConduit::ReceiveHandler());
    // The exclusive lock waits for sends that are under way, since sendMessage holds the shared
    // lock throughout. Once stop has returned, sendMessage no longer reaches the conduit, which
    // the module does not own.
    std::lock_guard<std::shared_mutex> lock(m_conduitLock);
    m_conduit = nullptr;
}

bool CommSynchro::isRunning() const
{
    std::shared_lock<std::shared_mutex> lock(m_conduitLock);
    return m_conduit != nullptr;
}

bool CommSynchro::sendMessage(QVariant const& peer, MessageOut const& message)
{
    // Shared, so several threads can send at once while none of them can see the conduit
    // uninstalled in the middle of a send. Without a conduit the result is false.
    std::shared_lock<std::shared_mutex> lock(m_conduitLock);
    return m_conduit && m_conduit->sendMessage(peer, message);
}

void CommSynchro::startSynchro()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
        // Set before the thread starts, because runSynchro leaves its loop as soon as it finds the
        // flag cleared.
        m_running = true;
        if (m_thread)
            m_thread->stop();
        m_thread = std::make_unique<Thread>();
        m_thread->start(&CommSynchro::handleSynchroThread, this, "CommSynchro", kSynchroPriority);
    }
    Retired retired;
    {
        // Databases that stayed connected over an earlier stop, or were connected while nothing
        // ran, get a new controller here from the peer, callback and edit setting kept in their
        // entries.
        std::lock_guard<CriticalSection> lock(m_commLock);
        for (auto& item : m_entries) {
            if (item.second.connected)
                installController(item.second, retired);
        }
    }
    for (auto const& controller : retired)
        retireController(controller);
}

void CommSynchro::stopSynchro()
{
    Retired retired;
    {
        std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
        // Messages held back by a burst have not been announced to the thread. Without this call
        // it would never handle them, and the wait below for all places would not end.
        announceHeld();
        m_inBurst = false;
        // Every place free means the thread has finished every queued message.
        m_freePlaces.acquire(SynchroQueue::Capacity);
        // Cleared only after the queue is drained. Cleared earlier, it would let the loop end with
        // messages still queued and their places never handed back. It must also come before the
        // release below, so that the woken thread sees it.
        m_running = false;
        {
            std::lock_guard<CriticalSection> commLock(m_commLock);
            for (auto& item : m_entries) {
                if (item.second.controller)
                    retired.push_back(std::move(item.second.controller));
            }
        }
        // Wakes the thread, which sees the running flag cleared and ends.
        m_queuedMessages.release();
        if (m_thread) {
            m_thread->stop();
            m_thread.reset();
        }
        // Hands back the places taken above, so that the next start finds the whole queue free.
        m_freePlaces.release(SynchroQueue::Capacity);
    }
    // After the synchro mutex is let go: retiring waits for a running
    // request, which lets go of its reply under that mutex. Requests fail
    // meanwhile, the thread being stopped.
    for (auto const& controller : retired)
        retireController(controller);
}

unsigned int CommSynchro::handleSynchroThread(void* module)
{
    static_cast<CommSynchro*>(module)->runSynchro();
    return 0;
}

// On each pass the thread has already taken one permit of m_queuedMessages, either in
// waitForMessage or by the tryAcquire near the end. With three edit batches waiting, the first
// leaves freed at 1, the second makes it 2 and hands both places back, and the third leaves 1,
// which goes back before the thread waits because no further permit is there.
void CommSynchro::runSynchro()
{
    // Places taken but not yet handed back: every one is handed back before
    // the thread waits, so that stopping finds them all free.
    int freed = 0;
    // The watch list of an earlier run is dropped. The list is used on this thread alone, which is
    // why no lock guards it.
    m_peerSyncs.clear();
    waitForMessage();
    while (m_running) {
        std::optional<std::chrono::steady_clock::time_point> const deadline = nextPeerSyncDeadline();
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            // A stream of messages must not keep a stalled synchronisation
            // waiting; ending it sends, so the room goes back first.
            if (freed != 0)
                m_freePlaces.release(freed);
            freed = 0;
            endStalledPeerSyncs();
        }
        // A reference into the queue, not a copy. The slot stays in use during dispatch: take
        // comes afterwards and its place is handed back later still, so route cannot fill the slot
        // again while the message is being handled.
        QueuedMessage& queued = m_queue.front();
        if (freed != 0 && queued.command != EditBatch) {
            // A request may keep the thread a while: the room goes back first.
            m_freePlaces.release(freed);
            freed = 0;
        }
        dispatch(queued);
        m_queue.take();
        if (++freed == kPlacesFreedTogether) {
            m_freePlaces.release(freed);
            freed = 0;
        }
        if (m_queuedMessages.tryAcquire())
            continue;
        if (freed != 0) {
            m_freePlaces.release(freed);
            freed = 0;
        }
        waitForMessage();
    }
}

// Returns with one permit taken, which stands for a message or for the wake-up of a stop. While a
// peer's synchronisation is watched, the wait lasts no longer than the earliest deadline; then
// stalled ones are ended and the wait starts again with a new deadline.
void CommSynchro::waitForMessage()
{
    for (;;) {
        std::optional<std::chrono::steady_clock::time_point> const deadline = nextPeerSyncDeadline();
        if (!deadline) {
            m_queuedMessages.acquire();
            return;
        }
        // Rounded up, so that 0.4 ms left becomes a wait of 1 ms. Rounded down it would be 0, and
        // the loop would spin until the deadline came. The clamp below turns a deadline passed by
        // 250 ms into a wait of 0 instead of a negative one, and keeps a very long timeout within
        // int.
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        // Past the deadline too, a message that waits (or the stop) is taken.
        if (m_queuedMessages.tryAcquire(
                1, int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, std::numeric_limits<int>::max()))))
            return;
        endStalledPeerSyncs();
    }
}

// Gives the earliest deadline among the watched controllers, or nothing when none is left. It also
// cleans the list: a controller that is destroyed, abandoned or without a deadline is erased on
// the way, and dispatch adds it again if a later status request leaves it buffering.
std::optional<std::chrono::steady_clock::time_point> CommSynchro::nextPeerSyncDeadline()
{
    std::optional<std::chrono::steady_clock::time_point> earliest;
    std::chrono::milliseconds const timeout = peerSyncTimeout();
    for (auto it = m_peerSyncs.begin(); it != m_peerSyncs.end();) {
        std::shared_ptr<NetController> const controller = it->lock();
        std::optional<std::chrono::steady_clock::time_point> const deadline =
            controller && !controller->isAbandoned() ? controller->peerSyncDeadline(timeout) : std::nullopt;
        if (!deadline) {
            it = m_peerSyncs.erase(it);
            continue;
        }
        if (!earliest || *deadline < *earliest)
            earliest = deadline;
        ++it;
    }
    return earliest;
}

// Offers every watched controller the same time and timeout without first checking here which of
// them are due. The list itself is not shortened; nextPeerSyncDeadline drops those that have no
// deadline any more.
void CommSynchro::endStalledPeerSyncs()
{
    std::chrono::steady_clock::time_point const now = std::chrono::steady_clock::now();
    std::chrono::milliseconds const timeout = peerSyncTimeout();
    // A copy: the callback may run long, and nothing here outlives the loop.
    std::vector<std::weak_ptr<NetController>> const watched = m_peerSyncs;
    for (std::weak_ptr<NetController> const& weak : watched) {
        std::shared_ptr<NetController> const controller = weak.lock();
        if (!controller)
            continue;
        // As for a received message: a retirement meanwhile waits for this.
        std::unique_lock<std::recursive_mutex> const handling = controller->handlingLock();
        if (!controller->isAbandoned())
            controller->endStalledPeerSync(now, timeout);
    }
}

void CommSynchro::dispatch(QueuedMessage& queued)
{
    // The controller the message arrived for, kept by the queue: once taken
    // out of service its database may be gone, or its id given to another
    // one. A retirement that comes meanwhile waits until this message is
    // handled.
    std::shared_ptr<NetController> const& controller = queued.controller;
    std::unique_lock<std::recursive_mutex> const handling = controller->handlingLock();
    // Tested after the handling lock is obtained, since the controller may have been retired while
    // the message was queued or while this thread waited for the lock. Such a message is dropped.
    if (controller->isAbandoned())
        return;
    MessageIn& in = queued.message;
    try {
        switch (queued.command) {
        case EditBatch:
            controller->handleObjectsChangedMessage(in, queued.peer);
            break;
        case IdAllocated:
        case IdRecovered:
            controller->handleIdAllocationMessage(queued.command == IdAllocated, in, queued.peer);
            break;
        case SyncStatusRequest:
            controller->handleDbSyncStatusRequest(in, queued.peer);
            break;
        case SyncRequest:
            controller->handleDbSyncRequest(in, queued.peer);
            break;
        case DelayedMessagesRequest:
            controller->handleDbSyncDelayedMessagesRequest(in, queued.peer);
            break;
        default:
            break;
        }
    } catch (std::exception const& error) {
        // An exception costs this one message. Were it to leave dispatch, it would end the
        // synchronisation thread, and nothing would empty the queue.
        Logging::_gLog(kSynchroDivergenceLogLevel, "Dropped replication message %d of database %u: %s", int(queued.command),
                       queued.dbId, error.what());
    }
    // Also after a request that failed half-way: the peer's synchronisation
    // may have begun all the same.
    if (queued.command == SyncStatusRequest && controller->isBuffering()
        && std::none_of(m_peerSyncs.begin(), m_peerSyncs.end(),
                        [&](std::weak_ptr<NetController> const& watched) { return watched.lock() == controller; }))
        m_peerSyncs.push_back(controller);
}

// Reads the database UUID and the command from the front of the message and leaves the rest in the
// stream for route or the handler. A message for a database that was never added is dropped
// without a log entry.
void CommSynchro::handleMessage(MessageIn& message, QVariant const& peer)
{
    QUuid database;
    qint32 command = -1;
    try {
        message.stream() >> database >> command;
    } catch (std::exception const&) {
        Logging::_gLog(kSynchroDivergenceLogLevel, "Dropped a replication message of %lld bytes: no complete header",
                       (long long)message.size());
        return;
    }
    unsigned int dbId = 0;
    std::shared_ptr<NetController> controller;
    {
        // Released before route, which may block for room in the queue. The copied shared pointer
        // keeps the controller alive if the database is disconnected meanwhile; a database without
        // a controller yields null, which route drops.
        std::lock_guard<CriticalSection> lock(m_commLock);
        auto const entry = m_entries.find(database);
        if (entry == m_entries.end())
            return;
        dbId = entry->second.dbId;
        controller = entry->second.controller;
    }
    route(command, message, peer, dbId, controller);
}

void CommSynchro::route(qint32 command, MessageIn& message, QVariant const& peer, unsigned int dbId,
                        std::shared_ptr<NetController> const& controller)
{
    std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
    if (!m_running) {
        _gDebugPrint("Received Sychro Message when Sychro stopped\n");
        return;
    }
    // This test must stay ahead of isQueuedCommand, which shifts by the command, and ahead of the
    // uses of controller below.
    if (command < 0 || command > HighestCommand || !controller)
        return;
    if (!isQueuedCommand(command)) {
        // A reply: handed to its waiting request here, on the receiving thread.
        quint32 requestId = 0;
        try {
            message.stream() >> requestId;
        } catch (std::exception const&) {
            return;
        }
        // An id that is not found belongs to a request that has already been unregistered, and a
        // filled entry means a second reply to the same request; both are dropped. The pointer in
        // the map stays valid here because unregisterReply needs the mutex that this thread holds.
        auto const pending = controller->pendingReplies().find(requestId);
        if (pending == controller->pendingReplies().end() || pending->second->filled)
            return;
        pending->second->reply.takeBuffer(message);
        // Set before the event, so that the woken request can tell a reply from a call of
        // wakeRequests, which sets the event and leaves this flag as it is.
        pending->second->filled = true;
        pending->second->arrived.set();
        return;
    }
    // Blocks this receiving thread while four messages wait; what it held
    // back is announced first, for the thread to make room.
    if (!m_freePlaces.tryAcquire()) {
        // In a burst of six messages with an idle thread, the first four fill the queue
        // unannounced. The fifth finds no place: without this call the thread would sleep on and
        // the acquire below would never return. The fifth and sixth are then held in their turn
        // until the burst ends.
        announceHeld();
        m_freePlaces.acquire();
    }
    // The slot is filled completely and put before its permit is released, so the thread never
    // sees a half-written message. The mutex keeps two receiving threads from filling the same
    // slot.
    QueuedMessage& queued = m_queue.back();
    queued.dbId = dbId;
    queued.controller = controller;
    queued.peer = peer;
    queued.command = command;
    queued.message.takeBuffer(message);
    m_queue.put();
    if (m_inBurst)
        ++m_held;
    else
        m_queuedMessages.release();
}

// Between the begin and the end of a burst, route only counts its messages, and the end announces
// them together. A burst that begins while the module is stopped is not recorded, so no messages
// are held for it.
void CommSynchro::handleReceiveBurst(bool begins)
{
    std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
    if (!begins)
        announceHeld();
    m_inBurst = begins && m_running;
}

// The caller holds m_synchroMutex, which guards the count. With three messages held, one release
// adds three permits and the count returns to 0.
void CommSynchro::announceHeld()
{
    if (m_held == 0)
        return;
    m_queuedMessages.release(m_held);
    m_held = 0;
}

// The map keeps a plain pointer to the caller's reply, so the caller must unregister it before the
// reply is destroyed. Registration has to come before the request is sent, as route drops a reply
// whose id it does not find.
quint32 CommSynchro::registerReply(NetController& controller, PendingReply& reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
    quint32 const requestId = controller.takeRequestId();
    controller.pendingReplies()[requestId] = &reply;
    return requestId;
}

// Once this returns, route can no longer write to the reply, because it looks the id up and fills
// the reply under the same mutex.
void CommSynchro::unregisterReply(NetController& controller, quint32 requestId)
{
    std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
    auto& pendingRxData = controller.pendingReplies();
    auto const iPendingRxData = pendingRxData.find(requestId);
    if (G_LOGIC_ASSERT(iPendingRxData != pendingRxData.end()))
        pendingRxData.erase(iPendingRxData);
}

// Wakes every waiting request of the controller without giving it a reply; the filled flag is left
// alone, and the entries stay until each request unregisters itself.
void CommSynchro::wakeRequests(NetController& controller)
{
    std::lock_guard<std::recursive_mutex> lock(m_synchroMutex);
    for (auto const& pending : controller.pendingReplies())
        pending.second->arrived.set();
}

std::size_t CommSynchro::heldMessageCount(unsigned int dbId) const
{
    // Going through getDb turns the id 0 of the current database into its real id. The entries
    // store real ids, so a search for 0 itself would find nothing.
    std::shared_ptr<NetController> const controller = controllerOf(Archive::getDb(dbId)->getId());
    return controller ? controller->delayedMessageCount() : 0;
}

// Searches entry by entry, as the map is keyed by UUID and not by id. The result is a share of the
// controller, so the caller can go on using it after the lock is released and even after the
// database is disconnected. It is null for an unknown id and for an entry without a controller.
std::shared_ptr<NetController> CommSynchro::controllerOf(unsigned int dbId) const
{
    std::lock_guard<CriticalSection> lock(m_commLock);
    for (auto const& item : m_entries) {
        if (item.second.dbId == dbId)
            return item.second.controller;
    }
    return nullptr;
}

CommSynchro::Entries::iterator CommSynchro::findEntry(unsigned int dbId)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->second.dbId == dbId)
            return it;
    }
    return m_entries.end();
}

std::shared_ptr<NetController> CommSynchro::addController(unsigned int dbId, QVariant const& peer,
                                                          RemoteChangeCallback const& callback)
{
    // Called for its exception alone: an unknown id throws here, before a controller is made for
    // it.
    Archive::getDb(dbId);
    return std::make_shared<NetController>(*this, dbId, peer, callback);
}

// The caller holds m_commLock. A controller that is replaced goes into retired, and the caller
// must pass it to retireController after releasing that lock.
void CommSynchro::installController(DatabaseEntry& entry, Retired& retired)
{
    std::shared_ptr<NetController> controller = addController(entry.dbId, entry.peer, entry.callback);
    // Set before the database can call it, so that no message of a held
    // database goes out.
    controller->setRemoteEditsEnabled(entry.remoteEditsEnabled);
    Archive::Database* database = Archive::getDb(entry.dbId);
    {
        // Under the edit lock: every caller of the controller holds it.
        std::lock_guard<CriticalSection> edit(database->editLock());
        // The database gets a plain pointer, while the entry's shared pointer owns the controller.
        // For that reason retireController has to clear the pointer before the last share goes.
        database->setController(controller.get());
    }
    if (entry.controller && entry.controller != controller)
        retired.push_back(std::move(entry.controller));
    entry.controller = std::move(controller);
}

void CommSynchro::retireController(std::shared_ptr<NetController> const& controller)
{
    try {
        Archive::Database* database = Archive::getDb(controller->databaseId());
        std::lock_guard<CriticalSection> edit(database->editLock());
        // When a connected database is connected again, the new controller is already set by the
        // time the old one is retired. Without this comparison, retiring the old one would unhook
        // the new one.
        if (database->getController() == controller.get())
            database->setController(nullptr);
    } catch (Archive::archive_exception const&) {
        // The database is gone, and the controller with it.
    }
    // Outside the try block, so the edit lock is already released when abandon waits for a message
    // that is being handled, and the controller is abandoned even if its database is gone.
    controller->abandon();
}

void CommSynchro::addDatabase(unsigned int dbId)
{
    Archive::Database* database = Archive::getDb(dbId);
    QUuid const uuid = database->getUuid();
    std::lock_guard<CriticalSection> lock(m_commLock);
    if (m_entries.count(uuid) != 0)
        return;
    DatabaseEntry entry;
    // The id is taken from the database and not from the argument, which may be 0 for the current
    // database. The entry has no controller until connectDatabase is called.
    entry.dbId = database->getId();
    m_entries.emplace(uuid, std::move(entry));
}

void CommSynchro::removeDatabase(unsigned int dbId)
{
    Archive::Database* database = Archive::getDb(dbId);
    QUuid const uuid = database->getUuid();
    bool connected = false;
    {
        std::lock_guard<CriticalSection> lock(m_commLock);
        auto const entry = m_entries.find(uuid);
        if (entry == m_entries.end())
            return;
        connected = entry->second.connected;
    }
    if (connected)
        disconnectDatabase(dbId);
    std::shared_ptr<NetController> controller;
    {
        // The lock was let go for disconnectDatabase, so the entry is looked up again: another
        // thread may have removed it or connected it anew. In the latter case it has a controller
        // again, which is taken out here and retired below.
        std::lock_guard<CriticalSection> lock(m_commLock);
        auto const entry = m_entries.find(uuid);
        if (entry == m_entries.end())
            return;
        controller = std::move(entry->second.controller);
        m_entries.erase(entry);
    }
    if (controller)
        retireController(controller);
}

// Does nothing for a database that was not added. While no conduit is installed, it just stores
// the peer and callback, and startSynchro makes the controller later. On a database already
// connected it replaces the controller and retires the old one.
void CommSynchro::connectDatabase(unsigned int dbId, QVariant const& peer, RemoteChangeCallback callback)
{
    Archive::Database* database = Archive::getDb(dbId);
    QUuid const uuid = database->getUuid();
    Retired retired;
    {
        std::lock_guard<CriticalSection> lock(m_commLock);
        auto const entry = m_entries.find(uuid);
        if (entry == m_entries.end())
            return;
        entry->second.connected = true;
        entry->second.callback = std::move(callback);
        entry->second.peer = peer;
        if (isRunning())
            installController(entry->second, retired);
    }
    for (auto const& controller : retired)
        retireController(controller);
}

void CommSynchro::disconnectDatabase(unsigned int dbId)
{
    Archive::Database* database = Archive::getDb(dbId);
    QUuid const uuid = database->getUuid();
    std::shared_ptr<NetController> controller;
    {
        std::lock_guard<CriticalSection> lock(m_commLock);
        auto const entry = m_entries.find(uuid);
        if (entry == m_entries.end())
            return;
        // Cleared so that a later start does not install a controller. The entry itself stays,
        // with its remote-edit setting, for another connectDatabase.
        entry->second.connected = false;
        controller = std::move(entry->second.controller);
    }
    if (controller)
        retireController(controller);
}

void CommSynchro::enableDatabaseRemoteEdits(unsigned int dbId, bool enabled)
{
    Archive::Database* database = Archive::getDb(dbId);
    QUuid const uuid = database->getUuid();
    std::lock_guard<CriticalSection> lock(m_commLock);
    auto const entry = m_entries.find(uuid);
    if (entry == m_entries.end())
        return;
    // Kept in the entry as well as passed on, so that a controller made later starts with the same
    // setting.
    entry->second.remoteEditsEnabled = enabled;
    if (entry->second.controller)
        entry->second.controller->setRemoteEditsEnabled(enabled);
}

SyncResult CommSynchro::getRemoteDatabaseSyncStatus(QVariant const& peer, unsigned int dbId, DiffReports& reports)
{
    std::shared_ptr<NetController> const controller = controllerOf(Archive::getDb(dbId)->getId());
    // The shared pointer keeps the controller alive during the request, which runs without
    // m_commLock, so other databases can be connected or removed meanwhile.
    if (!controller)
        return SyncNoController;
    return controller->requestDbSyncStatus(peer, reports);
}

SyncResult CommSynchro::doRemoteDatabaseSync(std::chrono::milliseconds timeout, QVariant const& peer,
                                             unsigned int dbId, DiffReports const& reports)
{
    std::shared_ptr<NetController> const controller = controllerOf(Archive::getDb(dbId)->getId());
    if (!controller)
        return SyncNoController;
    return controller->doDbSync(timeout, peer, reports);
}

SyncResult CommSynchro::fetchChangesSinceSync(QVariant const& peer, unsigned int dbId)
{
    std::shared_ptr<NetController> const controller = controllerOf(Archive::getDb(dbId)->getId());
    if (!controller)
        return SyncNoController;
    return controller->requestSyncDelayedMessages(peer);
}

SyncResult CommSynchro::syncRemoteDatabaseBlocking(std::chrono::milliseconds timeout, QVariant const& peer,
                                                   unsigned int dbId)
{
    // Each attempt starts with empty reports and a new status, so a failed sync is not repeated
    // with old differences. If the first status fails and the second attempt fails in its sync,
    // the third can still succeed. The timeout is passed anew to each sync step and does not cover
    // the whole call. The result of the final fetch is returned as it is, without another attempt,
    // while a missing controller uses up all three attempts and ends as SyncFailed.
    for (int attempt = 0; attempt < kSyncAttempts; ++attempt) {
        DiffReports reports;
        if (getRemoteDatabaseSyncStatus(peer, dbId, reports) != SyncDone)
            continue;
        if (doRemoteDatabaseSync(timeout, peer, dbId, reports) == SyncDone)
            return fetchChangesSinceSync(peer, dbId);
    }
    return SyncFailed;
}

} // namespace Comm
