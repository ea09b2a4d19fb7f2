#include "comm_message_packet.h"
#include "file_chunk_packet.h"
#include "file_header_packet.h"
#include "new_project_packet.h"
#include "packet_factory.h"
#include "project_imported_packet.h"
#include "project_opened_packet.h"
#include "project_saved_packet.h"
#include "shared_item_model_edit_packet.h"
#include "single_value_packet.h"
#include "string_list_packet.h"

// The packets of projects, file transfer, replication and the shared lists;
// the payload-less ones register with the others of their kind.
QV_REGISTER_PACKET(FileHeaderPacket);
QV_REGISTER_PACKET(FileChunkPacket);
QV_REGISTER_PACKET(NewProjectPacket);
QV_REGISTER_PACKET(OpenProjectPacket);
QV_REGISTER_PACKET(ProjectOpenedPacket);
QV_REGISTER_PACKET(ProjectRequestPacket);
QV_REGISTER_PACKET(SaveProjectAsPacket);
QV_REGISTER_PACKET(ProjectSavedPacket);
QV_REGISTER_PACKET(ProjectImportedPacket);
QV_REGISTER_PACKET(CommMessagePacket);
QV_REGISTER_PACKET(DeleteProjectsPacket);
QV_REGISTER_PACKET(FirmwareReloadPacket);
QV_REGISTER_PACKET(DeleteProcessorFirmwarePacket);
QV_REGISTER_PACKET(SharedItemModelEditPacket);
