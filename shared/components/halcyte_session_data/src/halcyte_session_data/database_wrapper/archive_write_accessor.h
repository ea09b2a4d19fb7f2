#pragma once

#include "archive_transaction.h"
#include "write_accessor_interface.h"

#include <memory>

namespace DatabaseWrapper::ArchiveInterface {

// The object database's writer of the session array of T: each transaction
// is an edit context on the database of the id it keeps.
template <typename T>
class WriteAccessor : public WriteAccessorInterface<T>
{
public:
    explicit WriteAccessor(unsigned int dbId)
        : m_dbId(dbId)
    {
    }

    std::unique_ptr<SessionTransaction<T>> createTransaction() override
    {
        return std::make_unique<Transaction<T>>(m_dbId);
    }

private:
    unsigned int m_dbId;
};

} // namespace DatabaseWrapper::ArchiveInterface
