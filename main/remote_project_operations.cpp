// The remote client's project operations that wait for the processor: the
// open and the download of a project, the export, the synchronisation with
// the processor's copy and the answers to save-as and import.

#include "remote_project_operations.h"
#include "app_texts.h"
#include "processor_message_boxes.h"

#include "remote_management_app.h"
#include "remote_parts_host.h"

#include <main/project/project_session.h>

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
#include <os/happens_before.h>
#include <os/logging.h>
#include <os/thread.h>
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
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

RemoteProjectOperations::RemoteProjectOperations(RemoteManagementApp& app, RemotePartsHost& host)
    : m_app(app)
    , m_host(host)
{
}

void RemoteProjectOperations::awaitOpen(QString const& name, OpenRequest request)
{
    m_openAsked = name;
    m_openRequest = request;
    // The open project goes only once the processor has been asked. The
    // wait starts first: the answer may arrive while the close runs (it is
    // then taken once the close has finished).
    m_app.setState(State::WaitingForProjectOpen);
    m_host.startProjectOperationTimer();
    if (m_app.projectSession().hasCurrentProject())
        m_app.closeProjectPrivate(false);
}

void RemoteProjectOperations::download(QString const& name, QString const& destination)
{
    if (MainWindow* const window = MainWindow::get())
        window->fileTransferProgressHandler.clearCancel();
    ProjectRequestPacket const request(name);
    if (!m_app.sendToPeer(request)) {
        if (_trace_ProcessorComms >= 2)
            _gDebugTrace(_trace_ProcessorComms, "Failed to send project request\n");
        m_app.setState(stateAfterTransfer());
        return;
    }
    if (!name.isEmpty() || !destination.isEmpty()) {
        m_exportDestination = destination;
        m_app.setState(State::WaitingForExport);
    } else {
        m_app.setState(State::WaitingForProjectFile);
    }
    m_host.startIncomingFileTimer();
}

bool RemoteProjectOperations::storeExported(QString const& path)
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

void RemoteProjectOperations::openReceived(QString const& path)
{
    if (m_app.state() == State::WaitingForExport) {
        bool const stored = storeExported(path);
        m_app.setState(stateAfterTransfer());
        QString text;
        if (stored) {
            Logging::_gLog(Logging::UserDebug, "Received confirmation Export operation succeeded");
            text = remoteAppText("The project file was exported successfully");
        } else {
            Logging::_gLog(Logging::UserDebug,
                           "Received confirmation Export operation failed (unable to save exported project)");
            text = remoteAppText("Unable to save the exported project to %1").arg(m_exportDestination);
        }
        m_app.processorMessages().report(remoteAppText("Export Project"), text);
    } else if (m_app.state() == State::WaitingForProjectFile) {
        // The open names the project as the processor does, never by the
        // temporary file it came in.
        QString const name = m_app.remoteProjectName().isEmpty() ? m_openAsked : m_app.remoteProjectName();
        if (m_app.projectSession().openReplica(path, name)) {
            m_app.setState(State::ProjectSyncing);
            QMetaObject::invokeMethod(
                &m_app, [this] { syncProject(); }, Qt::QueuedConnection);
        } else {
            leaveDownload();
        }
    } else {
        m_app.processorMessages().inform(remoteAppText("Error"), remoteAppText("Unexpected file transfer ended"));
    }
    m_exportDestination.clear();
    if (m_exportLoop)
        m_exportLoop->exit(0);
}

RemoteProjectOperations::State::Id RemoteProjectOperations::stateAfterTransfer() const
{
    return m_app.projectSession().isOpen() ? State::ProjectConnected : State::Connected;
}

