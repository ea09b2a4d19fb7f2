#pragma once

#include "archive_meta_data.h"
#include "project_working_folder.h"
#include "project_write_gate.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class HalcyteProject;
class ManagementApp;
class NewProjectData;
class ProgressHandler;
namespace Archive {
struct OpenInitialiser;
}

// The life cycle of the application's one project: creating and opening it
// (the working folder, the database, the recovery of a crashed run's edits),
// activating it in the engine and the user interface, saving it (save-as, a
// copy, the auto-save after each write of the database) and closing it. It
// owns the open project and the state of its operations; the application
// object answers the pages' project operations through it and supplies the
// mode's hooks (the virtual ones of ManagementApp), which it calls.
// Owned by the application object; GUI thread unless stated.
class ProjectSession
{
public:
    explicit ProjectSession(ManagementApp& app);
    ~ProjectSession();
    ProjectSession(ProjectSession const&) = delete;
    ProjectSession& operator=(ProjectSession const&) = delete;

    // The open project's file and working-folder handling; null while none is.
    HalcyteProject* currentProject() const { return m_currentProject.get(); }
    // Whether a project is current (its database may still be loading).
    bool hasCurrentProject() const { return m_currentProject != nullptr; }
    // A project is current and its database open.
    bool isOpen() const;
    // The current project's file; empty without one.
    QString currentPath() const;
    // Set when a project has been initialised, cleared when it is closed.
    void setCurrentProject(std::unique_ptr<HalcyteProject> project);
    // Records the path and database UUID of the current project (and in the
    // crash-information block, when the process has one).
    void setCurrentPath(QString const& path, QUuid const& uuid);

    // Creation and opening. create() closes the current project first and
    // makes the new one at data's name; open() opens the file at path
    // (recover: use a crashed run's edits without asking; discard: drop
    // them without asking); openChosen() asks for a file first and opens it
    // through the application's openProject.
    bool create(NewProjectData const& data);
    bool open(QString const& path, bool recover, bool discard);
    // Opens a file the processor sent for this one open, as open() without
    // recovery: the processor keeps the project, so the working folder is a
    // replica (see ProjectWorkingFolder::setReplica). What the user is told
    // names the project by name, the processor's, not by the file's
    // temporary path.
    bool openReplica(QString const& path, QString const& name);
    bool openChosen();
    // Expands or makes the working folder, opens the database and
    // initialises it; false, with everything undone, on any refusal.
    bool initialise(QString const& path, NewProjectData const* data, bool recover, bool discard,
                    ProgressHandler* handler);
    // The project database's initialisation, right after the database has
    // been opened from the working folder or created (settings given). In one
    // edit context: the missing well-known objects with the conversions of
    // older layouts, the project initialiser's verdict, the validation, the
    // initialiser's set-up and the new project's settings, committed together.
    // False, with nothing committed, when there are no initialisation
    // properties (silently), when the initialiser refuses or on a database
    // error (both posted as "Project cannot be created" or "... loaded").
    bool initialiseDatabase(Archive::OpenInitialiser const& opened, NewProjectData const* settings);
    // The project's user interface comes: the engine's parts, the canvas,
    // the main window and the platform configuration follow, then the
    // change dispatch connects.
    void activate(ProgressHandler* handler);
    // Offers the edits a crashed run left in a working folder, at a start
    // without a file to open: opens the project they belong to, which asks
    // the recovery question. Folders whose file is unknown or gone are
    // named to the user and kept.
    void offerLeftoverRecovery();
    // Asks what becomes of the edits a crashed run left for the project at
    // path: recover them, discard them (only on a second, explicit answer),
    // or neither, which keeps them on disk and opens nothing. No time-out.
    ProjectWorkingFolder::ExistingFolderAction askRecover(QString const& path);

    // Saving. saveAs() and saveCopy() without a path ask for one.
    void saveAs();
    bool saveAs(QString const& path);
    void saveCopy();
    bool saveCopy(QString const& path);
    // The file name a copy is offered under: the project's name as the
    // application gives it (the processor's project name in the remote
    // client), with the project suffix; empty without a project.
    QString copyNameProposal() const;
    // The backup question for an old project file and the copy it makes;
    // false only on Cancel.
    bool backupWithUserCheck(QString const& path, QString const& versionText);
    static QString makeBackupFilename(QString const& path, QString const& versionText);
    // Asks for the name of a project saved on the processor; empty when the
    // user cancels or declines to overwrite.
    QString askNewName(QString const& title) const;

    // Closes the current project, packing its working folder into its file
    // when the folder is newer; a failure keeps the folder for recovery.
    void close();

