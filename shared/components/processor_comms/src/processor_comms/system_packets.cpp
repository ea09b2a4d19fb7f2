#include "alert_message_packet.h"
#include "fan_status_packet.h"
#include "histogram_data_packet.h"
#include "log_message_packet.h"
#include "log_sync_packet.h"
#include "notification_packet.h"
#include "packet_factory.h"
#include "processor_status_response_packet.h"
#include "prompt_message_packet.h"
#include "reboot_shutdown_response_packet.h"
#include "system_packets.h"
#include "test_notification_event_request_packet.h"
#include "test_notification_response_packet.h"
#include "video_thumbnail_packet.h"

// System control, status, log and notification packets.
QV_REGISTER_PACKET(RestoreFactorySettingsPacket);
QV_REGISTER_PACKET(FormatInternalStoragePacket);
QV_REGISTER_PACKET(ShutdownPacket);
QV_REGISTER_PACKET(RebootPacket);
QV_REGISTER_PACKET(ProcessorStatusRequestPacket);
QV_REGISTER_PACKET(FailoverRequestPacket);
QV_REGISTER_PACKET(StatusExportDataRequestPacket);
QV_REGISTER_PACKET(CancelRebootPacket);
QV_REGISTER_PACKET(CancelShutdownPacket);
QV_REGISTER_PACKET(CancelRemoteTakeControlPacket);
QV_REGISTER_PACKET(FirmwareImportedPacket);
QV_REGISTER_PACKET(RestoreFactorySettingsResponsePacket);
QV_REGISTER_PACKET(FormatInternalStorageResponsePacket);
QV_REGISTER_PACKET(RemoteTakeControlRequestPacket);
QV_REGISTER_PACKET(RemoteTakeControlResponsePacket);
QV_REGISTER_PACKET(PromptMessageResponsePacket);
QV_REGISTER_PACKET(RebootPasswordPacket);
QV_REGISTER_PACKET(ShutdownPasswordPacket);
QV_REGISTER_PACKET(RemoteIoPacket);
QV_REGISTER_PACKET(AlertMessagePacket);
QV_REGISTER_PACKET(RebootShutdownResponsePacket);
QV_REGISTER_PACKET(ProcessorStatusResponsePacket);
QV_REGISTER_PACKET(LogMessagePacket);
QV_REGISTER_PACKET(LogSyncPacket);
QV_REGISTER_PACKET(VideoThumbnailPacket);
QV_REGISTER_PACKET(HistogramDataPacket);
QV_REGISTER_PACKET(FanStatusPacket);
QV_REGISTER_PACKET(PromptMessagePacket);
QV_REGISTER_PACKET(NotificationPacket);
QV_REGISTER_PACKET(TestNotificationEventRequestPacket);
QV_REGISTER_PACKET(TestNotificationResponsePacket);
