#include "session_archive_internals.h"
#include "session_pull.h"
#include "../session_archive_detail.h"

#include <archive/database_registry.h>

#include <comm/comm.h>

#include <os/debug.h>
#include <os/logging.h>

#include <QVariant>

#include <algorithm>
#include <exception>

SessionArchiveInternals::SessionArchiveInternals(std::optional<QUuid> const& uuid)
{
    unsigned int const current = Archive::getCurrentDatabase();
    SessionArchive::Detail::Initialisers const initialisers = SessionArchive::Detail::getInitialisers();
    databaseId.value = Archive::initialiseDatabase(initialisers.properties, initialisers.arrays.data(),
                                                   SessionArchive::Detail::databaseId);
    G_LOGIC_ASSERT(databaseId == SessionArchive::Detail::databaseId);
    // The object database makes a new database current when none was; the
    // session database must never be the one that id 0 addresses.
    if (Archive::getCurrentDatabase() != current)
        Archive::setCurrentDatabase(current);
    Archive::mutateDatabaseUniqueId(uuid ? *uuid : QUuid::createUuid(), databaseId.untyped());
}

SessionArchiveInternals::~SessionArchiveInternals()
{
    if (databaseId != SessionArchive::Detail::databaseId)
        return;
    try {
        if (m_syncEnabled)
            disableRemoteSync();
        // A pull made while detached finds no controller; it still names the id.
        waitForPulls();
        m_pulls.clear();
        Archive::closeDatabase(SessionArchive::Detail::databaseId);
        Archive::cleanupDatabase(SessionArchive::Detail::databaseId);
    } catch (std::exception const& error) {
        G_FATAL_ERROR(std::string("Cannot release the session database: ") + error.what());
    } catch (...) {
        G_FATAL_ERROR("Cannot release the session database");
    }
    databaseId.value = 0xFFFFFFFFu;
}

void SessionArchiveInternals::enableRemoteSync()
{
    Comm::addDatabase(databaseId.untyped());
    Comm::connectDatabase(databaseId.untyped(), QVariant(),
                          [this](unsigned int dbId, Comm::ChangedIds const& changed, Comm::RemoteEvent event,
                                 QVariant userValue) { handleArchiveRemoteEdit(dbId, changed, event, userValue); });
    Comm::enableDatabaseRemoteEdits(databaseId.untyped(), true);
    m_syncEnabled = true;
}

void SessionArchiveInternals::disableRemoteSync()
{
    Comm::enableDatabaseRemoteEdits(databaseId.untyped(), false);
    // Disconnecting wakes the pull's waiting request and waits for it to end;
    // the pull then finds no controller, and is awaited before the entry goes.
    Comm::disconnectDatabase(databaseId.untyped());
    waitForPulls();
    Comm::removeDatabase(databaseId.untyped());
    m_syncEnabled = false;
}

QFuture<int> SessionArchiveInternals::pullRemoteData()
{
    m_pulls.erase(std::remove_if(m_pulls.begin(), m_pulls.end(),
                                 [](std::unique_ptr<SessionPull> const& pull) { return pull->hasEnded(); }),
                  m_pulls.end());
    // The pull keeps only the id: the database and replication's entry stay
    // until it has ended (disableRemoteSync and the destructor wait), and the
    // pull itself until then (see SessionPull).
    m_pulls.push_back(std::make_unique<SessionPull>(databaseId.untyped(), m_syncTimeout));
    return m_pulls.back()->start();
}

void SessionArchiveInternals::waitForPulls()
{
    for (std::unique_ptr<SessionPull> const& pull : m_pulls)
        pull->wait();
}

void SessionArchiveInternals::handleArchiveRemoteEdit(unsigned int dbId, std::map<unsigned int, std::set<unsigned int>> const&,
                                                      Comm::RemoteEvent, QVariant const&)
{
    G_ASSERT(dbId == databaseId.untyped());
    // Readers learn of the changed objects through the arrays' own change signals.
    Logging::_gLog(Logging::UserDebug, "RemoteEdit to session archive occurred");
}
