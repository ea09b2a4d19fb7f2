// The reading process tests' program, in three parts:
// - started as a reading program (--serve), the reading service with reads
//   of the tests' own: one that holds its request's descriptor and waits for
//   a block of input (so that a test sees the process in the middle of a
//   read), one that spends processor time, one that writes on its standard
//   error and one that journals after it said it was served;
// - started under the name `quorvel_reader`, a reading program of another
//   build: it says it is ready with another build's identity;
// - started with --read-after-line, a program that reads an archive through
//   the reading program beside it once a line comes on its standard input
//   (so that a test can replace its file first), and prints the outcome;
// - started with --terminal-read and a reading program (a test reading
//   program, test_reader_main.cpp), a program on a terminal that prints
//   the error of its own opening of the terminal and of its read's (0 where
//   it opened).

#include "reading_test_kinds.h"
#include "test_reader_kind.h"

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_confinement.h>
#include <gorvik_core/reading/reading_journal.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_core/reading/reading_service.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// As every server does before it reads its input: the read's file rules,
// for a read that writes no file.
bool readingTestConfine()
{
    QString error;
    return ReadingConfinement::confineFiles(QString(), error);
}

int readingTestHold(ReadingChannel& channel, QDataStream&, int fd)
{
    if (!readingTestConfine())
        return 5;
    ReadingMessage ask;
    ask.type = ReadingMessage::NeedInput;
    ReadingMessage input;
    if (!channel.send(ask) || channel.receive(input) != ReadingChannel::Received::Message)
        return 3;
    if (fd >= 0)
        ::close(fd);
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = "held";
    return channel.send(result) ? 0 : 3;
}

int readingTestJournalAfterServed(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    QString destination;
    request >> destination;
    QString error;
    if (request.status() != QDataStream::Ok || !ReadingConfinement::confineFiles(destination, error))
        return 5;
    ReadingJournal::fixDestination(destination);
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = "served";
    if (!channel.send(result))
        return 3;
    // The journal's connection: the process's one sequenced-packet socket.
    int journal = -1;
    for (int candidate = 4; candidate < 64 && journal < 0; ++candidate) {
        int type = 0;
        socklen_t length = sizeof type;
        if (::getsockopt(candidate, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET)
            journal = candidate;
    }
    for (QByteArray const& record : {QByteArray("S"), QByteArray("R.extracting-victim")}) {
        if (journal < 0 || ::send(journal, record.constData(), size_t(record.size()), MSG_NOSIGNAL) != record.size())
            return 6;
    }
    // Sent with the wake; the answer never comes, as the waiting process
    // ends this one.
    ReadingJournal::removeLeftovers();
    return 0;
}

double readingTestProcessorSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

int readingTestSpin(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (!readingTestConfine())
        return 5;
    if (fd >= 0)
        ::close(fd);
    quint32 seconds = 0;
    request >> seconds;
    // Well past the limit the test sets: only the limit ends it before.
    double const until = readingTestProcessorSeconds() + seconds;
    volatile quint64 turns = 0;
    while (readingTestProcessorSeconds() < until)
        turns = turns + 1;
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = "spun";
    return channel.send(result) ? 0 : 3;
}

int readingTestChatter(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (!readingTestConfine())
        return 5;
    if (fd >= 0)
        ::close(fd);
    quint32 bytes = 0;
    request >> bytes;
    QByteArray line(99, 'w');
    line += '\n';
    // Each line once the pipe takes it: the program never waits for its
    // reader's diagnostics, so this one waits for the program.
    for (quint32 written = 0; written < bytes;) {
        struct pollfd pipe{2, POLLOUT, 0};
        if (::poll(&pipe, 1, -1) < 0)
            return 3;
        if (::write(2, line.constData(), size_t(line.size())) == line.size())
            written += quint32(line.size());
    }
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = "written";
    return channel.send(result) ? 0 : 3;
}

// Ready with another build's identity; then waits for the program to go.
int readingTestOtherBuild()
{
    ReadingChannel channel(3);
    ReadingMessage ready;
    ready.type = ReadingMessage::Ready;
    ready.payload = "libgorvik_core.so=00000000\n";
    if (!channel.send(ready))
        return 3;
    ReadingMessage message;
    while (channel.receive(message) == ReadingChannel::Received::Message) {
        if (message.fd >= 0)
            ::close(message.fd);
    }
    return 0;
}

int readingTestReadAfterLine()
{
    std::cout << "started" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive written;
    if (!written.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression)
        || !written.addEntry(QByteArray("read"), QStringLiteral("entry.txt")) || !written.close()) {
        std::cout << "cannot write the archive" << std::endl;
        return 1;
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QTemporaryDir folder;
    FileArchive read;
    if (!read.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression)
        || !read.readContents(folder.path() + QStringLiteral("/out"))) {
        std::cout << read.errorString().toStdString() << std::endl;
        return 1;
    }
    std::cout << "read" << std::endl;
    return 0;
}

int readingTestTerminalRead(char const* reader)
{
    int const own = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    int const ownError = own < 0 ? errno : 0;
    if (own >= 0)
        ::close(own);
    ReadingProcess::setProgram(QString::fromLocal8Bit(reader));
    ReadingMessage request;
    request.type = ReadingMessage::Request;
    QDataStream stream(&request.payload, QIODevice::WriteOnly);
    ReadingService::writeRequest(stream, static_cast<ReadingService::Kind>(testReaderTerminalKind), ReadingLimits{});
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> const process = ReadingProcess::start(request, failure);
    quint32 readError = 0xffffffffu;
    ReadingMessage answer;
    if (process && process->receive(answer) == ReadingChannel::Received::Message
        && answer.type == ReadingMessage::Result)
        QDataStream(answer.payload) >> readError;
    std::cout << ownError << ' ' << readError << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--read-after-line") == 0)
        return readingTestReadAfterLine();
    if (argc == 3 && std::strcmp(argv[1], "--terminal-read") == 0)
        return readingTestTerminalRead(argv[2]);
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0)
        return 2;
    char const* const slash = std::strrchr(argv[0], '/');
    if (std::strcmp(slash ? slash + 1 : argv[0], "quorvel_reader") == 0)
        return readingTestOtherBuild();
    int const status = ReadingService::run(3, {},
                                           {{ReadingTestKinds::Hold, readingTestHold},
                                            {ReadingTestKinds::Spin, readingTestSpin},
                                            {ReadingTestKinds::Chatter, readingTestChatter},
                                            {ReadingTestKinds::JournalAfterServed, readingTestJournalAfterServed}});
    // As the reader: the filter the process runs under refuses what a
    // sanitizer's leak check at exit would do.
    std::fflush(nullptr);
    ::_exit(status);
}
