/*
 * Numbers threads from 1 through a shared atomic counter, once per thread.
 */
#include "thread_key.h"

#include <atomic>

namespace Archive {

quint32 currentThreadKey()
{
    static std::atomic<quint32> s_nextKey{1};
    thread_local quint32 const key = s_nextKey.fetch_add(1, std::memory_order_relaxed);
    return key;
}

} // namespace Archive
