/*
 * Builds object handles and the two reserved markers, which share the handle's pointer field.
 */
#include "pointer_base.h"
#include "object_base.h"

namespace Archive {

namespace {

boost::shared_ptr<ObjectBase> makeMarker(std::uintptr_t value)
{
    // The value is no real address, so the default deleter would crash on it.
    return boost::shared_ptr<ObjectBase>(reinterpret_cast<ObjectBase*>(value), PointerBase::CustomDeleter());
}

} // namespace

// Starts a new ownership count: wrapping the same raw pointer twice would delete the object twice.
PointerBase::PointerBase(ObjectBase* object, quint32 sequence, quint32 editTime)
    : m_object(object)
    , m_sequence(sequence)
    , m_editTime(editTime)
{
}

PointerBase::PointerBase(boost::shared_ptr<ObjectBase> object, quint32 sequence, quint32 editTime)
    : m_object(std::move(object))
    , m_sequence(sequence)
    , m_editTime(editTime)
{
}

PointerBase PointerBase::removedMarker()
{
    return PointerBase(makeMarker(RemovedMarkerValue), 0, 0);
}

PointerBase PointerBase::arrayMarker()
{
    return PointerBase(makeMarker(ArrayMarkerValue), 0, 0);
}

} // namespace Archive
