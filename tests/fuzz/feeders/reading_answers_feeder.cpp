#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <gorvik_core/io/archive_read_answers.h>
#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/bounded_image_reading.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The input, taken a few bytes at a time; what is missing reads as zeros.
struct ReadingAnswersInput
{
    std::uint8_t const* data;
    std::size_t size;
    std::size_t at = 0;

    bool atEnd() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    quint32 number(int bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | byte();
        return value;
    }
    QByteArray bytes(std::size_t most)
    {
        std::size_t const taken = std::min(most, size - std::min(size, at));
        QByteArray const part(reinterpret_cast<char const*>(data + at), int(taken));
        at += taken;
        return part;
    }
};

// A memory file of any length, sealed or not, its first bytes from the
// input.
int readingAnswersMemoryFile(ReadingAnswersInput& input, std::uint8_t op)
{
    quint32 const units = input.number(4);
    qint64 const length = (op & 0x20) ? qint64(units) * 4096 : qint64(units);
    QByteArray const start = input.bytes(input.byte());
    int const fd = ::memfd_create("answer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (::ftruncate(fd, length) != 0 || ::pwrite(fd, start.constData(), size_t(std::min<qint64>(start.size(), length)), 0) < 0) {
        ::close(fd);
        return ::memfd_create("empty", MFD_CLOEXEC);
    }
    if (op & 0x40)
        ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

bool readingAnswersSend(int socket, QByteArray const& bytes, std::vector<int> const& fds)
{
    struct iovec part{const_cast<char*>(bytes.constData()), size_t(bytes.size())};
    struct msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int) * 2)];
    if (!fds.empty()) {
        std::memset(control, 0, sizeof control);
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
        struct cmsghdr* const passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
        std::memcpy(CMSG_DATA(passed), fds.data(), sizeof(int) * fds.size());
    }
    return bytes.isEmpty() || ::sendmsg(socket, &header, MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(bytes.size());
}

// Writes the input's stream of messages into the socket: frames of any type
// and claimed length, bytes that are no frame, descriptors of any kind.
void readingAnswersWrite(ReadingAnswersInput& input, int socket)
{
    while (!input.atEnd()) {
        std::uint8_t const op = input.byte();
        std::vector<int> fds;
        QByteArray bytes;
        if ((op & 3) == 0) {
            quint32 const type = input.byte();
            quint32 const claimed = (op & 4) ? input.number(4) : input.number(2);
            QByteArray const payload = input.bytes(claimed);
            ReadingChannel::Frame const frame{type, claimed, 0};
            bytes = QByteArray(reinterpret_cast<char const*>(&frame), sizeof frame) + payload;
            switch ((op >> 3) & 3) {
            case 1:
                fds.push_back(readingAnswersMemoryFile(input, op));
                break;
            case 2: {
                int ends[2];
                if (::pipe2(ends, O_CLOEXEC) == 0) {
                    ::close(ends[1]);
                    fds.push_back(ends[0]);
                }
                break;
            }
            case 3:
                fds.push_back(readingAnswersMemoryFile(input, op));
                fds.push_back(::memfd_create("second", MFD_CLOEXEC));
                break;
            default:
                break;
            }
        } else if ((op & 3) == 1) {
            bytes = input.bytes(input.byte());
        } else {
            break;
        }
        fds.erase(std::remove(fds.begin(), fds.end(), -1), fds.end());
        bool const sent = readingAnswersSend(socket, bytes, fds);
        for (int fd : fds)
            ::close(fd);
        if (!sent)
            break;
    }
}

bool readingAnswersImage(ReadingChannel& channel, int maximumSide)
{
    ReadingMessage answer;
    if (channel.receive(answer) != ReadingChannel::Received::Message)
        return answer.fd < 0;
    Gorvik::BoundedImage result;
    QString cause;
    bool const taken = Gorvik::boundedImageFromResult(answer, maximumSide, result, cause);
    if (answer.fd >= 0)
        ::close(answer.fd);
    if (!taken)
        return !cause.isEmpty() && result.image.isNull();
    QImage const& image = result.image;
    if (image.isNull())
        return true;
    if (image.width() > maximumSide || image.height() > maximumSide
        || Gorvik::decodedImageBytes(image.size(), image.format()) > Gorvik::maximumImagePixels * 4
        || image.colorCount() > 256)
        return false;
    // The first and the last row lie in what was mapped: a file shorter
    // than the pixels would fault here.
    volatile uchar sink = 0;
    for (int y : {0, image.height() - 1}) {
        uchar const* const row = image.constScanLine(y);
        for (int x = 0; x < image.bytesPerLine(); ++x)
            sink = sink + row[x];
    }
    return true;
}

