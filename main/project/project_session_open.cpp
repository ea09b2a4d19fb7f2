#include "project_session.h"
#include <main/app_texts.h>

#include <main/management_app.h>
#include <main/project_change_dispatch.h>

#include <appengine/topology/network_load_calculator.h>

#include "archive_meta_data.h"
#include "halcyte_project.h"
#include "legacy_image_reading.h"
#include "project_consistency.h"
#include "project_file_format.h"
#include "project_open_refusal.h"
#include "project_picture_reading.h"
#include "project_validation.h"

#include <appengine/parts/canvas_navigator_scene.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/parts/gravisk_tool.h>
#include <appengine/action_manager.h>
#include <appengine/files/file_picker.h>
#include <appengine/files/shared_info.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/group_model.h>
#include <appengine/parts/ivra_mode_cache.h>
#include <appengine/topology/network_load_calculator.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/notifier.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>
#include <archive/typed_object_iterator.h>
#include <comm/comm.h>
#include <comm/comm_types.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/live_control_tracker.h>
#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <gorvik_core/crash_info_block.h>
#include <gorvik_core/off_window_thread.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_core/io/version_exception.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_core/watchdog.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <os/file_system.h>
#include <os/happens_before.h>
#include <platform_configurations/platform_configuration.h>
#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

// The arrays a new database starts with; they count as current.
std::set<unsigned int> const managementAppProjectOpenNewArrays{0, 1, 2, 3, 4, 10, 16};

constexpr unsigned int managementAppProjectOpenWatchdogSeconds = 60;

QString managementAppProjectOpenDatabaseFolder(HalcyteProject const& project)
{
    return project.workingFolder() + QStringLiteral("/archive.hfb");
}

// Clears the watchdog's override on every way out of a load.
class ManagementAppProjectOpenWatchdogOverride
{
public:
    ManagementAppProjectOpenWatchdogOverride() { Watchdog::overrideTimeout(managementAppProjectOpenWatchdogSeconds); }
    ~ManagementAppProjectOpenWatchdogOverride() { Watchdog::clearTimeoutOverride(); }
    ManagementAppProjectOpenWatchdogOverride(ManagementAppProjectOpenWatchdogOverride const&) = delete;
    ManagementAppProjectOpenWatchdogOverride& operator=(ManagementAppProjectOpenWatchdogOverride const&) = delete;
};

// The image files that frames of older projects name are looked up in the
// "resources" folder the project file brings, while the database loads and is
// initialised, and nowhere once the load is over.
class ManagementAppProjectOpenLegacyImages
{
public:
    explicit ManagementAppProjectOpenLegacyImages(HalcyteProject const& project)
    {
        FrameImageMetadata::setLegacyImageFolder(
            QDir(project.workingFolder()).filePath(QLatin1String(Halcyte::resourcesFolderName)));
    }
    ~ManagementAppProjectOpenLegacyImages() { FrameImageMetadata::setLegacyImageFolder(QString()); }
    ManagementAppProjectOpenLegacyImages(ManagementAppProjectOpenLegacyImages const&) = delete;
    ManagementAppProjectOpenLegacyImages& operator=(ManagementAppProjectOpenLegacyImages const&) = delete;
};

// Restores the override cursor set for a creation.
class ManagementAppProjectOpenWaitCursor
{
public:
    ManagementAppProjectOpenWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ManagementAppProjectOpenWaitCursor() { QApplication::restoreOverrideCursor(); }
    ManagementAppProjectOpenWaitCursor(ManagementAppProjectOpenWaitCursor const&) = delete;
    ManagementAppProjectOpenWaitCursor& operator=(ManagementAppProjectOpenWaitCursor const&) = delete;
};

// Offers Cancel on the main window's progress page while a project file is
// unpacked: the part of an open that grows with the file, and that stops
// leaving nothing behind.
class ManagementAppProjectOpenCancel
{
public:
    explicit ManagementAppProjectOpenCancel(ProgressHandler* handler)
        : m_page(MainWindow::get() ? MainWindow::get()->progressPage() : nullptr)
    {
        if (!m_page)
            return;
        m_page->setProgressHandler(handler);
        m_page->setCancelVisible(true);
    }
    ~ManagementAppProjectOpenCancel()
    {
        if (!m_page)
            return;
        m_page->setCancelVisible(false);
        m_page->setProgressHandler(nullptr);
    }
    ManagementAppProjectOpenCancel(ManagementAppProjectOpenCancel const&) = delete;
    ManagementAppProjectOpenCancel& operator=(ManagementAppProjectOpenCancel const&) = delete;

private:
    QPointer<HalcyteProgressWidget> m_page;
};

