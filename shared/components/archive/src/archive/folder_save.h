#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Archive {

// One save of a database folder made as a single step, so that the folder
// never holds array files from two different saves. Every file is first
// written beside its final name and synced (stage()); commit() then makes a
// journal current that names every replacement and removal, puts the files
// in place, removes what the save made stale and finally removes the
// journal. A save interrupted before the journal is current leaves the
// previous set whole, and the partial files are dropped at the next open; one
// interrupted after it is completed by the next open (completeInterrupted()).
// Made by the database for one update, under its write lock.
class FolderSave
{
public:
    static constexpr char journalName[] = ".save_journal";

    explicit FolderSave(QString const& folder);
    FolderSave(FolderSave const&) = delete;
    FolderSave& operator=(FolderSave const&) = delete;

    // A written and synced file at partial that is to replace target; both
    // inside the folder.
    void stage(QString const& partial, QString const& target);
    // A file or (emptied) folder that the save makes stale.
    void removeStale(QString const& path);
    // Puts the staged files in place; throws std::runtime_error when the
    // journal cannot be made current (the previous set then stays) or a step
    // after it fails (the next open completes it).
    void commit();
    // Removes the staged partial files of a save that failed.
    void discard();

    // Completes a save that a journal in folder names, or drops the partial
    // files of one that never reached its journal. Throws std::runtime_error
    // when a named step cannot be done or the journal is damaged.
    static void completeInterrupted(QString const& folder);

private:
    // Carries out the journal in folder and removes it.
    static void applyJournal(QString const& folder);
    QString relative(QString const& path) const;

    QString m_folder;
    std::vector<std::pair<QString, QString>> m_staged;
    QStringList m_stale;
};

} // namespace Archive
