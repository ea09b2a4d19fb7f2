#include "colour_profile_packets.h"
#include "ivra_record_packet.h"
#include "packet_factory.h"
#include "solvenor_profile_upload_packet.h"

// The packets of on-screen colour adjustment and colour-uniformity profiles.
QV_REGISTER_PACKET(IvraRedrawPacket);
QV_REGISTER_PACKET(IvraSeamAdjustmentPacket);
QV_REGISTER_PACKET(IvraModuleAdjustmentPacket);
QV_REGISTER_PACKET(IvraFinaliseAdjustmentPacket);
QV_REGISTER_PACKET(IvraResetAdjustmentPacket);
QV_REGISTER_PACKET(IvraResetPacket);
QV_REGISTER_PACKET(IvraInterruptPacket);
QV_REGISTER_PACKET(IvraCopyRequestPacket);
QV_REGISTER_PACKET(IvraCopyDataPacket);
QV_REGISTER_PACKET(SolvenorProfileRemovePacket);
QV_REGISTER_PACKET(SolvenorProfileUploadPacket);
QV_REGISTER_PACKET(SolvenorProfileAddResponsePacket);