// The destination a journal names things in, and beside it what lies
// outside: a link in the destination leads there.
struct ReadingAnswersFolders
{
    QString destination;
    QString outside;
};

ReadingAnswersFolders readingAnswersFolders()
{
    QString const root = ScratchFolder::path() + QStringLiteral("/reading_answers");
    ReadingAnswersFolders folders{root + QStringLiteral("/destination"), root + QStringLiteral("/outside")};
    QDir(folders.destination).removeRecursively();
    QDir().mkpath(folders.destination);
    QDir().mkpath(folders.outside + QStringLiteral("/emptydir"));
    QFile sentinel(folders.outside + QStringLiteral("/.extracting-sentinel"));
    if (!sentinel.exists() && sentinel.open(QIODevice::WriteOnly))
        sentinel.write("outside");
    QFile::link(folders.outside, folders.destination + QStringLiteral("/lnk"));
    return folders;
}

bool readingAnswersArchive(ReadingChannel& channel, std::uint8_t choice)
{
    ArchiveReadRequest request;
    request.operation = static_cast<ArchiveReadRequest::Operation>(1 + ((choice >> 1) & 1) + ((choice >> 2) & 1));
    if (choice & 0x10) {
        request.limits.maxEntries = 8;
        request.limits.maxPathBytes = 32;
        request.limits.maxDepth = 3;
    }
    ReadingAnswersFolders const folders = readingAnswersFolders();
    if (request.operation != ArchiveReadRequest::List)
        request.destination = folders.destination;
    QStringList names;
    ArchiveReadAnswers answers(request, (choice & 8) != 0, &names, qint64(16) << 20);
    bool answered = false;
    for (;;) {
        ReadingMessage message;
        if (channel.receive(message) != ReadingChannel::Received::Message)
            break;
        bool const taken = answers.take(message);
        if (message.fd >= 0)
            ::close(message.fd);
        if (!taken || answers.answered()) {
            answered = answers.answered();
            break;
        }
    }
    if (!answered && !request.destination.isEmpty()) {
        QString error;
        // A process that sent what no read gives never has its commit
        // finished.
        if (answers.recover(error) && !answers.refusal().isEmpty())
            return false;
    }
    // Nothing outside the destination was touched, whatever the journal
    // named; a listing holds no more than its bounds.
    QFile sentinel(folders.outside + QStringLiteral("/.extracting-sentinel"));
    bool const outsideKept = sentinel.open(QIODevice::ReadOnly) && sentinel.readAll() == "outside"
                             && QFileInfo(folders.outside + QStringLiteral("/emptydir")).isDir()
                             && QFileInfo(folders.destination + QStringLiteral("/lnk")).isSymLink();
    bool const namesBounded = request.limits.maxEntries == 0 || quint64(names.size()) <= request.limits.maxEntries;
    return outsideKept && namesBounded;
}

// The waits' bound on a silent reader, and the whole read's bound it sets
// (ReadingProcess::setAnswerBoundForTests).
constexpr int readingAnswersSilenceMs = 50;
constexpr std::chrono::milliseconds readingAnswersReadBound{20 * readingAnswersSilenceMs};
// What a read may take past its bound: the drain after the kill, the wait
// for the process's end, and a loaded machine's checks.
constexpr std::chrono::milliseconds readingAnswersBeyondBound{1500};

