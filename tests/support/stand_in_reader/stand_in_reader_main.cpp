// A stand-in for the reading program, for tests: it speaks the program's
// side of the connection (descriptor 3) as the reading program does, and
// misbehaves in the one way it was built for (STAND_IN_READER_MODE, one
// program each, since a reader is started with no arguments of the test's):
// it never says it is ready; it takes a read and answers nothing; it stops
// itself with SIGSTOP once it took a read; it answers image reads with
// nothing and serves archive reads (a project opens, its pictures do not);
// or it works for a while before it serves any read, as a decoder does.
// Tests point the program's reads at it with ReadingProcess::setProgram.

#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/reading/reading_service.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#define STAND_IN_READER_NEVER_READY 1
#define STAND_IN_READER_SILENT 2
#define STAND_IN_READER_STOPS 3
#define STAND_IN_READER_SILENT_IMAGES 4
#define STAND_IN_READER_BUSY 5

namespace {

// Takes the read and says nothing more: no processor time, no message,
// until the program closes the connection (the service then leaves).
int standInReaderHold(ReadingChannel&, QDataStream&, int fd)
{
    if (fd >= 0)
        ::close(fd);
    for (;;)
        ::pause();
}

int standInReaderStop(ReadingChannel& channel, QDataStream& request, int fd)
{
    ::raise(SIGSTOP);
    return standInReaderHold(channel, request, fd);
}

// Spends three seconds of processor time, sending nothing, longer than a
// test's bound on silence, then serves the read as the reading program
// does.
int standInReaderBusy(ReadingChannel& channel, QDataStream& request, int fd)
{
    clock_t const start = ::clock();
    volatile unsigned long spin = 0;
    while (::clock() - start < clock_t(CLOCKS_PER_SEC) * 3)
        ++spin;
    return serveArchiveRead(channel, request, fd);
}

} // namespace

int main(int argc, char** argv)
{
    // A stopped stand-in left behind by a failed test ends with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication application(argc, argv);
    int const mode = STAND_IN_READER_MODE;
    if (mode == STAND_IN_READER_NEVER_READY) {
        struct pollfd watched{3, POLLRDHUP, 0};
        while (::poll(&watched, 1, -1) <= 0 || (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0) {
        }
        return 0;
    }
    ReadingService::Server const image = mode == STAND_IN_READER_STOPS ? standInReaderStop : standInReaderHold;
    ReadingService::Server const archive = mode == STAND_IN_READER_SILENT   ? ReadingService::Server(standInReaderHold)
                                           : mode == STAND_IN_READER_STOPS ? ReadingService::Server(standInReaderStop)
                                           : mode == STAND_IN_READER_BUSY  ? ReadingService::Server(standInReaderBusy)
                                                                           : ReadingService::Server(serveArchiveRead);
    int const status
        = ReadingService::run(3, {}, {{ReadingService::ImageKind, image}, {ReadingService::ArchiveKind, archive}});
    // As the reader: the filter the process runs under refuses what a
    // sanitizer's leak check at exit would do.
    std::fflush(nullptr);
    ::_exit(status);
}
