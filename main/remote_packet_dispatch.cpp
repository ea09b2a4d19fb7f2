#include "remote_packet_dispatch.h"
#include "app_texts.h"
#include "processor_going_down_requests.h"
#include "processor_message_boxes.h"
#include "remote_connection_sequence.h"
#include "remote_email_test.h"
#include "remote_management_app.h"
#include "remote_parts_host.h"
#include "remote_project_operations.h"
#include "remote_solvenor_delegate.h"
#include "remote_take_control.h"

#include <appengine/halcyte_actions.h>
#include <appengine/run_on_main_event.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/histogram_data_packet.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/test_notification_response_packet.h>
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

#include <memory>

namespace {

// The fixture library's messages, handed to the client fixture library.
bool remotePacketDispatchIsFixtureLibraryPacket(ProcessorCommsPacket::Type type)
{
    return type == 175 || type == 176 || type == 177 || type == 198 || type == 222;
}

void remotePacketDispatchSetFeedback(FeedbackAction* action, quint8 result)
{
    if (action)
        action->setState(result == 1 ? FeedbackAction::Succeeded : FeedbackAction::Failed);
}

// A processor may call off only what it was doing: a reboot it accepted
// (the list shows it rebooting), not one nobody asked of it.
void remotePacketDispatchSetAbortedState(unsigned int socketId, DiscoveredProcessor::State going,
                                      DiscoveredProcessor::State aborted)
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    if (comms && comms->discoveredProcessors()->processorState(socketId) == going)
        comms->discoveredProcessors()->setTemporaryState(socketId, aborted);
}

} // namespace

RemotePacketDispatch::RemotePacketDispatch(RemoteManagementApp& app, RemotePartsHost& host)
    : m_app(app)
    , m_host(host)
    , m_thumbnails([application = &app](VideoInputKey const& input, QImage const& image) {
        if (application->state() != RemoteManagementApp::State::ProjectConnected)
            return;
        if (auto const configuration = application->getPlatformConfiguration())
            configuration->setVideoThumbnail(input, image);
    })
{
}

void RemotePacketDispatch::forgetVideoThumbnails()
{
    m_thumbnails.cancel();
}