// Marks an open or a creation under way, on every way out of it.
class ManagementAppProjectOpenInitialising
{
public:
    explicit ManagementAppProjectOpenInitialising(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ManagementAppProjectOpenInitialising() { m_flag = false; }
    ManagementAppProjectOpenInitialising(ManagementAppProjectOpenInitialising const&) = delete;
    ManagementAppProjectOpenInitialising& operator=(ManagementAppProjectOpenInitialising const&) = delete;

private:
    bool& m_flag;
};

// Drops the pictures read ahead for an open on every way out of it but an
// open whose project is activated later (a remote client's, connected),
// whose views are set up then: there the activation, or the close, drops
// them.
class ManagementAppProjectOpenPreparedPictures
{
public:
    ManagementAppProjectOpenPreparedPictures() = default;
    ~ManagementAppProjectOpenPreparedPictures()
    {
        if (!m_keptForActivation)
            Gorvik::PreparedImageReads::clear();
    }
    ManagementAppProjectOpenPreparedPictures(ManagementAppProjectOpenPreparedPictures const&) = delete;
    ManagementAppProjectOpenPreparedPictures& operator=(ManagementAppProjectOpenPreparedPictures const&) = delete;

    void keepForActivation() { m_keptForActivation = true; }

private:
    bool m_keptForActivation = false;
};

} // namespace

QString ProjectSession::currentPath() const
{
    return m_currentProject ? m_currentProject->projectPath() : QString();
}

bool ProjectSession::isOpen() const
{
    return m_currentProject && m_currentProject->databaseId() != -1;
}

bool ProjectSession::showsProgress(ProgressHandler const* handler) const
{
    return handler != m_silentProgress.get();
}

ProgressHandler* ProjectSession::progressHandler()
{
    if (!m_app.isConnected() && m_app.progressHandler())
        return &m_app.progressHandler()->handler();
    if (!m_silentProgress)
        m_silentProgress = std::make_unique<ProgressHandler>();
    return m_silentProgress.get();
}

bool ProjectSession::create(NewProjectData const& data)
{
    if (m_initialising)
        return false;
    ManagementAppProjectOpenInitialising const initialising(m_initialising);
    m_app.closeProject(false);

    QString const path = data.name;
    QFileInfo const target(path);
    if (target.exists()) {
        // A file at the path stays until the new project is whole on the
        // disk and replaces it in one step (the first pack): a failed
        // creation leaves it as it was. Only what no file can replace is
        // refused here.
        if (target.isDir() || !QFileInfo(target.absolutePath()).isWritable()) {
            m_app.handleCaptionedMessage(managementAppText("New Project"),
                                   managementAppText("Failed to remove %1").arg(path));
            return false;
        }
    } else if (!target.absoluteDir().exists()) {
        QDir().mkpath(target.absolutePath());
    }

    ManagementAppProjectOpenWaitCursor const cursor;
    ProgressHandler* const handler = progressHandler();
    if (!m_app.isConnected())
        handler->setText(managementAppText("Creating %1").arg(target.fileName()));
    handler->start(2);
    bool const result = initialise(path, &data, true, false, handler);
    if (result) {
        handler->progress(1);
        handler->setText(managementAppText("Initialising User Interface"));
        onInitialised();
        m_app.onProjectCreated(path, handler);
    }
    handler->finish();
    return result;
}

bool ProjectSession::openChosen()
{
    QString const path = FilePicker::browseForProject(
        MainWindow::get(), managementAppText("Select a project to open"), QStringLiteral("File/LastProject"),
        nullptr);
    return path.isEmpty() ? false : m_app.openProject(path, false);
}

