#pragma once

#include "object_base.h"
#include "pointer_base.h"

#include <type_traits>

namespace Archive {

// Whether a handle of class T may hold what a handle of class U holds: one
// class derives from the other. Between unrelated classes the conversion
// rule always gives null, so such a conversion is a mistake and does not
// compile.
template <typename T, typename U>
inline constexpr bool handleClassesRelated = std::is_base_of<T, U>::value || std::is_base_of<U, T>::value;

// A read-only typed handle to a stored object of class T. Made from any
// other handle by the conversion rule: it holds the object only when the
// object is a T, keeps the removed marker, and is null otherwise; the
// sequence number and edit time are always copied.
template <typename T>
class ConstObjectPtr : public PointerBase
{
    static_assert(std::is_base_of<ObjectBase, T>::value, "handles hold stored objects");

public:
    ConstObjectPtr() = default;
    ConstObjectPtr(PointerBase const& other) { assignConverted<T>(other); }
    ConstObjectPtr& operator=(PointerBase const& other)
    {
        assignConverted<T>(other);
        return *this;
    }
    template <typename U, std::enable_if_t<!handleClassesRelated<T, U>, int> = 0>
    ConstObjectPtr(ConstObjectPtr<U> const&) = delete;
    template <typename U, std::enable_if_t<!handleClassesRelated<T, U>, int> = 0>
    ConstObjectPtr& operator=(ConstObjectPtr<U> const&) = delete;

    T const* get() const { return static_cast<T const*>(object()); }
    T const* operator->() const { return get(); }
    T const& operator*() const { return *get(); }
    explicit operator bool() const { return holdsObject(); }
};

// A modifiable typed handle: what the edit operations hand out, and what a
// new object travels in until it is added to an array.
template <typename T>
class ObjectPtr : public ConstObjectPtr<T>
{
public:
    ObjectPtr() = default;
    // Takes ownership of a new object.
    explicit ObjectPtr(T* object) { PointerBase::operator=(PointerBase(object)); }
    template <typename U, std::enable_if_t<handleClassesRelated<T, U>, int> = 0>
    ObjectPtr(ObjectPtr<U> const& other)
    {
        this->template assignConverted<T>(other);
    }
    template <typename U, std::enable_if_t<!handleClassesRelated<T, U>, int> = 0>
    ObjectPtr(ConstObjectPtr<U> const&) = delete;
    // Editable access to what an untyped handle holds; for the database's own use.
    explicit ObjectPtr(PointerBase const& other) { this->template assignConverted<T>(other); }

    T* get() const { return static_cast<T*>(this->object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

// Conversion by the handle rule, spelled out at the call site.
template <typename T>
ConstObjectPtr<T> objectPtrCast(PointerBase const& handle)
{
    return ConstObjectPtr<T>(handle);
}

template <typename T, typename U>
ConstObjectPtr<T> objectPtrCast(ConstObjectPtr<U> const& handle)
{
    return ConstObjectPtr<T>(handle);
}

template <typename T, typename U>
ObjectPtr<T> objectPtrCast(ObjectPtr<U> const& handle)
{
    return ObjectPtr<T>(handle);
}

} // namespace Archive
