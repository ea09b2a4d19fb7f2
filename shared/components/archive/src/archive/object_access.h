#pragma once

#include "archive_types.h"
#include "object_ptr.h"
#include "object_tag.h"
#include "typed_object_iterator.h"

#include <functional>

// Reading and editing stored objects by ids or tags. Each function finds the
// database first (0 is the current one; error 3 for an unknown id) and then
// calls the database operation of the same name.
namespace Archive {

ConstObjectPtr<ObjectBase> get(unsigned int arrayId, unsigned int objId, unsigned int dbId);
ConstObjectPtr<ObjectBase> get(ObjectTag const& tag);
ConstObjectPtr<ObjectBase> getFromContext(unsigned int arrayId, unsigned int objId, unsigned int dbId);
ConstObjectPtr<ObjectBase> getFromContext(ObjectTag const& tag);
TypedObjectIterator<ObjectBase> getIterator(unsigned int arrayId, unsigned int dbId);
TypedObjectIterator<ObjectBase> getIteratorFromContext(unsigned int arrayId, unsigned int dbId);

// Editing needs an open edit context of the calling thread (edit_context.h).
ObjectPtr<ObjectBase> getMod(unsigned int arrayId, unsigned int objId, unsigned int dbId);
ObjectPtr<ObjectBase> getMod(ObjectTag const& tag);
TypedModObjectIterator<ObjectBase> getModIterator(unsigned int arrayId, unsigned int dbId);
void addObject(unsigned int arrayId, unsigned int& objId, ObjectPtr<ObjectBase> const& object, unsigned int dbId);
void removeObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object, unsigned int dbId);
void restoreObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object, unsigned int dbId);
void replaceObject(unsigned int arrayId, unsigned int objId, unsigned int sequence,
                   ConstObjectPtr<ObjectBase> const& object, unsigned int dbId);
void setDependency(unsigned int arrayId, unsigned int dbId);

// The object at a typed tag, as the class stored there.
template <typename T>
ConstObjectPtr<T> get(TypedObjectTag<T> const& tag)
{
    return ConstObjectPtr<T>(get(static_cast<ObjectTag const&>(tag)));
}

template <typename T>
ConstObjectPtr<T> getFromContext(TypedObjectTag<T> const& tag)
{
    return ConstObjectPtr<T>(getFromContext(static_cast<ObjectTag const&>(tag)));
}

template <typename T>
ObjectPtr<T> getMod(TypedObjectTag<T> const& tag)
{
    return ObjectPtr<T>(getMod(static_cast<ObjectTag const&>(tag)));
}

} // namespace Archive