bool ProjectSession::open(QString const& path, bool recover, bool discard)
{
    if (!path.isEmpty() && path == m_app.currentProjectPath())
        return true;
    if (m_initialising)
        return false;
    ManagementAppProjectOpenInitialising const initialising(m_initialising);
    m_app.closeProject(false);

    // The recovery question comes before the progress starts: asked from
    // within the unpacking, it stood over an empty progress page. The
    // answer is carried out as the matching flag would be.
    if (!recover && !discard && HalcyteProject().hasOccupiedWorkingFolder(path)) {
        switch (askRecover(path)) {
        case ProjectWorkingFolder::UseExisting:
            recover = true;
            break;
        case ProjectWorkingFolder::Replace:
            discard = true;
            break;
        case ProjectWorkingFolder::KeepForLater:
            // Nothing is opened and the edits stay on disk, to be offered
            // again.
            return false;
        }
    }

    // The pictures read ahead while the project opens serve its views
    // until it is active, and no longer.
    ManagementAppProjectOpenPreparedPictures prepared;
    ProgressHandler* const handler = progressHandler();
    // A Cancel of an earlier operation does not stop this one.
    handler->clearCancel();
    handler->start(2);
    bool const result = initialise(path, nullptr, recover, discard, handler);
    if (result) {
        handler->progress(1);
        handler->setText(managementAppText("Initialising User Interface"));
        handler->setSubtext(QString());
        m_activated = false;
        onInitialised();
        m_app.onProjectOpened(handler);
        if (!m_activated)
            prepared.keepForActivation();
    }
    handler->finish();
    return result;
}

bool ProjectSession::openReplica(QString const& path, QString const& name)
{
    m_openingReplica = true;
    m_replicaName = name;
    bool const result = open(path, false, false);
    m_openingReplica = false;
    m_replicaName.clear();
    return result;
}

void ProjectSession::forgetRefusedFile(QString const& path)
{
    // A file that was refused is not offered again as a recent project: it
    // would only be refused again.
    if (m_app.recentFiles() && !path.isEmpty())
        m_app.recentFiles()->removePath(path);
}

