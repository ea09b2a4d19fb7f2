#include "archive_reading.h"

#include "archive_read_answers.h"
#include "extraction_recovery.h"
#include "file_archive.h"

#include "gorvik_core/progress_handler.h"
#include "gorvik_core/reading/reading_channel.h"
#include "gorvik_core/reading/reading_confinement.h"
#include "gorvik_core/reading/reading_journal.h"
#include "gorvik_core/reading/reading_process.h"
#include "gorvik_core/reading/reading_service.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Unpacking runs at tens of megabytes a second at the least, also in the
// slowest builds: the bytes' bound at that pace, and never less than ten
// minutes.
constexpr quint64 archiveReadingBytesPerSecond = quint64(16) * 1024 * 1024;
constexpr quint32 archiveReadingLeastSeconds = 600;
constexpr qint64 archiveReadingBlock = 64 * 1024;
// A device is read as a read here reads it, a kilobyte at a time, so that no
// more of it is taken than the read needs.
constexpr qint64 archiveReadingDeviceBlock = 1024;

// A pulled block's first byte: what follows.
constexpr char archiveInputData = 'D';
constexpr char archiveInputEnd = 'E';
constexpr char archiveInputFailed = 'F';

// The descriptor the reading process reads the archive from, and where in
// it the archive starts; fd -1 when the input goes block by block.
struct ArchiveReadingFile
{
    int fd = -1;
    qint64 offset = 0;
    QString error;
};

