/*
 * Counts one lock down, reaching 0 before unlocked() runs.
 */
#include "scope_lockable.h"

void ScopeLockable::unlock()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0)
        unlocked();
}
