#include "processor_properties.h"

#include "authentication_checker.h"
#include "processor_comms.h"
#include "processor_properties_packet.h"
#include "single_value_packet.h"
#include "socket_id.h"

#include <os/debug.h>

namespace {

ProcessorProperties* instance = nullptr;

// The communications when a processor is connected, else null.
ProcessorComms* connectedComms()
{
    ProcessorComms* comms = ProcessorComms::instance();
    return comms && comms->isConnectedToPeer() ? comms : nullptr;
}

bool sendToPeer(ProcessorComms* comms, ProcessorCommsPacket const& packet)
{
    return comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs);
}

} // namespace

ProcessorProperties::ProcessorProperties()
{
    qRegisterMetaType<Data>("ProcessorProperties::Data");
}

void ProcessorProperties::create()
{
    G_ASSERT(!instance);
    instance = new ProcessorProperties;
}

ProcessorProperties* ProcessorProperties::get()
{
    G_ASSERT(instance);
    return instance;
}

void ProcessorProperties::cleanup()
{
    delete instance;
    instance = nullptr;
}

ProcessorProperties& ProcessorProperties::operator=(Data const& data)
{
    Data const old = m_data;
    m_data = data;
    emit changed(old, m_data);
    return *this;
}

void ProcessorProperties::setLogLevel(int level)
{
    Data const old = m_data;
    m_data.logLevel = quint8(level);
    emit changed(old, m_data);
    commit();
}

bool ProcessorProperties::commit()
{
    ProcessorComms* const comms = connectedComms();
    if (!comms)
        return false;
    ProcessorPropertiesPacket packet;
    packet.properties = m_data;
    return sendToPeer(comms, packet);
}

bool ProcessorProperties::commit(Data const& data)
{
    ProcessorComms* const comms = connectedComms();
    if (!comms)
        return false;
    ProcessorPropertiesPacket packet;
    packet.properties = data;
    if (!sendToPeer(comms, packet))
        return false;
    *this = data;
    return true;
}

bool ProcessorProperties::setAuthDigest(QByteArray const& digest)
{
    // The flag must not claim a password the processor never received.
    ProcessorComms* const comms = connectedComms();
    if (!comms || !sendToPeer(comms, SetProcessorAuthPacket(digest)))
        return false;
    m_data.hasPassword = !digest.isEmpty();
    return true;
}

bool ProcessorProperties::checkAuthentication(QByteArray const& digest)
{
    auto* remote = dynamic_cast<AuthenticationChecker*>(ProcessorComms::instance());
    return remote && remote->checkAuthentication(digest);
}

void ProcessorProperties::resetToDefaults()
{
    if (ProcessorComms* comms = connectedComms()) {
        ProcessorPropertiesPacket packet;
        sendToPeer(comms, packet);
    }
}

bool ProcessorProperties::networkSettingsChanged(Data const& a, Data const& b)
{
    return a.dhcpEnabled != b.dhcpEnabled || a.ipAddress != b.ipAddress || a.subnetMask != b.subnetMask
           || a.defaultGateway != b.defaultGateway || a.commsPort != b.commsPort;
}
