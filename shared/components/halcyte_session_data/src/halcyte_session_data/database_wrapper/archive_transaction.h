#pragma once

#include "session_array_of.h"
#include "session_transaction.h"

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

#include <memory>
#include <utility>

namespace DatabaseWrapper::ArchiveInterface {

// An edit context of the calling thread on the session database, editing the
// session array of T. Errors of the object database pass to the caller and
// leave the context open; a commit that fails is dropped with the
// transaction.
template <typename T>
class Transaction : public SessionTransaction<T>
{
public:
    using typename SessionTransaction<T>::Modifier;

    explicit Transaction(unsigned int dbId)
        : m_dbId(dbId)
        , m_context(std::make_unique<Archive::EditContext>(false, dbId))
    {
    }
    // The context's own destructor cancels it when it was not committed.
    ~Transaction() override = default;

    SessionObjectId<T> addObject(T&& object) override
    {
        unsigned int objId = Archive::NoId;
        Archive::addObject(kArray, objId, Archive::ObjectPtr<Archive::ObjectBase>(new T(std::move(object))),
                           m_dbId);
        return SessionObjectId<T>(objId);
    }

    void removeObject(SessionObjectId<T> const& id) override
    {
        Archive::removeObject(kArray, Archive::getFromContext(kArray, id.value(), m_dbId), m_dbId);
    }

    bool modifyObject(SessionObjectId<T> const& id, Modifier const& modifier) override
    {
        Archive::ObjectPtr<T> const object(Archive::getMod(kArray, id.value(), m_dbId));
        if (!object)
            return true;
        modifier(id, *object);
        return false;
    }

    bool modifyObjects(bitvector const& ids, Modifier const& modifier) override
    {
        bool missing = false;
        for (std::size_t id : make_bitvector_range(ids))
            missing = modifyObject(SessionObjectId<T>(static_cast<unsigned int>(id)), modifier) || missing;
        return missing;
    }

    void commit() override
    {
        m_context->commit();
        m_context.reset();
    }

private:
    static constexpr unsigned int kArray = SessionArrayOf<T>::value;

    unsigned int m_dbId;
    std::unique_ptr<Archive::EditContext> m_context;
};

} // namespace DatabaseWrapper::ArchiveInterface
