#pragma once

// The base of the replication thread's message queue.
class FifoBase
{
public:
    // A consistency hook for the queue's operations; it checks nothing.
    void check(bool) const {}
};
