#include "reading_wait_bound.h"

#include "reading_channel.h"

#include <QDataStream>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

// The bound on silence; tests set a shorter one.
std::atomic<int> readingWaitSilenceMs{ReadingWaitBound::silenceMs};
// How often a wait samples the processor time its process spent.
constexpr std::chrono::milliseconds readingWaitSampling{100};
// The room beside a read's own processor time: the 2 s its hard limit lies
// above the soft one, and the waiting process's own work while the read
// runs (it forks, confines and rehearses the next read's process).
constexpr qint64 readingWaitRoomSeconds = 12;
// What a killed process sent before is taken for this long at most.
constexpr std::chrono::milliseconds readingWaitDrain{500};

// The processor time one process has spent, in nanoseconds; -1 when the
// system does not tell (a process already gone).
qint64 readingWaitClock(pid_t pid)
{
    clockid_t clock;
    struct timespec spent{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &spent) != 0)
        return -1;
    return qint64(spent.tv_sec) * 1000000000 + spent.tv_nsec;
}

// The processor time of the children a process has reaped, in
// nanoseconds (its account's cutime and cstime); 0 when the system does
// not tell.
qint64 readingWaitReapedClock(pid_t pid)
{
    std::string const path = "/proc/" + std::to_string(pid) + "/stat";
    int const stat = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (stat < 0)
        return 0;
    char text[1024];
    ssize_t const length = ::read(stat, text, sizeof text - 1);
    ::close(stat);
    text[length > 0 ? length : 0] = '\0';
    // The fields after the name, which may hold any character but ends at
    // the last ')': state, then the 12th and 13th after it are cutime and
    // cstime.
    char const* next = std::strrchr(text, ')');
    if (!next)
        return 0;
    ++next;
    long long reaped = 0;
    for (int field = 0; field < 15 && *next; ++field) {
        char* end = nullptr;
        long long const value = field == 0 ? 0 : std::strtoll(next, &end, 10);
        if (field == 0) {
            while (*next == ' ')
                ++next;
            while (*next && *next != ' ')
                ++next;
            continue;
        }
        if (end == next)
            return 0;
        if (field == 13 || field == 14)
            reaped += value;
        next = end;
    }
    long const ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? qint64(reaped) * (1000000000 / ticks) : 0;
}

// A reading process's children as the system lists them (its one
// thread's): the process it forked for the read it serves, the one it
// forked for the next, and the one of the read before while it is not yet
// reaped.
std::vector<pid_t> readingWaitChildren(pid_t pid)
{
    std::vector<pid_t> children;
    std::string const path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    int const list = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (list < 0)
        return children;
    char text[256];
    ssize_t const length = ::read(list, text, sizeof text - 1);
    ::close(list);
    text[length > 0 ? length : 0] = '\0';
    char* next = text;
    for (;;) {
        char* end = nullptr;
        long const child = std::strtol(next, &end, 10);
        if (end == next)
            break;
        children.push_back(pid_t(child));
        next = end;
    }
    return children;
}

} // namespace

ReadingWaitBound::ReadingWaitBound(ReadingLimits const& limits) : m_began(Clock::now())
{
    qint64 const own = limits.cpuSeconds > 0 ? limits.cpuSeconds : ReadingLimits::ceilingCpuSeconds;
    std::chrono::milliseconds cpu{(own + readingWaitRoomSeconds) * 1000};
    std::chrono::milliseconds wall = cpu * 2;
    int const silence = readingWaitSilenceMs.load();
    if (silence != silenceMs) {
        cpu = std::min(cpu, std::chrono::milliseconds(qint64(silence) * 10));
        wall = std::min(wall, std::chrono::milliseconds(qint64(silence) * 20));
    }
    m_cpuNs = qint64(cpu.count()) * 1000000;
    m_wall = wall;
}

ReadingWaitBound ReadingWaitBound::forRequest(QByteArray const& payload)
{
    QDataStream stream(payload);
    quint32 kind = 0;
    ReadingLimits limits;
    stream >> kind >> limits.memoryBytes >> limits.cpuSeconds >> limits.fileBytes;
    return ReadingWaitBound(stream.status() == QDataStream::Ok ? limits : ReadingLimits());
}

void ReadingWaitBound::setSilenceForTests(int milliseconds)
{
    readingWaitSilenceMs = milliseconds > 0 ? milliseconds : silenceMs;
}

