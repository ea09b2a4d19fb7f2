#pragma once

#include "transponder.h"

#include <os/critical_section.h>

#include <map>
#include <set>

// The members of one fan-out: a set of transponders, called in ascending
// address order by signal(). A member may be given a key, and then the
// signals sent for one key reach only the members of that key (besides the
// members without one): a list of many watchers, each of one thing, calls
// the few that care instead of asking every member. Safe to use from several
// threads; its lock is re-entrant, so a transponder's test() may connect or
// disconnect members of the same list. Other threads that add or remove wait
// until a fan-out is over. Lists are not copied: the members would not know
// of the copy.
class TransponderList
{
public:
    TransponderList() = default;
    // Leaves the members alone: each still names this list.
    ~TransponderList() = default;
    TransponderList(TransponderList const&) = delete;
    TransponderList& operator=(TransponderList const&) = delete;

    // Adding a member twice leaves one entry, as it was; removing a
    // non-member does nothing. A member joins without a key.
    void add(Transponder& transponder);
    void remove(Transponder& transponder);
    // Gives a member a key (or another one); nothing for a non-member.
    // Transponders call it after joining through Transponder::connect().
    void setKey(Transponder& transponder, unsigned int key);

    // Calls test() of every member, keyed or not. A member added during the
    // fan-out is called in it when its address sorts after the member being
    // called; a member removed before its turn is not called.
    void signal(Transponder::Signal const& signal);
    // The same for the members without a key and those of `key` only.
    void signal(Transponder::Signal const& signal, unsigned int key);

private:
    struct Membership {
        bool keyed = false;
        unsigned int key = 0;
    };

    CriticalSection m_lock;
    std::map<Transponder*, Membership> m_members;
    std::set<Transponder*> m_unkeyed;
    std::map<unsigned int, std::set<Transponder*>> m_keyed;
};
