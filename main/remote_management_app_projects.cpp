#include "remote_management_app.h"

#include "project_ops_waiting_widget_guard.h"

#include <appengine/files/file_picker.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <comm/comm.h>
#include <commands/fixture_template_operations.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/string_list_packet.h>
#include <widgets/main_window/main_window.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <functional>
#include <utility>

namespace {

QString remoteAppProjectsText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

// The synchronisation's bound for one sync step.
constexpr std::chrono::milliseconds remoteAppProjectsSyncTimeout{5000};

} // namespace

bool RemoteManagementApp::createProject(NewProjectData const& data)
{
    if (m_mode != RemoteMode)
        return ManagementApp::createProject(data);
    // As for an open: not while another project operation waits.
    if (!isConnected() || (m_state != State::Connected && m_state != State::ProjectConnected))
        return false;
    NewProjectPacket request;
    request.data = data;
    bool const sent = sendToPeer(request);
    if (sent)
        awaitProjectOpen();
    return sent;
}

bool RemoteManagementApp::openProject(QString const& path, bool recover)
{
    if (m_mode != RemoteMode)
        return openProjectInternal(path, recover, false);
    if (!isConnected())
        return false;
    if (path == m_remoteProjectName && m_state == State::ProjectConnected)
        return true;
    if (m_state != State::ProjectConnected && m_state != State::Connected)
        return false;
    OpenProjectPacket const request(path);
    bool const sent = sendToPeer(request);
    if (sent)
        awaitProjectOpen();
    return sent;
}

void RemoteManagementApp::awaitProjectOpen()
{
    // The open project goes only once the processor has been asked. The
    // wait starts first: the answer may arrive while the close runs (it is
    // then taken once the close has finished).
    setState(State::WaitingForProjectOpen);
    stopTimer(m_projectOperationTimer);
    m_projectOperationTimer = startTimer(m_timings.projectOperationMs, Qt::CoarseTimer);
    if (hasCurrentProject())
        closeProjectPrivate(false);
}

void RemoteManagementApp::downloadProject(QString const& name, QString const& destination)
{
    if (MainWindow* const window = MainWindow::get())
        window->fileTransferProgressHandler.clearCancel();
    ProjectRequestPacket const request(name);
    if (!sendToPeer(request)) {
        if (_trace_ProcessorComms >= 2)
            _gDebugTrace(_trace_ProcessorComms, "Failed to send project request\n");
        setState(stateAfterProjectTransfer());
        return;
    }
    if (!name.isEmpty() || !destination.isEmpty()) {
        m_exportDestination = destination;
        setState(State::WaitingForExport);
    } else {
        setState(State::WaitingForProjectFile);
    }
    startIncomingFileTimer();
}

QString RemoteManagementApp::chooseExportDestination(QString const& name)
{
    // The existing file stays until the new one is complete: the export
    // replaces it in one step.
    return FilePicker::browseForSavePath(MainWindow::get(),
                                         remoteAppProjectsText("Choose a location to save the project to"),
                                         remoteAppProjectsText("Project files"), Halcyte::fileSuffix(FileType::Project),
                                         name, QStringLiteral("File/LastProject"), nullptr, nullptr);
}

void RemoteManagementApp::exportProject(QString const& name)
{
    // One export at a time, and none while a project comes down: the file
    // would be taken for the other's.
    if (m_mode != RemoteMode || !isConnected() || m_exportLoop
        || (m_state != State::Connected && m_state != State::ProjectConnected))
        return;
    QString const destination = chooseExportDestination(name);
    if (destination.isEmpty())
        return;
    Logging::_gLog(Logging::UserDebug, "Sending Export operation request");
    downloadProject(name, destination);
    if (m_state != State::WaitingForExport)
        return;
    QEventLoop loop;
    QEventLoop* const outer = std::exchange(m_exportLoop, &loop);
    loop.exec();
    m_exportLoop = outer;
}

bool RemoteManagementApp::storeExportedProject(QString const& path)
{
    QFile source(path);
    QSaveFile target(m_exportDestination);
    if (m_exportDestination.isEmpty() || !source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    // Written beside the destination and renamed over it at the end: an
    // existing file is replaced whole or not at all.
    char buffer[65536];
    for (;;) {
        qint64 const read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            target.cancelWriting();
            break;
        }
        if (read == 0)
            break;
        if (target.write(buffer, read) != read) {
            target.cancelWriting();
            break;
        }
    }
    return target.commit();
}

