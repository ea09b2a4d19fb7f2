// A reading program for feedReadingAnswers' waits: it says it is ready with
// the build's identity, is given the read's own connection, takes one
// request there, and then plays the script the request carries (an
// image's format, an archive's entry name, as Latin-1) on that connection,
// as a taken-over reader could: it takes the read or
// does not, sends messages of any type and length, stalls, spends processor
// time, dribbles a message a byte at a time, floods, answers once or twice,
// sends a frame past the largest message or more descriptors than a message
// carries, leaves a child holding the connection, or leaves. Every step is
// bounded in time, and the whole script too, so that the program's waits,
// not the peer, decide when a read ends. Started by the feeder through
// ReadingProcess::setProgram, never by hand:
//   reading_answers_peer --serve

#include "reading_answers_steps.h"

#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/reading/reading_build.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/reading/reading_service.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using PeerClock = std::chrono::steady_clock;

// The script's time in all, past every bound the feeder sets.
constexpr std::chrono::seconds peerScriptTime{4};

struct PeerScript
{
    QByteArray bytes;
    int at = 0;
    quint32 kind = 0;
    PeerClock::time_point until = PeerClock::now() + peerScriptTime;

    bool atEnd() const { return at >= bytes.size() || PeerClock::now() >= until; }
    quint8 byte() { return at < bytes.size() ? quint8(bytes[at++]) : 0; }
};

