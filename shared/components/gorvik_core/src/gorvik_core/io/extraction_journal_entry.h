#pragma once

#include <QString>

#include <functional>

// One step an extraction tells before it takes it (ExtractionFolder's
// journal), so that what it leaves can be undone, or finished, from
// outside should it end in the middle: a folder it is about to make, a
// temporary file it is about to create and the name the file will be put in
// place under, the start of putting the files in place, and its stop should
// a file not go in place. A plain value.
struct ExtractionJournalEntry
{
    enum Kind : quint8 {
        Folder = 1,
        File = 2,
        // Every file is written (and synced) whole; the renames begin.
        Commit = 3,
        // A file could not be put in place: the renames stop there, and
        // what is not in place is to be removed rather than finished.
        CommitStopped = 4,
    };

    Kind kind = Folder;
    // Relative to the destination: the folder (empty for the destination
    // itself), or the temporary file.
    QString relativePath;
    // For a file, its name once in place, beside the temporary file.
    QString finalName;
};

using ExtractionJournal = std::function<void(ExtractionJournalEntry const& entry)>;
