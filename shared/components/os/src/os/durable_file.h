#pragma once

#include <QString>

// Making a newly written file current so that it survives a power cut whole:
// the new content is written beside the target (at partialPath()), then
// commit() syncs it to disk, renames it over the target and syncs the folder,
// so that the target holds either the previous or the new content, never an
// empty or torn file. Every save that replaces a file the user relies on
// goes through here. Reports by results and never throws; any thread may
// call it.
class DurableFile
{
public:
    // The name a save writes to before the file is made current: beside the
    // target in its folder, and never longer than the system allows even
    // when the target's own name is at the limit.
    static QString partialPath(QString const& target);
    // Whether the file name of path is longer than a file system can hold.
    static bool isFileNameTooLong(QString const& path);
    // Syncs the closed file `partial` to disk, renames it over `target` and
    // syncs the target's folder. On failure `partial` is removed, `target` is
    // left as it was, `error` (when given) says why, and false is returned.
    static bool commit(QString const& partial, QString const& target, QString* error = nullptr);
    // Renames the synced file `partial` over `target`, without syncing the
    // folder (the caller syncs once after several). False with `error` set
    // on failure; `partial` is then left where it is.
    static bool replace(QString const& partial, QString const& target, QString* error = nullptr);
    // Removes what a failed save left at `partial`.
    static void discard(QString const& partial);
    // Syncs to the disk what the system holds of a closed file's data, or of
    // a folder's entries. False on failure.
    static bool syncToDisk(QString const& path);
    // Syncs the open descriptor fd of the file at path (named for the sync
    // hook only). False with errno set on failure.
    static bool syncDescriptor(int fd, QString const& path);
    // Called by commit() and replace() with the target just before the rename: a seam for
    // tests that end the process at an exact step of a save. Null by default.
    static void setCommitHook(void (*hook)(QString const& target));
    // Called with the path of every file or folder synced here, just before
    // its sync: a seam for tests that count what an operation makes durable.
    // Null by default; set it while no other thread syncs.
    static void setSyncHook(void (*hook)(QString const& path));
};