void RemoteProjectOperations::leaveDownload()
{
    // A project the processor ran before the connection runs on, under its
    // name: nobody asked for it to stop.
    if (m_openRequest == OpenRequest::Running) {
        m_app.setState(State::Connected);
        return;
    }
    // The processor opened the project for this client, which holds no copy
    // of it now: left open, it would wait unsynchronised for a client that
    // never comes. It is closed there, as after an open it refused; its
    // acknowledgement, when it comes, is nobody's and is dropped.
    Logging::_gLog(Logging::UserDebug, QStringLiteral("The downloaded project \"%1\" did not open here; asking the "
                                                      "processor to close it")
                                           .arg(m_openAsked));
    m_host.setRemoteProjectName(QString());
    ProjectClosedPacket const close;
    m_app.sendToPeer(close);
    m_app.setState(State::Connected);
}

void RemoteProjectOperations::transferFailed()
{
    if (m_app.state() == State::WaitingForProjectFile) {
        leaveDownload();
        m_app.processorMessages().report(remoteAppText("Error"),
                                         remoteAppText("Failed to retrieve the project from the processor"));
    } else if (m_app.state() == State::WaitingForExport) {
        m_app.setState(stateAfterTransfer());
        m_app.processorMessages().report(remoteAppText("Error"),
                                         remoteAppText("Failed to retrieve the project from the processor"));
    } else {
        m_app.processorMessages().inform(remoteAppText("Error"), remoteAppText("Unexpected file transfer ended"));
    }
    m_exportDestination.clear();
    if (m_exportLoop)
        m_exportLoop->exit(0);
}

// One synchronisation step on a thread of its own. runSyncStep makes it on
// its stack and joins the thread before it returns (a close meanwhile joins
// it earlier): the step, the result and the loop that the thread touches
// stay alive until then. The thread is made and joined by the GUI thread, so
// the step and its result need no other hand-over.
struct RemoteProjectOperations::SyncStep
{
    std::function<int()> step;
    QEventLoop* loop = nullptr;
    int result = -1;
    // Last: destroyed, which joins it, before what it touches.
    Thread thread;

    static unsigned int run(void* self)
    {
        auto* const syncStep = static_cast<SyncStep*>(self);
        syncStep->result = syncStep->step();
        // The call goes to the loop, which outlives the join; when the loop
        // has already gone past exec(), it is dropped with the loop.
        QEventLoop* const loop = syncStep->loop;
        QMetaObject::invokeMethod(loop, HappensBefore::handedOver([loop] { loop->quit(); }), Qt::QueuedConnection);
        return 0;
    }
};

bool RemoteProjectOperations::syncStepRunning() const
{
    return m_syncStep && m_syncStep->thread.isExecuting();
}

int RemoteProjectOperations::runSyncStep(std::function<int()> step)
{
    // One step at a time: the steps share the database's controller.
    if (syncStepRunning())
        return -1;
    // The step ends the wait itself, with a call queued to this thread.
    // A thread of its own, not the pool: its start and its join order
    // everything it touches with this thread where ThreadSanitizer sees it.
    QEventLoop loop;
    SyncStep syncStep;
    syncStep.step = std::move(step);
    syncStep.loop = &loop;
    SyncStep* const previous = std::exchange(m_syncStep, &syncStep);
    syncStep.thread.start(&SyncStep::run, &syncStep, "SyncStep", 3);
    if (syncStep.thread.isExecuting())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The thread itself decides: a close run meanwhile has already joined
    // it, with the loop's call still to come.
    syncStep.thread.stop();
    m_syncStep = previous;
    return syncStep.result;
}