bool ProjectSession::initialise(QString const& path, NewProjectData const* data, bool recover, bool discard,
                                      ProgressHandler* handler)
{
    if (isOpen())
        return false;

    auto project = std::make_unique<HalcyteProject>();
    project->setReplica(m_openingReplica && !data);
    // A replica's file is a temporary one: the user knows the project by
    // the processor's name for it.
    QString const shown = project->isReplica() && !m_replicaName.isEmpty() ? m_replicaName : path;
    QString const errorTitle = managementAppText("Error");
    QString databaseFolder;
    QUuid newUuid;
    bool converting = false;
    // A kept working folder may hold edits its file has not got.
    bool recovered = false;

    if (data) {
        newUuid = QUuid::createUuid();
        if (!project->createWorkingFolder(newUuid, QString(), nullptr)) {
            postError(errorTitle, project->lastError());
            return false;
        }
        databaseFolder = managementAppProjectOpenDatabaseFolder(*project);
    } else {
        auto const askAction = [this, recover, discard, &recovered, &path] {
            ProjectWorkingFolder::ExistingFolderAction action = ProjectWorkingFolder::Replace;
            if (recover)
                action = ProjectWorkingFolder::UseExisting;
            else if (!discard)
                action = askRecover(path); // a folder that came after open() looked
            recovered = action == ProjectWorkingFolder::UseExisting;
            return action;
        };
        int expanded = 1;
        {
            ManagementAppProjectOpenCancel const cancel(handler);
            // A reading process unpacks the file: it is waited for on a
            // worker, while the window runs its events and its Cancel is
            // heard; the question about a kept folder is asked on the
            // window's thread. The worker touches the project, the path and
            // what askAction writes, all of this frame, which run() keeps
            // until the worker has ended.
            OffWindowThread thread(handler, showsProgress(handler));
            thread.run([&] {
                auto const askOnWindow = [&thread, &askAction] {
                    ProjectWorkingFolder::ExistingFolderAction action = ProjectWorkingFolder::KeepForLater;
                    thread.onWindowThread([&action, &askAction] { action = askAction(); });
                    return action;
                };
                expanded = project->expandProjectToWorkingFolder(path, askOnWindow, thread.progress());
            });
        }
        if (expanded == 0) {
            databaseFolder = managementAppProjectOpenDatabaseFolder(*project);
            if (project->droppedSaveJournal())
                m_app.postMessage(managementAppText("Project Repaired"),
                                  managementAppText("%1 holds the journal of an unfinished save. It was ignored: a "
                                                    "journal is carried out only in the working folder whose save "
                                                    "wrote it, and the project is read as the file's data stand.")
                                      .arg(shown));
        } else if (expanded == 1) {
            // The user stopped the unpacking: nothing to report, and the
            // file stays a recent one.
            if (handler->isCancelled())
                return false;
            if (startsWithProjectMagic(path)) {
                // A packed project that fails to expand is not an old
                // unpacked database: say why it failed.
                QString reason = project->lastError();
                if (reason.isEmpty() && QFileInfo(path).size() < Halcyte::projectHeaderSize)
                    reason = managementAppText("The project file is damaged: it ends within its header.");
                else if (reason.isEmpty())
                    reason = managementAppText("The project file could not be read");
                postError(errorTitle, managementAppText("%1 failed to load\n%2").arg(shown, reason));
                forgetRefusedFile(path);
                return false;
            }
            // Only a database of the earlier layout is converted; anything
            // else is refused with what it is.
            QString const notAProject = ProjectOpenRefusal::notAProject(path);
            if (!notAProject.isEmpty()) {
                postError(errorTitle, managementAppText("%1 failed to load\n%2").arg(shown, notAProject));
                forgetRefusedFile(path);
                return false;
            }
            newUuid = QUuid::createUuid();
            if (!project->createWorkingFolder(newUuid, QString(), nullptr)) {
                postError(errorTitle, project->lastError());
                return false;
            }
            databaseFolder = path;
            converting = true;
        } else {
            // Held by another running instance, or the user has not decided
            // about a crashed run's edits yet: they stay as they are. Only
            // the first leaves the user without an answer of their own.
            if (expanded == 2)
                postError(errorTitle, managementAppText("%1 failed to load\n%2")
                                          .arg(shown, managementAppText("The project is open in another running "
                                                                       "copy of Quorvel.")));
            return false;
        }
    }

    ManagementAppProjectOpenWatchdogOverride const watchdog;
    ManagementAppProjectOpenLegacyImages const legacyImages(*project);
    unsigned int const databaseId = Archive::getCurrentDatabase();
    bool databaseOpened = false;
    auto const fail = [&] {
        if (databaseOpened)
            Archive::closeDatabase(databaseId);
        // The user stopped the open: the file stays a recent one.
        if (!handler || !handler->isCancelled())
            forgetRefusedFile(path);
        // A folder kept from a crash may hold the only copy of its edits.
        if (recovered)
            project->setKeepWorkingFolder(true);
        else
            project->removeWorkingFolder();
        project.reset();
        return false;
    };

    m_archiveMetaData = ArchiveMetaData::current();
    Archive::Notifier notifier;
    notifier.edited = &ManagementApp::_archiveEditCallback;
    notifier.saving = &ProjectSession::archiveSavingCallback;
    notifier.arraySaving = &ProjectSession::archiveArraySavingCallback;
    notifier.saveFailed = &ProjectSession::archiveSaveFailedCallback;
    Archive::OpenInitialiser initialiser;
    initialiser.path = databaseFolder;
    initialiser.maxVersion = Halcyte::archiveVersion;
    initialiser.existing = data == nullptr;
    initialiser.notifier = &notifier;
    initialiser.progress = handler;
    {
        QDataStream out(&initialiser.metadata, QIODevice::WriteOnly);
        out << m_archiveMetaData;
    }
    // The legacy images the load and the conversion need to know of are
    // read now, off the window's thread and with Cancel, which ends the open.
    if (!data) {
        ManagementAppProjectOpenCancel const cancel(handler);
        if (!LegacyImageReading::readFolder(FrameImageMetadata::legacyImageFolder(), handler, showsProgress(handler)))
            return fail();
    }
    try {
        Archive::openDatabase(initialiser, databaseId);
        databaseOpened = true;
        project->setDatabaseId(int(databaseId));
    } catch (Archive::archive_exception const& failure) {
        QString const text = data ? managementAppText("%1 failed to create\n%2")
                                  : managementAppText("%1 failed to load\n%2");
        ProjectOpenRefusal::LoadedFrom const from = recovered ? ProjectOpenRefusal::LoadedFrom::KeptWorkingFolder
                                                              : ProjectOpenRefusal::LoadedFrom::ProjectFile;
        postError(errorTitle, text.arg(shown, ProjectOpenRefusal::databaseFailure(failure, databaseId, from)));
        return fail();
    } catch (version_exception const& failure) {
        QString version = QString::number(failure.foundVersion());
        if (!initialiser.metadata.isEmpty()) {
            QDataStream in(initialiser.metadata);
            in >> m_archiveMetaData;
            SoftwareVersion const stored = m_archiveMetaData.softwareVersion;
            if (stored.majorVersion() != 0 || stored.minorVersion() != 0 || stored.patchVersion() != 0)
                version = stored.toString(false);
        }
        postError(errorTitle, managementAppText("The project was created in a newer software\nversion "
                                                             "(%1) and is unable to load")
                                    .arg(version));
        return fail();
    }

    if (recovered) {
        // A crashed run's folder is shown to the user before it is used, and
        // with it anything in it that does not fit together.
        QStringList const problems = ProjectConsistency::problems();
        if (!problems.isEmpty()) {
            int const answer
                = m_app.prompt(managementAppText("Recovered Project Is Inconsistent"),
                         managementAppText("The recovered edits of %1 do not fit together:\n%2\nOpen them "
                                                      "anyway? Otherwise they stay on disk and nothing is opened.")
                             .arg(shown, problems.join(QLatin1Char('\n'))),
                         0);
            if (answer != 1)
                return fail();
        }
    } else if (!data) {
        // A project whose parts do not fit together would open as if whole
        // and be saved so: it is refused with what is missing.
        QString const damage = ProjectOpenRefusal::inconsistency(databaseId);
        if (!damage.isEmpty()) {
            postError(errorTitle, managementAppText("%1 failed to load\n%2").arg(shown, damage));
            return fail();
        }
    }
    // Layers gone with their file are replaced by the initialisation, and
    // layers that do not list their fixtures learn them; the user is told
    // before anything is written.
    QString layerRepair;
    if (!data && !recovered) {
        layerRepair = ProjectOpenRefusal::lostLayers(databaseId);
        if (layerRepair.isEmpty())
            layerRepair = ProjectOpenRefusal::unlistedFixtures(databaseId);
    }

    // Whatever the previous project left in the mark is not this one's.
    m_folderNewerThanFile = false;
    {
        std::lock_guard<std::mutex> const lock(m_autoSaveFailureMutex);
        m_autoSaveFailure.clear();
    }
    if (data || converting)
        Archive::mutateDatabaseUniqueId(newUuid, databaseId);
    if (data) {
        initialiser.versions = {{Halcyte::archiveVersion, managementAppProjectOpenNewArrays}};
    }

    bool olderArrays = false;
    if (!data) {
        QDataStream in(initialiser.metadata);
        in >> m_archiveMetaData;
        SoftwareVersion const stored = m_archiveMetaData.softwareVersion;
        bool const storedKnown = stored.majorVersion() != 0 || stored.minorVersion() != 0 || stored.patchVersion() != 0;
        if (stored.majorVersion() == 0 || (stored.majorVersion() == 1 && stored.minorVersion() <= 3))
            m_app.showNotification(ManagementApp::legacySoftwareNotificationId, QString(), 2);
        unsigned short highest = 0;
        for (auto const& entry : initialiser.versions) {
            if (entry.first != Halcyte::archiveVersion)
                olderArrays = true;
            highest = std::max(highest, entry.first);
        }
        if (olderArrays) {
            QString const versionText
                = QStringLiteral("v") + (storedKnown ? stored.toString(false) : QString::number(highest));
            if (!m_app.backupOldProject(path, versionText))
                return fail();
        }
    }

    if (!data) {
        ManagementAppProjectOpenCancel const cancel(handler);
        if (!LegacyImageReading::readLoaded(handler, showsProgress(handler)))
            return fail();
    }
    if (!initialiseDatabase(initialiser, data))
        return fail();
    if (!data && !recovered) {
        // Checked after the older layouts have been converted, which mend
        // what older software stored otherwise: what still does not fit
        // together would open as if whole and be saved so.
        QStringList const problems = ProjectConsistency::problems();
        if (!problems.isEmpty()) {
            postError(errorTitle,
                      managementAppText("%1 failed to load\n%2").arg(shown, ProjectOpenRefusal::damaged(problems)));
            return fail();
        }
        if (!layerRepair.isEmpty())
            m_app.postMessage(managementAppText("Project Repaired"),
                              managementAppText("%1 was repaired while it was opened.\n%2").arg(shown, layerRepair));
    }
    if (!data) {
        // The pictures the views show at once are read now, off the
        // window's thread and with Cancel, which ends the open; one that
        // cannot be read is told once, and its bytes stay as they are.
        QStringList unshown;
        bool read = false;
        {
            ManagementAppProjectOpenCancel const cancel(handler);
            read = ProjectPictureReading::read(ProjectPictureReading::pictures(), handler, showsProgress(handler),
                                               unshown);
        }
        if (!read)
            return fail();
        if (!unshown.isEmpty())
            m_app.postMessage(managementAppText("Pictures Not Shown"),
                              managementAppText("Pictures of %1 could not be shown. They are kept in the project as "
                                                "they are, and are shown when they can be read.\n%2")
                                  .arg(shown, unshown.join(QLatin1Char('\n'))));
    }

    bool packNow = false;
    try {
        if (!data) {
            // Formats that older projects did not keep come from the reads
            // just made, before the project is saved in its current layout.
            ProjectValidation::fillFrameFormats(initialiser.versions);
        }
        if (converting) {
            Archive::saveDatabaseAs(managementAppProjectOpenDatabaseFolder(*project), Halcyte::archiveVersion,
                                    Archive::KeepDiskFormat, Archive::FolderArchive, nullptr, databaseId);
            packNow = true;
        } else if (data) {
            Archive::updateDatabase(databaseId, true);
            packNow = true;
        } else if (olderArrays) {
            Archive::updateDatabase(databaseId, true);
        } else if (!recovered) {
            // What the load itself normalised (defaults, validation) is made
            // again by every load: it goes into the working folder, so that
            // closing without an edit leaves the project file alone.
            Archive::updateDatabase(databaseId, false);
            m_folderNewerThanFile = false;
        }
    } catch (Archive::archive_exception const& failure) {
        postError(errorTitle, ProjectOpenRefusal::databaseFailure(failure, databaseId));
        return fail();
    }
    if (packNow && !pack(*project, path, true, Archive::getDatabaseUniqueId(databaseId))) {
        postError(errorTitle, project->lastError());
        return fail();
    }
    // A kept folder, or arrays rewritten in it, are ahead of the file until
    // the next pack.
    if (recovered || olderArrays)
        m_folderNewerThanFile = true;

    QUuid const uuid = Archive::getDatabaseUniqueId(databaseId);
    // An auto-save of the previous project may still be queued.
    lockOperations();
    setCurrentProject(std::move(project));
    setCurrentPath(path, uuid);
    m_currentProject->recordProjectPath(path);
    m_operationsLock->unlock();
    return true;
}

