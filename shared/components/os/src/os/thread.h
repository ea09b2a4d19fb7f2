#pragma once

#include <pthread.h>

#include <string>

// A worker thread with a name and a priority on a fixed scale of 0 to 6. The
// owner starts it once and calls stop() to wait for it to end; the routine
// watches whatever stop request its owner defines. The object must outlive
// the thread, so the destructor waits as stop() does.
class Thread
{
public:
    using StartRoutine = unsigned int (*)(void*);

    Thread();
    ~Thread();
    Thread(Thread const&) = delete;
    Thread& operator=(Thread const&) = delete;

    // Runs routine(user) on a new thread. Priorities 0 to 3 keep the
    // default scheduling policy, 4 to 6 ask for round-robin real-time
    // scheduling; each maps onto the policy's range as min + (max - min) * p / 6.
    // Failure is reported by debug output and by isExecuting() turning false.
    // A Thread is started once; later calls are refused.
    void start(StartRoutine routine, void* user, char const* name, int priority);
    // Waits until the routine has returned and the thread has ended (its
    // thread-local data cleaned up); at once when none was started. Only the
    // owner calls it, never the thread itself.
    void stop();
    // True until the routine has returned or the creation failed.
    bool isExecuting() const;
    pthread_t getId() const { return m_id; }

    static pthread_t _idMe();
    static void _sleepMe(unsigned int milliseconds);
    static void _relinquishMe();

private:
    static void* prepareThread(void* self);
    void runRoutine();

    StartRoutine m_routine = nullptr;
    void* m_user = nullptr;
    std::string m_name;
    pthread_t m_id = 0;
    bool m_exited = false;
};
