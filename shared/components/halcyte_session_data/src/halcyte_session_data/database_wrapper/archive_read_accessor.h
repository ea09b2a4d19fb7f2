#pragma once

#include "read_accessor_interface.h"
#include "session_array_of.h"

#include <archive/array_transponder.h>
#include <archive/object_access.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

#include <memory>
#include <vector>

namespace DatabaseWrapper::ArchiveInterface {

// The object database's reader of the session array of T. It keeps the
// database id, not the database, and must be destroyed before the database
// goes. It listens to the array only once a callback is added.
template <typename T>
class ReadAccessor : public ReadAccessorInterface<T>
{
public:
    using typename ReadAccessorInterface<T>::ChangeCallback;

    explicit ReadAccessor(unsigned int dbId)
        : m_dbId(dbId)
    {
    }

    Archive::ConstObjectPtr<T> get(SessionObjectId<T> const& id) const override
    {
        return Archive::ConstObjectPtr<T>(Archive::get(Archive::ObjectTag(m_dbId, kArray, id.value())));
    }

    void addChangeCallback(ChangeCallback callback) override
    {
        m_callbacks.push_back(std::move(callback));
        if (m_transponder)
            return;
        m_transponder = std::make_unique<Archive::ArrayTransponder>(kArray, m_dbId);
        m_transponder->userData = this;
        m_transponder->callback = &ReadAccessor::handleArrayChange;
    }

    // Both session arrays read this way hold object id 0 only, so the one
    // bit is exact for them; a higher id is left out rather than lengthening it.
    bitvector getIndexes() const override
    {
        bitvector ids(1);
        Archive::TypedObjectIterator<T> objects = Archive::getIterator(kArray, m_dbId);
        while (objects.next())
            Gorvik::safeBitvectorSet(ids, objects.current()->getObjectId(), false);
        return ids;
    }

    static void handleArrayChange(void* userData, Archive::ArrayChangeSignal const& signal)
    {
        auto const* reader = static_cast<ReadAccessor const*>(userData);
        Archive::ArrayChange<T> const change(signal);
        for (ChangeCallback const& callback : reader->m_callbacks)
            callback(change);
    }

private:
    static constexpr unsigned int kArray = SessionArrayOf<T>::value;

    unsigned int m_dbId;
    std::vector<ChangeCallback> m_callbacks;
    // Declared after the callbacks, so that it goes first: leaving the
    // array's list waits for a fan-out in progress on another thread (the
    // replication thread's, or a pull's), which calls the callbacks.
    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
};

} // namespace DatabaseWrapper::ArchiveInterface