void RemoteManagementApp::openReceivedProject(QString const& path)
{
    if (m_state == State::WaitingForExport) {
        bool const stored = storeExportedProject(path);
        setState(stateAfterProjectTransfer());
        QString text;
        if (stored) {
            Logging::_gLog(Logging::UserDebug, "Received confirmation Export operation succeeded");
            text = remoteAppProjectsText("The project file was exported successfully");
        } else {
            Logging::_gLog(Logging::UserDebug,
                           "Received confirmation Export operation failed (unable to save exported project)");
            text = remoteAppProjectsText("Unable to save the exported project to %1").arg(m_exportDestination);
        }
        postMessage(remoteAppProjectsText("Export Project"), text);
    } else if (m_state == State::WaitingForProjectFile) {
        if (openProjectInternal(path, false, false)) {
            setState(State::ProjectSyncing);
            QMetaObject::invokeMethod(this, "syncProject", Qt::QueuedConnection);
        } else {
            setState(State::Connected);
        }
    } else {
        postMessage(remoteAppProjectsText("Error"), remoteAppProjectsText("Unexpected file transfer ended"));
    }
    m_exportDestination.clear();
    if (m_exportLoop)
        m_exportLoop->exit(0);
}

RemoteManagementApp::State::Id RemoteManagementApp::stateAfterProjectTransfer() const
{
    return isProjectOpen() ? State::ProjectConnected : State::Connected;
}

void RemoteManagementApp::projectTransferFailed()
{
    if (m_state == State::WaitingForProjectFile || m_state == State::WaitingForExport) {
        setState(stateAfterProjectTransfer());
        postMessage(remoteAppProjectsText("Error"),
                    remoteAppProjectsText("Failed to retrieve the project from the processor"));
    } else {
        postMessage(remoteAppProjectsText("Error"), remoteAppProjectsText("Unexpected file transfer ended"));
    }
    m_exportDestination.clear();
    if (m_exportLoop)
        m_exportLoop->exit(0);
}