void RemotePacketDispatch::dispatch(unsigned int socketId, ProcessorCommsPacket const* packet)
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
        remotePacketDispatchSetAbortedState(socketId, DiscoveredProcessor::Rebooting, DiscoveredProcessor::RebootAborted);
        return;
    case CancelShutdownPacket::TypeCode:
        remotePacketDispatchSetAbortedState(socketId, DiscoveredProcessor::ShuttingDown,
                                         DiscoveredProcessor::ShutdownAborted);
        return;
    case ProcessorAtrributesResponsePacket::TypeCode:
        handleProcessorAttributes(socketId, packet);
        return;
    case ConnectResponsePacket::TypeCode:
        if (socketId == m_app.targetProcessor())
            m_app.connectionSequence().handleConnectResponse(socketId,
                static_cast<ConnectResponsePacket const*>(packet));
        return;
    case ProjectSavedPacket::TypeCode:
        // The application's saving state ends whoever answers.
        m_app.projectOperations().handleSaved(socketId, static_cast<ProjectSavedPacket const*>(packet));
        return;
    case RebootShutdownResponsePacket::TypeCode:
        m_app.goingDownRequests().handleResponse(socketId, static_cast<RebootShutdownResponsePacket const*>(packet));
        return;
    case PromptMessagePacket::TypeCode: {
        // Asked after the dispatch has returned, one box at a time.
        auto const* const question = static_cast<PromptMessagePacket const*>(packet);
        m_app.processorMessages().ask(socketId, question->title, question->text);
        return;
    }
    default:
        break;
    }
    if (!m_app.fromPeer(socketId))
        return;

    if (remotePacketDispatchIsFixtureLibraryPacket(type)) {
        if (m_host.clientFixtureLibrary())
            m_host.clientFixtureLibrary()->handleServerMessage(*packet);
        return;
    }
    switch (type) {
    case DisconnectPacket::TypeCode:
        m_app.cleanupOnDisconnect();
        return;
    case CancelFileTransferPacket::TypeCode:
        if (MainWindow* const window = MainWindow::get())
            window->fileTransferProgressHandler.cancel();
        return;
    case FirmwareImportedPacket::TypeCode:
        if (static_cast<FirmwareImportedPacket const*>(packet)->value == 1)
            m_app.processorMessages().inform(remoteAppText("Error"), remoteAppText("Processor failed to save the firmware"));
        return;
    case AlertMessagePacket::TypeCode: {
        auto const* const alert = static_cast<AlertMessagePacket const*>(packet);
        m_app.processorMessages().inform(alert->title, alert->text);
        return;
    }
    case RestoreFactorySettingsResponsePacket::TypeCode:
        remotePacketDispatchSetFeedback(HalcyteActions::restoreFactorySettings,
                                     static_cast<RestoreFactorySettingsResponsePacket const*>(packet)->value);
        return;
    case FormatInternalStorageResponsePacket::TypeCode:
        remotePacketDispatchSetFeedback(HalcyteActions::formatInternalStorage,
                                     static_cast<FormatInternalStorageResponsePacket const*>(packet)->value);
        return;
    case ProcessorPropertiesPacket::TypeCode:
        m_app.connectionSequence().handleProcessorProperties(socketId,
            static_cast<ProcessorPropertiesPacket const*>(packet));
        return;
    case LogMessagePacket::TypeCode:
        m_app.connectionSequence().handleLogMessage(socketId, static_cast<LogMessagePacket const*>(packet));
        return;
    case SharedItemModelEditPacket::TypeCode:
        handleSharedItemModelEdit(socketId, static_cast<SharedItemModelEditPacket const*>(packet));
        return;
    case DateTimePacket::TypeCode:
        if (m_app.state() == RemoteManagementApp::State::ConnectionPending)
            m_app.connectionSequence().handleDateTime();
        return;
    case ProcessorStatusResponsePacket::TypeCode:
        m_app.connectionSequence().handleProcessorStatusResponse(socketId,
            static_cast<ProcessorStatusResponsePacket const*>(packet));
        return;
    case RemoteTakeControlRequestPacket::TypeCode:
        m_app.takeControl().handleRequest(socketId, static_cast<RemoteTakeControlRequestPacket const*>(packet));
        return;
    case CancelRemoteTakeControlPacket::TypeCode:
        m_app.takeControl().handleCancel(socketId);
        return;
    case NotificationPacket::TypeCode: {
        auto const* const notification = static_cast<NotificationPacket const*>(packet);
        m_app.showNotification(notification->id, notification->text, notification->kind);
        return;
    }
    case FilePendingPacket::TypeCode:
        if (m_app.transferTimerRunning())
            m_host.startIncomingFileTimer();
        return;
    case VideoThumbnailPacket::TypeCode: {
        if (m_app.state() != RemoteManagementApp::State::ProjectConnected)
            return;
        // Decoded off this thread; a thumbnail the reader refuses clears the
        // input's one, as a file that is no image always has.
        auto const* const thumbnail = static_cast<VideoThumbnailPacket const*>(packet);
        m_thumbnails.decode(thumbnail->input, thumbnail->jpeg);
        return;
    }
    case HistogramDataPacket::TypeCode: {
        auto const* const histogram = static_cast<HistogramDataPacket const*>(packet);
        if (m_app.state() != RemoteManagementApp::State::ProjectConnected || !histogram->histogram)
            return;
        // The block is shared with the event, so it outlives the packet.
        VideoInputKey const input = histogram->input;
        auto const data = std::make_shared<Histogram const>(*histogram->histogram);
        QCoreApplication::postEvent(&m_app, new RunOnMainEvent(
                                              [app = &m_app, input, data] {
                                                  if (auto const configuration = app->getPlatformConfiguration())
                                                      configuration->setHistogramData(input, data);
                                              },
                                              nullptr));
        return;
    }
    case RemoteIoPacket::TypeCode: {
        if (m_app.state() != RemoteManagementApp::State::ProjectConnected)
            return;
        bool const received = static_cast<RemoteIoPacket const*>(packet)->value;
        QCoreApplication::postEvent(&m_app, new RunOnMainEvent(
                                              [app = &m_app, received] {
                                                  if (auto const configuration = app->getPlatformConfiguration())
                                                      configuration->remoteIoMessageReceivedEvent(received);
                                              },
                                              nullptr));
        return;
    }
    case LogSyncPacket::TypeCode:
        m_app.connectionSequence().handleLogSyncPacket(socketId, static_cast<LogSyncPacket const*>(packet));
        return;
    case ProjectLibrarySentPacket::TypeCode:
        if (m_app.state() == RemoteManagementApp::State::ConnectionPending && !m_app.connectionCancelled())
            m_app.connectionSequence().handleProjectLibrarySent();
        return;
    case ProcessorFirmwareLibrarySentPacket::TypeCode:
        if (m_app.state() == RemoteManagementApp::State::ConnectionPending)
            m_app.connectionSequence().handleFirmwareLibrarySent();
        return;
    case SessionDataInfoPacket::TypeCode:
        m_app.connectionSequence().handleSessionInfo(socketId,
            static_cast<SessionDataInfoPacket const*>(packet)->value);
        return;
    case ProjectOpenedPacket::TypeCode:
        m_app.projectOperations().handleOpened(socketId, static_cast<ProjectOpenedPacket const*>(packet));
        return;
    case ProjectImportedPacket::TypeCode:
        m_app.projectOperations().handleImported(socketId, static_cast<ProjectImportedPacket const*>(packet));
        return;
    case SolvenorProfileAddResponsePacket::TypeCode:
        // Only an answer to a profile sent to the peer; shown in turn with
        // the processor's other boxes.
        if (m_app.solvenorDelegate().takeAddAnswer()
            && !static_cast<SolvenorProfileAddResponsePacket const*>(packet)->value)
            m_app.processorMessages().warn(remoteAppText("Add Solvenor Profile"),
                                           remoteAppText("The selected profile could not be loaded or was invalid."));
        return;
    default:
        // The project, file, prompt, take-control and reboot answers come
        // with the operations that ask for them.
        handleSystemOperationPacket(packet);
        return;
    }
}

