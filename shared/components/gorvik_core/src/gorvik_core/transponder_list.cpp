#include "transponder_list.h"

#include <mutex>

void TransponderList::add(Transponder& transponder)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    m_members.insert(&transponder);
}

void TransponderList::remove(Transponder& transponder)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    m_members.erase(&transponder);
}

void TransponderList::signal(Transponder::Signal const& signal)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    // The next member is found after each call, from the address of the one
    // just called: test() may remove (or destroy) itself or other members,
    // which would invalidate any iterator held across the call.
    auto next = m_members.begin();
    while (next != m_members.end()) {
        Transponder* const current = *next;
        current->test(signal);
        next = m_members.upper_bound(current);
    }
}
