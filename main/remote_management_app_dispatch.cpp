#include "remote_management_app.h"
#include "processor_going_down_requests.h"
#include "remote_take_control.h"
#include "remote_connection_sequence.h"
#include "remote_incoming_files.h"
#include "remote_project_operations.h"

#include <appengine/halcyte_actions.h>
#include <appengine/run_on_main_event.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/histogram_data_packet.h>
#include <processor_comms/video_thumbnail_packet.h>
#include <appengine/parts/client_fixture_library_link.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/alert_message_packet.h>
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/direct_connect/direct_connect_service.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/slp/found_services_event.h>
#include <processor_comms/system_packets.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {

QString remoteAppDispatchText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

// The fixture library's messages, handed to the client fixture library.
bool remoteAppDispatchIsFixtureLibraryPacket(ProcessorCommsPacket::Type type)
{
    return type == 175 || type == 176 || type == 177 || type == 198 || type == 222;
}

void remoteAppDispatchSetFeedback(FeedbackAction* action, quint8 result)
{
    if (action)
        action->setState(result == 1 ? FeedbackAction::Succeeded : FeedbackAction::Failed);
}

// A processor may call off only what it was doing: a reboot it accepted
// (the list shows it rebooting), not one nobody asked of it.
void remoteAppDispatchSetAbortedState(unsigned int socketId, DiscoveredProcessor::State going,
                                      DiscoveredProcessor::State aborted)
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    if (comms && comms->discoveredProcessors()->processorState(socketId) == going)
        comms->discoveredProcessors()->setTemporaryState(socketId, aborted);
}

} // namespace

bool RemoteManagementApp::fromPeer(unsigned int socketId)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    return comms && comms->isConnectedToPeer() && int(socketId) == comms->connectedPeer();
}

bool RemoteManagementApp::sendToPeer(ProcessorCommsPacket const& packet)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    return comms && comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs);
}