int RemoteManagementApp::runSyncStep(std::function<int()> step)
{
    // One step at a time: the steps share the database's controller.
    if (syncStepRunning())
        return -1;
    m_syncStep = QtConcurrent::run(std::move(step));
    QFutureWatcher<int> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<int>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(m_syncStep);
    if (!m_syncStep.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The future itself decides: a close run meanwhile has already waited
    // for the step, with the watcher's signal still to come.
    m_syncStep.waitForFinished();
    int const result = m_syncStep.result();
    m_syncStep = QFuture<int>();
    return result;
}

bool RemoteManagementApp::syncProjectInternal()
{
    unsigned int const database = Archive::getCurrentDatabase();
    auto reports = std::make_shared<Comm::DiffReports>();
    auto status = [database, reports] {
        reports->clear();
        return int(Comm::getRemoteDatabaseSyncStatus(QVariant(), database, *reports));
    };
    auto synchronise = [database, reports] {
        return int(Comm::doRemoteDatabaseSync(remoteAppProjectsSyncTimeout, QVariant(), database, *reports));
    };
    auto fetch = [database] { return int(Comm::fetchChangesSinceSync(QVariant(), database)); };

    // A project closed while a step ran (a disconnection, a take-control)
    // has taken the database: no further step may run on its id.
    unsigned int const closedBefore = m_closedProjects;
    auto closed = [this, closedBefore] { return m_closedProjects != closedBefore; };

    int result = -1;
    bool synchronised = false;
    bool syncRan = false;
    for (int round = 0; round < 3 && !synchronised; ++round) {
        result = runSyncStep(status);
        if (closed())
            return false;
        if (result != 0)
            continue;
        result = runSyncStep(synchronise);
        if (closed())
            return false;
        syncRan = true;
        synchronised = result == 0;
    }
    if (synchronised || syncRan)
        result = runSyncStep(fetch);
    // The changes held back are fetched after failed rounds too, but only a
    // round that synchronised puts the copy in step with the processor's.
    return synchronised && result == 0 && !closed();
}

void RemoteManagementApp::syncProject()
{
    // The connection may have gone while the call was queued.
    if (m_state != State::ProjectSyncing || !isConnected() || !hasCurrentProject())
        return;
    if (syncProjectInternal() && m_state == State::ProjectSyncing) {
        setState(State::ProjectConnected);
        ProgressHandler progress;
        activateProject(&progress);
        ProjectSyncedPacket const synced;
        sendToPeer(synced);
        return;
    }
    // A disconnection meanwhile has cleaned up already.
    if (m_state != State::ProjectSyncing)
        return;
    handleCaptionedMessage(remoteAppProjectsText("Project Sync"),
                           remoteAppProjectsText("Failed to sync project with the processor"));
    disconnectFromProcessorInternal();
}

void RemoteManagementApp::saveProjectAs()
{
    if (m_mode != RemoteMode || !isConnected()) {
        ManagementApp::saveProjectAs();
        return;
    }
    if (!hasCurrentProject() || m_saveAsPending)
        return;
    QString const name = getNewProjectName(remoteAppProjectsText("Save Project As"));
    if (name.isEmpty())
        return;
    Logging::_gLog(Logging::UserDebug, "Sending Save As operation request");
    SaveProjectAsPacket const request(name);
    if (!sendToPeer(request)) {
        Logging::_gLog(Logging::UserDebug, "Save As operation request failed to send");
        return;
    }
    postHalcyteEvent(StartSavingProjectEventType);
    // The processor gives the saved project a new identity; until the
    // answer the copy here replicates nothing. Whatever the answer, or
    // none in time, it is attached and synchronised again.
    detachDatabaseFromReplication();
    m_saveAsPending = true;
    stopTimer(m_projectOperationTimer);
    m_projectOperationTimer = startTimer(m_timings.projectOperationMs, Qt::CoarseTimer);
}

void RemoteManagementApp::saveAsTimedOut()
{
    if (!m_saveAsPending)
        return;
    postHalcyteEvent(FinishSavingProjectEventType);
    postMessage(remoteAppProjectsText("Error"), remoteAppProjectsText("Save project as timed out"));
    resyncProjectAfterSave();
}

void RemoteManagementApp::handleProjectSaved(unsigned int socketId, ProjectSavedPacket const* packet)
{
    postHalcyteEvent(FinishSavingProjectEventType);
    if (!fromPeer(socketId))
        return;
    if (m_saveAsPending)
        stopTimer(m_projectOperationTimer);
    QString message;
    switch (packet->result) {
    case 2:
        Logging::_gLog(Logging::UserDebug, "Received confirmation Save As operation succeeded");
        applySavedProjectIdentity(packet->name, packet->uniqueId);
        return;
    case 1:
        Logging::_gLog(Logging::UserDebug,
                       "Received confirmation Save As operation failed (processor failed to save the project)");
        message = remoteAppProjectsText("Processor failed to save the project");
        break;
    case 0:
        Logging::_gLog(Logging::UserDebug,
                       QStringLiteral("Received confirmation Save As operation failed (a project with name \"%1\" "
                                      "already exists on the processor)")
                           .arg(packet->name));
        message = remoteAppProjectsText("A project with the name \"%1\" already exists on the processor")
                      .arg(packet->name);
        break;
    default:
        break;
    }
    if (packet->result != 2)
        postMessage(remoteAppProjectsText("Error"), message);
    // Every answer ends the wait: the copy here goes back into replication
    // (after the dispatch has returned).
    if (m_saveAsPending)
        QMetaObject::invokeMethod(this, "resyncProjectAfterSave", Qt::QueuedConnection);
}

void RemoteManagementApp::applySavedProjectIdentity(QString const& name, QUuid const& uniqueId)
{
    // Without a project here there is nothing to rename.
    if (!hasCurrentProject() || !isConnected())
        return;
    // Never under a running synchronisation step (the resync after a save
    // as that timed out): the identity changes once it has returned.
    if (syncStepRunning()) {
        QTimer::singleShot(0, this, [this, name, uniqueId] { applySavedProjectIdentity(name, uniqueId); });
        return;
    }
    // A late answer (after the wait timed out and the copy went back into
    // replication) or an unasked one: the copy leaves replication again for
    // the change, and is synchronised under the new identity.
    if (!m_saveAsPending) {
        detachDatabaseFromReplication();
        m_saveAsPending = true;
    }
    m_remoteProjectName = name;
    emit projectNameChanged(m_remoteProjectName.isEmpty() ? ManagementApp::currentProjectPath() : m_remoteProjectName);
    Archive::mutateDatabaseUniqueId(uniqueId, 0);
    QMetaObject::invokeMethod(this, "resyncProjectAfterSave", Qt::QueuedConnection);
}

void RemoteManagementApp::resyncProjectAfterSave()
{
    if (!m_saveAsPending)
        return;
    m_saveAsPending = false;
    stopTimer(m_projectOperationTimer);
    if (!hasCurrentProject() || !isConnected())
        return;
    attachDatabaseToReplication();
    if (syncProjectInternal()) {
        ProjectSyncedPacket const synced;
        sendToPeer(synced);
        return;
    }
    if (!isConnected() || !hasCurrentProject())
        return;
    handleCaptionedMessage(remoteAppProjectsText("Project Sync"),
                           remoteAppProjectsText("Failed to sync project with the processor"));
    disconnectFromProcessorInternal();
}

void RemoteManagementApp::handleProjectOpened(unsigned int socketId, ProjectOpenedPacket const* packet)
{
    if (fromPeer(socketId))
        projectOpenedAnswer(packet->result, packet->name);
}

void RemoteManagementApp::projectOpenedAnswer(quint8 result, QString const& name)
{
    if (m_state != State::WaitingForProjectOpen)
        return;
    if (m_closingProject) {
        QTimer::singleShot(0, this, [this, result, name] { projectOpenedAnswer(result, name); });
        return;
    }
    stopTimer(m_projectOperationTimer);
    if (result == 0) {
        m_remoteProjectName = name;
        downloadProject(QString(), QString());
    } else {
        setState(State::Connected);
    }
}

void RemoteManagementApp::handleProjectImported(unsigned int socketId, ProjectImportedPacket const* packet)
{
    if (!fromPeer(socketId))
        return;
    switch (packet->result) {
    case 2:
        Logging::_gLog(Logging::UserDebug, "Received confirmation Import operation succeeded");
        return;
    case 1:
        Logging::_gLog(Logging::UserDebug,
                       "Received confirmation Import operation failed (processor failed to save the imported project)");
        postMessage(remoteAppProjectsText("Error"), remoteAppProjectsText("Processor failed to save the imported project"));
        return;
    case 0:
        Logging::_gLog(Logging::UserDebug, QStringLiteral("Received confirmation Import operation failed (a project "
                                                          "with the name %1 already exists on the processor)")
                                               .arg(packet->name));
        postMessage(remoteAppProjectsText("Error"),
                    remoteAppProjectsText("A project with the name %1 already exists on the processor").arg(packet->name));
        return;
    default:
        return;
    }
}

void RemoteManagementApp::closeProject(bool flag)
{
    if (!hasCurrentProject())
        return;
    StateMachine* const machine = engine().processorUiCore ? engine().processorUiCore->stateMachine.get() : nullptr;
    if (machine)
        machine->postEvent(new QEvent(EnterIdleModeEventType));
    ProjectOpsWaitingWidgetGuard const guard(machine, StartClosingProjectEventType, FinishClosingProjectEventType);
    ProcessorComms* const comms = ProcessorComms::instance();
    if (m_mode != RemoteMode || !isConnected() || !comms) {
        closeProjectPrivate(flag);
        return;
    }
    if (hasConfiguredFixtures() && !canStopVideo(CloseProject))
        return;
    ProjectClosedPacket const request;
    if (!sendToPeer(request)) {
        if (_trace_ProcessorComms >= 2)
            _gDebugTrace(_trace_ProcessorComms, "Failed to send close project request\n");
        return;
    }
    if (comms->waitForAcknowledgement(ProjectClosedAckPacket::TypeCode, unsigned(m_timings.closeAcknowledgementMs))) {
        setState(State::Connected);
        closeProjectPrivate(flag);
        return;
    }
    // The connection went during the wait: its clean-up closed the project.
    if (!isConnected() || !hasCurrentProject())
        return;
    if (_trace_ProcessorComms >= 2)
        _gDebugTrace(_trace_ProcessorComms, "Failed to get close project acknowledgement\n");
    postMessage(remoteAppProjectsText("Error"), remoteAppProjectsText("Close project timed out"));
    disconnectFromProcessorInternal();
}

void RemoteManagementApp::closeProjectPrivate(bool flag)
{
    // Closing processes events (the final pack); a disconnection seen
    // meanwhile closes nothing more, the close under way finishes it.
    if (m_closingProject || !hasCurrentProject())
        return;
    m_closingProject = true;
    deactivateGui();
    m_remoteProjectName.clear();
    // A save as waiting for its answer has no copy left to attach again.
    if (m_saveAsPending) {
        m_saveAsPending = false;
        stopTimer(m_projectOperationTimer);
    }
    // A synchronisation step on a worker uses this database: retiring its
    // controller ends the step's waiting request, and the step is awaited
    // before the database goes.
    ++m_closedProjects;
    if (syncStepRunning()) {
        detachDatabaseFromReplication();
        m_syncStep.waitForFinished();
    }
    ManagementApp::closeProject(flag);
    // Without asking and without committing: the project has gone.
    exitIvraMode(false, QString());
    m_closingProject = false;
}

QString RemoteManagementApp::chooseProjectToImport()
{
    return FilePicker::browseForProject(MainWindow::get(), remoteAppProjectsText("Select a project to import"),
                                        QStringLiteral("File/LastProject"), nullptr);
}

void RemoteManagementApp::importProject()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (m_mode != RemoteMode || !isConnected() || !comms)
        return;
    QString const path = chooseProjectToImport();
    if (path.isEmpty())
        return;
    QString const name = QFileInfo(path).completeBaseName();
    ProjectLibrary* const library = ProjectLibrary::instance();
    if (library && library->projectExists(name)) {
        QMessageBox box(MainWindow::get());
        box.setWindowTitle(remoteAppProjectsText("Import Project"));
        box.setText(remoteAppProjectsText("A project already exists on the processor with the name %1.").arg(name));
        box.setInformativeText(QStringLiteral("Do you want to overwrite it?"));
        QPushButton* const overwrite = box.addButton(remoteAppProjectsText("Overwrite"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() != overwrite)
            return;
    }
    Logging::_gLog(Logging::UserDebug, "Sending Import operation request");
    ProgressHandler* progress = nullptr;
    if (MainWindow* const window = MainWindow::get()) {
        window->fileTransferProgressHandler.setText(remoteAppProjectsText("Sending project to processor..."));
        window->fileTransferProgressHandler.setSubtext(QString());
        window->fileTransferProgressHandler.clearCancel();
        window->fileTransferProgressHandler.direction = 0;
        progress = &window->fileTransferProgressHandler;
    }
    if (comms->sendFile(unsigned(SocketIds::ConnectedPeer), FileType::Project, path, QByteArray(), progress))
        return;
    Logging::_gLog(Logging::UserDebug, "Import operation request failed to send");
    QMessageBox::critical(MainWindow::get(), remoteAppProjectsText("Import Project"),
                          remoteAppProjectsText("Failed to send the project to the processor"), QMessageBox::Ok);
}

void RemoteManagementApp::deleteProjects(std::list<QString> const& names)
{
    if (m_mode != RemoteMode || !isConnected())
        return;
    DeleteProjectsPacket request;
    for (QString const& name : names)
        request.items << name;
    sendToPeer(request);
}

QString RemoteManagementApp::currentProjectPath() const
{
    return m_remoteProjectName.isEmpty() ? ManagementApp::currentProjectPath() : m_remoteProjectName;
}

void RemoteManagementApp::onProjectAboutToBeActivated()
{
    if (isConnected()) {
        writeApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive,
                               Archive::CurrentDatabase);
        return;
    }
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        HalcyteOperations::cacheUsage();
        context.commit();
    } catch (Archive::archive_exception const&) {
        // The caches follow the next edit.
    }
}
