/*
 * Keeps one settings record for the connected processor and sends edits of it. The sending methods
 * look up the communications through connectedComms, give up when that is null, and otherwise hand
 * a locally built packet to sendToPeer. A change of the cached record is announced through changed
 * with the record before and after. create must come before the first get.
 */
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

// Sends a properties record; false without a processor or when the send failed.
bool sendProperties(ProcessorProperties::Data const& data)
{
    ProcessorComms* const comms = connectedComms();
    if (!comms)
        return false;
    ProcessorPropertiesPacket packet;
    packet.properties = data;
    return sendToPeer(comms, packet);
}

} // namespace

ProcessorProperties::ProcessorProperties()
{
    // The signal spells its argument type with this name, and Qt needs it registered to carry the
    // record through a queued connection.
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
    // The null lets create run again and makes a late get assert instead of returning a dangling
    // pointer.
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
    // The cache changes before commit because commit sends the cached record.
    m_data.logLevel = quint8(level);
    emit changed(old, m_data);
    commit();
}

bool ProcessorProperties::commit()
{
    return sendProperties(m_data);
}

bool ProcessorProperties::commit(Data const& data)
{
    if (!sendProperties(data))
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
    // The pages hold copies of the record; they must hear of the new flag.
    Data const old = m_data;
    m_data.hasPassword = !digest.isEmpty();
    emit changed(old, m_data);
    return true;
}

bool ProcessorProperties::checkAuthentication(QByteArray const& digest)
{
    // The cast also gives null when there is no communications object, so that case answers false
    // like an object that cannot check passwords.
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
    // The ports are optionals: two absent ports are equal, and an absent one differs from a port
    // that is set.
    return a.dhcpEnabled != b.dhcpEnabled || a.ipAddress != b.ipAddress || a.subnetMask != b.subnetMask
           || a.defaultGateway != b.defaultGateway || a.commsPort != b.commsPort;
}