    // The state of the project operations.
    bool autoSaveEnabled() const { return m_autoSaveEnabled; }
    void setAutoSaveEnabled(bool enabled) { m_autoSaveEnabled = enabled; }
    ArchiveMetaData const& archiveMetaData() const { return m_archiveMetaData; }
    // The working folder holds writes its project file has not got: set by
    // every write into it (and by a kept or migrated folder at load), cleared
    // only by a successful pack into the project's own file.
    bool folderNewerThanFile() const { return m_folderNewerThanFile; }
    ProjectWriteGate& writeGate() { return m_writeGate; }
    std::shared_ptr<std::recursive_timed_mutex> operationsLock() const { return m_operationsLock; }
    // The cause of the failing auto-saves; empty while they succeed. Any thread.
    QString autoSaveFailure() const;
    // Returns once no auto-save task runs.
    void waitForAutoSaves() const;

    // The project database joins or leaves the replication to peers.
    void attachToReplication();
    void detachFromReplication();

    // The handler project operations report on: the launch's progress
    // handler, or a silent one while connected to a processor. Cancelling
    // it while a project file is unpacked stops the open.
    ProgressHandler* progressHandler();
    // Whether the window shows the handler (progressHandler() gave the
    // application's): then an open's waits for its reader run off the
    // window's thread while it runs its events.
    bool showsProgress(ProgressHandler const* handler) const;

private:
    // The database's callbacks for the working folder, installed at open.
    static void archiveSavingCallback(unsigned int databaseId, bool starting);
    static void archiveArraySavingCallback(unsigned int databaseId, unsigned int arrayId, unsigned int slotCount);
    static void archiveSaveFailedCallback(unsigned int databaseId);
    // Before a write: waits until no project operation holds the lock, then
    // passes the write gate, so no write meets a pack. After: leaves the
    // gate and, with auto-save on, starts one pack of the project into its
    // own file on the thread pool. Any thread.
    void archiveSaving(bool starting);
    // One auto-save: packs the project into its own file. Thread pool.
    void autoSave();
    // Tells the user at once that the project could not be saved
    // automatically, and why; a failure with the same cause is told once
    // until a save succeeds again. Any thread.
    void reportAutoSaveFailure(QString const& reason);

    // Shows a refusal or failure as an error from the event loop, whatever
    // thread posts it.
    void postError(QString const& title, QString const& text);
    // Opening's steps.
    void onInitialised();
    // Drops a project file that could not be opened from the recent files.
    void forgetRefusedFile(QString const& path);
    // Whether the file starts with the project file's magic.
    static bool startsWithProjectMagic(QString const& path);
    // Takes the project-operations lock on the GUI thread, processing the
    // application's events while another thread holds it.
    void lockOperations();
    // Packs the project's working folder into the file at path through the
    // write gate, on a worker thread while this thread processes events.
    // With ownFile a success clears the "folder newer than file" mark (inside
    // the gate, so no write slips between the pack and the clearing).
    // uuid goes into the header (the pack never asks the database: a write
    // waiting for the lock or the gate holds it).
    bool pack(HalcyteProject const& project, QString const& path, bool ownFile, QUuid const& uuid);
    // The same on the calling thread, without processing events.
    bool packHere(HalcyteProject const& project, QString const& path, bool ownFile, QUuid const& uuid);
    // After a failed save-as: saves the database back into its previous
    // database folder under its previous UUID; false leaves it where it was.
    bool restoreDatabaseFolder(QString const& folder, QUuid const& uuid, int databaseId);
    // Copies the file beside the target and renames it over the target once whole.
    static bool performBackup(QString const& from, QString const& to);

    ManagementApp& m_app;
    std::unique_ptr<HalcyteProject> m_currentProject;
    std::shared_ptr<std::recursive_timed_mutex> m_operationsLock;
    std::atomic<bool> m_autoSaveEnabled{false};
    std::atomic<bool> m_folderNewerThanFile{false};
    ArchiveMetaData m_archiveMetaData;
    // The current project's database UUID as last published; changed only
    // under the project-operations lock.
    QUuid m_currentUuid;
    ProjectWriteGate m_writeGate;
    std::unique_ptr<ProgressHandler> m_silentProgress;
    // Set while openReplica() opens its file, with the name it is told by.
    bool m_openingReplica = false;
    // Set while a project is created or opened: the window runs its events
    // while the open waits for its reader, and another open or creation
    // asked for meanwhile is refused.
    bool m_initialising = false;
    // Set by activate(): whether an open's project was activated within it.
    bool m_activated = false;
    QString m_replicaName;
    // Auto-save tasks started and not yet finished.
    std::atomic<int> m_autoSavesRunning{0};
    mutable std::mutex m_autoSaveFailureMutex;
    QString m_autoSaveFailure;
};
