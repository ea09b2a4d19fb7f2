/*
 * Runs small routines on a Thread and checks from outside what they did. A routine gets a Work
 * through the untyped user pointer and writes its findings there; the test reads those fields
 * after stop(), which waits for the routine to end, so the fields need no lock. The scheduling
 * tests compare what the routine saw with the range of SCHED_RR or with the policy of the thread
 * that started it. Debug output is captured where a refusal, a failure or silence is part of the
 * expected result.
 */
#include <os/event.h>
#include <os/thread.h>

#include "debug_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Work
{
    Event go{false, false};
    bool ran = false;
    // Stays -1 when no routine wrote it, which no Linux policy equals, so a missing write cannot
    // pass for SCHED_OTHER (0).
    int policy = -1;
    int schedulingPriority = -1;
};

unsigned int waitForGo(void* user)
{
    auto* work = static_cast<Work*>(user);
    // Keeps the routine alive until the test sets the event, so the checks made while it runs do
    // not race with its end.
    work->go.wait(Event::Infinite);
    work->ran = true;
    return 0;
}

unsigned int recordScheduling(void* user)
{
    auto* work = static_cast<Work*>(user);
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &work->policy, &parameters);
    work->schedulingPriority = parameters.sched_priority;
    work->ran = true;
    return 0;
}

unsigned int throwError(void*)
{
    // Leaving a plain std::thread this way would terminate the process, so the test also depends
    // on Thread catching it.
    throw std::runtime_error("routine failed");
}

int callerPolicy()
{
    int policy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return policy;
}

// Drops the right to real-time scheduling for the calling thread (and the
// threads it creates). False when it cannot be dropped.
bool dropRealTimeRight()
{
    // A soft limit above 0 permits real-time priorities even without the capability, so clearing
    // the capability would then prove nothing.
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur != 0)
        return false;
    // Pid 0 means the calling thread. Version 3 spreads the capability bits over two 32-bit sets,
    // hence the array below.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // CAP_SYS_NICE is bit 23, so index 0 and mask 1 << 23. The other bits go back as capget read
    // them, since capset replaces the whole set.
    data[CAP_TO_INDEX(CAP_SYS_NICE)].effective &= ~CAP_TO_MASK(CAP_SYS_NICE);
    return syscall(SYS_capset, &header, data) == 0;
}

TEST(Thread, StopWaitsForTheRoutine)
{
    Work work;
    Thread thread;
    thread.start(&waitForGo, &work, "Worker", 3);
    EXPECT_TRUE(thread.isExecuting());
    EXPECT_NE(thread.getId(), pthread_t(0));

    work.go.set();
    thread.stop();
    EXPECT_TRUE(work.ran);
    EXPECT_FALSE(thread.isExecuting());
    EXPECT_EQ(thread.getId(), pthread_t(0));
    // A second stop on a thread that has already ended must return too.
    thread.stop();
}

TEST(Thread, StopOnANeverStartedThreadReturnsAtOnce)
{
    Thread thread;
    thread.stop();
    EXPECT_EQ(thread.getId(), pthread_t(0));
}

TEST(Thread, ARoutineThatThrowsFinishesAndIsReportedByName)
{
    DebugCapture debug;
    Thread thread;
    thread.start(&throwError, nullptr, "Thrower", 3);
    thread.stop();
    EXPECT_FALSE(thread.isExecuting());
    EXPECT_EQ(debug.taken(), std::vector<std::string>{"Thread Thrower exited due to uncaught exception\n"});
}

TEST(Thread, ASecondStartIsRefused)
{
    Work work;
    Thread thread;
    thread.start(&recordScheduling, &work, "Once", 3);
    thread.stop();
    // Cleared so that a second run of the routine would show.
    work.ran = false;
    {
        DebugCapture debug;
        thread.start(&recordScheduling, &work, "Twice", 3);
        EXPECT_EQ(debug.taken().size(), 1u);
    }
    // Waits for a routine that was started after all, so the check below cannot miss it by being
    // too early.
    thread.stop();
    EXPECT_FALSE(work.ran);
}

TEST(Thread, PrioritiesMapOntoTheSchedulingPolicy)
{
    struct Case
    {
        int priority;
        bool realTime;
    };
    // 3 and 4 sit on either side of the border between normal and real-time scheduling; 0 and 6
    // are the outer values tested.
    Case const cases[] = {{0, false}, {3, false}, {4, true}, {6, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.priority);
        DebugCapture debug;
        Work work;
        Thread thread;
        thread.start(&recordScheduling, &work, "Scheduled", c.priority);
        thread.stop();
        ASSERT_TRUE(work.ran);
        EXPECT_TRUE(debug.taken().empty());
        if (c.realTime && work.policy == SCHED_RR) {
            int const lowest = sched_get_priority_min(SCHED_RR);
            int const highest = sched_get_priority_max(SCHED_RR);
            // Integer arithmetic: with Linux's range of 1 to 99, priority 4 gives 1 + 98 * 4 / 6 =
            // 66 and priority 6 gives 99.
            EXPECT_EQ(work.schedulingPriority, lowest + (highest - lowest) * c.priority / 6);
        } else {
            // Without the right to real-time scheduling the thread runs
            // with the scheduling it inherits.
            EXPECT_EQ(work.policy, c.realTime ? callerPolicy() : SCHED_OTHER);
        }
    }
}

TEST(Thread, RealTimeRefusedFallsBackToInheritedSchedulingSilently)
{
    Work work;
    bool dropped = false;
    int creatorPolicy = -1;
    DebugCapture debug;
    // Capabilities belong to a thread, so a throwaway thread gives up the right and the later
    // tests keep theirs.
    std::thread creator([&] {
        dropped = dropRealTimeRight();
        creatorPolicy = callerPolicy();
        Thread thread;
        thread.start(&recordScheduling, &work, "Denied", 6);
        thread.stop();
    });
    creator.join();
    // Skipping returns from the enclosing function, so it is done here after the join; inside the
    // lambda it would leave only the lambda.
    if (!dropped)
        GTEST_SKIP() << "the right to real-time scheduling cannot be dropped here";
    EXPECT_TRUE(work.ran);
    EXPECT_EQ(work.policy, creatorPolicy);
    EXPECT_TRUE(debug.taken().empty());
}

TEST(Thread, SleepMeSleepsAtLeastTheTime)
{
    auto const start = std::chrono::steady_clock::now();
    Thread::_sleepMe(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_TRUE(pthread_equal(Thread::_idMe(), pthread_self()));
}

} // namespace
