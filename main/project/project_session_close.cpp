/*
 * Takes the open project down in a fixed order: the state machine hears of the start, the
 * operations lock is taken, listeners let go of the project while its database is open, the last
 * edits are written and packed into the project file, and then the database, the project object
 * and its path are dropped. A failure text gathered on the way decides whether the working folder
 * survives. Without a current project only the events, the clearing of pictures and the enabling
 * of two actions take place.
 */
#include "project_session.h"
#include <main/app_texts.h>

#include <main/management_app.h>
#include <main/project_change_dispatch.h>

#include "halcyte_project.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/group_model.h>
#include <appengine/parts/ivra_mode_cache.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>
#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/save_failure.h>
#include <commands/live_control_tracker.h>
#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <platform_configurations/platform_configuration.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <models/project/canvas_background_images.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Null while the engine has no processor UI core; close() looks the machine up again at its end
// instead of keeping the pointer across the teardown.
StateMachine* managementAppProjectCloseMachine(HalcyteAppEngine& engine)
{
    return engine.processorUiCore ? engine.processorUiCore->stateMachine.get() : nullptr;
}

} // namespace

void ProjectSession::close()
{
    if (StateMachine* const machine = managementAppProjectCloseMachine(m_app.engine())) {
        machine->postEvent(new QEvent(StartClosingProjectEventType));
        machine->processPostedEvents();
    }
    // A save-as or an auto-save in progress finishes first.
    lockOperations();

    // Pictures read ahead for a project that was never activated, and the
    // backgrounds the canvas showed.
    Gorvik::PreparedImageReads::clear();
    CanvasBackgroundImages::clear();
    if (m_currentProject) {
        // The listeners are told while currentProject() is still set and the database still open,
        // so they can look at the objects they let go of.
        m_app.onProjectAboutToBeClosed();
        if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get())
            selection->onProjectClosed();
        if (FixtureLibrary::pInstance && FixtureLibrary::pInstance->model())
            FixtureLibrary::pInstance->model()->invalidate();
        if (HalcyteActions::canvasEditMode)
            HalcyteActions::canvasEditMode->trigger();
        // Undoes the end of activate(), which sets both flags from the database and then connects
        // the dispatch.
        ProjectChangeDispatch& dispatch = m_app.projectChangeDispatch();
        dispatch.setHasInputTiming(false);
        dispatch.setHasConfiguredFixtures(false);
        dispatch.disconnect();

        if (ActionManager* const actions = ActionManager::get())
            actions->onProjectClosed();
        Clipboard::onProjectClosed();
        if (GeometryCache* const geometry = GeometryCache::get())
            geometry->onProjectClosed();
        if (IvraModeCache* const ivra = IvraModeCache::get())
            ivra->onProjectClosed();
        if (LayerCache::exists())
            LayerCache::get()->onProjectClosed();
        LiveControlTracker::get().onProjectClosed();
        if (GroupModel* const groups = GroupModel::get())
            groups->onProjectClosed();
        m_app.engine().onProjectClosed();
        if (m_app.getPlatformConfiguration())
            m_app.getPlatformConfiguration()->onProjectClosed(m_app.engine());
        NotificationController::cleanup();

        bool const open = isOpen();
        // Detached ahead of the last write, so that no peer's edit arrives between that write and
        // the close.
        if (open)
            detachFromReplication();
        // Switched off before the write below, which would otherwise start a pack on the thread
        // pool beside the one made here.
        m_autoSaveEnabled = false;

        // The working folder is deleted below only once the project file
        // holds everything in it; otherwise it stays for the recovery
        // question of the next open.
        QString failure;
        if (open) {
            try {
                // Has to come before the test of m_folderNewerThanFile: writing pending edits into
                // the working folder is what sets that mark.
                Archive::updateDatabase(0, false);
            } catch (Archive::archive_exception const& error) {
                m_writeGate.abandonWrites();
                // The recorded cause is preferred; the exception's text serves only when none was
                // recorded.
                failure = Archive::getDatabaseLastSaveFailure(0);
                if (failure.isEmpty())
                    failure = QString::fromLatin1(error.what());
            }
            // Skipped after a failed write, and when the folder holds nothing new: a project
            // opened and closed without an edit leaves its file untouched.
            if (failure.isEmpty() && m_folderNewerThanFile
                && !pack(*m_currentProject, m_currentProject->projectPath(), true, m_currentUuid)) {
                failure = m_currentProject->lastError();
                if (failure.isEmpty())
                    failure = managementAppText("The working folder could not be packed.");
            }
            if (failure.isEmpty()) {
                // The text is read from other threads through autoSaveFailure(), hence the mutex.
                // After a failure it is left standing.
                std::lock_guard<std::mutex> const lock(m_autoSaveFailureMutex);
                m_autoSaveFailure.clear();
            }
            try {
                Archive::closeDatabase(0);
            } catch (Archive::archive_exception const&) {
                // The database is dropped whatever it says now.
            }
        }
        if (!failure.isEmpty()) {
            // Must precede setCurrentProject(nullptr), which destroys the project object that
            // carries this setting.
            m_currentProject->setKeepWorkingFolder(true);
            m_app.postMessage(managementAppText("Close Project"),
                        managementAppText("%1 could not be saved:\n%2\nIts edits are kept and are offered "
                                                      "for recovery when the project is opened again.")
                            .arg(m_currentProject->projectPath(), failure));
        }
        m_folderNewerThanFile = false;
        // Both values are taken now because they need the project and m_currentUuid, which are
        // gone a few lines down.
        QString const keptFolder = failure.isEmpty() ? QString() : m_currentProject->workingFolder();
        QString const keptName
            = ProjectWorkingFolder::workingFolderName(m_currentProject->projectPath(), m_currentUuid);
        setCurrentProject(nullptr);
        // A project not yet opened from its file has a folder named after
        // its UUID alone; the next open looks for the name with the path.
        if (!keptFolder.isEmpty()) {
            // The new name lies in the same parent folder, so this is a plain rename. If a folder
            // of that name exists already, neither is touched and the kept one stays under its old
            // name.
            QString const expected = QFileInfo(keptFolder).absolutePath() + QLatin1Char('/') + keptName;
            if (expected != keptFolder && !QFileInfo::exists(expected))
                QDir().rename(keptFolder, expected);
        }
        // With the project already null this only clears the UUID and, where there is one, the
        // crash-information block.
        setCurrentPath(QString(), QUuid());
        if (m_app.engine().processorUiCore && m_app.engine().processorUiCore->undoStack)
            m_app.engine().processorUiCore->undoStack->clear();
        // The window hears last, when currentProject() is null and the path empty.
        if (MainWindow* const window = MainWindow::get())
            window->onProjectClosed();
    }

    // Counterpart of onInitialised(), which disables both actions while a project is open.
    if (HalcyteActions::restoreFactorySettings)
        HalcyteActions::restoreFactorySettings->setEnabled(true);
    if (HalcyteActions::formatInternalStorage)
        HalcyteActions::formatInternalStorage->setEnabled(true);

    // lockOperations() hands back no guard object, so an early return added above would have to
    // unlock first.
    m_operationsLock->unlock();
    if (StateMachine* const machine = managementAppProjectCloseMachine(m_app.engine()))
        machine->postEvent(new QEvent(FinishClosingProjectEventType));
}
