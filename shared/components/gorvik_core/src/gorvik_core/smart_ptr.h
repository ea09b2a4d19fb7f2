#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// The owning pointer in which commands, tools, packets and stored parts are
// handed over: one heap object, one owner. It can be empty; it is moved or
// exchanged, never copied; it deletes its object when it is destroyed or
// given another. A type of its own (not an alias of std::unique_ptr), so that
// interfaces can offer both forms side by side.
template <typename T>
class smart_ptr
{
public:
    smart_ptr() noexcept = default;
    smart_ptr(std::nullptr_t) noexcept {}
    // Takes ownership of `object`.
    explicit smart_ptr(T* object) noexcept
        : m_object(object)
    {
    }
    smart_ptr(smart_ptr&& other) noexcept = default;
    // From an owner of a derived class; `other` is left empty.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    smart_ptr(smart_ptr<U>&& other) noexcept
        : m_object(other.release())
    {
    }
    smart_ptr& operator=(smart_ptr&& other) noexcept = default;
    smart_ptr& operator=(std::nullptr_t) noexcept
    {
        m_object.reset();
        return *this;
    }

    T* get() const noexcept { return m_object.get(); }
    T& operator*() const { return *m_object; }
    T* operator->() const noexcept { return m_object.get(); }
    explicit operator bool() const noexcept { return bool(m_object); }

    // Gives up ownership: the pointer is empty afterwards; the caller owns the result.
    T* release() noexcept { return m_object.release(); }
    // Deletes the object held and takes `object` instead; handing back the
    // object already held changes nothing.
    void reset(T* object = nullptr) noexcept
    {
        if (object != m_object.get())
            m_object.reset(object);
    }
    void swap(smart_ptr& other) noexcept { m_object.swap(other.m_object); }

private:
    std::unique_ptr<T> m_object;
};

template <typename T>
void swap(smart_ptr<T>& a, smart_ptr<T>& b) noexcept
{
    a.swap(b);
}
