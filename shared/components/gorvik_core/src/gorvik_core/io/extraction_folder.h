#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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
// in place in the same order, only without waiting for the disk. Owned by
// one extraction; one thread.
class ExtractionFolder
{
    Q_DISABLE_COPY(ExtractionFolder)

public:
    explicit ExtractionFolder(QString const& destination, bool syncToDisk = true);
    ~ExtractionFolder();

    // Creates the folder at the cleaned relative path and those above it.
    bool makeFolder(QString const& relativePath);
    // A new, empty, write-only temporary file for the regular file at the
    // cleaned relative path; -1 on failure. Pass it to closeFile().
    int createFile(QString const& relativePath);
    // Gives the file its permission bits, starts writing it out (when
    // syncing) and closes it.
    bool closeFile(int fd, unsigned int permissions);
    // Syncs every file (when syncing), then renames each into place. False
    // when one could not be synced or put in place; the files not yet in
    // place are removed.
    bool commit();
    void rollback();
    QString errorString() const { return m_error; }

private:
    struct StagedFile {
        QStringList folder;
        QByteArray temporaryName;
        QByteArray name;
    };

    // A descriptor of the folder below the destination, or -1 when it is
    // missing (and not to be created), a link or not a folder.
    int openFolder(QStringList const& components, bool create);
    bool fail(QString const& text);
    // Syncs every staged file to the disk; false (with the reason) when one fails.
    bool syncStaged();

    QString m_destination;
    bool m_syncToDisk;
    bool m_destinationCreated = false;
    // Relative paths, in the order they were created.
    QStringList m_createdFolders;
    std::vector<StagedFile> m_staged;
    unsigned int m_counter = 0;
    QString m_error;
};
