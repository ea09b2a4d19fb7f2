#include "remote_management_app.h"
#include "app_texts.h"
#include "processor_going_down_requests.h"
#include "remote_email_test.h"
#include "shipped_processor_firmware.h"

#include <main/project/project_session.h>

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_actions.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/reload_panel_firmware_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/socket_id.h>
#include <processor_comms/string_list_packet.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_response_packet.h>
#include <widgets/connection/import_processor_firmware_dialog.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QMessageBox>

// Firmware, factory reset, format, failover, shutting down and restarting
// processors, and the adjustment data copied to and from the processor.

namespace {

DiscoveredProcessorsModel* remoteAppSystemProcessors()
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->discoveredProcessors() : nullptr;
}

bool remoteAppSystemHasPeer()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    return comms && comms->isConnectedToPeer();
}

// The processor's platforms that can fail over to a partner.
constexpr quint64 remoteAppSystemFailoverFlag = 0x800000;

// An OK/Cancel question about stored firmware on the main window; whether
// the user went on.
bool remoteAppSystemConfirm(QString const& title, QString const& icon, QString const& text)
{
    QMessageBox box(MainWindow::get());
    box.setWindowTitle(title);
    box.setIconPixmap(Gorvik::getDpiScaledPixmap(icon, 32));
    box.setText(text);
    box.setInformativeText(remoteAppText("Are you sure?"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() != QMessageBox::Cancel;
}

// Sends a firmware file to connection id; with save the processor keeps it
// (refused when it already holds a file of that name).
bool remoteAppSystemSendFirmware(unsigned int id, QString const& path, bool save)
{
    QString const name = QFileInfo(path).fileName();
    if (save) {
        ProcessorFirmwareLibrary* const library = ProcessorFirmwareLibrary::instance();
        if (library && library->firmwareExists(name)) {
            QMessageBox::critical(MainWindow::get(), remoteAppText("Import Firmware"),
                                  remoteAppText("%1 already exists on the processor").arg(name));
            return false;
        }
    }
    ProgressHandler* progress = nullptr;
    MainWindow* const window = MainWindow::get();
    if (window) {
        window->fileTransferProgressHandler.setText(remoteAppText("Sending firmware to processor..."));
        window->fileTransferProgressHandler.setSubtext(QString());
        window->fileTransferProgressHandler.clearCancel();
        window->fileTransferProgressHandler.direction = 0;
        progress = &window->fileTransferProgressHandler;
    }
    QByteArray metadata;
    {
        QDataStream stream(&metadata, QIODevice::WriteOnly);
        stream << save;
    }
    ProcessorComms* const comms = ProcessorComms::instance();
    bool const sent = comms && comms->sendFile(id, FileType::ProcessorFirmware, path, metadata, progress);
    if (!sent && !(window && window->fileTransferProgressHandler.isCancelled()))
        QMessageBox::critical(MainWindow::get(), remoteAppText("Import Firmware"),
                              remoteAppText("Failed to send the firmware to the processor"));
    return sent;
}

// The shipped firmware file for the listed processor's platform, when the
// platform has one and the file is in the folder.
std::optional<QFileInfo> remoteAppSystemShippedFirmware(QString const& folder, unsigned int id)
{
    DiscoveredProcessorsModel* const processors = remoteAppSystemProcessors();
    if (!processors)
        return std::nullopt;
    return ShippedProcessorFirmware::find(folder, processors->platform(id));
}

} // namespace

QString RemoteManagementApp::shippedFirmwareFolder() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
}

bool RemoteManagementApp::hasCompatibleFirmware(unsigned int id) const
{
    return remoteAppSystemShippedFirmware(shippedFirmwareFolder(), id).has_value();
}

bool RemoteManagementApp::reloadProcessorFirmware(unsigned int id)
{
    if (m_state != State::Idle)
        return false;
    std::optional<QFileInfo> const file = remoteAppSystemShippedFirmware(shippedFirmwareFolder(), id);
    if (!file) {
        handleNotifyMessage(remoteAppText("Reload Processor Firmware"),
                            remoteAppText("Cannot find processor firmware. Try reinstalling Quorvel Remote."));
        return false;
    }
    m_softConnection = true;
    bool started = false;
    if (connectToProcessor(id) && m_state == State::SoftConnected) {
        started = remoteAppSystemSendFirmware(id, file->absoluteFilePath(), false);
        if (!started)
            disconnectFromProcessorInternal();
    }
    m_softConnection = false;
    // A connection or upload that never started is no reload under way.
    return started;
}

QString RemoteManagementApp::chooseProcessorFirmware()
{
    return FilePicker::browseForProcessorFirmware(MainWindow::get(), nullptr);
}