void RemoteManagementApp::handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet)
{
    ProcessorCommsPacket::Type const type = packet->packetType();
    if (_trace_ProcessorComms >= 2)
        _gDebugTrace(_trace_ProcessorComms, "RemoteManagementApp::handleProcessorCommsPacket: %s\n",
                     ProcessorCommsPacket::typeStr(type));

    // Packets about their sender are taken from any connection; every other
    // one only from the connected peer, so that another processor on the
    // network cannot steer this client (a connect answer only from the
    // processor that was asked).
    switch (type) {
    case CancelRebootPacket::TypeCode:
        remoteAppDispatchSetAbortedState(socketId, DiscoveredProcessor::Rebooting, DiscoveredProcessor::RebootAborted);
        return;
    case CancelShutdownPacket::TypeCode:
        remoteAppDispatchSetAbortedState(socketId, DiscoveredProcessor::ShuttingDown,
                                         DiscoveredProcessor::ShutdownAborted);
        return;
    case ProcessorAtrributesResponsePacket::TypeCode:
        handleProcessorAttributes(socketId, packet);
        return;
    case ConnectResponsePacket::TypeCode:
        if (socketId == m_targetProcessor)
            m_sequence->handleConnectResponse(socketId, static_cast<ConnectResponsePacket const*>(packet));
        return;
    case ProjectSavedPacket::TypeCode:
        // The application's saving state ends whoever answers.
        m_projectOperations->handleSaved(socketId, static_cast<ProjectSavedPacket const*>(packet));
        return;
    case RebootShutdownResponsePacket::TypeCode:
        m_goingDownRequests->handleResponse(socketId, static_cast<RebootShutdownResponsePacket const*>(packet));
        return;
    case PromptMessagePacket::TypeCode: {
        // After the dispatch has returned: the box runs an event loop.
        auto const* const question = static_cast<PromptMessagePacket const*>(packet);
        QMetaObject::invokeMethod(this, "handlePromptMessage", Qt::QueuedConnection,
                                  Q_ARG(ProcessorCommsKey, socketId), Q_ARG(QString, question->title),
                                  Q_ARG(QString, question->text));
        return;
    }
    default:
        break;
    }
    if (!fromPeer(socketId))
        return;

    if (remoteAppDispatchIsFixtureLibraryPacket(type)) {
        if (m_clientFixtureLibrary)
            m_clientFixtureLibrary->handleServerMessage(*packet);
        return;
    }
    switch (type) {
    case DisconnectPacket::TypeCode:
        cleanupOnDisconnect();
        return;
    case CancelFileTransferPacket::TypeCode:
        if (MainWindow* const window = MainWindow::get())
            window->fileTransferProgressHandler.cancel();
        return;
    case FirmwareImportedPacket::TypeCode:
        if (static_cast<FirmwareImportedPacket const*>(packet)->value == 1)
            postMessage(remoteAppDispatchText("Error"), remoteAppDispatchText("Processor failed to save the firmware"));
        return;
    case AlertMessagePacket::TypeCode: {
        auto const* const alert = static_cast<AlertMessagePacket const*>(packet);
        postMessage(alert->title, alert->text);
        return;
    }
    case RestoreFactorySettingsResponsePacket::TypeCode:
        remoteAppDispatchSetFeedback(HalcyteActions::restoreFactorySettings,
                                     static_cast<RestoreFactorySettingsResponsePacket const*>(packet)->value);
        return;
    case FormatInternalStorageResponsePacket::TypeCode:
        remoteAppDispatchSetFeedback(HalcyteActions::formatInternalStorage,
                                     static_cast<FormatInternalStorageResponsePacket const*>(packet)->value);
        return;
    case ProcessorPropertiesPacket::TypeCode:
        m_sequence->handleProcessorProperties(socketId, static_cast<ProcessorPropertiesPacket const*>(packet));
        return;
    case LogMessagePacket::TypeCode:
        m_sequence->handleLogMessage(socketId, static_cast<LogMessagePacket const*>(packet));
        return;
    case SharedItemModelEditPacket::TypeCode:
        handleSharedItemModelEdit(socketId, static_cast<SharedItemModelEditPacket const*>(packet));
        return;
    case DateTimePacket::TypeCode:
        if (m_state == State::ConnectionPending)
            m_sequence->handleDateTime();
        return;
    case ProcessorStatusResponsePacket::TypeCode:
        m_sequence->handleProcessorStatusResponse(socketId, static_cast<ProcessorStatusResponsePacket const*>(packet));
        return;
    case RemoteTakeControlRequestPacket::TypeCode:
        m_takeControl->handleRequest(socketId, static_cast<RemoteTakeControlRequestPacket const*>(packet));
        return;
    case CancelRemoteTakeControlPacket::TypeCode:
        m_takeControl->handleCancel(socketId);
        return;
    case NotificationPacket::TypeCode: {
        auto const* const notification = static_cast<NotificationPacket const*>(packet);
        showNotification(notification->id, notification->text, notification->kind);
        return;
    }
    case FilePendingPacket::TypeCode:
        if (m_transferTimer != -1)
            startIncomingFileTimer();
        return;
    case VideoThumbnailPacket::TypeCode: {
        if (m_state != State::ProjectConnected)
            return;
        // After the packet has gone: the configuration takes a copy.
        auto const* const thumbnail = static_cast<VideoThumbnailPacket const*>(packet);
        VideoInputKey const input = thumbnail->input;
        QImage const image = thumbnail->image.copy();
        QCoreApplication::postEvent(this, new RunOnMainEvent(
                                              [this, input, image] {
                                                  if (auto const configuration = getPlatformConfiguration())
                                                      configuration->setVideoThumbnail(input, image);
                                              },
                                              nullptr));
        return;
    }
    case HistogramDataPacket::TypeCode: {
        auto const* const histogram = static_cast<HistogramDataPacket const*>(packet);
        if (m_state != State::ProjectConnected || !histogram->histogram)
            return;
        // The block is shared with the event, so it outlives the packet.
        VideoInputKey const input = histogram->input;
        auto const data = std::make_shared<Histogram const>(*histogram->histogram);
        QCoreApplication::postEvent(this, new RunOnMainEvent(
                                              [this, input, data] {
                                                  if (auto const configuration = getPlatformConfiguration())
                                                      configuration->setHistogramData(input, data);
                                              },
                                              nullptr));
        return;
    }
    case RemoteIoPacket::TypeCode: {
        if (m_state != State::ProjectConnected)
            return;
        bool const received = static_cast<RemoteIoPacket const*>(packet)->value;
        QCoreApplication::postEvent(this, new RunOnMainEvent(
                                              [this, received] {
                                                  if (auto const configuration = getPlatformConfiguration())
                                                      configuration->remoteIoMessageReceivedEvent(received);
                                              },
                                              nullptr));
        return;
    }
    case LogSyncPacket::TypeCode:
        m_sequence->handleLogSyncPacket(socketId, static_cast<LogSyncPacket const*>(packet));
        return;
    case ProjectLibrarySentPacket::TypeCode:
        if (m_state == State::ConnectionPending && !m_connectionCancelled)
            m_sequence->handleProjectLibrarySent();
        return;
    case ProcessorFirmwareLibrarySentPacket::TypeCode:
        if (m_state == State::ConnectionPending)
            m_sequence->handleFirmwareLibrarySent();
        return;
    case SessionDataInfoPacket::TypeCode:
        m_sequence->handleSessionInfo(socketId, static_cast<SessionDataInfoPacket const*>(packet)->value);
        return;
    case ProjectOpenedPacket::TypeCode:
        m_projectOperations->handleOpened(socketId, static_cast<ProjectOpenedPacket const*>(packet));
        return;
    case ProjectImportedPacket::TypeCode:
        m_projectOperations->handleImported(socketId, static_cast<ProjectImportedPacket const*>(packet));
        return;
    case SolvenorProfileAddResponsePacket::TypeCode:
        // Only the processor that was sent the profile answers; after the
        // dispatch has returned, as the box runs an event loop.
        if (!static_cast<SolvenorProfileAddResponsePacket const*>(packet)->value)
            QTimer::singleShot(0, this, [] {
                QMessageBox::warning(MainWindow::get(), remoteAppDispatchText("Add Solvenor Profile"),
                                     remoteAppDispatchText("The selected profile could not be loaded or was invalid."),
                                     QMessageBox::Ok);
            });
        return;
    default:
        // The project, file, prompt, take-control and reboot answers come
        // with the operations that ask for them.
        handleSystemOperationPacket(socketId, packet);
        return;
    }
}

