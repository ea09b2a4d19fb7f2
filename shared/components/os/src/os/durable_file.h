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
    // The name a save writes to before the file is made current.
    static QString partialPath(QString const& target);
    // Syncs the closed file `partial` to disk, renames it over `target` and
    // syncs the target's folder. On failure `partial` is removed, `target` is
    // left as it was, `error` (when given) says why, and false is returned.
    static bool commit(QString const& partial, QString const& target, QString* error = nullptr);
    // Removes what a failed save left at `partial`.
    static void discard(QString const& partial);
    // Syncs to the disk what the system holds of a closed file's data, or of
    // a folder's entries. False on failure.
    static bool syncToDisk(QString const& path);
};