void RemoteManagementApp::reloadProcessorFirmware()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms || !comms->isConnectedToPeer())
        return;
    QString const path = chooseProcessorFirmware();
    if (path.isEmpty())
        return;
    ImportProcessorFirmwareDialog dialog(MainWindow::get());
    int const result = dialog.exec();
    if (result != ImportProcessorFirmwareDialog::Save && result != ImportProcessorFirmwareDialog::DoNotSave)
        return;
    // The dialog ran an event loop: the processor may have gone meanwhile.
    if (!comms->isConnectedToPeer())
        return;
    remoteAppSystemSendFirmware(unsigned(comms->connectedPeer()), path, result == ImportProcessorFirmwareDialog::Save);
}

void RemoteManagementApp::reloadProcessorFirmware(QString const& name)
{
    if (name.isEmpty() || !remoteAppSystemHasPeer())
        return;
    if (!remoteAppSystemConfirm(remoteAppText("Reload Firmware"), QStringLiteral(":/icons/firmware_reload_32x32.png"),
                                remoteAppText("You will be disconnected from the processor.")))
        return;
    FirmwareReloadPacket const request(name);
    if (!sendToPeer(request))
        Logging::_gLog(135, "Failed to send the firmware reload request");
}

void RemoteManagementApp::deleteProcessorFirmware(QString const& name, bool withoutConfirmation)
{
    if (!remoteAppSystemHasPeer())
        return;
    if (!withoutConfirmation
        && !remoteAppSystemConfirm(
            remoteAppText("Delete Firmware"), QStringLiteral(":/icons/firmware_delete_32x32.png"),
            remoteAppText("The firmware, %1, will be removed from the processor.").arg(QFileInfo(name).fileName())))
        return;
    DeleteProcessorFirmwarePacket request;
    request.items << name;
    if (!sendToPeer(request))
        Logging::_gLog(135, "Failed to send the firmware delete request");
}

void RemoteManagementApp::reloadPanelFirmwareInternal(bitvector const& panels)
{
    if (!remoteAppSystemHasPeer())
        return;
    ReloadPanelFirmwarePacket const request(panels);
    if (!sendToPeer(request))
        Logging::_gLog(135, "Failed to send the panel firmware reload request");
}

namespace {

// The request of a maintenance action and its feedback.
bool remoteAppSystemMaintenance(RemoteManagementApp& app, ProcessorCommsPacket const& request, FeedbackAction* action,
                                bool (RemoteManagementApp::*send)(ProcessorCommsPacket const&))
{
    if (app.projectSession().hasCurrentProject())
        return false;
    if (!remoteAppSystemHasPeer())
        return true;
    bool const sent = (app.*send)(request);
    if (action)
        action->setState(sent ? FeedbackAction::InProgress : FeedbackAction::Failed);
    return sent;
}

} // namespace

bool RemoteManagementApp::restoreFactorySettingsInternal()
{
    return remoteAppSystemMaintenance(*this, RestoreFactorySettingsPacket(), HalcyteActions::restoreFactorySettings,
                                      &RemoteManagementApp::sendToPeer);
}

bool RemoteManagementApp::formatInternalStorageInternal()
{
    return remoteAppSystemMaintenance(*this, FormatInternalStoragePacket(), HalcyteActions::formatInternalStorage,
                                      &RemoteManagementApp::sendToPeer);
}

bool RemoteManagementApp::requestFailover()
{
    std::shared_ptr<PlatformDefinition const> const definition = getPlatformDefinition();
    if (!definition || !(definition->capabilityFlags() & remoteAppSystemFailoverFlag))
        return false;
    return sendToPeer(FailoverRequestPacket());
}

bool RemoteManagementApp::shutdownProcessor()
{
    return shutdownConnectedProcessor();
}

void RemoteManagementApp::shutdownProcessor(unsigned int id)
{
    m_goingDownRequests->send(id, ShutdownPacket(), "Failed to send shutdown\n");
}

void RemoteManagementApp::rebootProcessor(unsigned int id)
{
    m_goingDownRequests->send(id, RebootPacket(), "Failed to send reboot\n");
}

void RemoteManagementApp::getIvraParameterData(void (*callback)(QByteArray const&))
{
    // A second request replaces the first's callback: one answer can only
    // serve one caller, and the latest asked last.
    if (!sendToPeer(IvraCopyRequestPacket())) {
        Logging::_gLog(135, "Failed to send the adjustment copy request");
        return;
    }
    m_ivraCopyAction = callback;
}

void RemoteManagementApp::applyParameterDataToModules(QByteArray const& data)
{
    if (!sendToPeer(IvraCopyDataPacket(data)))
        Logging::_gLog(135, "Failed to send the adjustment data");
}