bool RemoteProjectOperations::synchroniseProject()
{
    unsigned int const database = Archive::getCurrentDatabase();
    auto reports = std::make_shared<Comm::DiffReports>();
    auto status = [database, reports] {
        reports->clear();
        return int(Comm::getRemoteDatabaseSyncStatus(QVariant(), database, *reports));
    };
    std::chrono::milliseconds const syncTimeout(m_app.timings().projectSyncMs);
    auto synchronise = [database, reports, syncTimeout] {
        return int(Comm::doRemoteDatabaseSync(syncTimeout, QVariant(), database, *reports));
    };
    auto fetch = [database] { return int(Comm::fetchChangesSinceSync(QVariant(), database)); };

    // A project closed while a step ran (a disconnection, a take-control)
    // has taken the database: no further step may run on its id.
    // A late save-as answer during a resynchronisation has taken the copy
    // out of replication for its new identity: no further step either.
    unsigned int const closedBefore = m_closedProjects;
    auto closed = [this, closedBefore] { return m_closedProjects != closedBefore || m_identityAfterResync; };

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

void RemoteProjectOperations::syncProject()
{
    // The connection may have gone while the call was queued.
    if (m_app.state() != State::ProjectSyncing || !m_app.isConnected() || !m_app.projectSession().hasCurrentProject())
        return;
    if (synchroniseProject() && m_app.state() == State::ProjectSyncing) {
        m_app.setState(State::ProjectConnected);
        ProgressHandler progress;
        m_app.projectSession().activate(&progress);
        ProjectSyncedPacket const synced;
        m_app.sendToPeer(synced);
        return;
    }
    // A disconnection meanwhile has cleaned up already.
    if (m_app.state() != State::ProjectSyncing)
        return;
    syncFailed();
}

void RemoteProjectOperations::syncFailed()
{
    // Disconnected first: nothing more goes to the processor, and none of
    // its packets is handled inside the box.
    m_app.disconnectFromProcessorInternal();
    m_app.processorMessages().report(remoteAppText("Project Sync"),
                                     remoteAppText("Failed to sync project with the processor"));
}

void RemoteProjectOperations::saveAsTimedOut()
{
    if (!m_saveAsPending)
        return;
    // The request stays outstanding: its answer, when it comes, is still
    // its own and is taken as a late one.
    m_saveAsWaiting = false;
    m_host.postHalcyteEvent(FinishSavingProjectEventType);
    m_app.processorMessages().report(remoteAppText("Error"), remoteAppText("Save project as timed out"));
    resyncAfterSave();
}

namespace {

// The name the processor saves a requested project file under, and that its
// answer carries: the request without its one project suffix, in whatever
// capitals ("Show.Hfb.hfb" is saved as "Show.Hfb"). Only that one comes off;
// a suffix the user typed stays part of the name.
QString savedProjectName(QString const& requested)
{
    QString const suffix = QLatin1Char('.') + Halcyte::fileSuffix(FileType::Project);
    return requested.endsWith(suffix, Qt::CaseInsensitive) ? requested.left(requested.size() - suffix.size())
                                                           : requested;
}

} // namespace

void RemoteProjectOperations::noteSaveAsAsked(QString const& requested)
{
    m_saveAsAsked.push_back(savedProjectName(requested));
    m_saveAsWaiting = true;
}

void RemoteProjectOperations::noteImportAsked()
{
    ++m_importsAsked;
}

void RemoteProjectOperations::forgetImportAsked()
{
    if (m_importsAsked > 0)
        --m_importsAsked;
}

void RemoteProjectOperations::forgetAskedAnswers()
{
    // The saving display waits for an answer that will not come now.
    m_saveAsAsked.clear();
    if (std::exchange(m_saveAsWaiting, false))
        m_host.postHalcyteEvent(FinishSavingProjectEventType);
    m_importsAsked = 0;
}

std::deque<QString>::iterator RemoteProjectOperations::findSaveAsAsked(QString const& name)
{
    // The answer's name is taken as it is: stripped again, "Show.Hfb" would
    // read as "Show", an answer to a request never made.
    return std::find(m_saveAsAsked.begin(), m_saveAsAsked.end(), name);
}

void RemoteProjectOperations::handleSaved(unsigned int socketId, ProjectSavedPacket const* packet)
{
    if (!RemoteManagementApp::fromPeer(socketId))
        return;
    // The answer names the project asked for: it ends that request only.
    // An answer for a name no longer outstanding is nobody's.
    auto const asked = findSaveAsAsked(packet->name);
    if (asked == m_saveAsAsked.end()) {
        Logging::_gLog(Logging::UserDebug,
                       QStringLiteral("Dropped a Save As answer for \"%1\": no Save As of that name awaits one")
                           .arg(packet->name));
        return;
    }
    // Only the newest request can still be within its wait; an older one
    // timed out, and its answer comes late.
    bool const current = m_saveAsWaiting && std::next(asked) == m_saveAsAsked.end();
    m_saveAsAsked.erase(asked);
    if (current) {
        m_saveAsWaiting = false;
        m_host.postHalcyteEvent(FinishSavingProjectEventType);
        m_host.stopProjectOperationTimer();
    }
    QString message;
    switch (packet->result) {
    case 2:
        Logging::_gLog(Logging::UserDebug, "Received confirmation Save As operation succeeded");
        if (!current) {
            // The processor works on the project under the new name now:
            // the copy here follows it, and the user learns why.
            Logging::_gLog(Logging::UserDebug,
                           QStringLiteral("The Save As answer for \"%1\" came after its wait had timed out; the "
                                          "project continues under that name")
                               .arg(packet->name));
            m_app.processorMessages().report(
                remoteAppText("Save Project As"),
                remoteAppText("The processor saved the project as \"%1\" after the wait for its answer had timed "
                              "out; the project continues under that name.")
                    .arg(packet->name));
        }
        applySavedIdentity(packet->name, packet->uniqueId);
        return;
    case 1:
        Logging::_gLog(Logging::UserDebug,
                       "Received confirmation Save As operation failed (processor failed to save the project)");
        // The late answer of an earlier request says which one it is.
        message = current ? remoteAppText("Processor failed to save the project")
                           : remoteAppText("Processor failed to save the project as \"%1\"").arg(packet->name);
        break;
    case 0:
        Logging::_gLog(Logging::UserDebug,
                       QStringLiteral("Received confirmation Save As operation failed (a project with name \"%1\" "
                                      "already exists on the processor)")
                           .arg(packet->name));
        message = remoteAppText("A project with the name \"%1\" already exists on the processor")
                      .arg(packet->name);
        break;
    default:
        break;
    }
    m_app.processorMessages().report(remoteAppText("Error"), message);
    // The answer ends its own wait: the copy here goes back into
    // replication (after the dispatch has returned). A late refusal leaves
    // a later request waiting, or the copy replicating, as it was.
    if (current && m_saveAsPending)
        QMetaObject::invokeMethod(
            &m_app, [this] { resyncAfterSave(); }, Qt::QueuedConnection);
}

void RemoteProjectOperations::applySavedIdentity(QString const& name, QUuid const& uniqueId)
{
    // Without a project here there is nothing to rename.
    if (!m_app.projectSession().hasCurrentProject() || !m_app.isConnected())
        return;
    // A late answer while the resynchronisation after a time-out runs: that
    // synchronisation is under the identity the processor no longer has.
    // The copy leaves replication now: retiring its controller ends the
    // step's wait for a reply that will not come. The step's thread holds
    // that controller by a shared pointer until the step returns, and
    // runSyncStep joins the thread before the resynchronisation goes on,
    // so nothing the thread touches goes under it. The identity (by which
    // replication knows the database) changes only once the
    // resynchronisation has returned and no step runs, and the
    // synchronisation under the new identity follows.
    if (m_resyncRunning) {
        if (!m_saveAsPending) {
            m_app.projectSession().detachFromReplication();
            m_saveAsPending = true;
        }
        m_identityAfterResync = SavedIdentity{name, uniqueId};
        return;
    }
    // Never under another running synchronisation step: the identity
    // changes once it has returned.
    if (syncStepRunning()) {
        QTimer::singleShot(0, &m_app, [this, name, uniqueId] { applySavedIdentity(name, uniqueId); });
        return;
    }
    // A late answer (after the wait timed out and the copy went back into
    // replication) or an unasked one: the copy leaves replication again for
    // the change, and is synchronised under the new identity.
    bool const resync = !m_saveAsWaiting;
    if (!m_saveAsPending) {
        m_app.projectSession().detachFromReplication();
        m_saveAsPending = true;
    }
    m_host.setRemoteProjectName(name);
    emit m_app.projectNameChanged(m_app.remoteProjectName().isEmpty() ? m_app.ManagementApp::currentProjectPath() : m_app.remoteProjectName());
    Archive::mutateDatabaseUniqueId(uniqueId, 0);
    // A later request still waiting for its answer keeps the copy out of
    // replication: the end of that wait resynchronises.
    if (resync)
        QMetaObject::invokeMethod(
            &m_app, [this] { resyncAfterSave(); }, Qt::QueuedConnection);
}

void RemoteProjectOperations::resyncAfterSave()
{
    if (!m_saveAsPending || m_saveAsWaiting)
        return;
    m_saveAsPending = false;
    m_host.stopProjectOperationTimer();
    if (!m_app.projectSession().hasCurrentProject() || !m_app.isConnected())
        return;
    m_app.projectSession().attachToReplication();
    m_resyncRunning = true;
    bool const synchronised = synchroniseProject();
    m_resyncRunning = false;
    // A late answer gave the project a new identity meanwhile: what this
    // synchronisation found no longer counts.
    if (std::optional<SavedIdentity> const adopted = std::exchange(m_identityAfterResync, std::nullopt)) {
        applySavedIdentity(adopted->name, adopted->uniqueId);
        return;
    }
    if (synchronised) {
        ProjectSyncedPacket const synced;
        m_app.sendToPeer(synced);
        return;
    }
    if (!m_app.isConnected() || !m_app.projectSession().hasCurrentProject())
        return;
    syncFailed();
}

void RemoteProjectOperations::handleOpened(unsigned int socketId, ProjectOpenedPacket const* packet)
{
    if (RemoteManagementApp::fromPeer(socketId))
        openedAnswer(packet->result, packet->name);
}

void RemoteProjectOperations::openedAnswer(quint8 result, QString const& name)
{
    if (m_app.state() != State::WaitingForProjectOpen)
        return;
    if (m_host.closingProject()) {
        QTimer::singleShot(0, &m_app, [this, result, name] { openedAnswer(result, name); });
        return;
    }
    m_host.stopProjectOperationTimer();
    if (result == 0) {
        m_host.setRemoteProjectName(name);
        download(QString(), QString());
        return;
    }
    // Nothing is open here (the request closed it), and the processor has
    // not opened the project asked for: what it runs, it still runs.
    m_app.setState(State::Connected);
    // The answer carries no cause: the user learns which project was
    // refused, with the processor's result, and where the cause is kept.
    QString const project = name.isEmpty() ? m_openAsked : name;
    bool const creating = m_openRequest == OpenRequest::Create;
    Logging::_gLog(Logging::UserDebug,
                   QStringLiteral("Received confirmation %1 operation failed for \"%2\" (result %3)")
                       .arg(creating ? QStringLiteral("New Project") : QStringLiteral("Open"), project)
                       .arg(result));
    QString const text
        = creating ? remoteAppText("The processor could not create the project \"%1\" (result %2). The "
                                   "processor's log may say why.")
                   : remoteAppText("The processor could not open the project \"%1\" (result %2). The "
                                   "processor's log may say why.");
    m_app.processorMessages().report(remoteAppText("Error"), text.arg(project).arg(result));
}

void RemoteProjectOperations::handleImported(unsigned int socketId, ProjectImportedPacket const* packet)
{
    // Each import sent to the peer has one answer; any other is nobody's.
    if (!RemoteManagementApp::fromPeer(socketId) || m_importsAsked == 0)
        return;
    --m_importsAsked;
    switch (packet->result) {
    case 2:
        Logging::_gLog(Logging::UserDebug, "Received confirmation Import operation succeeded");
        return;
    case 1:
        Logging::_gLog(Logging::UserDebug,
                       "Received confirmation Import operation failed (processor failed to save the imported project)");
        m_app.processorMessages().report(remoteAppText("Error"),
                                         remoteAppText("Processor failed to save the imported project"));
        return;
    case 0:
        Logging::_gLog(Logging::UserDebug, QStringLiteral("Received confirmation Import operation failed (a project "
                                                          "with the name %1 already exists on the processor)")
                                               .arg(packet->name));
        m_app.processorMessages().report(
            remoteAppText("Error"),
            remoteAppText("A project with the name %1 already exists on the processor").arg(packet->name));
        return;
    default:
        return;
    }
}

void RemoteProjectOperations::runExport(QString const& name, QString const& destination)
{
    download(name, destination);
    if (m_app.state() != State::WaitingForExport)
        return;
    QEventLoop loop;
    QEventLoop* const outer = std::exchange(m_exportLoop, &loop);
    loop.exec();
    m_exportLoop = outer;
}

void RemoteProjectOperations::endExportWait()
{
    if (m_exportLoop)
        m_exportLoop->exit(0);
}

void RemoteProjectOperations::projectClosing()
{
    // Held while the processor synchronises; a close before it ends (the
    // processor gone, or stuck) drops them with the replication controller.
    std::size_t held = 0;
    try {
        held = Comm::heldMessageCount(Archive::getCurrentDatabase());
    } catch (Archive::archive_exception const&) {
        // No database open: nothing held.
    }
    if (held != 0) {
        Logging::_gLog(Logging::UserDebug,
                       QStringLiteral("Closing the project with %1 replication message(s) not sent to the processor")
                           .arg(held));
        m_app.postMessage(remoteAppText("Close Project"),
                          remoteAppText("Changes made while the processor was synchronising the project had not "
                                        "been sent to it when the project closed: the processor's project does not "
                                        "have them."));
    }
    // A save as waiting for its answer has no copy left to attach again,
    // and the answers still to come are about a project no longer open
    // here: they are dropped when they come.
    if (m_saveAsPending) {
        m_saveAsPending = false;
        m_host.stopProjectOperationTimer();
    }
    m_saveAsAsked.clear();
    if (std::exchange(m_saveAsWaiting, false))
        m_host.postHalcyteEvent(FinishSavingProjectEventType);
    // A synchronisation step on a worker uses this database: retiring its
    // controller ends the step's waiting request, and the step is awaited
    // before the database goes.
    ++m_closedProjects;
    if (syncStepRunning()) {
        m_app.projectSession().detachFromReplication();
        m_syncStep->thread.stop();
    }
}

void RemoteProjectOperations::peerSyncStalled(Comm::RemoteEvent event)
{
    if (!m_app.isConnected() || !m_app.projectSession().hasCurrentProject())
        return;
    Logging::_gLog(Logging::UserDebug, "The processor did not complete a synchronisation of the project");
    // Disconnected first: no further edit goes to the stalled processor, and
    // none of its packets is handled inside the box.
    m_app.disconnectFromProcessorInternal();
    QString text = remoteAppText("The processor did not complete a synchronisation of the project, so the "
                                 "connection was closed.");
    if (event == Comm::PeerSyncStalled) {
        text += QLatin1Char(' ')
                + remoteAppText("Changes made here meanwhile were sent to it, but it may not have applied them.");
    } else if (event == Comm::PeerSyncStalledHeldUnsent) {
        text += QLatin1Char(' ')
                + remoteAppText("Changes made here meanwhile could not all be sent to it: the processor's project "
                                "may not have them.");
    }
    m_app.processorMessages().report(remoteAppText("Project Sync"), text);
}

void RemoteProjectOperations::writeApplicationActive(bool active, Archive::DatabaseId database)
{
    if (!m_app.isConnected())
        return;
    Archive::ObjectTag const tag(database, Halcyte::remoteAppStateTag.getArrayId(),
                                 Halcyte::remoteAppStateTag.getObjId());
    try {
        Archive::ConstObjectPtr<RemoteAppState> const current(Archive::get(tag));
        if (!current || current->applicationActive == active)
            return;
        Archive::EditContext context(false, database);
        Archive::ObjectPtr<RemoteAppState> state(Archive::getMod(tag));
        if (state) {
            state->applicationActive = active;
            context.commit();
        }
    } catch (Archive::archive_exception const&) {
        // Only spares the processor work; nothing to tell the user.
    }
}
