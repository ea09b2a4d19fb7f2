#pragma once

#include "archive_types.h"
#include "array_search.h"
#include "object_ptr.h"

#include <utility>

namespace Archive {

class Array;

// Walks the objects of class T of one array in ascending id order, skipping
// objects of other classes. It sees committed objects, or, when made by
// getIteratorFromContext, the calling thread's edit context. Each step takes
// the lock it needs; nothing is held between steps.
template <typename T>
class TypedObjectIterator
{
public:
    TypedObjectIterator() = default;
    TypedObjectIterator(Array* array, bool fromContext)
        : m_array(array)
        , m_fromContext(fromContext)
    {
    }
    template <typename U>
    TypedObjectIterator(TypedObjectIterator<U> const& other)
        : m_current(other.current())
        , m_array(other.array())
        , m_fromContext(other.seesContext())
    {
    }

    // Moves to the next object of class T; false (and a null current
    // element) at the end.
    bool next()
    {
        ObjectId start = m_current.holdsObject() ? m_current.object()->getObjectId() : NoId;
        for (;;) {
            PointerBase found = m_fromContext ? findNextEdit(m_array, start) : findNext(m_array, start);
            if (!found.holdsObject()) {
                m_current = found;
                return false;
            }
            if (dynamic_cast<T*>(found.object())) {
                // Known to be a T: taken over as it is, without converting
                // (and counting a share of it) again.
                static_cast<PointerBase&>(m_current) = std::move(found);
                return true;
            }
            start = found.object()->getObjectId();
        }
    }

    // Stands on the object with that id; a null current element when there is
    // none or it is of another class.
    void seek(ObjectId id) { m_current = m_fromContext ? findEdit(m_array, id) : find(m_array, id); }

    ConstObjectPtr<T> const& current() const { return m_current; }
    T const* operator->() const { return m_current.get(); }
    T const& operator*() const { return *m_current; }
    Array* array() const { return m_array; }
    bool seesContext() const { return m_fromContext; }

private:
    ConstObjectPtr<T> m_current;
    Array* m_array = nullptr;
    bool m_fromContext = false;
};

// The iterator for editing: it always sees the calling thread's edit
// context, and getMod() gives the context's editable copy of the current
// object.
template <typename T>
class TypedModObjectIterator
{
public:
    TypedModObjectIterator() = default;
    explicit TypedModObjectIterator(Array* array)
        : m_array(array)
    {
    }
    template <typename U>
    TypedModObjectIterator(TypedModObjectIterator<U> const& other)
        : m_current(other.current())
        , m_array(other.array())
    {
    }

    bool next()
    {
        ObjectId start = m_current.holdsObject() ? m_current.object()->getObjectId() : NoId;
        for (;;) {
            PointerBase found = findNextEdit(m_array, start);
            if (!found.holdsObject()) {
                m_current = found;
                return false;
            }
            if (dynamic_cast<T*>(found.object())) {
                static_cast<PointerBase&>(m_current) = std::move(found);
                return true;
            }
            start = found.object()->getObjectId();
        }
    }

    void seek(ObjectId id) { m_current = findEdit(m_array, id); }

    // The editable copy of the current object; null without one.
    ObjectPtr<T> getMod() const
    {
        if (!m_current.holdsObject())
            return ObjectPtr<T>();
        return ObjectPtr<T>(iteratorGetMod(m_array, m_current.object()->getObjectId()));
    }

    ConstObjectPtr<T> const& current() const { return m_current; }
    T const* operator->() const { return m_current.get(); }
    T const& operator*() const { return *m_current; }
    Array* array() const { return m_array; }

private:
    ConstObjectPtr<T> m_current;
    Array* m_array = nullptr;
};

} // namespace Archive