void RemoteManagementApp::handleSharedItemModelEdit(unsigned int, SharedItemModelEditPacket const* packet)
{
    SharedItemModelClient* list = nullptr;
    if (packet->model == SharedItemModelEditPacket::ProjectList)
        list = ProjectLibrary::instance();
    else if (packet->model == SharedItemModelEditPacket::FirmwareList)
        list = ProcessorFirmwareLibrary::instance();
    if (!list)
        return;
    switch (packet->edit) {
    case SharedItemModelEditPacket::InsertRows:
        list->handleInsertedRows(packet->row, packet->rows);
        return;
    case SharedItemModelEditPacket::RemoveRows:
        list->handleRemovedRows(packet->row, int(packet->count));
        return;
    case SharedItemModelEditPacket::ResetRows:
        list->handleModelReset(packet->rows);
        return;
    default:
        return;
    }
}

void RemoteManagementApp::handleProcessorAttributes(unsigned int socketId, ProcessorCommsPacket const* packet)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms)
        return;
    auto const* const answer = static_cast<ProcessorAtrributesResponsePacket const*>(packet);
    SLPService const service
        = DirectConnect::serviceFromAttributes(comms->getSocket(int(socketId)).getRemoteAddress(), answer->getAttributes());
    QCoreApplication::postEvent(comms, new FoundServicesEvent({service}));
}

void RemoteManagementApp::handlePeerDisconnect(unsigned int socketId)
{
    m_goingDownRequests->forget(socketId);
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    if (!fromPeer(socketId)) {
        if (comms)
            comms->discoveredProcessors()->removeProcessor(socketId);
        return;
    }
    if (_trace_ProcessorComms != 0)
        _gDebugTrace(_trace_ProcessorComms, "Connected processor disconnected\n");
    Logging::_gLog(Logging::UserError, remoteAppDispatchText("Disconnected from processor abnormally"));
    QString const serial = comms ? comms->connectedSerial() : QString();
    QString const userName = comms ? comms->connectedUserName() : QString();
    cleanupOnDisconnect();
    if (comms)
        comms->discoveredProcessors()->removeProcessor(socketId);
    postMessage(remoteAppDispatchText("Connection Lost"),
                remoteAppDispatchText("The processor %1 has disconnected abnormally.")
                    .arg(makeProcessorIdentityString(userName, serial)));
}

bool RemoteManagementApp::handleIncomingFile(FileType type, QString const& name, unsigned int size,
                                             QByteArray const& extra)
{
    return m_incomingFiles->begin(type, name, size, extra);
}

bool RemoteManagementApp::handleIncomingFileData(char const* data, unsigned int length)
{
    return m_incomingFiles->receive(data, length);
}

void RemoteManagementApp::handleIncomingFileComplete(bool success)
{
    m_incomingFiles->complete(success);
}
