// A stand-in for the reading program that speaks the reading process's side
// of the channel and answers each request with what the request's case
// names, as a decoder taken over by a crafted file could: the program's side
// must end each such read with a cause, keep within what it asked for and
// touch nothing outside the destination. Started by the tests through
// ReadingProcess::setProgram, never by hand:
//   hostile_reader --serve
// An image request names its case in its format, an archive request in its
// entry name. Built also as hostile_reader_long_ready, which says it is
// ready with the build's identity followed by lines naming libraries no
// build has, up to the largest message, and serves nothing.

#include <gorvik_core/io/archive_read_answers.h>
#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/io/extraction_journal_entry.h>
#include <gorvik_core/io/extraction_recovery.h>
#include <gorvik_core/reading/reading_build.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_journal.h>
#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/reading/reading_service.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef HOSTILE_READER_LONG_READY
constexpr bool hostileReaderLongReady = true;
#else
constexpr bool hostileReaderLongReady = false;
#endif

namespace {

// QImage's numbers of the formats the answers name.
constexpr qint32 hostileIndexed8 = 3;
constexpr qint32 hostileArgb32 = 5;

// A sealed memory file of the length, holding nothing but zeros: in a read's
// process the one it may answer in, as its confinement lets it make no
// other.
int hostileMemoryFile(qint64 length)
{
    int const taken = ReadingService::takeAnswerFile();
    int const fd = taken >= 0 ? taken : ::memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ::ftruncate(fd, length) != 0
        || ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Memory files larger than a read's file limit lets the process make, made
// before the service sets it.
int hostileTwoGigabytes = -1;
int hostileOneGigabyte = -1;

void hostilePrepare()
{
    hostileTwoGigabytes = hostileMemoryFile(qint64(2) << 30);
    hostileOneGigabyte = hostileMemoryFile(qint64(1) << 30);
}

// The start of an image result that has an image: no refusal, the sides,
// format and row length given.
void hostileImageStart(QDataStream& reply, qint32 width, qint32 height, qint32 format, qint64 bytesPerLine)
{
    reply << QString() << false << format << true << width << height << format << bytesPerLine;
}

// The end of an image result after its sides: no colours, dots or texts,
// the colour space in the words given (its primaries, transfer function and
// gamma by QColorSpace's numbers; all zeros for none) and no file format.
void hostileImageEnd(QDataStream& reply, qint32 primaries = 0, qint32 transfer = 0, double gamma = 0)
{
    reply << quint32(0) << qint32(0) << qint32(0) << quint32(0) << primaries << transfer << gamma << QByteArray();
}

// What a decoder taken over journals to the waiting process once its read
// fixed where it makes (its destination, or nowhere): a removal, then
// another destination and what it would have removed there, and another
// removal, which the waiting process does at once.
void hostileJournalMoves(QString const& elsewhere)
{
    ReadingJournal::removeLeftovers();
    ReadingJournal::fixDestination(elsewhere);
    ReadingJournal::record(QStringLiteral("emptydir"), true);
    ReadingJournal::record(QStringLiteral("sub/.extracting-victim"), false);
    ReadingJournal::record(QStringLiteral(".extracting-victim"), false);
    ReadingJournal::removeLeftovers();
}

// How long a misbehaviour that does not end by itself goes on at most:
// far past any test's bound, so that a program that waits for it is seen
// waiting rather than held for ever.
constexpr std::chrono::seconds hostileGoingOn{20};

// A step of progress every tenth of a second, the count rising, until the
// program closes the connection or the time is up.
void hostileProgressGoingOn(ReadingChannel& channel)
{
    auto const until = std::chrono::steady_clock::now() + hostileGoingOn;
    for (quint64 done = 1; std::chrono::steady_clock::now() < until; ++done) {
        ReadingMessage progress;
        progress.type = ReadingMessage::Progress;
        QDataStream(&progress.payload, QIODevice::WriteOnly) << done;
        if (!channel.send(progress))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Bytes straight into the connection, with descriptors beside them.
void hostileSendRaw(ReadingChannel& channel, QByteArray const& bytes, std::vector<int> const& fds)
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
    ::sendmsg(channel.socket(), &header, MSG_NOSIGNAL);
}

// 250 descriptors of one memory file (the read's answer file), more than a
// message's control part holds.
std::vector<int> hostileManyDescriptors()
{
    std::vector<int> fds;
    int const one = ReadingService::takeAnswerFile();
    for (int i = 0; i < 250 && one >= 0; ++i)
        fds.push_back(::fcntl(one, F_DUPFD_CLOEXEC, 0));
    return fds;
}

// A frame's header as the channel writes it, of the read's number.
QByteArray hostileFrame(ReadingChannel const& channel, quint32 type, quint32 length)
{
    ReadingChannel::Frame const frame{type, length, channel.read()};
    return QByteArray(reinterpret_cast<char const*>(&frame), sizeof frame);
}

int hostileServeImage(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    QByteArray hostileCase;
    request >> hostileCase;
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream reply(&result.payload, QIODevice::WriteOnly);
    if (hostileCase == "frame-past-the-largest") {
        hostileSendRaw(channel, hostileFrame(channel, ReadingMessage::Result, quint32(ReadingMessage::maximumPayload + 1)), {});
        return 1;
    }
    if (hostileCase == "descriptors-past-one") {
        hostileSendRaw(channel, hostileFrame(channel, ReadingMessage::Result, 0), hostileManyDescriptors());
        return 1;
    }
    if (hostileCase == "colour-table") {
        // A colour table claiming half a billion entries, which a reader
        // that reserves from the count asks two gigabytes for.
        hostileImageStart(reply, 64, 64, hostileIndexed8, 64);
        reply << quint32(0x20000000);
        result.fd = hostileMemoryFile(64 * 64);
    } else if (hostileCase == "pixels-past-the-bound") {
        // Within the sides, in a memory file of 2 GB: four times the
        // pixels the request may have.
        hostileImageStart(reply, 16384, 16384, hostileArgb32, 16384 * 4);
        hostileImageEnd(reply);
        result.fd = ::fcntl(hostileTwoGigabytes, F_DUPFD_CLOEXEC, 0);
    } else if (hostileCase == "file-longer-than-its-pixels") {
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        hostileImageEnd(reply);
        result.fd = ::fcntl(hostileOneGigabyte, F_DUPFD_CLOEXEC, 0);
    } else if (hostileCase == "colour-space-of-no-name") {
        // Primaries past QColorSpace's names, and a transfer function too.
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        hostileImageEnd(reply, 9, 0x7fffffff);
        result.fd = hostileMemoryFile(64 * 256);
    } else if (hostileCase == "gamma-not-a-number") {
        // sRGB's primaries with a gamma curve whose gamma is no number.
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        hostileImageEnd(reply, 1, 2, std::numeric_limits<double>::quiet_NaN());
        result.fd = hostileMemoryFile(64 * 256);
    } else if (hostileCase == "colour-space-of-no-gamut") {
        // Primaries told by their points, the three on one line.
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        reply << quint32(0) << qint32(0) << qint32(0) << quint32(0) << qint32(0) << qint32(3) << 0.0;
        for (double const point : {0.3127, 0.3290, 0.6, 0.3, 0.4, 0.4, 0.2, 0.5})
            reply << point;
        reply << QByteArray();
        result.fd = hostileMemoryFile(64 * 256);
    } else if (hostileCase == "profile-bytes") {
        // A colour profile's bytes where the colour space's words stand,
        // for the program to parse: a crafted file's profile, relayed.
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        QByteArray profile(132, '\0');
        profile.replace(36, 4, "acsp");
        profile.replace(16, 4, "RGB ");
        reply << quint32(0) << qint32(0) << qint32(0) << quint32(0) << profile << QByteArray();
        result.fd = hostileMemoryFile(64 * 256);
    } else if (hostileCase == "descriptor-without-an-image") {
        reply << QStringLiteral("The image is damaged.") << false << qint32(0) << false << QByteArray();
        result.fd = hostileMemoryFile(4096);
    } else if (hostileCase == "texts-count") {
        hostileImageStart(reply, 64, 64, hostileArgb32, 256);
        reply << quint32(0) << qint32(0) << qint32(0) << quint32(0x10000000);
        result.fd = hostileMemoryFile(64 * 256);
    } else if (hostileCase.startsWith("journal-moves:")) {
        // As the image's server does before it decodes a byte.
        ReadingJournal::fixDestination(QString());
        hostileJournalMoves(QFile::decodeName(hostileCase.mid(int(std::strlen("journal-moves:")))));
        return 1;
    } else if (hostileCase == "out-of-turn") {
        result.type = ReadingMessage::Journal;
        result.payload = ExtractionRecovery::payloadOf({ExtractionJournalEntry::Commit, QString(), QString()});
    } else {
        return 2;
    }
    channel.send(result);
    if (result.fd >= 0)
        ::close(result.fd);
    // Whatever the program makes of it, this process is done.
    return 1;
}

void hostileJournal(ReadingChannel& channel, ExtractionJournalEntry const& entry)
{
    ReadingMessage message;
    message.type = ReadingMessage::Journal;
    message.payload = ExtractionRecovery::payloadOf(entry);
    channel.send(message);
}

// New files over the old set, each written whole under its temporary name
// and journaled, the commit told; then the process ends itself with the
// signal once it has put renamed of them in place: a kill at that rename,
// or a stop there for the program to cancel the read.
void hostileCommitKilled(ReadingChannel& channel, QString const& destination, int files, int renamed, int signal)
{
    QByteArray const folder = QFile::encodeName(destination);
    for (int i = 0; i < files; ++i) {
        QString const temporary = QStringLiteral(".extracting-%1-%2").arg(::getpid()).arg(i);
        QString const name = QStringLiteral("file%1").arg(i);
        hostileJournal(channel, {ExtractionJournalEntry::File, temporary, name});
        QFile file(destination + QLatin1Char('/') + temporary);
        if (!file.open(QIODevice::WriteOnly) || file.write("new " + name.toUtf8()) < 0)
            ::_exit(6);
        file.close();
    }
    hostileJournal(channel, {ExtractionJournalEntry::Commit, QString(), QString()});
    for (int i = 0; i < renamed; ++i) {
        QByteArray const temporary = folder + "/.extracting-" + QByteArray::number(::getpid()) + '-'
                                     + QByteArray::number(i);
        QByteArray const name = folder + "/file" + QByteArray::number(i);
        if (::rename(temporary.constData(), name.constData()) != 0)
            ::_exit(6);
    }
    // The program is told of a step made, the event its test waits for.
    ReadingMessage progress;
    progress.type = ReadingMessage::Progress;
    QDataStream(&progress.payload, QIODevice::WriteOnly) << quint64(1);
    channel.send(progress);
    ::raise(signal);
    ::_exit(1);
}

// Files of the size each (zeros) written whole under their temporary names
// and journaled, or folders there (a read's process makes no link: its
// filter refuses it), the commit told; then put in place (renamed) when asked, and the read answered as
// read whole when asked, else left without a result.
int hostileCommit(ReadingChannel& channel, QString const& destination, int files, qint64 size, bool folders,
                  bool putInPlace, bool answer)
{
    QByteArray const folder = QFile::encodeName(destination);
    auto const temporary = [&folder](int i) {
        return folder + "/.extracting-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(i);
    };
    for (int i = 0; i < files; ++i) {
        QString const name = QStringLiteral("file%1").arg(i);
        hostileJournal(channel, {ExtractionJournalEntry::File, QFile::decodeName(temporary(i).mid(folder.size() + 1)),
                                 name});
        if (folders) {
            if (::mkdir(temporary(i).constData(), 0700) != 0)
                return 6;
            continue;
        }
        QFile file(QFile::decodeName(temporary(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(int(size), '\0')) != size)
            return 6;
    }
    hostileJournal(channel, {ExtractionJournalEntry::Commit, QString(), QString()});
    for (int i = 0; putInPlace && i < files; ++i) {
        if (::rename(temporary(i).constData(), (folder + "/file" + QByteArray::number(i)).constData()) != 0)
            return 6;
    }
    if (!answer)
        return 1;
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream(&result.payload, QIODevice::WriteOnly) << true << QString() << false;
    return channel.send(result) ? 0 : 7;
}

// Names of 2,040 characters, a message of them after another, until the
// program refuses them: a listing whose names cost more to keep than
// their characters.
void hostileLongNames(ReadingChannel& channel)
{
    QStringList part;
    for (int i = 0; i < ArchiveReadAnswers::namesPerMessage; ++i)
        part.append(QString(2040, QLatin1Char('n')));
    ReadingMessage names;
    names.type = ReadingMessage::Name;
    QDataStream stream(&names.payload, QIODevice::WriteOnly);
    stream << part;
    for (int i = 0; i < 1000 && channel.send(names); ++i) {
    }
}

int hostileServeArchive(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    // The hostile answer is named where a single entry's name stands.
    ArchiveReadRequest asked;
    readArchiveReadRequest(request, asked);
    QString const& destination = asked.destination;
    QString const& hostileCase = asked.entryName;
    if (hostileCase == QLatin1String("names-count")) {
        // A listing part claiming a quarter of a billion names in a few
        // bytes.
        ReadingMessage part;
        part.type = ReadingMessage::Name;
        QDataStream(&part.payload, QIODevice::WriteOnly) << quint32(0x10000000) << QStringLiteral("name");
        part.payload.append(QByteArray(60 - part.payload.size(), 'x'));
        channel.send(part);
    } else if (hostileCase == QLatin1String("journal-of-long-names")) {
        // 150 entries of eight million characters each: 2.4 GB to a program
        // that keeps what it is told.
        QString const path = QString(8000000, QLatin1Char('a'));
        for (int i = 0; i < 150; ++i)
            hostileJournal(channel, {ExtractionJournalEntry::Folder, path + QString::number(i), QString()});
    } else if (hostileCase == QLatin1String("journal-through-a-link")) {
        // The destination holds lnk, a link to a folder outside: the
        // journal names what lies beyond it.
        hostileJournal(channel, {ExtractionJournalEntry::File, QStringLiteral("lnk/.extracting-victim"),
                                 QStringLiteral("victim")});
        hostileJournal(channel, {ExtractionJournalEntry::Folder, QStringLiteral("lnk/emptydir"), QString()});
        hostileJournal(channel, {ExtractionJournalEntry::Folder, QStringLiteral("lnk"), QString()});
    } else if (hostileCase == QLatin1String("descriptor-with-progress")) {
        ReadingMessage progress;
        progress.type = ReadingMessage::Progress;
        QDataStream(&progress.payload, QIODevice::WriteOnly) << quint64(1);
        progress.fd = ReadingService::takeAnswerFile();
        channel.send(progress);
    } else if (hostileCase == QLatin1String("out-of-turn")) {
        ReadingMessage ready;
        ready.type = ReadingMessage::Ready;
        channel.send(ready);
    } else if (hostileCase.startsWith(QLatin1String("journal-moves:"))) {
        // As the archive's server does before it reads a byte.
        ReadingJournal::fixDestination(destination);
        hostileJournalMoves(hostileCase.mid(int(std::strlen("journal-moves:"))));
    } else if (hostileCase == QLatin1String("destination-claimed-made")) {
        // The destination was there: the server fixes it so. The decoder
        // then claims, to the program and to the waiting process, that the
        // read made it, and fails.
        ReadingJournal::fixDestination(destination, !QFileInfo(destination).isDir());
        hostileJournal(channel, {ExtractionJournalEntry::Folder, QString(), QString()});
        ReadingJournal::record(QString(), true);
        ReadingJournal::removeLeftovers();
    } else if (hostileCase == QLatin1String("commit-of-folders")) {
        return hostileCommit(channel, destination, 3, 0, true, false, false);
    } else if (hostileCase == QLatin1String("commit-of-folders-in-place")) {
        return hostileCommit(channel, destination, 3, 0, true, true, true);
    } else if (hostileCase.startsWith(QLatin1String("files-of-768-KiB:"))) {
        // Within each file's bound, past the read's total (1 MiB) in all
        // when there are two.
        int const files = hostileCase.mid(int(std::strlen("files-of-768-KiB:"))).toInt();
        return hostileCommit(channel, destination, files, 768 * 1024, false, true, true);
    } else if (hostileCase == QLatin1String("frame-past-the-largest")) {
        // A frame that claims a byte more than the largest message, then
        // messages as a read at work sends them.
        hostileSendRaw(channel, hostileFrame(channel, ReadingMessage::Progress, quint32(ReadingMessage::maximumPayload + 1)), {});
        hostileProgressGoingOn(channel);
    } else if (hostileCase == QLatin1String("descriptors-past-one")) {
        std::vector<int> const fds = hostileManyDescriptors();
        QByteArray progress;
        QDataStream(&progress, QIODevice::WriteOnly) << quint64(1);
        hostileSendRaw(channel, hostileFrame(channel, ReadingMessage::Progress, quint32(progress.size())) + progress, fds);
        hostileProgressGoingOn(channel);
    } else if (hostileCase == QLatin1String("outlives-its-waiting-process")) {
        // This process no longer ends with the waiting one: once that is
        // killed, it still holds the connection and talks on.
        ::prctl(PR_SET_PDEATHSIG, 0);
        hostileProgressGoingOn(channel);
    } else if (hostileCase == QLatin1String("progress-going-on")) {
        // Steps of progress, each well within the bound on silence, and
        // never a result.
        hostileProgressGoingOn(channel);
    } else if (hostileCase == QLatin1String("busy-a-little")) {
        // A fifth of a core, a little at a time, and nothing sent.
        auto const until = std::chrono::steady_clock::now() + hostileGoingOn;
        while (std::chrono::steady_clock::now() < until) {
            clock_t const start = ::clock();
            volatile unsigned long spin = 0;
            while (::clock() - start < clock_t(CLOCKS_PER_SEC) / 50)
                spin = spin + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
    } else if (hostileCase == QLatin1String("long-names")) {
        hostileLongNames(channel);
    } else if (hostileCase == QLatin1String("commit-killed-at-first-rename")) {
        hostileCommitKilled(channel, destination, 200, 0, SIGKILL);
    } else if (hostileCase == QLatin1String("commit-killed-after-first-rename")) {
        hostileCommitKilled(channel, destination, 200, 1, SIGKILL);
    } else if (hostileCase == QLatin1String("commit-stopped-after-first-rename")) {
        hostileCommitKilled(channel, destination, 200, 1, SIGSTOP);
    } else {
        return 2;
    }
    // What a failed read's process does: it leaves without a result.
    return 1;
}

// Says it is ready with the build's identity, then lines of libraries no
// build has up to the largest message, and waits for the program to close
// the connection.
int hostileLongReady()
{
    QByteArray identity = ReadingBuild::identity();
    QByteArray const line = "libother-0000000.so=" + QByteArray(40, 'f') + '\n';
    for (int i = 0; identity.size() + line.size() <= ReadingMessage::maximumPayload; ++i)
        identity += "libother-" + QByteArray::number(i).rightJustified(7, '0') + line.mid(16);
    ReadingChannel channel(3);
    ReadingMessage ready;
    ready.type = ReadingMessage::Ready;
    ready.payload = identity;
    channel.send(ready);
    channel.release();
    struct pollfd watched{3, POLLRDHUP, 0};
    while (::poll(&watched, 1, -1) <= 0 || (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "hostile_reader: the tests start this as their reading program.\n");
        return 2;
    }
    if (hostileReaderLongReady) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        return hostileLongReady();
    }
    QCoreApplication application(argc, argv);
    int const status = ReadingService::run(3, hostilePrepare,
                                           {{ReadingService::ImageKind, hostileServeImage},
                                            {ReadingService::ArchiveKind, hostileServeArchive}});
    // As the reader: the filter the process runs under refuses what a
    // sanitizer's leak check at exit would do.
    std::fflush(nullptr);
    ::_exit(status);
}
