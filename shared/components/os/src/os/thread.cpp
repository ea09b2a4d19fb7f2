#include "thread.h"
#include "debug.h"

#include <cerrno>
#include <ctime>

#include <sched.h>

namespace {

// One mutex for every Thread: it guards every exited flag.
pthread_mutex_t s_exitMutex = PTHREAD_MUTEX_INITIALIZER;

constexpr int kHighestPriority = 6;
constexpr int kFirstRealTimePriority = 4;

// Asks for the scheduling of the priority in the attributes. Leaves them on
// inherited scheduling when that cannot be done.
void applyPriority(pthread_attr_t& attributes, int priority)
{
    int policy = 0;
    if (pthread_attr_getschedpolicy(&attributes, &policy) != 0) {
        _gDebugPrint("Unable to set thread priority: couldn't get policy\n");
        return;
    }
    if (priority >= kFirstRealTimePriority && policy != SCHED_RR)
        policy = SCHED_RR;

    int const lowest = sched_get_priority_min(policy);
    int const highest = sched_get_priority_max(policy);
    if (lowest == -1 || highest == -1) {
        _gDebugPrint("Unable to set thread priority: couldn't get range\n");
        return;
    }
    sched_param parameters{};
    parameters.sched_priority = lowest + ((highest - lowest) * priority) / kHighestPriority;
    if (pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) != 0
        || pthread_attr_setschedpolicy(&attributes, policy) != 0
        || pthread_attr_setschedparam(&attributes, &parameters) != 0) {
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        _gDebugPrint("Unable to set thread priority\n");
    }
}

} // namespace

Thread::Thread() = default;

Thread::~Thread()
{
    // The routine writes its exited flag into this object when it returns.
    stop();
}

void Thread::start(StartRoutine routine, void* user, char const* name, int priority)
{
    if (!G_LOGIC_ASSERT(routine != nullptr) || G_LOGIC_TRAP(m_routine != nullptr))
        return;
    m_routine = routine;
    m_user = user;
    m_name = name ? name : "";

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    applyPriority(attributes, priority);

    int result = pthread_create(&m_id, &attributes, &Thread::prepareThread, this);
    if (result == EPERM) {
        // Real-time policies need a privilege the process may not have.
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        result = pthread_create(&m_id, &attributes, &Thread::prepareThread, this);
    }
    if (result != 0) {
        _gDebugPrint("Unable to create thread, error code %d\n", result);
        m_id = 0;
        pthread_mutex_lock(&s_exitMutex);
        m_exited = true;
        pthread_mutex_unlock(&s_exitMutex);
    }
    pthread_attr_destroy(&attributes);
}

void Thread::stop()
{
    if (m_id == 0)
        return;
    // Joined rather than only waited for: what the thread does after its
    // routine (the clean-up of its thread-local data, Qt's data of the
    // thread among it) is over too when this returns.
    pthread_join(m_id, nullptr);
    m_id = 0;
}

bool Thread::isExecuting() const
{
    pthread_mutex_lock(&s_exitMutex);
    bool const exited = m_exited;
    pthread_mutex_unlock(&s_exitMutex);
    return !exited;
}

pthread_t Thread::_idMe()
{
    return pthread_self();
}

void Thread::_sleepMe(unsigned int milliseconds)
{
    timespec remaining{};
    remaining.tv_sec = time_t(milliseconds / 1000);
    remaining.tv_nsec = long(milliseconds % 1000) * 1000000L;
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

void Thread::_relinquishMe()
{
    sched_yield();
}

void* Thread::prepareThread(void* self)
{
    static_cast<Thread*>(self)->runRoutine();
    return nullptr;
}

void Thread::runRoutine()
{
    try {
        m_routine(m_user);
    } catch (...) {
        _gDebugPrint("Thread %s exited due to uncaught exception\n", m_name.c_str());
    }
    pthread_mutex_lock(&s_exitMutex);
    m_exited = true;
    pthread_mutex_unlock(&s_exitMutex);
}