void RemotePacketDispatch::handleSharedItemModelEdit(unsigned int, SharedItemModelEditPacket const* packet)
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

void RemotePacketDispatch::handleProcessorAttributes(unsigned int socketId, ProcessorCommsPacket const* packet)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms)
        return;
    auto const* const answer = static_cast<ProcessorAtrributesResponsePacket const*>(packet);
    SLPService const service
        = DirectConnect::serviceFromAttributes(comms->getSocket(int(socketId)).getRemoteAddress(), answer->getAttributes());
    QCoreApplication::postEvent(comms, new FoundServicesEvent({service}));
}

bool RemotePacketDispatch::handleSystemOperationPacket(ProcessorCommsPacket const* packet)
{
    switch (packet->packetType()) {
    case IvraCopyDataPacket::TypeCode:
        // After the dispatch has returned: the callback may run dialogs.
        QMetaObject::invokeMethod(
            &m_app,
            [this, data = static_cast<IvraCopyDataPacket const*>(packet)->value] { handleIvraCopyResponse(data); },
            Qt::QueuedConnection);
        return true;
    case TestNotificationResponsePacket::TypeCode:
        m_app.emailTest().handleResponse(static_cast<TestNotificationResponsePacket const*>(packet));
        return true;
    default:
        return false;
    }
}

void RemotePacketDispatch::handleIvraCopyResponse(QByteArray const& data)
{
    auto* const action = m_host.takeIvraCopyAction();
    if (!action)
        return;
    action(data);
}
