#pragma once

// Reading and opening the current project's objects for the editing
// operations; an object that must exist and does not is the database's
// find error, which ends the calling command's run without a commit.

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

namespace HalcyteOperations::detail {

constexpr unsigned int noId = 0xFFFFFFFF;

template <typename T>
Archive::ConstObjectPtr<T> read(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ConstObjectPtr<T>(Archive::get(arrayId, objectId, Archive::CurrentDatabase));
}

template <typename T>
Archive::ConstObjectPtr<T> readInContext(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ConstObjectPtr<T>(Archive::getFromContext(arrayId, objectId, Archive::CurrentDatabase));
}

// Null when the object does not exist.
template <typename T>
Archive::ObjectPtr<T> modifyIfPresent(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ObjectPtr<T>(Archive::getMod(arrayId, objectId, Archive::CurrentDatabase));
}

template <typename T>
Archive::ObjectPtr<T> modify(unsigned int arrayId, unsigned int objectId)
{
    Archive::ObjectPtr<T> object = modifyIfPresent<T>(arrayId, objectId);
    if (!object)
        throw Archive::archive_exception(Archive::FindError, objectId, arrayId, Archive::CurrentDatabase);
    return object;
}

// The object at a tag, as the class the tag names.
template <typename T>
Archive::ObjectPtr<T> modify(Archive::TypedObjectTag<T> const& tag)
{
    return modify<T>(tag.getArrayId(), tag.getObjId());
}

// Calls f with every set bit's index in ascending order.
template <typename F>
void forEachId(bitvector const& ids, F&& f)
{
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
        f(unsigned(id));
}

} // namespace HalcyteOperations::detail