ProjectWorkingFolder::ExistingFolderAction ProjectSession::askRecover(QString const& path)
{
    // No time-out: a crashed run's edits are discarded only on the user's
    // word, however long the question waits.
    // The project is named below the question: the user may have several.
    int const answer = m_app.prompt(managementAppText("Recover Project"),
                                    managementAppText("It looks like Quorvel did not shut down properly. Would "
                                                      "you like to recover the previous project?") +
                                        QStringLiteral("\n\n") + QDir::toNativeSeparators(path),
                                    0);
    if (answer == 1)
        return ProjectWorkingFolder::UseExisting;
    int const discard
        = m_app.prompt(managementAppText("Discard Recovered Edits"),
                 managementAppText("The edits made to %1 before Quorvel stopped will be lost for good. "
                                              "Discard them and open the project as it was last saved?")
                     .arg(path),
                 0);
    if (discard == 1)
        return ProjectWorkingFolder::Replace;
    // Neither answer given: nothing is opened and the edits stay on disk,
    // to be offered again.
    return ProjectWorkingFolder::KeepForLater;
}

bool ProjectSession::startsWithProjectMagic(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray const head = file.read(4);
    return head == QByteArrayLiteral("QvPr");
}

void ProjectSession::onInitialised()
{
    if (HalcyteActions::restoreFactorySettings)
        HalcyteActions::restoreFactorySettings->setEnabled(false);
    if (HalcyteActions::formatInternalStorage)
        HalcyteActions::formatInternalStorage->setEnabled(false);

    if (!m_app.isConnected()) {
        Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::get(Halcyte::projectPropertiesTag));
        if (properties) {
            auto const platform = static_cast<Platform>(properties->platform);
            m_app.setPlatformConfiguration(platform, true);
        }
    }

    attachToReplication();

    if (FixtureLibrary::pInstance && FixtureLibrary::pInstance->model())
        FixtureLibrary::pInstance->model()->invalidate();

    minFixtureZValue = 0;
    nextFixtureZValue = 0;
    Archive::TypedObjectIterator<Fixture> fixtures(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, 0));
    while (fixtures.next()) {
        qint32 const z = fixtures->zValue();
        minFixtureZValue = std::min(minFixtureZValue, z);
        if (z < std::numeric_limits<qint32>::max())
            nextFixtureZValue = std::max(nextFixtureZValue, z + 1);
    }
    Archive::TypedObjectIterator<Layer> layers(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, 0));
    while (layers.next()) {
        qint32 const z = layers->zValue();
        if (z < std::numeric_limits<qint32>::max())
            nextLayerZValue = std::max(nextLayerZValue, z + 1);
    }
}