// Makes the scripted peer beside this program the reading program for one
// read, with a short bound, and every read go to a reading process; as
// before once done, no process left waiting.
class ReadingAnswersPeer
{
public:
    ReadingAnswersPeer() : m_program(ReadingProcess::program()), m_here(ReadingProcess::readsHere())
    {
        QString const self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        ReadingProcess::setProgram(QFileInfo(self).absolutePath() + QStringLiteral("/reading_answers_peer"));
        ReadingProcess::setReadsHere(false);
        ReadingProcess::setAnswerBoundForTests(readingAnswersSilenceMs);
    }
    ~ReadingAnswersPeer()
    {
        ReadingProcess::setAnswerBoundForTests(0);
        ReadingProcess::setReadsHere(m_here);
        ReadingProcess::setProgram(m_program);
    }
    ReadingAnswersPeer(ReadingAnswersPeer const&) = delete;
    ReadingAnswersPeer& operator=(ReadingAnswersPeer const&) = delete;

private:
    QString m_program;
    bool m_here;
};

// One read of the program's own, image or archive, answered by the peer
// playing the rest of the input as its script, cancelled at a chosen point
// or not at all: it ends within its bound, or within a second of its
// cancel.
bool readingAnswersWaits(ReadingAnswersInput& input, std::uint8_t choice)
{
    using Clock = std::chrono::steady_clock;
    // 0: no cancel; else at that many tens of milliseconds.
    std::uint8_t const cancelAt = input.byte() % 64;
    QByteArray const script = input.bytes(512);
    Clock::time_point const began = Clock::now();
    // The cancel comes from another thread, as the user's does; it keeps
    // nothing of the read's but the flag, which it shares.
    auto const flag = std::make_shared<std::atomic<bool>>(false);
    std::mutex lock;
    std::condition_variable done;
    bool returned = false;
    Clock::time_point cancelled = Clock::time_point::max();
    std::thread canceller([&] {
        if (cancelAt == 0)
            return;
        std::unique_lock<std::mutex> hold(lock);
        if (done.wait_until(hold, began + std::chrono::milliseconds(10 * cancelAt), [&] { return returned; }))
            return;
        cancelled = Clock::now();
        *flag = true;
    });
    bool ended;
    Clock::time_point ending;
    {
        ReadingAnswersPeer const peer;
        if (choice & 1) {
            QByteArray bytes("not an archive");
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            ArchiveReadRequest request;
            request.operation = (choice & 2) ? ArchiveReadRequest::Contents : ArchiveReadRequest::List;
            request.format = FileArchive::TarGz;
            request.entryName = QString::fromLatin1(script.constData(), script.size());
            if (request.operation == ArchiveReadRequest::Contents)
                request.destination = readingAnswersFolders().destination + QStringLiteral("/out");
            ArchiveReadInput from;
            from.device = &buffer;
            ProgressHandler progress;
            progress.setCancel(flag);
            QStringList names;
            QString error;
            bool notOpened = false;
            bool const read = readArchiveElsewhere(request, from, &progress, &names, error, notOpened);
            ended = read || !error.isEmpty();
        } else {
            Gorvik::BoundedImage const read
                = Gorvik::readBoundedImage(QByteArray("any bytes"), script, Gorvik::maximumImageSide,
                                           Gorvik::ImageDepth::EightBits, [&flag] { return flag->load(); });
            ended = read.image.isNull() != read.refusal.isEmpty();
        }
        ending = Clock::now();
        {
            std::lock_guard<std::mutex> const hold(lock);
            returned = true;
        }
        done.notify_one();
        canceller.join();
        // A process given back may still be playing its script: it is
        // ended with the others, within a second.
        ReadingProcess::endWaitingProcesses();
    }
    if (cancelled != Clock::time_point::max() && ending - cancelled >= std::chrono::seconds(1))
        return false;
    return ended && ending - began < readingAnswersReadBound + readingAnswersBeyondBound;
}

} // namespace

bool feedReadingAnswers(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    ReadingAnswersInput input{data, size};
    std::uint8_t const choice = input.byte();
    if (choice & 0x80)
        return readingAnswersWaits(input, choice);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return true;
    readingAnswersWrite(input, ends[1]);
    ::close(ends[1]);
    ReadingChannel channel(ends[0]);
    if (choice & 1)
        return readingAnswersArchive(channel, choice);
    return readingAnswersImage(channel, (choice & 2) ? 64 : Gorvik::maximumImageSide);
}