void peerSendRaw(int socket, QByteArray const& bytes, std::vector<int> const& fds = {})
{
    struct iovec part{const_cast<char*>(bytes.constData()), size_t(bytes.size())};
    struct msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    std::vector<char> control(CMSG_SPACE(sizeof(int) * fds.size()));
    if (!fds.empty()) {
        header.msg_control = control.data();
        header.msg_controllen = control.size();
        struct cmsghdr* const passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
        std::memcpy(CMSG_DATA(passed), fds.data(), sizeof(int) * fds.size());
    }
    ::sendmsg(socket, &header, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// The number of the read it plays, which its every frame carries as the
// channel's would.
quint64 peerRead = 0;

QByteArray peerFrame(quint32 type, QByteArray const& payload, quint32 claimed)
{
    ReadingChannel::Frame const frame{type, claimed, peerRead};
    return QByteArray(reinterpret_cast<char const*>(&frame), sizeof frame) + payload;
}

QByteArray peerFrame(quint32 type, QByteArray const& payload)
{
    return peerFrame(type, payload, quint32(payload.size()));
}

QByteArray peerProgress(quint64 done)
{
    QByteArray payload;
    QDataStream(&payload, QIODevice::WriteOnly) << done;
    return peerFrame(ReadingMessage::Progress, payload);
}

// A result as the read's kind gives one: an image refused, an archive
// read whole.
QByteArray peerResult(quint32 kind)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    if (kind == ReadingService::ImageKind)
        stream << QStringLiteral("The image is damaged.") << false << qint32(0) << false << QByteArray();
    else
        stream << true << QString() << false;
    return peerFrame(ReadingMessage::Result, payload);
}

void peerSleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void peerSpin(int milliseconds)
{
    clock_t const start = ::clock();
    volatile unsigned long spin = 0;
    while (::clock() - start < clock_t(CLOCKS_PER_SEC) / 1000 * milliseconds)
        spin = spin + 1;
}

// Plays the script; the steps' times are tens of milliseconds.
void peerPlay(int socket, PeerScript& script)
{
    using namespace ReadingAnswersSteps;
    quint64 done = 0;
    while (!script.atEnd()) {
        quint8 const step = script.byte();
        switch (step % Count) {
        case Take:
            peerSendRaw(socket, peerFrame(ReadingMessage::Taken, QByteArray()));
            break;
        case Message: {
            // A message of any type, its payload from the script.
            quint32 const type = script.byte() % 12;
            int const length = script.byte();
            QByteArray const payload = script.bytes.mid(script.at, length);
            script.at += payload.size();
            peerSendRaw(socket, peerFrame(type, payload));
            break;
        }
        case Stall:
            peerSleep(10 * (script.byte() % 64));
            break;
        case Spin:
            peerSpin(10 * (script.byte() % 32));
            break;
        case Dribble: {
            QByteArray const message = peerProgress(++done);
            int const pause = script.byte() % 32;
            for (char const c : message) {
                peerSendRaw(socket, QByteArray(1, c));
                peerSleep(pause);
            }
            break;
        }
        case Flood: {
            QByteArray flood;
            for (int i = 0; i < 64 * (1 + script.byte() % 16); ++i)
                flood += peerProgress(++done);
            peerSendRaw(socket, flood);
            break;
        }
        case Oversized: {
            peerSendRaw(socket, peerFrame(ReadingMessage::Progress, QByteArray(),
                                          quint32(ReadingMessage::maximumPayload) + 1 + script.byte()));
            break;
        }
        case Descriptors: {
            std::vector<int> fds;
            int const one = ::memfd_create("peer", MFD_CLOEXEC);
            for (int i = 0; i < 1 + script.byte() && one >= 0; ++i)
                fds.push_back(::fcntl(one, F_DUPFD_CLOEXEC, 0));
            peerSendRaw(socket, peerProgress(++done), fds);
            for (int fd : fds)
                ::close(fd);
            if (one >= 0)
                ::close(one);
            break;
        }
        case Answer:
            peerSendRaw(socket, peerResult(script.kind));
            break;
        case Leave:
            ::_exit(script.byte() % 4);
        case LeaveAHolder:
            // A child that outlives this process, holding the connection.
            if (::fork() == 0) {
                ::prctl(PR_SET_PDEATHSIG, 0);
                for (int i = 0; i < 40; ++i) {
                    peerSendRaw(socket, peerProgress(quint64(1000 + i)));
                    peerSleep(50);
                }
                ::_exit(0);
            }
            break;
        default:
            peerSendRaw(socket, peerProgress(++done));
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "reading_answers_peer: the feeder starts this as its reading program.\n");
        return 2;
    }
    // A peer left behind ends with the program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // As a waiting process: ready on its connection, then given the read's
    // own, on which the rest is played as the read's process would.
    ReadingChannel waiting(3);
    ReadingMessage ready;
    ready.type = ReadingMessage::Ready;
    ready.payload = ReadingBuild::identity();
    ReadingMessage given;
    bool const asked = waiting.send(ready) && waiting.receive(given) == ReadingChannel::Received::Message
                       && given.type == ReadingMessage::Connection && given.fd >= 0;
    waiting.release();
    if (!asked)
        return 0;
    int const socket = given.fd;
    ReadingChannel channel(socket);
    ReadingMessage request;
    if (channel.receive(request) != ReadingChannel::Received::Message) {
        channel.release();
        return 0;
    }
    peerRead = request.read;
    if (request.fd >= 0)
        ::close(request.fd);
    QDataStream stream(request.payload);
    PeerScript script;
    quint64 memoryBytes = 0;
    quint32 cpuSeconds = 0;
    quint64 fileBytes = 0;
    stream >> script.kind >> memoryBytes >> cpuSeconds >> fileBytes;
    if (script.kind == ReadingService::ImageKind) {
        stream >> script.bytes;
    } else {
        ArchiveReadRequest asked;
        readArchiveReadRequest(stream, asked);
        script.bytes = asked.entryName.toLatin1();
    }
    peerPlay(socket, script);
    // Then it holds the connection, saying nothing, until the program
    // closes it or the script's time is up.
    channel.release();
    struct pollfd watched{socket, POLLRDHUP, 0};
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(script.until - PeerClock::now());
    ::poll(&watched, 1, int(std::max<qint64>(0, left.count())));
    return 0;
}
