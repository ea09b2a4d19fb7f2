#pragma once

#include "extraction_journal_entry.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

// The folder that one extraction writes into. It never follows a link: each
// folder on an entry's way is opened without following links (a link there
// refuses the entry), and each file is written under a temporary name beside
// its target and renamed over it only by commit(), which replaces a link
// standing at the target rather than writing through it. Until commit() the
// extraction can be dropped whole: rollback() (also run by the destructor)
// removes the temporary files and the folders this extraction created, and
// files that existed keep their content. Every file is synced to the disk
// before any is put in place, unless the destination is a copy whose
// original is kept elsewhere (syncToDisk false): then the same files are put
// in place in the same order, only without waiting for the disk.
//
// Its cost follows what it writes: each folder is known once, by its parent
// and its own name, and the folders open on the way to the last one used
// stay open, so that the next file opens only the folders that differ.
// Owned by one extraction; one thread.
class ExtractionFolder
{
    Q_DISABLE_COPY(ExtractionFolder)

public:
    explicit ExtractionFolder(QString const& destination, bool syncToDisk = true);
    ~ExtractionFolder();

    // Creates the folder at the cleaned relative path and those above it.
    bool makeFolder(QString const& relativePath);
    // A new, empty, write-only temporary file for the regular file at the
    // cleaned relative path, made with its permission bits (as the process's
    // file mode mask leaves them): a mode is only ever given to what the
    // extraction makes, as it makes it. -1 on failure. Pass it to
    // closeFile().
    int createFile(QString const& relativePath, unsigned int permissions);
    // Starts writing the file out (when syncing) and closes it.
    bool closeFile(int fd);
    // Syncs every file (when syncing), then renames each into place. False
    // when one could not be synced or put in place; the files not yet in
    // place are removed. The journal is told before the first rename, once
    // every file is whole: from there the extraction is to be finished, not
    // undone, should it end in the middle.
    bool commit();
    void rollback();
    QString errorString() const { return m_error; }

    // Told of each folder and file just before it is made, by its path
    // relative to the destination (empty for the destination itself), and
    // of the commit before its first rename, so that what is left can be
    // removed, or put in place, from outside should the extraction end
    // without its rollback (its process killed).
    void setJournal(ExtractionJournal journal) { m_journal = std::move(journal); }

private:
    // Index 0 is the destination itself.
    struct Folder {
        int parent;
        QByteArray name;
    };
    struct StagedFile {
        int folder;
        QByteArray temporaryName;
        QByteArray name;
    };
    struct OpenFolder {
        int folder;
        int fd;
    };

    // The folder at the relative path's components, made known (and, with
    // create, made on the disk) as needed; -1 on failure.
    int folderAt(QStringList const& components, bool create);
    // A descriptor of the folder, which stays owned by the open way to it;
    // -1 when it is missing (and not to be created), a link or not a folder.
    int descriptorOf(int folder, bool create);
    int openDestination(bool create);
    void closeOpenWay(std::size_t keep);
    QString relativePathOf(int folder, QByteArray const& name = QByteArray()) const;
    bool fail(QString const& text);
    // Syncs every staged file to the disk; false (with the reason) when one fails.
    bool syncStaged();

    QString m_destination;
    bool m_syncToDisk;
    bool m_destinationCreated = false;
    std::vector<Folder> m_folders;
    QHash<QPair<int, QByteArray>, int> m_children;
    // The folders from the destination down to the last one used; those
    // past heldDepth are no longer held open (fd -1), but the last one.
    static constexpr std::size_t heldDepth = 64;
    std::vector<OpenFolder> m_openWay;
    // Folders this extraction made, in the order it made them.
    std::vector<int> m_createdFolders;
    std::vector<StagedFile> m_staged;
    unsigned int m_counter = 0;
    QString m_error;
    ExtractionJournal m_journal;
};