void ProjectSession::attachToReplication()
{
    Comm::addDatabase(0);
    // Called on the synchronisation thread until the database is detached,
    // which waits for a call under way; the application object, which
    // outlives every project, hears of a stall on its own thread (the queued
    // call is dropped if it has gone). Applied edits need nothing here: the
    // arrays signal them.
    ManagementApp* const app = &m_app;
    Comm::connectDatabase(0, QVariant(),
                          [app](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent event, QVariant) {
                              if (event == Comm::PeerSyncStalled || event == Comm::PeerSyncStalledNothingHeld
                                  || event == Comm::PeerSyncStalledHeldUnsent)
                                  QMetaObject::invokeMethod(
                                      app,
                                      HappensBefore::handedOver(
                                          [app, event] { app->onProjectReplicationStalled(event); }),
                                      Qt::QueuedConnection);
                          });
    Comm::enableDatabaseRemoteEdits(0, true);
}

void ProjectSession::detachFromReplication()
{
    Comm::disconnectDatabase(0);
    Comm::removeDatabase(0);
}

void ProjectSession::activate(ProgressHandler* handler)
{
    handler->start(11);
    m_app.onProjectAboutToBeActivated();

    handler->progress(1);
    if (ActionManager* const actions = ActionManager::get())
        actions->onProjectOpened();
    Clipboard::onProjectOpened();

    handler->progress(2);
    if (ProcessorUiCore* const core = m_app.engine().processorUiCore.get()) {
        if (core->addFixtureProxyModel && m_app.getPlatformConfiguration() && m_app.getPlatformConfiguration()->getPlatformDefinition())
            core->addFixtureProxyModel->onProjectOpened(*m_app.getPlatformConfiguration()->getPlatformDefinition());
    }

    handler->progress(3);
    if (m_app.engine().panelTopology)
        m_app.engine().panelTopology->onProjectOpened();

    handler->progress(4);
    LiveControlTracker::get().onProjectOpened();
    if (GroupModel* const groups = GroupModel::get())
        groups->onProjectOpened();

    handler->progress(5);
    if (GeometryCache* const geometry = GeometryCache::get())
        geometry->onProjectOpened();
    if (IvraModeCache* const ivra = IvraModeCache::get())
        ivra->onProjectOpened();
    if (LayerCache::exists())
        LayerCache::get()->onProjectOpened();

    handler->progress(6);
    if (ProcessorUiCore* const core = m_app.engine().processorUiCore.get()) {
        if (core->fixturePainter)
            core->fixturePainter->onProjectOpened();
        if (core->canvasActiveArea)
            core->canvasActiveArea->onProjectOpened();
        if (core->canvasScene)
            core->canvasScene->onProjectOpened();
        if (core->canvasNavigatorScene)
            core->canvasNavigatorScene->onProjectOpened();
        if (core->graviskTool)
            core->graviskTool->onProjectOpened();
    }

    handler->progress(7);
    if (m_app.engine().fixtureTopology)
        m_app.engine().fixtureTopology->onProjectOpened();
    if (m_app.engine().redundancyErrorMonitor)
        m_app.engine().redundancyErrorMonitor->onProjectOpened();

    handler->progress(8);
    // The edit buffer before the models that read it.
    if (m_app.engine().presetEditor)
        m_app.engine().presetEditor->onProjectOpened();
    // After the live-control tracker, whose rotation-driven groups it copies.
    if (m_app.engine().networkLoadCalculator)
        m_app.engine().networkLoadCalculator->onProjectOpened();
    if (ProcessorUiCore* const core = m_app.engine().processorUiCore.get()) {
        if (core->supportTracker)
            core->supportTracker->onProjectOpened();
        if (core->videoFrameEyeDropper)
            core->videoFrameEyeDropper->onProjectOpened();
    }

    handler->progress(9);
    {
        Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
        m_app.projectChangeDispatch().setHasConfiguredFixtures(configured && !configured->fixtures().empty());
        Archive::ConstObjectPtr<VideoTimingState> const timing(Archive::get(Halcyte::videoTimingStateTag));
        m_app.projectChangeDispatch().setHasInputTiming(
            timing && timing->frameRate(VideoInputKey{VideoInputType(0), 1}) != -1.0);
    }

    handler->progress(10);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onProjectOpened(m_app.engine());
    m_app.engine().onProjectOpened();
    if (MainWindow* const window = MainWindow::get())
        window->onProjectOpened();

    handler->progress(11);
    m_app.projectChangeDispatch().connect();
    m_app.onProjectActivated();
    // The views are set up: what was read ahead for them is of no more use.
    Gorvik::PreparedImageReads::clear();
    m_activated = true;
    handler->finish();
}