void ReadingWaitBound::watch(pid_t pid)
{
    // Another process's time counts from its own first sample.
    if (pid != m_pid) {
        m_firstSpent = -1;
        m_lastSpent = 0;
    }
    m_pid = pid;
    m_children.clear();
    m_childrenListed = Clock::time_point();
}

int ReadingWaitBound::wallSeconds() const
{
    return int(std::chrono::ceil<std::chrono::seconds>(m_wall).count());
}

int ReadingWaitBound::leftMs(int most) const
{
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(m_began + m_wall - Clock::now());
    return int(std::clamp<qint64>(left.count(), 0, most));
}

void ReadingWaitBound::killed()
{
    m_drainUntil = std::min(m_drainUntil, Clock::now() + readingWaitDrain);
}

std::function<bool()> ReadingWaitBound::drainTest() const
{
    Clock::time_point const until = std::min(m_drainUntil, m_began + m_wall);
    return [until] { return Clock::now() >= until; };
}

qint64 ReadingWaitBound::spent()
{
    auto const now = Clock::now();
    if (now - m_childrenListed >= readingWaitSampling) {
        m_children = readingWaitChildren(m_pid);
        m_childrenListed = now;
    }
    // The reaped children first: one reaped after this look, and so gone
    // before its own is looked at, is left out of this sample only.
    qint64 const reaped = readingWaitReapedClock(m_pid);
    qint64 total = readingWaitClock(m_pid);
    if (total < 0)
        return m_lastSpent;
    total += reaped;
    for (pid_t const child : m_children) {
        qint64 const childSpent = readingWaitClock(child);
        if (childSpent > 0)
            total += childSpent;
    }
    m_lastSpent = std::max(m_lastSpent, total);
    return m_lastSpent;
}

bool ReadingWaitBound::pastWholeBound(Clock::time_point now)
{
    if (m_passed == ReadingEnd::NotStarted && now - m_began >= m_wall)
        m_passed = ReadingEnd::TookTooLong;
    return m_passed != ReadingEnd::NotStarted;
}

std::function<bool()> ReadingWaitBound::test(std::function<bool()> const& cancelled)
{
    // The processor time is sampled every tenth of a second; the process
    // is silent when, over the last bound, it spent less than a twentieth
    // of the bound: a decoder at work spends nearly all of it, even on a
    // loaded machine, while a process that waits still wakes now and then
    // for its own housekeeping (a runtime's thread of its own).
    auto const bound = std::chrono::milliseconds(readingWaitSilenceMs.load());
    qint64 const least = qint64(bound.count()) * 1000000 / 20;
    //
    // A read's messages come far more often than a cancel check: the wait's
    // first sample is taken at its first check a check's interval after it
    // began, so that a message that comes sooner costs none. The silence is
    // counted from that sample, which makes it end later, never sooner. The
    // first sample lists the children afresh only when they were listed a
    // sampling interval ago or more, as listing them is most of a sample's
    // cost. A list of before the read's process was forked leaves that
    // process's time out of the first sample only, which makes the spending
    // counted larger, never a silence sooner.
    Clock::time_point const began = Clock::now();
    std::deque<Sample> samples;
    return [this, cancelled, bound, least, began, samples]() mutable {
        if (cancelled && cancelled())
            return true;
        Clock::time_point const now = Clock::now();
        if (pastWholeBound(now))
            return true;
        // A wait for a process to run the read in watches the clock only.
        if (m_pid <= 0)
            return false;
        if (samples.empty()) {
            if (now - began >= std::chrono::milliseconds(ReadingChannel::cancelCheckMs)) {
                samples.push_back({now, spent()});
                if (m_firstSpent < 0)
                    m_firstSpent = samples.back().spent;
            }
            return false;
        }
        if (now - samples.back().at < readingWaitSampling)
            return false;
        m_childrenListed = Clock::time_point();
        samples.push_back({now, spent()});
        if (samples.back().spent - m_firstSpent > m_cpuNs) {
            m_passed = ReadingEnd::CpuTime;
            return true;
        }
        // The front is the newest sample at least a bound old.
        while (samples.size() > 2 && now - samples[1].at >= bound)
            samples.pop_front();
        if (now - samples.front().at >= bound && samples.back().spent - samples.front().spent < least) {
            m_passed = ReadingEnd::NotAnswering;
            return true;
        }
        return false;
    };
}
