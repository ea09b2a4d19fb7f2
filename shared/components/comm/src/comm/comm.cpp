/*
 * Passes the calls of the namespace on to the one CommSynchro object of the process, except
 * initialise and cleanup, which are empty. No state is kept here. A database can be added and
 * connected before start: the module remembers the connection and gives the database its
 * controller when the thread starts.
 */
#include "comm.h"
#include "comm_synchro.h"

#include <utility>

namespace Comm {

void initialise()
{
}

void cleanup()
{
}

void start(MessageConduit* conduit)
{
    CommSynchro::instance().start(conduit);
}

void stop()
{
    CommSynchro::instance().stop();
}

bool isRunning()
{
    return CommSynchro::instance().isRunning();
}

void addDatabase(unsigned int dbId)
{
    CommSynchro::instance().addDatabase(dbId);
}

void removeDatabase(unsigned int dbId)
{
    CommSynchro::instance().removeDatabase(dbId);
}

// The callback is moved into the database's entry in the module, so a stop followed by a start
// uses it again without a new call.
void connectDatabase(unsigned int dbId, QVariant const& peer, RemoteChangeCallback callback)
{
    CommSynchro::instance().connectDatabase(dbId, peer, std::move(callback));
}

void disconnectDatabase(unsigned int dbId)
{
    CommSynchro::instance().disconnectDatabase(dbId);
}

void enableDatabaseRemoteEdits(unsigned int dbId, bool enabled)
{
    CommSynchro::instance().enableDatabaseRemoteEdits(dbId, enabled);
}

SyncResult getRemoteDatabaseSyncStatus(QVariant const& peer, unsigned int dbId, DiffReports& reports)
{
    return CommSynchro::instance().getRemoteDatabaseSyncStatus(peer, dbId, reports);
}

SyncResult doRemoteDatabaseSync(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId,
                                DiffReports const& reports)
{
    return CommSynchro::instance().doRemoteDatabaseSync(timeout, peer, dbId, reports);
}

SyncResult fetchChangesSinceSync(QVariant const& peer, unsigned int dbId)
{
    return CommSynchro::instance().fetchChangesSinceSync(peer, dbId);
}

// The attempts run one after another on the calling thread, which is held up until the last of
// them ends.
SyncResult syncRemoteDatabaseBlocking(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId)
{
    return CommSynchro::instance().syncRemoteDatabaseBlocking(timeout, peer, dbId);
}

void setSyncReplyTimeout(std::chrono::milliseconds timeout)
{
    CommSynchro::instance().setReplyTimeout(timeout);
}

void setPeerSyncTimeout(std::chrono::milliseconds timeout)
{
    CommSynchro::instance().setPeerSyncTimeout(timeout);
}

std::size_t heldMessageCount(unsigned int dbId)
{
    return CommSynchro::instance().heldMessageCount(dbId);
}

void handleMessage(MessageIn& message, QVariant const& peer)
{
    CommSynchro::instance().handleMessage(message, peer);
}

} // namespace Comm
