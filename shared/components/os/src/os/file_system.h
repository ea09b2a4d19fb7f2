#pragma once

#include <QString>

// Static helpers over Qt's file classes: recursive delete and copy of folder
// trees, a uniquely named new folder, the cleaning of a user-typed file name
// and the user's standard folders. They report by their results and never
// throw; any thread may call them.
class FileSystem
{
public:
    // A fixed type: another value is valid and names no folder.
    enum DirectoryId : int { DocumentsFolder = 0, ApplicationSupportFolder = 1 };

    // Deletes a file, or a folder with everything in it (with contentsOnly,
    // only what is in it). Only absolute paths are accepted: a relative one is
    // reported as an internal error and nothing is deleted. Symbolic links
    // are removed themselves, never followed. Stops at the first entry that
    // cannot be deleted and returns false, leaving what is left.
    static bool recursiveDelete(QString const& path, bool contentsOnly);
    // Copies a file, or a folder tree without its hidden entries; fails on an
    // existing destination file and on a destination inside the source.
    static bool recursiveCopy(QString const& source, QString const& destination);
    // The same, copying only what the destination lacks.
    static bool recursiveCopyIfMissing(QString const& source, QString const& destination);
    // Creates the folder prefix, or prefix0, prefix1, ... when those exist, in
    // `parent` (the system temporary folder for a null string). Returns its
    // absolute path, or a null string when it could not be created.
    static QString getUniqueTempDir(QString const& prefix, QString const& parent);
    // Replaces \ / ? | * ^ < > : and " by "_" and drops one leading ".".
    static QString& cleanFileName(QString& name);
    // The folder's path, not created; empty for an unknown id or a failed lookup.
    static QString getUserFolder(DirectoryId id);
    // Empty: no folder is shared between users on this platform.
    static QString getSharedFolder(DirectoryId id);
};
