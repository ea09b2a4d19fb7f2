#pragma once

#include "comm_types.h"

#include <chrono>
#include <cstddef>

class QVariant;

// The program's database replication, over the process-wide module
// (CommSynchro::instance()). Any thread may call these.
namespace Comm {

class MessageConduit;
class MessageIn;

// Module set-up and tear-down; there is nothing to do in either.
void initialise();
void cleanup();

// Installs the conduit (not owned) and starts the "CommSynchro" thread;
// nothing while one is installed.
void start(MessageConduit* conduit);
// Finishes the queued messages, removes every controller (the databases stay
// connected for a later start), stops the thread and uninstalls the conduit.
void stop();
// A conduit is installed.
bool isRunning();

// Database ids: 0 is the current database; an unknown id throws archive error 3.
void addDatabase(unsigned int dbId);
void removeDatabase(unsigned int dbId);
void connectDatabase(unsigned int dbId, QVariant const& peer, RemoteChangeCallback callback);
void disconnectDatabase(unsigned int dbId);
// Lets the database's edits flow both ways, or holds them.
void enableDatabaseRemoteEdits(unsigned int dbId, bool enabled);

SyncResult getRemoteDatabaseSyncStatus(QVariant const& peer, unsigned int dbId, DiffReports& reports);
SyncResult doRemoteDatabaseSync(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId,
                                DiffReports const& reports);
SyncResult fetchChangesSinceSync(QVariant const& peer, unsigned int dbId);
// The whole synchronisation: up to three attempts of status and sync, then
// the peer's held-back messages.
SyncResult syncRemoteDatabaseBlocking(std::chrono::milliseconds timeout, QVariant const& peer, unsigned int dbId);
// How long the status and delayed-messages requests wait for their reply
// (5000 ms unless set).
void setSyncReplyTimeout(std::chrono::milliseconds timeout);
// How long a synchronisation that the peer began may hold this side's
// messages back (two minutes unless set); then they go out and the
// database's callback hears PeerSyncStalled.
void setPeerSyncTimeout(std::chrono::milliseconds timeout);
// The messages of a connected database that wait for the peer's
// synchronisation to end (they are lost if the database is disconnected
// first); 0 when it has no controller.
std::size_t heldMessageCount(unsigned int dbId);

// The conduit's receive handler.
void handleMessage(MessageIn& message, QVariant const& peer);

} // namespace Comm
