/*
 * Forwards the session database's operations to SessionArchiveInternals, which is created with the
 * object and carries the synchronisation and the database id. Callers thus need none of the
 * internal headers.
 */
#include "halcyte_session_database.h"
#include "internals/session_archive_internals.h"
#include "internals/session_pull.h"

#include <archive/database_registry.h>

HalcyteSessionDatabase::HalcyteSessionDatabase(std::optional<QUuid> uuid)
    : m_internals(std::make_unique<SessionArchiveInternals>(uuid))
{
}

// Defined here, where SessionArchiveInternals is a complete type, as destroying it through a
// std::unique_ptr requires.
HalcyteSessionDatabase::~HalcyteSessionDatabase() = default;

void HalcyteSessionDatabase::enableRemoteSync()
{
    m_internals->enableRemoteSync();
}

void HalcyteSessionDatabase::disableRemoteSync()
{
    m_internals->disableRemoteSync();
}

QFuture<int> HalcyteSessionDatabase::pullRemoteData()
{
    return m_internals->pullRemoteData();
}

int HalcyteSessionDatabase::pullResult(QFuture<int> const& pull)
{
    // Uses nothing but the future, so SessionPull alone decides how its outcome becomes a number.
    return SessionPull::result(pull);
}

void HalcyteSessionDatabase::setSyncTimeout(std::chrono::milliseconds timeout)
{
    m_internals->setSyncTimeout(timeout);
}

QUuid HalcyteSessionDatabase::getUniqueIdentifier() const
{
    // Looked up by database id on each call; no copy is kept here.
    return Archive::getDatabaseUniqueId(m_internals->databaseId.untyped());
}

unsigned int HalcyteSessionDatabase::databaseId() const
{
    return m_internals->databaseId.untyped();
}
