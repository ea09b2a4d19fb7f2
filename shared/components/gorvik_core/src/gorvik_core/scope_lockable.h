#pragma once

#include <cstdint>

// A mix-in for objects that hold back work while one or more scopes have them
// locked and do it once, when the outermost scope lets go. The code that
// opens a batch calls lock() and pairs it with unlock() in the same function,
// also on the exceptional path. Not thread-safe: it belongs to its object's thread.
class ScopeLockable
{
public:
    ScopeLockable() = default;
    virtual ~ScopeLockable() = default;
    ScopeLockable(ScopeLockable const&) = delete;
    ScopeLockable& operator=(ScopeLockable const&) = delete;

    // Calls locked() when the object was not locked.
    void lock()
    {
        if (m_lockCount++ == 0)
            locked();
    }
    // Calls unlocked() when the last lock goes; does nothing when not locked.
    void unlock();

protected:
    virtual void locked() {}
    virtual void unlocked() {}

private:
    std::uint32_t m_lockCount = 0;
};
