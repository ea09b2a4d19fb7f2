#pragma once

#include <comm/comm_types.h>

#include <QFuture>
#include <QUuid>

#include <chrono>
#include <map>
#include <optional>
#include <set>

class QVariant;

// The session database's id as this object holds it: 0xFFFFFFFF while it owns
// no database.
struct SessionDatabaseId {
    unsigned int value = 0xFFFFFFFFu;

    unsigned int untyped() const { return value; }
    bool operator==(unsigned int other) const { return value == other; }
    bool operator!=(unsigned int other) const { return value != other; }
};

// Owns the session database (id 65000): makes it on construction without
// changing the current database, attaches it to replication, pulls it from
// the processor and releases it on destruction. Made, attached, detached and
// destroyed on the GUI thread; the pull runs on Qt's global thread pool and
// handleArchiveRemoteEdit on the replication thread or the pull's. The pull
// names the database by its id, which the next session's database takes
// again: detaching waits for the pull to end (its waiting request fails
// once detached), so that it never outlives this object nor reaches the
// next session's database.
class SessionArchiveInternals
{
public:
    // Without a UUID the database gets a fresh random one. Throws the object
    // database's error when database 65000 exists already.
    explicit SessionArchiveInternals(std::optional<QUuid> const& uuid);
    ~SessionArchiveInternals();
    SessionArchiveInternals(SessionArchiveInternals const&) = delete;
    SessionArchiveInternals& operator=(SessionArchiveInternals const&) = delete;

    void enableRemoteSync();
    // Returns once the pull has ended.
    void disableRemoteSync();
    // One synchronisation with the processor, on the global thread pool:
    // 0 in step, any other value a failed synchronisation.
    QFuture<int> pullRemoteData();
    // How long the pull's synchronisation step may wait for the processor.
    void setSyncTimeout(std::chrono::milliseconds timeout) { m_syncTimeout = timeout; }

    void handleArchiveRemoteEdit(unsigned int dbId, std::map<unsigned int, std::set<unsigned int>> const& changed,
                                 Comm::RemoteEvent event, QVariant const& userValue);

    SessionDatabaseId databaseId;

private:
    // Set between enableRemoteSync and disableRemoteSync: a database dropped
    // while attached is detached first, so that replication keeps no
    // callback into a deleted object.
    bool m_syncEnabled = false;
    std::chrono::milliseconds m_syncTimeout{10000};
    // The latest pull, awaited before the database leaves replication's table.
    QFuture<int> m_pull;
};
