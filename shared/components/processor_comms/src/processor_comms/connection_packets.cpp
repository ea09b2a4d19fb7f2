#include "connect_request_packet.h"
#include "connect_response_packet.h"
#include "packet_factory.h"
#include "processor_atrributes_response_packet.h"
#include "processor_properties_packet.h"
#include "single_value_packet.h"

// The packets that open, keep and close a session; the payload-less ones
// register with the others of their kind.
QV_REGISTER_PACKET(ConnectRequestPacket);
QV_REGISTER_PACKET(ConnectResponsePacket);
QV_REGISTER_PACKET(SessionDataInfoPacket);
QV_REGISTER_PACKET(SetProcessorAuthPacket);
QV_REGISTER_PACKET(CheckAuthRequestPacket);
QV_REGISTER_PACKET(CheckAuthResponsePacket);
QV_REGISTER_PACKET(DateTimePacket);
QV_REGISTER_PACKET(RemoteIdPacket);
QV_REGISTER_PACKET(ProcessorAtrributesResponsePacket);
QV_REGISTER_PACKET(ProcessorPropertiesPacket);