ArchiveReadingFile archiveReadingFile(ArchiveReadInput const& input, int format)
{
    ArchiveReadingFile file;
    QIODevice* const device = input.device;
    if (!device)
        return file;
    auto* const onDisk = qobject_cast<QFileDevice*>(device);
    if (onDisk && onDisk->handle() >= 0) {
        // A descriptor of its own, so that the reading process's position
        // is not the device's.
        QByteArray const path = "/proc/self/fd/" + QByteArray::number(onDisk->handle());
        file.fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        file.offset = input.baseOffset;
        if (file.fd < 0)
            file.error = QString::fromLocal8Bit(std::strerror(errno));
        return file;
    }
    // Any other device goes block by block as the reading process asks, so
    // that no more of it is read than the read needs; but zip and 7-Zip
    // readers seek to the directory at the archive's end: their bytes go
    // to the reading process as a memory file, sealed once written, so that
    // the reading process cannot make it hold more memory than its bytes.
    if (device->isSequential() || (format != FileArchive::SevenZip && format != FileArchive::Zip))
        return file;
    file.fd = ::memfd_create("archive", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file.fd < 0 || !device->seek(input.baseOffset)) {
        file.error = QString::fromLocal8Bit(std::strerror(errno));
        if (file.fd >= 0)
            ::close(file.fd);
        file.fd = -1;
        return file;
    }
    std::vector<char> block(archiveReadingBlock);
    for (;;) {
        qint64 const read = device->read(block.data(), qint64(block.size()));
        if (read < 0) {
            file.error = device->errorString();
            break;
        }
        if (read == 0) {
            if (::fcntl(file.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0)
                return file;
            file.error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        char const* data = block.data();
        qint64 left = read;
        while (left > 0) {
            ssize_t const written = ::write(file.fd, data, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                file.error = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            data += written;
            left -= written;
        }
        if (left > 0)
            break;
    }
    ::close(file.fd);
    file.fd = -1;
    if (file.error.isEmpty())
        file.error = QStringLiteral("the input could not be read");
    return file;
}

// The next block of a pulled input, its first byte telling what follows;
// rest holds what a source handed over beyond one block.
QByteArray archiveReadingNextBlock(ArchiveReadInput const& input, QByteArray& rest)
{
    if (!rest.isEmpty()) {
        QByteArray block = QByteArray(1, archiveInputData) + rest.left(int(archiveReadingBlock));
        rest.remove(0, int(archiveReadingBlock));
        return block;
    }
    if (input.device) {
        QByteArray block(int(archiveReadingDeviceBlock) + 1, Qt::Uninitialized);
        qint64 const read = input.device->read(block.data() + 1, archiveReadingDeviceBlock);
        if (read < 0)
            return QByteArray(1, archiveInputFailed);
        if (read == 0)
            return QByteArray(1, archiveInputEnd);
        block[0] = archiveInputData;
        block.truncate(int(read) + 1);
        return block;
    }
    void const* data = nullptr;
    unsigned long const length = (*input.source)(&data);
    if (length == static_cast<unsigned long>(-1))
        return QByteArray(1, archiveInputFailed);
    if (length == 0)
        return QByteArray(1, archiveInputEnd);
    // A source may hand over a block larger than a message: what is left
    // of it goes on the next asks.
    QByteArray const whole(static_cast<char const*>(data), int(length));
    rest = whole.mid(int(archiveReadingBlock));
    return QByteArray(1, archiveInputData) + whole.left(int(archiveReadingBlock));
}

} // namespace

ReadingLimits archiveReadingLimits(ArchiveReadLimits const& limits)
{
    quint64 const seconds = limits.maxBytes > 0 ? limits.maxBytes / archiveReadingBytesPerSecond : 0;
    ReadingLimits reading;
    reading.memoryBytes = limits.maxMemory;
    reading.cpuSeconds = quint32(std::max<quint64>(seconds, archiveReadingLeastSeconds));
    // A file the read writes holds at most the bytes' bound; a little more
    // lets the bound, not the system, refuse it with its own words.
    reading.fileBytes = limits.maxBytes > 0 ? limits.maxBytes + quint64(1024) * 1024 : 0;
    return reading;
}

bool readArchiveElsewhere(ArchiveReadRequest const& request, ArchiveReadInput const& input,
                          ProgressHandler* progress, QStringList* names, QString& error, bool& notOpened)
{
    notOpened = false;
    auto const cancelled = [progress] { return progress && progress->isCancelled(); };
    if (cancelled()) {
        error = QStringLiteral("Cancelled");
        return false;
    }
    ReadingLimits const limits = archiveReadingLimits(request.limits);
    ArchiveReadingFile file = archiveReadingFile(input, request.format);
    if (!file.error.isEmpty()) {
        error = QStringLiteral("Cannot read the archive: %1").arg(file.error);
        return false;
    }
    bool const pulled = file.fd < 0;
    if (pulled && !input.device && !input.source) {
        error = QStringLiteral("The archive is not open for reading");
        return false;
    }
    ArchiveReadRequest checked = request;
    checked.destination
        = request.destination.isEmpty() ? QString() : QFileInfo(request.destination).absoluteFilePath();
    QString const& destination = checked.destination;
    ReadingMessage message;
    message.type = ReadingMessage::Request;
    {
        QDataStream stream(&message.payload, QIODevice::WriteOnly);
        ReadingService::writeRequest(stream, ReadingService::ArchiveKind, limits);
        writeArchiveReadRequest(stream, checked);
        stream << qint64(file.offset) << pulled << quint64(input.knownSize);
    }
    message.fd = file.fd;
    // What the process tells is outside input: each message is checked
    // within the request's bounds as it comes, and the first that is not
    // what the read gives ends the read, the process killed. Made before
    // the process is asked, so that what lies in the destination then is
    // not taken for the read's.
    ArchiveReadAnswers answers(checked, pulled, names, qint64(limits.memoryBytes));
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> process = ReadingProcess::start(message, failure, cancelled);
    if (file.fd >= 0)
        ::close(file.fd);
    if (!process) {
        error = failure.text(ReadingEnd::Subject::Archive, limits);
        return false;
    }
    if (progress)
        progress->startUnbounded(0);
    QByteArray sourceRest;
    unsigned long reported = 0;
    while (!answers.answered()) {
        ReadingChannel::Received const received = process->receive(message, cancelled);
        if (received != ReadingChannel::Received::Message)
            break;
        bool const taken = answers.take(message);
        if (message.fd >= 0)
            ::close(message.fd);
        if (!taken)
            break;
        if (message.type == ReadingMessage::NeedInput) {
            ReadingMessage block;
            block.type = ReadingMessage::Input;
            block.payload = archiveReadingNextBlock(input, sourceRest);
            // Not taken: cancelled, or past the read's bound, the process
            // killed; end() tells which.
            if (!process->send(block, cancelled))
                break;
        } else if (message.type == ReadingMessage::Progress) {
            if (progress && answers.done() > reported)
                progress->increment(static_cast<unsigned long>(answers.done() - reported));
            reported = std::max<unsigned long>(reported, static_cast<unsigned long>(answers.done()));
        }
    }
    if (progress)
        progress->finish();
    if (answers.answered()) {
        notOpened = answers.notOpened();
        error = answers.ok() ? QString() : answers.error();
        // What it says it made is looked at on the disk.
        return answers.ok() && (destination.isEmpty() || answers.settle(error));
    }
    if (!answers.refusal().isEmpty())
        process->kill();
    // The process has ended, or was killed: what it still had to say is
    // read, as journal entries sent before a cancel name what it made (and
    // whether its commit began), each checked as before; of a killed
    // process, for half a second at most, whatever still holds its
    // connection, so that Cancel returns within a second.
    while (process->receive(message, cancelled) == ReadingChannel::Received::Message) {
        answers.takeLeft(message);
        if (message.fd >= 0)
            ::close(message.fd);
        if (!answers.refusal().isEmpty()) {
            process->kill();
            break;
        }
    }
    ReadingEnd ended = process->end();
    // What was not a message is a refusal as any other: the renames of such
    // a process are never finished.
    if (ended.cause == ReadingEnd::Misbehaved)
        answers.refuse(ended.detail);
    if (!answers.refusal().isEmpty()) {
        ended.cause = ReadingEnd::Misbehaved;
        ended.detail = answers.refusal();
    }
    // A commit that had begun is finished: every file was whole, and a
    // kill in the middle of its renames would otherwise leave some new
    // files and some old. Before it, what the process made goes.
    if (!destination.isEmpty() && answers.recover(error))
        return true;
    if (!error.isEmpty())
        return false;
    error = ended.text(ReadingEnd::Subject::Archive, limits);
    return false;
}

namespace {

// Steps of progress closer together than this to the one sent before wait
// for the next message the read sends, and go in its call: each call wakes
// the program's thread, and steps come with each file made, each beside
// its journal entry.
constexpr std::chrono::milliseconds archiveReadingProgressInterval{25};

struct ArchiveReadingProgress
{
    ReadingChannel* channel = nullptr;
    // The last step sent; the read's start at first, so that its first
    // steps go with the message of its first file rather than in one of
    // their own.
    std::chrono::steady_clock::time_point sent = std::chrono::steady_clock::now();
};

// Tells the program of each step of progress the read makes: at once when
// the last went an interval ago or more, else with the next message.
void archiveReadingProgress(unsigned long done, unsigned long total, void* data)
{
    if (total != 0)
        return;
    auto* const progress = static_cast<ArchiveReadingProgress*>(data);
    ReadingMessage message;
    message.type = ReadingMessage::Progress;
    QDataStream(&message.payload, QIODevice::WriteOnly) << quint64(done);
    auto const now = std::chrono::steady_clock::now();
    if (now - progress->sent < archiveReadingProgressInterval) {
        progress->channel->hold(message);
        return;
    }
    progress->sent = now;
    progress->channel->send(message);
}

} // namespace

void writeArchiveReadRequest(QDataStream& stream, ArchiveReadRequest const& request)
{
    ArchiveReadLimits const& bounds = request.limits;
    stream << quint32(request.operation) << qint32(request.format) << quint64(bounds.maxEntries)
           << qint32(bounds.maxPathBytes) << qint32(bounds.maxDepth) << quint64(bounds.maxBytes)
           << quint64(bounds.maxExpansion) << quint64(bounds.maxMemory) << request.syncToDisk << request.destination
           << request.entryName;
}

void readArchiveReadRequest(QDataStream& stream, ArchiveReadRequest& request)
{
    quint32 operation = 0;
    qint32 format = 0;
    quint64 maxEntries = 0;
    qint32 maxPathBytes = 0;
    qint32 maxDepth = 0;
    quint64 maxBytes = 0;
    quint64 maxExpansion = 0;
    quint64 maxMemory = 0;
    stream >> operation >> format >> maxEntries >> maxPathBytes >> maxDepth >> maxBytes >> maxExpansion >> maxMemory
        >> request.syncToDisk >> request.destination >> request.entryName;
    request.operation = static_cast<ArchiveReadRequest::Operation>(operation);
    request.format = format;
    request.limits.maxEntries = maxEntries;
    request.limits.maxPathBytes = maxPathBytes;
    request.limits.maxDepth = maxDepth;
    request.limits.maxBytes = maxBytes;
    request.limits.maxExpansion = maxExpansion;
    request.limits.maxMemory = maxMemory;
}

int serveArchiveRead(ReadingChannel& channel, QDataStream& request, int fd)
{
    ArchiveReadRequest asked;
    readArchiveReadRequest(request, asked);
    qint64 offset = 0;
    bool pulled = false;
    quint64 knownSize = 0;
    request >> offset >> pulled >> knownSize;
    if (request.status() != QDataStream::Ok || (fd < 0) != pulled) {
        if (fd >= 0)
            ::close(fd);
        return 2;
    }
    quint32 const operation = asked.operation;
    int const format = asked.format;
    ArchiveReadLimits const& bounds = asked.limits;
    bool const syncToDisk = asked.syncToDisk;
    QString const& destination = asked.destination;
    QString const& entryName = asked.entryName;

    QFile file;
    QByteArray pending;
    FileArchive::BlockSource source = [&channel, &pending](void const** block) -> unsigned long {
        ReadingMessage ask;
        ask.type = ReadingMessage::NeedInput;
        ReadingMessage answer;
        if (!channel.send(ask) || channel.receive(answer) != ReadingChannel::Received::Message
            || answer.type != ReadingMessage::Input || answer.payload.isEmpty())
            return static_cast<unsigned long>(-1);
        if (answer.payload.at(0) == archiveInputEnd)
            return 0;
        if (answer.payload.at(0) != archiveInputData || answer.payload.size() < 2)
            return static_cast<unsigned long>(-1);
        pending = answer.payload.mid(1);
        *block = pending.constData();
        return static_cast<unsigned long>(pending.size());
    };

    FileArchive archive;
    archive.setReadInThisProcess(true);
    archive.setReadLimits(bounds);
    archive.setSyncToDisk(syncToDisk);
    if (pulled)
        archive.setKnownArchiveSize(knownSize);
    // What the read makes is told to the program and to the waiting
    // reading process, either of which removes what is left should the
    // read end before its commit began; once it began, the renames are
    // the program's to finish, so the waiting process leaves them alone.
    bool journaled = false;
    auto const journal = [&channel, &journaled](ExtractionJournalEntry const& entry) {
        // The destination itself the waiting process was told of as it
        // was fixed.
        if ((entry.kind == ExtractionJournalEntry::Folder && !entry.relativePath.isEmpty())
            || entry.kind == ExtractionJournalEntry::File) {
            ReadingJournal::record(entry.relativePath, entry.kind == ExtractionJournalEntry::Folder);
            journaled = true;
        } else if (entry.kind == ExtractionJournalEntry::Folder) {
            journaled = true;
        } else if (entry.kind == ExtractionJournalEntry::Commit) {
            ReadingJournal::committed();
        }
        ReadingMessage message;
        message.type = ReadingMessage::Journal;
        message.payload = ExtractionRecovery::payloadOf(entry);
        channel.send(message);
    };
    archive.setExtractionJournal(journal);
    // The read may write only beneath its destination, which its file rules
    // name: it is made first, journaled as the extraction would.
    bool const extracts = operation == ArchiveReadRequest::Contents || operation == ArchiveReadRequest::SingleEntry;
    // Where the read may make anything, and whether it makes the
    // destination, is told before the archive is opened, the first of its
    // bytes read.
    bool const makesDestination = extracts && !destination.isEmpty() && !QFileInfo(destination).isDir();
    ReadingJournal::fixDestination(extracts ? destination : QString(), makesDestination);
    QString writable;
    if (extracts && !destination.isEmpty()) {
        if (makesDestination) {
            journal(ExtractionJournalEntry());
            // Its parent is there as a rule: one call makes it, where a
            // path's making looks at each folder on its way first.
            QByteArray const path = QFile::encodeName(destination);
            if (::mkdir(path.constData(), 0777) != 0 && errno == ENOENT)
                QDir().mkpath(destination);
        }
        if (QFileInfo(destination).isDir())
            writable = destination;
    }
    QString confinement;
    if (!ReadingConfinement::confineFiles(writable, confinement)) {
        if (!pulled)
            ::close(fd);
        if (journaled)
            ReadingJournal::removeLeftovers();
        return 5;
    }
    ArchiveReadingProgress told;
    told.channel = &channel;
    ProgressHandler progress(archiveReadingProgress, nullptr, &told);
    archive.setProgressHandler(&progress);
    auto const archiveFormat = static_cast<FileArchive::Format>(format);
    bool opened;
    if (pulled) {
        opened = archive.open(source, archiveFormat);
    } else {
        opened = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) && file.seek(offset)
                 && archive.open(FileArchive::Read, file, archiveFormat, FileArchive::DefaultCompression);
        if (!file.isOpen())
            ::close(fd);
    }
    bool ok = opened;
    QStringList names;
    if (ok) {
        switch (operation) {
        case ArchiveReadRequest::List:
            ok = archive.listContents(names);
            break;
        case ArchiveReadRequest::Contents:
            ok = archive.readContents(destination);
            break;
        case ArchiveReadRequest::SingleEntry:
            ok = archive.readSingleEntry(entryName, destination);
            break;
        default:
            ok = false;
            break;
        }
    }
    QString const error = archive.errorString();
    bool const outOfMemory = !ok && archive.outOfMemory();
    ok = archive.close() && ok;
    // A listing cut short by its bounds ends with the name they refused,
    // which is not sent: the program takes only names within them.
    while (!ok && !names.isEmpty()
           && ((bounds.maxEntries > 0 && quint64(names.size()) > bounds.maxEntries)
               || (bounds.maxPathBytes > 0 && names.last().toUtf8().size() > bounds.maxPathBytes)))
        names.removeLast();
    // What the read made is in place, or what is left of it goes (the
    // destination itself, which the file rules keep this process from
    // removing) before the program is told.
    if (journaled && ok)
        ReadingJournal::committed();
    else if (journaled)
        ReadingJournal::removeLeftovers();
    // The library told that it could not have the memory it asked for
    // rather than dying of it: the read ends as one past its memory does,
    // and the process, whose heap may be left in pieces, with it.
    if (outOfMemory) {
        ReadingMessage ended;
        ended.type = ReadingMessage::OutOfMemory;
        channel.send(ended);
        return 4;
    }
    // The names go in parts that each fit a message.
    constexpr int namesPerMessage = ArchiveReadAnswers::namesPerMessage;
    for (int first = 0; first < names.size(); first += namesPerMessage) {
        ReadingMessage part;
        part.type = ReadingMessage::Name;
        QDataStream stream(&part.payload, QIODevice::WriteOnly);
        stream << names.mid(first, namesPerMessage);
        if (!channel.send(part))
            return 7;
    }
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream(&result.payload, QIODevice::WriteOnly)
        << ok << (ok ? QString() : (error.isEmpty() ? QStringLiteral("Cannot read the archive") : error)) << !opened;
    return channel.send(result) ? 0 : 7;
}
