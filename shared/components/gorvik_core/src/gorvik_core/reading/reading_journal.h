#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

// What a read's process is about to make beneath its destination, told also
// to the waiting reading process that forked it, so that what is left can be
// removed should the read end without putting its files in place: the
// program gone in the middle of it (the waiting process ends the read's
// process and removes what it made before it leaves), a limit or a crash,
// or a failed read whose own clean-up may not touch the destination itself
// (the read's process may write only beneath it). The records go over a
// sequenced-packet connection of the read's own, which the waiting process
// made before it forked the read's process,
// and wait there: the waiting process is woken (through a descriptor of
// its own, the wake) only when it must take them now, so that a read is not
// interrupted for each file it makes: when the connection is full, when
// the read asks it to remove what is left, and when the read says it was
// served. It takes them also whenever the read's process ends or the
// program goes, before it removes anything.
//
// The read's side is static, for the one read of the process; the waiting
// side is a value the waiting process owns, on its main thread. What a read
// tells is outside input to the waiting process: records are bounded in
// count and length, and only names an extraction makes are removed, by the
// destination's descriptor, never through a link.
class ReadingJournal
{
public:
    // The read's side: the connection to the waiting process (-1: none,
    // as when no process waits on the read), and the wake, written to
    // wake it (-1: none); both kept by the process.
    static void setConnection(int fd, int wake = -1);
    // Tells where the read may make anything, before it reads anything
    // from outside: its destination, or nowhere (empty), and whether the
    // read is about to make the destination itself (it was not there), so
    // that only then is it removed with what the read made. Told once: the
    // waiting process takes no record of another destination, none of a
    // file or folder for a read that makes nowhere, and no second telling,
    // so that what a decoder taken over journals cannot have it remove
    // elsewhere, or the destination that was there before.
    static void fixDestination(QString const& destination, bool makesIt = false);
    // Tells of a file or folder about to be made beneath the destination,
    // by its path relative to it.
    static void record(QString const& relativePath, bool folder);
    // Tells that what was recorded is in place and stays.
    static void committed();
    // Asks the waiting process to remove what is left of what was
    // recorded, and waits until it has: for a failed read, before it
    // answers the program, so that the program finds the destination as
    // it was once the answer comes.
    static void removeLeftovers();
    // Tells that the read was served whole, its answer sent: the process
    // has nothing left to do but leave, so the waiting process ends it and
    // starts the next read's; the last record taken.
    static void served();

    // The waiting side, on its end of the connection (not owned).
    explicit ReadingJournal(int fd) : m_fd(fd) {}
    // Takes the records that have come, up to the one that says the read
    // was served, and none after it however often it is asked (each read's
    // process has a connection of its own, closed with it: nothing it sent
    // after it said so reaches the next read's journal); false when the
    // read's process sent what is not one or more than the bounds hold.
    bool take();
    // Removes what is left of what was recorded and not committed, deepest
    // first, and forgets it; the destination stays fixed.
    void removeLeft();
    // The read's process said it served its read whole (served()).
    bool wasServed() const { return m_served; }

    // Above what the largest extraction within the archive bounds tells
    // (100,000 entries of paths up to 4 KiB, each with its temporary file
    // and folders).
    static constexpr std::size_t maximumRecords = std::size_t(1) << 20;
    static constexpr qint64 maximumBytes = qint64(1) << 30;
    static constexpr int maximumRecordBytes = 64 * 1024;

private:
    // Forgets what was recorded; the destination stays as it was fixed.
    void forgetMade();

    int m_fd;
    QByteArray m_destination;
    bool m_destinationFixed = false;
    bool m_destinationMade = false;
    std::vector<std::pair<QByteArray, bool>> m_made;
    qint64 m_bytes = 0;
    bool m_committed = false;
    bool m_served = false;
};
