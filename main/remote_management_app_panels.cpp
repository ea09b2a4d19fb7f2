#include "remote_management_app.h"

#include "ivra_adjacency_progress.h"
#include "ivra_mode_operations.h"

#include <appengine/notifications/email_settings_model.h>
#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <os/logging.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/panel_parameter_packet_splitter.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/reset_panels_packet.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QTimer>

#include <memory>

// What the editor, the panel views and the on-screen adjustment tool ask
// of the connected processor's hardware, and the test e-mail's round trip.

namespace {

bool remoteAppPanelsHasPeer()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    return comms && comms->isConnectedToPeer();
}

void remoteAppPanelsDropped(int dropped)
{
    if (dropped > 0)
        Logging::_gLog(135, QStringLiteral("%1 panel parameter value(s) too large for a packet were not sent").arg(dropped));
}

} // namespace

void RemoteManagementApp::setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid,
                                            QByteArray const& bytes, bool)
{
    if (!remoteAppPanelsHasPeer())
        return;
    int dropped = 0;
    for (SetPanelParametersPacket const& packet :
         PanelParameterPacketSplitter::split(panels, std::vector<PIDValue>{{pid, bytes}}, &dropped))
        sendToPeer(packet);
    remoteAppPanelsDropped(dropped);
}

void RemoteManagementApp::setPanelParameters(ParameterWritesByPanel const& writes, bool)
{
    if (!remoteAppPanelsHasPeer())
        return;
    std::map<NodeAddress, std::vector<PIDValue>> devices;
    for (auto const& [address, list] : writes)
        devices[address].assign(list.begin(), list.end());
    int dropped = 0;
    for (SetPanelParametersPacket2 const& packet : PanelParameterPacketSplitter::split(devices, &dropped))
        sendToPeer(packet);
    remoteAppPanelsDropped(dropped);
}

void RemoteManagementApp::resetPanels(std::set<NodeAddress> const& panels)
{
    if (!remoteAppPanelsHasPeer())
        return;
    ResetPanelsPacket request;
    request.devices = panels;
    sendToPeer(request);
}

void RemoteManagementApp::configureRootNodes(bitvector const& selection)
{
    if (!remoteAppPanelsHasPeer())
        return;
    ConfigureRootNodePacket request;
    request.bySelection = true;
    request.selection = selection;
    sendToPeer(request);
}

void RemoteManagementApp::configureRootNodes(std::set<NodeAddress> const& rootNodes, QByteArray const& configuration)
{
    if (!remoteAppPanelsHasPeer())
        return;
    ConfigureRootNodePacket request;
    request.bySelection = false;
    request.devices = rootNodes;
    request.configuration = configuration;
    sendToPeer(request);
}

namespace {

template <typename Packet, typename Record>
void remoteAppPanelsSendIvra(RemoteManagementApp& app, Record const& data,
                             bool (RemoteManagementApp::*send)(ProcessorCommsPacket const&))
{
    if (app.mode() != RemoteManagementApp::RemoteMode || !remoteAppPanelsHasPeer())
        return;
    (app.*send)(Packet(data));
}

} // namespace

void RemoteManagementApp::sendIvraRedrawEvent(IvraRedrawData const& data)
{
    remoteAppPanelsSendIvra<IvraRedrawPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data)
{
    remoteAppPanelsSendIvra<IvraSeamAdjustmentPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data)
{
    remoteAppPanelsSendIvra<IvraModuleAdjustmentPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData const& data)
{
    remoteAppPanelsSendIvra<IvraFinaliseAdjustmentPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data)
{
    remoteAppPanelsSendIvra<IvraResetAdjustmentPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraResetEvent(IvraResetData const& data)
{
    remoteAppPanelsSendIvra<IvraResetPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::sendIvraInterruptEvent(IvraInterruptData const& data)
{
    remoteAppPanelsSendIvra<IvraInterruptPacket>(*this, data, &RemoteManagementApp::sendToPeer);
}

void RemoteManagementApp::beginEnterIvraMode(bool showProgress)
{
    if (m_mode != RemoteMode || !remoteAppPanelsHasPeer())
        return;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<IvraAdjacentFixtures> adjacency(Archive::getMod(Halcyte::ivraAdjacentFixturesTag));
        if (adjacency)
            adjacency->requested = true;
        context.commit();
    } catch (Archive::archive_exception const&) {
        // The processor works the adjacencies out on its own schedule then;
        // the mode is entered all the same.
    }
    QCoreApplication::processEvents();
    std::unique_ptr<IvraAdjacencyProgress> dialog(showProgress ? IvraAdjacencyProgress::create(MainWindow::get())
                                                               : nullptr);
    if (!dialog) {
        ivraMode().enterIvraMode();
        return;
    }
    connect(dialog.get(), &QDialog::accepted, this, [this] { ivraMode().enterIvraMode(); });
    dialog->initialise();
    dialog->exec();
}
