#include "reading_journal.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A record's first byte: what follows it.
constexpr char journalDestination = 'D';
constexpr char journalFolder = 'F';
constexpr char journalFile = 'R';
constexpr char journalCommitted = 'C';
constexpr char journalRemove = 'X';
constexpr char journalRemoved = 'x';
constexpr char journalServed = 'S';
// A destination record's second byte: whether the read makes the
// destination itself.
constexpr char journalDestinationMade = '+';
constexpr char journalDestinationThere = '-';

int readingJournalFd = -1;
int readingJournalWakeFd = -1;

// Wakes the waiting process to take the records. A wake that finds the
// waiting process's descriptor full finds it woken already.
void readingJournalWake()
{
    if (readingJournalWakeFd < 0)
        return;
    char const wake = 'w';
    ssize_t written;
    do
        written = ::write(readingJournalWakeFd, &wake, 1);
    while (written < 0 && errno == EINTR);
}

// Sends a record; when the connection is full, wakes the waiting process
// to take what waits and then waits for room. wake: wakes it also once
// the record is sent.
void readingJournalSend(char type, QByteArray const& bytes, bool wake = false)
{
    if (readingJournalFd < 0)
        return;
    QByteArray const record = type + bytes.left(ReadingJournal::maximumRecordBytes - 1);
    int flags = MSG_NOSIGNAL | MSG_DONTWAIT;
    for (;;) {
        if (::send(readingJournalFd, record.constData(), size_t(record.size()), flags) >= 0)
            break;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !(flags & MSG_DONTWAIT))
            break;
        readingJournalWake();
        flags = MSG_NOSIGNAL;
    }
    if (wake)
        readingJournalWake();
}

bool readingJournalComponentsSound(QList<QByteArray> const& components)
{
    for (QByteArray const& component : components) {
        if (component.isEmpty() || component == "." || component == "..")
            return false;
    }
    return !components.isEmpty();
}

} // namespace

void ReadingJournal::setConnection(int fd, int wake)
{
    readingJournalFd = fd;
    readingJournalWakeFd = wake;
}

void ReadingJournal::record(QString const& relativePath, bool folder)
{
    readingJournalSend(folder ? journalFolder : journalFile, QFile::encodeName(relativePath));
}

void ReadingJournal::fixDestination(QString const& destination, bool makesIt)
{
    char const made = makesIt && !destination.isEmpty() ? journalDestinationMade : journalDestinationThere;
    readingJournalSend(journalDestination, made + QFile::encodeName(destination));
}

void ReadingJournal::committed()
{
    readingJournalSend(journalCommitted, QByteArray());
}

void ReadingJournal::removeLeftovers()
{
    if (readingJournalFd < 0)
        return;
    readingJournalSend(journalRemove, QByteArray(), true);
    char answer = 0;
    ssize_t received;
    do
        received = ::recv(readingJournalFd, &answer, 1, 0);
    while (received < 0 && errno == EINTR);
}

void ReadingJournal::served()
{
    readingJournalSend(journalServed, QByteArray(), true);
}

bool ReadingJournal::take()
{
    // Past the record that says the read was served nothing is taken,
    // whenever it is asked again (the program gone as the read was served).
    if (m_served)
        return true;
    QByteArray record(maximumRecordBytes, Qt::Uninitialized);
    for (;;) {
        ssize_t const received = ::recv(m_fd, record.data(), size_t(record.size()), MSG_DONTWAIT | MSG_TRUNC);
        if (received < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        // The read's process has gone: its records end.
        if (received == 0)
            return true;
        if (received > record.size())
            return false;
        QByteArray const bytes = record.mid(1, int(received) - 1);
        switch (record.at(0)) {
        case journalDestination:
            // One read makes in one destination, told once before it reads
            // anything from outside (fixDestination()): a read whose decoder
            // is taken over can name no other place to remove from, nor
            // claim to have made a destination that was there.
            if (m_destinationFixed || bytes.isEmpty()
                || (bytes.at(0) != journalDestinationMade && bytes.at(0) != journalDestinationThere))
                return false;
            m_destination = bytes.mid(1);
            m_destinationMade = bytes.at(0) == journalDestinationMade && !m_destination.isEmpty();
            m_destinationFixed = true;
            break;
        case journalFolder:
        case journalFile:
            m_bytes += bytes.size();
            // Only beneath the destination: the destination itself was
            // told with it.
            if (m_destination.isEmpty() || bytes.isEmpty() || m_made.size() >= maximumRecords
                || m_bytes > maximumBytes)
                return false;
            m_made.emplace_back(bytes, record.at(0) == journalFolder);
            break;
        case journalCommitted:
            m_committed = true;
            break;
        case journalServed:
            // Its last: what follows is never taken.
            m_served = true;
            return true;
        case journalRemove: {
            removeLeft();
            char const removed = journalRemoved;
            if (::send(m_fd, &removed, 1, MSG_NOSIGNAL) != 1)
                return false;
            break;
        }
        default:
            return false;
        }
    }
}

void ReadingJournal::removeLeft()
{
    if (m_committed || m_destination.isEmpty()) {
        forgetMade();
        return;
    }
    // The destination is the program's own path; beneath it nothing is
    // followed, and a destination that has become a link is left alone.
    int const destination = ::open(m_destination.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (auto it = m_made.rbegin(); it != m_made.rend() && destination >= 0; ++it) {
        QByteArray const& relative = it->first;
        bool const folder = it->second;
        QList<QByteArray> components = relative.split('/');
        if (relative.startsWith('/') || !readingJournalComponentsSound(components))
            continue;
        QByteArray const name = components.takeLast();
        // Only what an extraction makes: folders, removed only when empty,
        // and its temporary files.
        if (!folder && !name.startsWith(".extracting-"))
            continue;
        int at = ::dup(destination);
        for (QByteArray const& component : components) {
            int const next = at < 0 ? -1
                                    : ::openat(at, component.constData(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (at >= 0)
                ::close(at);
            at = next;
        }
        if (at < 0)
            continue;
        ::unlinkat(at, name.constData(), folder ? AT_REMOVEDIR : 0);
        ::close(at);
    }
    if (destination >= 0)
        ::close(destination);
    // The destination itself only when the read made it, and once: a
    // later removal finds it the program's again.
    if (m_destinationMade)
        ::rmdir(m_destination.constData());
    forgetMade();
}

void ReadingJournal::forgetMade()
{
    m_made.clear();
    m_bytes = 0;
    m_committed = false;
    m_destinationMade = false;
}
