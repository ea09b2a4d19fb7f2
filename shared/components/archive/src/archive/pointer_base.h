#pragma once

#include <QtGlobal>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Archive {

class ObjectBase;

// The untyped shared handle to one version of a stored object: the object
// (shared; the last handle or array slot that lets go deletes it), its
// sequence number and its edit time (seconds since 1970 of the commit that
// made this version). The pointer has three reserved values that are never
// objects: 0 (null), 1 (the removed marker of an edit context) and 2 (a
// marker used inside arrays). Copying a PointerBase keeps the markers; the
// typed handles (object_ptr.h) convert by the handle conversion rule.
class PointerBase
{
public:
    // The ownership count of the markers: deletes nothing.
    struct CustomDeleter {
        void operator()(ObjectBase*) const {}
    };

    static constexpr std::uintptr_t RemovedMarkerValue = 1;
    static constexpr std::uintptr_t ArrayMarkerValue = 2;

    PointerBase() = default;
    // Takes ownership of a new object (null makes an empty handle).
    explicit PointerBase(ObjectBase* object, quint32 sequence = 0, quint32 editTime = 0);
    PointerBase(boost::shared_ptr<ObjectBase> object, quint32 sequence, quint32 editTime);

    static PointerBase removedMarker();
    static PointerBase arrayMarker();

    // Whether the pointer is an object (above the reserved values).
    bool holdsObject() const { return rawValue() > ArrayMarkerValue; }
    bool isRemovedMarker() const { return rawValue() == RemovedMarkerValue; }
    bool isArrayMarker() const { return rawValue() == ArrayMarkerValue; }
    std::uintptr_t rawValue() const { return reinterpret_cast<std::uintptr_t>(m_object.get()); }

    // The object, or null for an empty handle or a marker.
    ObjectBase* object() const { return holdsObject() ? m_object.get() : nullptr; }
    // The object pointer with its ownership, markers included.
    boost::shared_ptr<ObjectBase> const& sharedObject() const { return m_object; }

    quint32 getSequenceNum() const { return m_sequence; }
    void setSequenceNum(quint32 sequence) { m_sequence = sequence; }
    quint32 getEditTime() const { return m_editTime; }
    void setEditTime(quint32 editTime) { m_editTime = editTime; }

    // Drops the object or marker; the sequence number and edit time stay.
    void reset() { m_object.reset(); }

protected:
    // The handle conversion rule towards class T: an object of class T is
    // shared, the removed marker is kept, anything else becomes null; the
    // sequence number and the edit time are always copied.
    template <typename T>
    void assignConverted(PointerBase const& source)
    {
        if (source.holdsObject() && dynamic_cast<T*>(source.m_object.get()))
            m_object = source.m_object;
        else if (source.isRemovedMarker())
            m_object = source.m_object;
        else
            m_object.reset();
        m_sequence = source.m_sequence;
        m_editTime = source.m_editTime;
    }

private:
    boost::shared_ptr<ObjectBase> m_object;
    quint32 m_sequence = 0;
    quint32 m_editTime = 0;
};

} // namespace Archive
