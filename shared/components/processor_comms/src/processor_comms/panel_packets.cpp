/*
 * Defines the global registration objects that put these packets' creators into the factory table
 * before main. Without its line here a class still compiles, but PacketFactory::create returns
 * null for its code unless it is registered elsewhere.
 */
#include "configure_root_node_packet.h"
#include "packet_factory.h"
#include "panel_firmware_versions_packet.h"
#include "reload_panel_firmware_packet.h"
#include "reset_panels_packet.h"
#include "set_panel_firmware_request_packet.h"
#include "set_panel_firmware_response_packet.h"
#include "set_panel_parameters_packet.h"
#include "set_panel_parameters_packet2.h"

// The packets that act on the panels behind a processor.
QV_REGISTER_PACKET(ReloadPanelFirmwarePacket);
QV_REGISTER_PACKET(SetPanelParametersPacket);
QV_REGISTER_PACKET(SetPanelParametersPacket2);
QV_REGISTER_PACKET(ResetPanelsPacket);
QV_REGISTER_PACKET(ConfigureRootNodePacket);
QV_REGISTER_PACKET(SetPanelFirmwareRequestPacket);
QV_REGISTER_PACKET(SetPanelFirmwareResponsePacket);
QV_REGISTER_PACKET(PanelFirmwareVersionsPacket);
