#include "transponder_list.h"

#include <functional>
#include <mutex>

namespace {

// The first member of `members` after `last` (from the start for null); null when none.
Transponder* transponderListFirstAfter(std::set<Transponder*> const& members, Transponder* last)
{
    auto const found = last ? members.upper_bound(last) : members.begin();
    return found == members.end() ? nullptr : *found;
}

} // namespace

void TransponderList::add(Transponder& transponder)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    if (m_members.emplace(&transponder, Membership{}).second)
        m_unkeyed.insert(&transponder);
}

void TransponderList::setKey(Transponder& transponder, unsigned int key)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    if (m_members.find(&transponder) == m_members.end())
        return;
    remove(transponder);
    m_members.emplace(&transponder, Membership{true, key});
    m_keyed[key].insert(&transponder);
}

void TransponderList::remove(Transponder& transponder)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    auto const member = m_members.find(&transponder);
    if (member == m_members.end())
        return;
    if (member->second.keyed) {
        // An emptied key goes at once: a keyed fan-out finds its key again
        // after every call, so it never holds on to the erased set.
        auto const keyed = m_keyed.find(member->second.key);
        keyed->second.erase(&transponder);
        if (keyed->second.empty())
            m_keyed.erase(keyed);
    } else {
        m_unkeyed.erase(&transponder);
    }
    m_members.erase(member);
}

void TransponderList::signal(Transponder::Signal const& signal)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    // The next member is found after each call, from the address of the one
    // just called: test() may remove (or destroy) itself or other members,
    // which would invalidate any iterator held across the call.
    auto next = m_members.begin();
    while (next != m_members.end()) {
        Transponder* const current = next->first;
        current->test(signal);
        next = m_members.upper_bound(current);
    }
}

void TransponderList::signal(Transponder::Signal const& signal, unsigned int key)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    // The two sorted sets are merged by address, each found again after
    // every call for the same reason as above.
    Transponder* current = nullptr;
    for (;;) {
        Transponder* next = transponderListFirstAfter(m_unkeyed, current);
        auto const keyed = m_keyed.find(key);
        if (keyed != m_keyed.end()) {
            Transponder* const candidate = transponderListFirstAfter(keyed->second, current);
            if (candidate && (!next || std::less<Transponder*>()(candidate, next)))
                next = candidate;
        }
        if (!next)
            return;
        next->test(signal);
        current = next;
    }
}
