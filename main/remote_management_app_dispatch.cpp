#include "remote_management_app.h"
#include "app_texts.h"
#include "processor_going_down_requests.h"
#include "processor_message_boxes.h"
#include "remote_incoming_files.h"
#include "remote_packet_dispatch.h"

#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/socket_id.h>

#include <QCoreApplication>

// The application's side of the processor communications: what arrives
// goes to the packet dispatch and the incoming files.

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
    m_packetDispatch->dispatch(socketId, packet);
}

void RemoteManagementApp::handlePeerDisconnect(unsigned int socketId)
{
    m_goingDownRequests->forget(socketId);
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    // A peer that closes while the clean-up after our own disconnect or
    // shutdown is still running (the project's close handles events) only
    // answers what was asked: the clean-up under way finishes the rest.
    if (!fromPeer(socketId) || m_leavingPeer) {
        if (comms)
            comms->discoveredProcessors()->removeProcessor(socketId);
        return;
    }
    if (_trace_ProcessorComms != 0)
        _gDebugTrace(_trace_ProcessorComms, "Connected processor disconnected\n");
    Logging::_gLog(Logging::UserError, remoteAppText("Disconnected from processor abnormally"));
    QString const serial = comms ? comms->connectedSerial() : QString();
    QString const userName = comms ? comms->connectedUserName() : QString();
    cleanupOnDisconnect();
    if (comms)
        comms->discoveredProcessors()->removeProcessor(socketId);
    m_processorMessages->report(remoteAppText("Connection Lost"),
                                remoteAppText("The processor %1 has disconnected abnormally.")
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
