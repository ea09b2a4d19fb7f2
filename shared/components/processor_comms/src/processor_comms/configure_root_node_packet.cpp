#include "configure_root_node_packet.h"
#include "payload_fields.h"

bool ConfigureRootNodePacket::read(InStream& in)
{
    in >> bySelection;
    if (bySelection) {
        devices.clear();
        configuration = QByteArray();
        in >> selection;
        return true;
    }
    selection.clear();
    if (!PayloadFields::readNodeAddresses(in, devices))
        return false;
    in >> configuration;
    return true;
}

bool ConfigureRootNodePacket::write(OutStream& out) const
{
    out << bySelection;
    if (bySelection) {
        out << selection;
        return true;
    }
    PayloadFields::writeNodeAddresses(out, devices);
    out << configuration;
    return true;
}

ProcessorCommsPacket* ConfigureRootNodePacket::create()
{
    return new ConfigureRootNodePacket;
}
