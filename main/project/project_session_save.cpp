#include "project_session.h"
#include <main/app_texts.h>

#include <main/management_app.h>

#include "halcyte_project.h"

#include <appengine/files/file_picker.h>
#include <appengine/files/mount_guard.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/save_failure.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/durable_file.h>
#include <os/file_system.h>
#include <os/happens_before.h>
#include <os/logging.h>
#include <os/timed_lock.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <future>

namespace {

// The debug level of the user-visible log.
constexpr unsigned int managementAppProjectSaveLogLevel = 135;
constexpr std::chrono::milliseconds managementAppProjectSaveWaitStep{10};

void managementAppProjectSaveLog(QString const& text)
{
    Logging::_gLog(managementAppProjectSaveLogLevel, text);
}

void managementAppProjectSavePost(QEvent::Type type, bool processNow)
{
    ManagementApp* const app = ManagementApp::instance();
    StateMachine* const machine
        = app && app->engine().processorUiCore ? app->engine().processorUiCore->stateMachine.get() : nullptr;
    if (!machine)
        return;
    machine->postEvent(new QEvent(type));
    if (processNow)
        machine->processPostedEvents();
}

// Runs work on a thread of its own (on this one when none can be started)
// while this thread keeps processing the application's events.
bool managementAppProjectSaveRunProcessingEvents(std::function<bool()> const& work)
{
    std::future<bool> result;
    try {
        result = std::async(std::launch::async, work);
    } catch (std::system_error const&) {
        return work();
    }
    while (result.wait_for(managementAppProjectSaveWaitStep) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return result.get();
}

} // namespace

void ProjectSession::lockOperations()
{
    while (!TimedLock::tryLockFor(*m_operationsLock, managementAppProjectSaveWaitStep))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ProjectSession::packHere(HalcyteProject const& project, QString const& path, bool ownFile,
                                    QUuid const& uuid)
{
    HalcyteProject::PackUuidScope const fixedUuid(uuid);
    ProjectWriteGate::PackScope const gate(m_writeGate);
    bool const packed = project.compressWorkingFolder(path, nullptr);
    if (packed && ownFile)
        m_folderNewerThanFile = false;
    return packed;
}

bool ProjectSession::pack(HalcyteProject const& project, QString const& path, bool ownFile,
                                QUuid const& uuid)
{
    // A write this thread began and never ended failed half way; it must
    // not hold the pack back.
    m_writeGate.abandonWrites();
    return managementAppProjectSaveRunProcessingEvents(
        [this, &project, &path, ownFile, uuid] { return packHere(project, path, ownFile, uuid); });
}

void ProjectSession::saveAs()
{
    boost::shared_ptr<MountGuard> guard;
    QString const path = FilePicker::browseForSavePath(
        MainWindow::get(), managementAppText("Choose a location for the project"),
        managementAppText("Project files"), Halcyte::fileSuffix(FileType::Project), QString(),
        QStringLiteral("File/LastProject"), &guard, nullptr);
    if (!path.isEmpty())
        m_app.saveProjectAs(path);
}

bool ProjectSession::saveAs(QString const& path)
{
    managementAppProjectSaveLog(QStringLiteral("Commencing Save As operation"));
    managementAppProjectSavePost(StartSavingProjectEventType, true);
    lockOperations();

    QString const title = managementAppText("Save As");
    bool result = false;
    [&] {
        if (!m_currentProject || !isOpen()) {
            managementAppProjectSaveLog(QStringLiteral("Save As operation failed (no project is open)"));
            return;
        }
        // An existing file at the path is not removed: the pack writes the
        // new file beside it and replaces it only once the new one is whole
        // on the disk, so a failure (a full disk, a kill) leaves it as it was.
        if (DurableFile::isFileNameTooLong(path)) {
            QString const reason = managementAppText("The file name of %1 is too long").arg(path);
            managementAppProjectSaveLog(QStringLiteral("Save As operation failed (%1)").arg(reason));
            m_app.postMessage(title, reason);
            return;
        }

        auto next = std::make_unique<HalcyteProject>();
        QUuid const newUuid = QUuid::createUuid();
        if (!next->createWorkingFolder(newUuid, path, nullptr)) {
            managementAppProjectSaveLog(QStringLiteral("Save As operation failed (%1)").arg(next->lastError()));
            m_app.postMessage(title, next->lastError());
            return;
        }

        int const databaseId = m_currentProject->databaseId();
        QUuid const previousUuid = Archive::getDatabaseUniqueId(0);
        QString const previousFolder = m_currentProject->workingFolder() + QStringLiteral("/archive.hfb");
        QString const nextFolder = next->workingFolder() + QStringLiteral("/archive.hfb");

        detachFromReplication();
        try {
            Archive::saveDatabaseAs(nextFolder, Halcyte::archiveVersion, Archive::KeepDiskFormat,
                                    Archive::KeepArchiveFormat, &newUuid, unsigned(databaseId));
        } catch (Archive::archive_exception const& failure) {
            // Nothing of the database changed: it goes on where it was.
            managementAppProjectSaveLog(QStringLiteral("Save As operation failed (an archive exception occurred)"));
            attachToReplication();
            QString reason = Archive::getDatabaseLastSaveFailure(0);
            if (reason.isEmpty())
                reason = QString::fromLatin1(failure.what());
            m_app.postMessage(title, reason);
            return;
        }
        next->setDatabaseId(databaseId);

        // Cleared inside the pack: the new file becomes the project's own.
        if (pack(*next, path, true, newUuid)) {
            next->setProjectPath(path);
            next->recordProjectPath(path);
            setCurrentProject(std::move(next));
            setCurrentPath(path, Archive::getDatabaseUniqueId(0));
            if (m_app.recentFiles())
                m_app.recentFiles()->prependPath(path);
            emit m_app.projectNameChanged(path);
            attachToReplication();
            managementAppProjectSaveLog(QStringLiteral("Save As operation succeeded"));
            result = true;
            return;
        }

        QString const packError = next->lastError();
        managementAppProjectSaveLog(QStringLiteral("Save As operation failed (could not compress working folder)"));
        // The database now lives in the new folder under the new identity.
        // Move it back to the previous folder and identity; when that fails
        // too, go on from the new folder under the new path, so that no edit
        // is lost.
        if (restoreDatabaseFolder(previousFolder, previousUuid, databaseId)) {
            m_folderNewerThanFile = true;
        } else {
            next->setProjectPath(path);
            next->recordProjectPath(path);
            setCurrentProject(std::move(next));
            m_folderNewerThanFile = true;
            setCurrentPath(path, Archive::getDatabaseUniqueId(0));
            emit m_app.projectNameChanged(path);
        }
        attachToReplication();
        m_app.postMessage(title, packError);
    }();

    m_operationsLock->unlock();
    managementAppProjectSavePost(FinishSavingProjectEventType, false);
    return result;
}

bool ProjectSession::restoreDatabaseFolder(QString const& folder, QUuid const& uuid, int databaseId)
{
    // The database cannot be saved over a folder that holds files: the old
    // one steps aside and goes only once the database is back in place.
    QString const aside = folder + QStringLiteral(".previous");
    FileSystem::recursiveDelete(aside, false);
    if (QFileInfo::exists(folder) && !QDir().rename(folder, aside))
        return false;
    try {
        Archive::saveDatabaseAs(folder, Halcyte::archiveVersion, Archive::KeepDiskFormat, Archive::KeepArchiveFormat,
                                &uuid, unsigned(databaseId));
    } catch (Archive::archive_exception const&) {
        FileSystem::recursiveDelete(folder, false);
        QDir().rename(aside, folder);
        return false;
    }
    FileSystem::recursiveDelete(aside, false);
    return true;
}

QString ProjectSession::copyNameProposal() const
{
    if (!m_currentProject)
        return QString();
    QString const own = currentPath();
    QString name = m_app.currentProjectPath();
    if (name == own)
        return QFileInfo(own).fileName();
    // The project goes by another name than its local file (the remote
    // client's copy of a processor's project is a temporary file): the
    // copy is offered under that name, made a file name.
    FileSystem::cleanFileName(name);
    name = name.trimmed();
    if (name.isEmpty())
        return QFileInfo(own).fileName();
    QString const suffix = Halcyte::fileSuffix(FileType::Project);
    if (QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        name += QLatin1Char('.') + suffix;
    return name;
}

void ProjectSession::saveCopy()
{
    QString const proposed = copyNameProposal();
    QString const path = FilePicker::browseForSavePath(
        MainWindow::get(), managementAppText("Choose a location for the backup"),
        managementAppText("Project files"), Halcyte::fileSuffix(FileType::Project), proposed,
        QStringLiteral("File/LastProject"), nullptr, nullptr);
    if (path.isEmpty())
        return;
    managementAppProjectSavePost(StartSavingProjectEventType, true);
    saveCopy(path);
    managementAppProjectSavePost(FinishSavingProjectEventType, false);
}

bool ProjectSession::saveCopy(QString const& path)
{
    managementAppProjectSaveLog(QStringLiteral("Commencing Save Copy operation"));
    if (!m_currentProject || !isOpen()) {
        managementAppProjectSaveLog(
            QStringLiteral("Save Copy operation failed (project is unspecified or may not be open)"));
        return false;
    }
    managementAppProjectSavePost(StartSavingProjectEventType, true);
    // One writer at a time: an auto-save packs under the same lock, so a
    // copy onto the project's own file never meets it half way, and neither
    // takes the other's failure for its own.
    lockOperations();
    QString failure;
    bool result = false;
    // Events ran while the lock was awaited: the project may be gone.
    if (!m_currentProject || !isOpen()) {
        managementAppProjectSaveLog(
            QStringLiteral("Save Copy operation failed (project is unspecified or may not be open)"));
        m_operationsLock->unlock();
        managementAppProjectSavePost(FinishSavingProjectEventType, false);
        return false;
    }
    // A copy onto the project's own file saves the project: the file then
    // holds everything the working folder does.
    QFileInfo const target(path);
    QFileInfo const own(m_currentProject->projectPath());
    bool const ownFile = target.absoluteFilePath() == own.absoluteFilePath()
                         || (target.exists() && target.canonicalFilePath() == own.canonicalFilePath());
    try {
        Archive::updateDatabase(0, false);
        if (pack(*m_currentProject, path, ownFile, m_currentUuid)) {
            managementAppProjectSaveLog(QStringLiteral("Save Copy operation succeeded"));
            result = true;
        } else {
            managementAppProjectSaveLog(QStringLiteral("Save Copy operation failed (could not compress working folder)"));
            QString const reason = m_currentProject->lastError();
            failure = reason.isEmpty() ? managementAppText("%1 failed to save").arg(path)
                                       : managementAppText("%1 failed to save\n%2").arg(path, reason);
        }
    } catch (Archive::archive_exception const& exception) {
        m_writeGate.abandonWrites();
        managementAppProjectSaveLog(QStringLiteral("Save Copy operation failed (an archive exception occurred)"));
        QString reason = Archive::getDatabaseLastSaveFailure(0);
        if (reason.isEmpty())
            reason = QString::fromLatin1(exception.what());
        failure = managementAppText("%1 failed to save\n%2").arg(path, reason);
    }
    // Released before the box, so that auto-saves go on while it is shown.
    m_operationsLock->unlock();
    if (!result)
        m_app.showCriticalBox(managementAppText("Save error"), failure);
    managementAppProjectSavePost(FinishSavingProjectEventType, false);
    return result;
}

void ProjectSession::autoSave()
{
    managementAppProjectSaveLog(QStringLiteral("Commencing Auto Save operation"));
    {
        std::lock_guard<std::recursive_timed_mutex> const lock(*m_operationsLock);
        HalcyteProject const* const project = m_currentProject.get();
        if (!project || project->databaseId() == -1) {
            managementAppProjectSaveLog(QStringLiteral("Auto Save operation failed (project unspecified or not open)"));
        } else if (packHere(*project, project->projectPath(), true, m_currentUuid)) {
            managementAppProjectSaveLog(QStringLiteral("Auto Save operation succeeded"));
            std::lock_guard<std::mutex> const failure(m_autoSaveFailureMutex);
            m_autoSaveFailure.clear();
        } else {
            managementAppProjectSaveLog(QStringLiteral("Auto Save operation failed (failed to compress working folder)"));
            reportAutoSaveFailure(project->lastError());
        }
    }
    --m_autoSavesRunning;
}

void ProjectSession::waitForAutoSaves() const
{
    while (m_autoSavesRunning.load() > 0)
        QThread::yieldCurrentThread();
}

void ProjectSession::archiveSaveFailedCallback(unsigned int databaseId)
{
    ManagementApp* const app = ManagementApp::instance();
    if (!app)
        return;
    QString reason;
    try {
        reason = Archive::getDatabaseLastSaveFailure(databaseId);
    } catch (Archive::archive_exception const&) {
    }
    app->projectSession().reportAutoSaveFailure(reason);
}

void ProjectSession::reportAutoSaveFailure(QString const& reason)
{
    QString const cause = reason.isEmpty() ? managementAppText("The reason is not known.") : reason;
    {
        std::lock_guard<std::mutex> const lock(m_autoSaveFailureMutex);
        // Told once per cause: every further edit would fail alike.
        if (m_autoSaveFailure == cause)
            return;
        m_autoSaveFailure = cause;
    }
    QString const path = m_currentProject ? m_currentProject->projectPath() : QString();
    m_app.postMessage(managementAppText("Auto Save"),
                managementAppText("%1 could not be saved automatically:\n%2\nThe edits are kept in the "
                                             "working folder and saving is tried again with the next edit.")
                    .arg(path, cause));
}

QString ProjectSession::autoSaveFailure() const
{
    std::lock_guard<std::mutex> const lock(m_autoSaveFailureMutex);
    return m_autoSaveFailure;
}

void ProjectSession::archiveSavingCallback(unsigned int, bool starting)
{
    if (ManagementApp* const app = ManagementApp::instance())
        app->projectSession().archiveSaving(starting);
}

void ProjectSession::archiveSaving(bool starting)
{
    if (starting) {
        // No write begins while a save-as, a close or an auto-save holds the
        // lock on another thread...
        while (!TimedLock::tryLockFor(*m_operationsLock, std::chrono::seconds(1))) {
        }
        m_operationsLock->unlock();
        // ...nor while any pack runs, on any thread (the lock lets the GUI
        // thread through while it waits for its own pack).
        m_writeGate.beginWrite();
        return;
    }
    m_writeGate.endWrite();
    if (!m_autoSaveEnabled)
        return;
    // Counted before it is queued, on the thread that saves the database
    // (the GUI thread, whose timers run its auto-saves), where the
    // application object is destroyed too. The task touches this session
    // (its lock, the current project and its identity under that lock, the
    // write gate, the failure text) and posts to the application object,
    // which owns the session: its destructor first waits until every counted
    // auto-save, queued or running, has counted itself out, the last thing
    // the task does. A close takes the same lock, so the project a running
    // one packs stays until it is done. The pool hands the task over inside
    // Qt's library: marked for ThreadSanitizer.
    ++m_autoSavesRunning;
    QThreadPool::globalInstance()->start(HappensBefore::handedOver([this] { autoSave(); }));
}

void ProjectSession::archiveArraySavingCallback(unsigned int, unsigned int, unsigned int)
{
    if (ManagementApp* const app = ManagementApp::instance())
        app->projectSession().m_folderNewerThanFile = true;
}

QString ProjectSession::makeBackupFilename(QString const& path, QString const& versionText)
{
    return QFileInfo(path).completeBaseName() + QStringLiteral(".bck_") + versionText + QLatin1Char('.')
           + Halcyte::fileSuffix(FileType::Project);
}

bool ProjectSession::backupWithUserCheck(QString const& path, QString const& versionText)
{
    int const answer = m_app.askBackup(path, versionText);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer != QMessageBox::Save)
        return true;
    QString const proposed = makeBackupFilename(path, versionText);
    for (;;) {
        FilePicker::Result picked = FilePicker::Cancelled;
        QString const target = FilePicker::browseForSavePath(
            MainWindow::get(), managementAppText("Choose a location for the project"),
            managementAppText("Project files"), Halcyte::fileSuffix(FileType::Project), proposed,
            QStringLiteral("File/LastProject"), nullptr, &picked);
        if (picked == FilePicker::Cancelled)
            return true;
        if (picked == FilePicker::PathChosen && performBackup(path, target))
            return true;
    }
}

bool ProjectSession::performBackup(QString const& from, QString const& to)
{
    // Copied beside the target and renamed over it once whole: a chosen
    // existing file is replaced, never lost to a failed copy.
    QFile source(from);
    PartialFile partial = DurableFile::createPartial(to);
    if (!partial.isOpen() || !source.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(1 << 20);
        if (chunk.isEmpty() || partial.file().write(chunk) != chunk.size())
            return false;
    }
    return DurableFile::commit(partial, to);
}
