#pragma once

#include "partial_file.h"

#include <QString>

// Making a newly written file current so that it survives a power cut whole:
// the new content is written beside the target (in createPartial()), then
// commit() syncs it to disk, renames it over the target and syncs the folder,
// so that the target holds either the previous or the new content, never an
// empty or torn file. Every save that replaces a file the user relies on
// goes through here. Reports by results and never throws; any thread may
// call it.
class DurableFile
{
public:
    // Makes the new, empty file that a save of target writes to before it
    // is made current: beside target in its folder, under a name unique to
    // this save that no one can know beforehand, never longer than the
    // system allows even when target's own name is at the limit. It is
    // created exclusively and never through a link: a file or link already
    // there is never written to or taken over. It is handed back open and
    // locked, and every write goes through what is handed back, never
    // through the name again. Partial files that earlier saves of the same
    // target left behind (a killed process) are removed first; only plain
    // files of this process's user whose names are target's partial names
    // and that no live writer holds locked go, nothing else. On a file
    // system that takes no locks, such a file goes once nothing has written
    // to it for a day. Returns a
    // PartialFile that is not open, with `error` (when given) and errno
    // set, when it cannot be made.
    static PartialFile createPartial(QString const& target, QString* error = nullptr);
    // Whether the file name of path is longer than a file system can hold.
    static bool isFileNameTooLong(QString const& path);
    // Flushes and syncs the open `partial` to disk, renames it over `target`
    // when its name still holds the file that was written, syncs the
    // target's folder and closes it. On failure `partial` is removed (when
    // still at its name) and closed, `target` is left as it was, `error`
    // (when given) says why, and false is returned.
    static bool commit(PartialFile& partial, QString const& target, QString* error = nullptr);
    // Syncs the closed file `partial` to disk, renames it over `target` and
    // syncs the target's folder. On failure `partial` is removed, `target` is
    // left as it was, `error` (when given) says why, and false is returned.
    static bool commit(QString const& partial, QString const& target, QString* error = nullptr);
    // Renames the synced file `partial` over `target`, without syncing the
    // folder (the caller syncs once after several). A `partial` that is not
    // a plain file (a link put in its place) is refused. False with `error`
    // set on failure; `partial` is then left where it is.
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
    // How partial files are locked, with flock(2)'s arguments and result:
    // ::flock by default (null sets it back). Every save and every sweep of
    // leftovers locks through it, so a file system that takes no locks can
    // be stood in for. Set it while no other thread saves.
    using LockFunction = int (*)(int fd, int operation);
    static void setLockFunction(LockFunction lock);
};
