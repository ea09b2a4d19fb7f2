#include "reading_service.h"

#include "reading_build.h"

#include <os/process_status.h>

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <new>
#include <thread>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What the process may keep of the memory its reads left free.
constexpr qint64 readingServiceKeptBytes = qint64(32) * 1024 * 1024;

// The connection, for the signal handler that tells the program why the
// process ends.
int readingServiceSocket = -1;

// A decoder in C that meets memory it cannot have often ends in abort()
// or a fault on the null it was given, the allocation's error still in
// errno: the program is told that memory ran out before the signal ends
// the process. Only calls that signal handlers may make.
void readingServiceFatalSignal(int signal)
{
    int const error = errno;
    if (error == ENOMEM && readingServiceSocket >= 0) {
        quint32 const frame[2] = {ReadingMessage::OutOfMemory, 0};
        (void)::send(readingServiceSocket, frame, sizeof frame, MSG_NOSIGNAL);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void readingServiceWatchFatalSignals()
{
    struct sigaction action{};
    action.sa_handler = readingServiceFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGABRT, &action, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
    // The address sanitizer reports faults itself.
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
#endif
#else
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
#endif
#endif
}

// Leaves as soon as the program's end of the connection closes, whatever
// the main thread is decoding: the program went, or gave the read up.
void readingServiceWatchProgram(int socket)
{
    std::thread([socket] {
        for (;;) {
            struct pollfd watched{socket, POLLRDHUP, 0};
            int const ready = ::poll(&watched, 1, -1);
            // The connection closed on this side: the process is leaving.
            if (ready > 0 && (watched.revents & POLLNVAL))
                return;
            if (ready > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                ::_exit(3);
            if (ready < 0 && errno != EINTR)
                ::_exit(3);
        }
    }).detach();
}

bool readingServiceLimit(int resource, rlim_t soft)
{
    struct rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return false;
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    return ::setrlimit(resource, &limit) == 0;
}

} // namespace

void ReadingService::writeRequest(QDataStream& stream, Kind kind, ReadingLimits const& limits)
{
    stream << quint32(kind) << quint64(limits.memoryBytes) << quint32(limits.cpuSeconds) << quint64(limits.fileBytes);
}

bool ReadingService::applyLimits(ReadingLimits const& limits)
{
    // Only the soft limits: the process serves one read after another, each
    // setting its own, which a lowered hard limit would stop.
    rlim_t data = RLIM_INFINITY;
    if (limits.memoryBytes > 0) {
        qint64 const held = processStatusBytes("VmData");
        if (held < 0)
            return false;
        data = rlim_t(held) + rlim_t(limits.memoryBytes);
    }
    rlim_t cpu = RLIM_INFINITY;
    if (limits.cpuSeconds > 0) {
        struct rusage used{};
        ::getrusage(RUSAGE_SELF, &used);
        // Past it the process is told with SIGXCPU, which ends it.
        cpu = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1) + limits.cpuSeconds;
    }
    rlim_t const file = limits.fileBytes > 0 ? rlim_t(limits.fileBytes) : RLIM_INFINITY;
    // Nothing the process decodes is worth a core file.
    readingServiceLimit(RLIMIT_CORE, 0);
    return readingServiceLimit(RLIMIT_DATA, data) && readingServiceLimit(RLIMIT_CPU, cpu)
           && readingServiceLimit(RLIMIT_FSIZE, file);
}

int ReadingService::run(int socket, std::function<void()> const& prepare, std::map<quint32, Server> const& servers)
{
    ReadingChannel channel(socket);
    readingServiceWatchProgram(socket);
    if (prepare)
        prepare();
    readingServiceSocket = socket;
    qint64 const idle = processStatusBytes("VmData");
    // One read after the other, each under its own limits, until a read
    // fails or the program lets the process go.
    for (;;) {
        ReadingMessage ready;
        ready.type = ReadingMessage::Ready;
        ready.payload = ReadingBuild::identity();
        if (!channel.send(ready))
            return 0;
        ReadingMessage request;
        if (channel.receive(request) != ReadingChannel::Received::Message
            || request.type != ReadingMessage::Request) {
            if (request.fd >= 0)
                ::close(request.fd);
            return 0;
        }
        ReadingMessage taken;
        taken.type = ReadingMessage::Taken;
        if (!channel.send(taken)) {
            if (request.fd >= 0)
                ::close(request.fd);
            return 0;
        }
        QDataStream stream(request.payload);
        quint32 kind = 0;
        quint64 memoryBytes = 0;
        quint32 cpuSeconds = 0;
        quint64 fileBytes = 0;
        stream >> kind >> memoryBytes >> cpuSeconds >> fileBytes;
        auto const server = servers.find(kind);
        if (stream.status() != QDataStream::Ok || server == servers.end()) {
            if (request.fd >= 0)
                ::close(request.fd);
            return 2;
        }
        // A read's memory counts from what the process holds when it starts:
        // what the last read left free goes back first when it is much, so
        // that the limit stays near what this read may take; a little is
        // kept for the next read to use without faulting it in again.
        if (idle >= 0 && processStatusBytes("VmData") > idle + readingServiceKeptBytes)
            ::malloc_trim(0);
        if (!applyLimits(ReadingLimits{memoryBytes, cpuSeconds, fileBytes})) {
            if (request.fd >= 0)
                ::close(request.fd);
            return 5;
        }
        readingServiceWatchFatalSignals();
        int status;
        try {
            status = server->second(channel, stream, request.fd);
        } catch (std::bad_alloc const&) {
            ReadingMessage outOfMemory;
            outOfMemory.type = ReadingMessage::OutOfMemory;
            channel.send(outOfMemory);
            return 4;
        }
        if (status != 0)
            return status;
    }
}
