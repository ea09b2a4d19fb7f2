#pragma once

#include <QString>

#include <memory>

class QByteArray;
class QFile;

// The new file a save writes before DurableFile makes it current, as
// DurableFile::createPartial() made it: created exclusively beside its
// target, never through a link, and held open from then on. Every write
// goes through file() or descriptor(), the file that was made, never
// through its path again, so that whatever is put at the path meanwhile is
// not written through. While it is open it holds an exclusive lock (flock)
// on the file, which tells another process's sweep of leftover partial
// files that its writer is still alive; the lock goes with the descriptor.
// (Where the file system takes no locks, the sweep goes by the file's age.)
// Owned by the save that made it and used from one thread at a time.
// Destroyed while still open, it removes its file.
class PartialFile
{
public:
    PartialFile();
    // Takes over fd, open for writing on the file just made at path.
    PartialFile(QString const& path, int fd);
    ~PartialFile();
    PartialFile(PartialFile&& other) noexcept;
    PartialFile& operator=(PartialFile&& other) noexcept;
    PartialFile(PartialFile const&) = delete;
    PartialFile& operator=(PartialFile const&) = delete;

    // Whether the file is made and still open.
    bool isOpen() const;
    // Where the file was made; empty for none.
    QString const& path() const { return m_path; }
    // The file that was made, open write-only and unbuffered. Only while
    // isOpen().
    QFile& file();
    // Its descriptor, for writers that open a file of their own on it (and
    // leave it open); -1 when closed.
    int descriptor() const;
    // Whether path() still names the file that was made.
    bool isAtItsPath() const;
    // Whether path (encoded for the file system) names the plain file open
    // at fd.
    static bool namesFile(QByteArray const& path, int fd);
    // Flushes what file() holds and syncs the file to the disk, leaving it
    // open. Only while isOpen(). False with `error` (when given) set on
    // failure; the file is then removed.
    bool sync(QString* error = nullptr);
    // As sync(), then closes the file, giving up the lock, and leaves it at
    // path() for the caller to put in place.
    bool closeSynced(QString* error = nullptr);
    // Closes the file and removes it, when its path still names it.
    void discard();
    // Closes the file, leaving it where it is: for DurableFile once the file
    // is in place.
    void close();

private:
    QString m_path;
    std::unique_ptr<QFile> m_file;
};
