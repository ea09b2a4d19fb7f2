#include "remote_management_app.h"
#include "app_texts.h"

#include "remote_packet_dispatch.h"
#include "remote_project_operations.h"

#include "project_ops_waiting_widget_guard.h"
#include <main/ivra_mode_operations.h>
#include <main/project/project_session.h>
#include <main/project_change_dispatch.h>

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
#include <commands/operations/fixture_template_operations.h>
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

QString remoteAppProjectsChooseExportDestination(QString const& name)
{
    // The existing file stays until the new one is complete: the export
    // replaces it in one step.
    return FilePicker::browseForSavePath(MainWindow::get(),
                                         remoteAppText("Choose a location to save the project to"),
                                         remoteAppText("Project files"), Halcyte::fileSuffix(FileType::Project),
                                         name, QStringLiteral("File/LastProject"), nullptr, nullptr);
}

QString remoteAppProjectsChooseProjectToImport()
{
    return FilePicker::browseForProject(MainWindow::get(), remoteAppText("Select a project to import"),
                                        QStringLiteral("File/LastProject"), nullptr);
}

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
        m_projectOperations->awaitOpen(data.name, RemoteProjectOperations::OpenRequest::Create);
    return sent;
}

bool RemoteManagementApp::openProject(QString const& path, bool recover)
{
    if (m_mode != RemoteMode)
        return projectSession().open(path, recover, false);
    if (!isConnected())
        return false;
    if (path == m_remoteProjectName && m_state == State::ProjectConnected)
        return true;
    if (m_state != State::ProjectConnected && m_state != State::Connected)
        return false;
    // Without a project here, the name the processor gave at the connection
    // is the project it runs.
    bool const running = m_state == State::Connected && path == m_remoteProjectName;
    OpenProjectPacket const request(path);
    bool const sent = sendToPeer(request);
    if (sent)
        m_projectOperations->awaitOpen(path, running ? RemoteProjectOperations::OpenRequest::Running
                                                     : RemoteProjectOperations::OpenRequest::Open);
    return sent;
}

void RemoteManagementApp::exportProject(QString const& name)
{
    // One export at a time, and none while a project comes down: the file
    // would be taken for the other's.
    if (m_mode != RemoteMode || !isConnected() || m_projectOperations->exportRunning()
        || (m_state != State::Connected && m_state != State::ProjectConnected))
        return;
    QString const destination = remoteAppProjectsChooseExportDestination(name);
    if (destination.isEmpty())
        return;
    Logging::_gLog(Logging::UserDebug, "Sending Export operation request");
    m_projectOperations->runExport(name, destination);
}

void RemoteManagementApp::saveProjectAs()
{
    if (m_mode != RemoteMode || !isConnected()) {
        ManagementApp::saveProjectAs();
        return;
    }
    if (!projectSession().hasCurrentProject() || m_projectOperations->saveAsPending())
        return;
    QString const name = projectSession().askNewName(remoteAppText("Save Project As"));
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
    projectSession().detachFromReplication();
    m_projectOperations->setSaveAsPending(true);
    m_projectOperations->noteSaveAsAsked(name);
    stopRemoteTimer(*this, m_projectOperationTimer);
    m_projectOperationTimer = startTimer(m_timings.projectOperationMs, Qt::CoarseTimer);
}

void RemoteManagementApp::closeProject(bool flag)
{
    if (!projectSession().hasCurrentProject())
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
    if (projectChangeDispatch().hasConfiguredFixtures() && !canStopVideo(CloseProject))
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
    if (!isConnected() || !projectSession().hasCurrentProject())
        return;
    if (_trace_ProcessorComms >= 2)
        _gDebugTrace(_trace_ProcessorComms, "Failed to get close project acknowledgement\n");
    postMessage(remoteAppText("Error"), remoteAppText("Close project timed out"));
    disconnectFromProcessorInternal();
}

void RemoteManagementApp::onProjectReplicationStalled(Comm::RemoteEvent event)
{
    m_projectOperations->peerSyncStalled(event);
}

void RemoteManagementApp::closeProjectPrivate(bool flag)
{
    // Closing processes events (the final pack); a disconnection seen
    // meanwhile closes nothing more, the close under way finishes it.
    if (m_closingProject || !projectSession().hasCurrentProject())
        return;
    m_closingProject = true;
    deactivateGui();
    m_remoteProjectName.clear();
    m_projectOperations->projectClosing();
    m_packetDispatch->forgetVideoThumbnails();
    ManagementApp::closeProject(flag);
    // Without asking and without committing: the project has gone.
    ivraMode().exitIvraMode(false, QString());
    m_closingProject = false;
}

void RemoteManagementApp::importProject()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (m_mode != RemoteMode || !isConnected() || !comms)
        return;
    QString const path = remoteAppProjectsChooseProjectToImport();
    if (path.isEmpty())
        return;
    QString const name = QFileInfo(path).completeBaseName();
    ProjectLibrary* const library = ProjectLibrary::instance();
    if (library && library->projectExists(name)) {
        QMessageBox box(MainWindow::get());
        box.setWindowTitle(remoteAppText("Import Project"));
        box.setText(remoteAppText("A project already exists on the processor with the name %1.").arg(name));
        box.setInformativeText(QStringLiteral("Do you want to overwrite it?"));
        QPushButton* const overwrite = box.addButton(remoteAppText("Overwrite"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() != overwrite)
            return;
    }
    Logging::_gLog(Logging::UserDebug, "Sending Import operation request");
    ProgressHandler* progress = nullptr;
    if (MainWindow* const window = MainWindow::get()) {
        window->fileTransferProgressHandler.setText(remoteAppText("Sending project to processor..."));
        window->fileTransferProgressHandler.setSubtext(QString());
        window->fileTransferProgressHandler.clearCancel();
        window->fileTransferProgressHandler.direction = 0;
        progress = &window->fileTransferProgressHandler;
    }
    // Asked before it is sent: the processor's answer may come while the
    // sending still shows its progress, and an answer to nothing asked is
    // dropped.
    m_projectOperations->noteImportAsked();
    if (comms->sendFile(unsigned(SocketIds::ConnectedPeer), FileType::Project, path, QByteArray(), progress))
        return;
    m_projectOperations->forgetImportAsked();
    Logging::_gLog(Logging::UserDebug, "Import operation request failed to send");
    QMessageBox::critical(MainWindow::get(), remoteAppText("Import Project"),
                          remoteAppText("Failed to send the project to the processor"), QMessageBox::Ok);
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
        m_projectOperations->writeApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive,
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