void ProjectSession::setCurrentPath(QString const& path, QUuid const& uuid)
{
    m_currentUuid = uuid;
    if (m_currentProject)
        m_currentProject->setProjectPath(path);
    SharedInfo* const info = SharedInfo::get();
    if (!info)
        return;
    QString const folder = (m_currentProject && !path.isEmpty()) ? m_currentProject->workingFolder() : QString();
    CrashInfoBlock(info->bytes).setProject(path, folder, uuid);
}

void ProjectSession::offerLeftoverRecovery()
{
    if (isOpen())
        return;
    HalcyteProject const probe;
    for (HalcyteProject::Leftover const& leftover : probe.leftoverWorkingFolders()) {
        QString const path = leftover.projectPath;
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            // Kept for the user: nothing here can tell which file they
            // belong to, so nothing deletes them either.
            m_app.postMessage(managementAppText("Recover Project"),
                        path.isEmpty()
                            ? managementAppText("Edits of a project that was not shut down properly are kept "
                                                           "in %1.")
                                  .arg(QDir::toNativeSeparators(leftover.folder))
                            : managementAppText("Edits of %1, which was not shut down properly, are kept in "
                                                           "%2, but the project file cannot be opened.")
                                  .arg(path, QDir::toNativeSeparators(leftover.folder)));
            continue;
        }
        QUuid uuid;
        QString error;
        if (probe.readHeader(file, uuid, error) < 0)
            continue;
        file.close();
        // A project first saved in that run has a folder named after its
        // UUID alone; the open looks for the name with the path.
        QString const expected
            = QFileInfo(leftover.folder).absolutePath() + QLatin1Char('/') + ProjectWorkingFolder::workingFolderName(path, uuid);
        if (expected != leftover.folder) {
            if (QFileInfo::exists(expected) || !QDir().rename(leftover.folder, expected))
                continue;
        }
        // Opening asks the recovery question; one project at a time.
        open(path, false, false);
        return;
    }
}
