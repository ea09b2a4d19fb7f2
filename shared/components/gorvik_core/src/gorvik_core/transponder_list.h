#pragma once

#include "transponder.h"

#include <os/critical_section.h>

#include <set>

// The members of one fan-out: a set of transponders, called in ascending
// address order by signal(). Safe to use from several threads; its lock is
// re-entrant, so a transponder's test() may connect or disconnect members of
// the same list. Other threads that add or remove wait until a fan-out is
// over. Lists are not copied: the members would not know of the copy.
class TransponderList
{
public:
    TransponderList() = default;
    // Leaves the members alone: each still names this list.
    ~TransponderList() = default;
    TransponderList(TransponderList const&) = delete;
    TransponderList& operator=(TransponderList const&) = delete;

    // Adding a member twice leaves one entry; removing a non-member does nothing.
    void add(Transponder& transponder);
    void remove(Transponder& transponder);

    // Calls test() of every member. A member added during the fan-out is
    // called in it when its address sorts after the member being called; a
    // member removed before its turn is not called.
    void signal(Transponder::Signal const& signal);

private:
    CriticalSection m_lock;
    std::set<Transponder*> m_members;
};
