#pragma once

#include <comm/comm_types.h>

#include <QFuture>
#include <QUuid>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QVariant;
class SessionPull;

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
// destroyed on the GUI thread; the pull runs on Qt's global thread pool (see
// SessionPull) and handleArchiveRemoteEdit on the replication thread or the
// pull's. The pull names the database by its id, which the next session's
// database takes again: detaching waits for the pulls to end (their waiting
// requests fail once detached), so that none outlives this object nor
// reaches the next session's database.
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
    // Returns once the pulls have ended.
    void disableRemoteSync();
    // One synchronisation with the processor, on the global thread pool:
    // 0 in step, any other value a failed synchronisation. Read its result
    // through SessionPull::result.
    QFuture<int> pullRemoteData();
    // How long the pull's synchronisation step may wait for the processor.
    void setSyncTimeout(std::chrono::milliseconds timeout) { m_syncTimeout = timeout; }

    void handleArchiveRemoteEdit(unsigned int dbId, std::map<unsigned int, std::set<unsigned int>> const& changed,
                                 Comm::RemoteEvent event, QVariant const& userValue);

    SessionDatabaseId databaseId;

private:
    void waitForPulls();

    // Set between enableRemoteSync and disableRemoteSync: a database dropped
    // while attached is detached first, so that replication keeps no
    // callback into a deleted object.
    bool m_syncEnabled = false;
    std::chrono::milliseconds m_syncTimeout{10000};
    // The pulls not known to have ended, awaited before the database leaves
    // replication's table; each is kept until it has ended.
    std::vector<std::unique_ptr<SessionPull>> m_pulls;
};
