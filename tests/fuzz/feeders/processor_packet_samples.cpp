/*
 * Builds a fixed table that pairs a printable name with a function making one filled packet.
 * Building the table creates no packet: the caller runs an entry's make, gets a fresh heap object
 * through the base class pointer and has to delete it. Packets that need no values or a single
 * constructor argument go through two small templates, and the others set their fields in a
 * lambda. Sample values are mostly chosen so that neighbouring fields, bytes or indices differ,
 * which lets a swap, a truncation or a lost sign show after a round trip. The constants at the top
 * are shared by many entries and are never changed.
 */
#include "processor_packet_samples.h"

#include <processor_comms/alert_message_packet.h>
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/comm_message_packet.h>
#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/fan_status_packet.h>
#include <processor_comms/file_chunk_packet.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/fixture_lib_add_pack_reply_packet.h>
#include <processor_comms/fixture_lib_delete_packs_packet.h>
#include <processor_comms/fixture_lib_export_pack_packet.h>
#include <processor_comms/fixture_lib_op_info_packet.h>
#include <processor_comms/fixture_lib_operation.h>
#include <processor_comms/fixture_lib_op_progress_packet.h>
#include <processor_comms/fixture_lib_pack_order_packet.h>
#include <processor_comms/fixture_lib_pack_prefs_packet.h>
#include <processor_comms/fixture_lib_reorder_packs_packet.h>
#include <processor_comms/fixture_lib_restore_defs_packet.h>
#include <processor_comms/fixture_lib_set_pref_packet.h>
#include <processor_comms/histogram_data_packet.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/panel_firmware_versions_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/reload_panel_firmware_packet.h>
#include <processor_comms/reset_panels_packet.h>
#include <processor_comms/root_node_configuration.h>
#include <processor_comms/set_panel_firmware_request_packet.h>
#include <processor_comms/set_panel_firmware_response_packet.h>
#include <processor_comms/set_panel_parameters_packet.h>
#include <processor_comms/set_panel_parameters_packet2.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/solvenor_profile_upload_packet.h>
#include <processor_comms/string_list_packet.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>
#include <processor_comms/video_thumbnail_packet.h>

#include <QDateTime>
#include <QUuid>

namespace {

// Must stay above kPack, which is built from it: objects in one source file are initialised in the
// order they are defined. Its sixteen bytes all differ, so a byte put in the wrong place gives
// another id.
QUuid const kId(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));

// Gives a maker for a packet built from one argument. P is named by the caller and T is deduced,
// so a cast such as quint8(1) at the call decides the type that P's constructor is handed. P has
// to derive from ProcessorCommsPacket, or the pointer would not convert.
template <typename P, typename T>
std::function<ProcessorCommsPacket*()> valueOf(T value)
{
    // The value is copied into the closure, so the argument may be a temporary and each call
    // starts from the same value. Inside the closure the copy is const, so P's constructor must
    // accept a const T.
    return [value] { return new P(value); };
}

// Gives a maker for a packet with nothing to fill in. It also serves for the bare form of packets
// that do have fields, such as the file chunk without data.
template <typename P>
std::function<ProcessorCommsPacket*()> empty()
{
    // No field is set here, so the sample holds what P's own default constructor and member
    // initialisers give it. A plain number in P with neither would be indeterminate, and the
    // sample would differ from run to run.
    return [] { return new P; };
}

// Panels 0, 9 and 2199 of a root-node selection.
bitvector somePanels()
{
    // The size is one more than the highest index set below, so 2199 is the last bit. Counted
    // eight to a byte, 0 is in the first byte, 9 in the second, and 2199 is the last bit of the
    // 275th and final byte, so both ends of the selection are exercised.
    bitvector panels(2200);
    panels.set(0);
    panels.set(9);
    panels.set(2199);
    return panels;
}

// The four bytes of 0x03020100 differ, so a reversed byte order turns it into 0x00010203. The last
// argument, 2, is what sets this pack apart from the second one in the pack order sample.
FixturePackId const kPack(kId, 0x03020100, 2);
// Three different values, so arguments written or read in the wrong order give an unequal key.
FixTemplateKey const kKey(0x032C, 0x12, 0x34);

} // namespace

// Each call returns the same table, so references to its entries stay good until the statics are
// destroyed at program end. The lambdas read kId, kPack and kKey when they run, not when the table
// is built, so make must not be called from another file's static initialiser, which may run
// before those constants exist.
std::vector<ProcessorPacketSample> const& processorPacketSamples()
{
    // Built on the first call, and the language makes that safe against several threads calling at
    // once. The entries are copied out of the initialiser list, so whatever a maker captures has
    // to be copyable.
    static std::vector<ProcessorPacketSample> const table = {
        {"CONNECT_REQUEST",
         [] {
             auto* p = new ConnectRequestPacket;
             p->soft = true;
             // Four bytes: 00, ff, 7f and 80. The leading zero would cut the digest to nothing if
             // it were handled as a C string, and 7f and 80 lie on either side of the sign change
             // of a signed byte.
             p->digest = QByteArray::fromHex("00ff7f80");
             return p;
         }},
        {"CONNECT_RESPONSE status",
         [] {
             auto* p = new ConnectResponsePacket;
             // This result comes with hardwareStatus and leaves text alone; the next sample of the
             // same class has result 3 with text and leaves hardwareStatus alone. Keep both, as
             // each covers a different combination of fields.
             p->result = 4;
             p->hardwareStatus = 0x00104800;
             return p;
         }},
        {"CONNECT_RESPONSE text",
         [] {
             auto* p = new ConnectResponsePacket;
             p->result = 3;
             p->text = QStringLiteral("Main stage");
             return p;
         }},
        {"DISCONNECT", empty<DisconnectPacket>()},
        {"HEARTBEAT_REQUEST", empty<HeartbeatRequestPacket>()},
        {"HEARTBEAT_RESPONSE", empty<HeartbeatResponsePacket>()},
        {"PROCESSOR_PROPERTIES_REQUEST", empty<ProcessorPropertiesRequestPacket>()},
        {"PROCESSOR_PROPERTIES",
         [] {
             auto* p = new ProcessorPropertiesPacket;
             p->properties.userName = QStringLiteral("Stage left");
             p->properties.dhcpEnabled = true;
             p->properties.logLevel = ProcessorProps::Verbose;
             p->properties.hasPassword = true;
             // Above 32767, so a signed 16-bit reading would turn it negative (37564 - 65536 =
             // -27972). The next sample leaves the port as the default constructor sets it.
             p->properties.commsPort = quint16(37564);
             return p;
         }},
        {"PROCESSOR_PROPERTIES without port", empty<ProcessorPropertiesPacket>()},
        {"SET_PROCESSOR_AUTH", valueOf<SetProcessorAuthPacket>(QByteArray("digest"))},
        {"CHECK_AUTH_REQUEST", valueOf<CheckAuthRequestPacket>(QByteArray(32, 'd'))},
        {"CHECK_AUTH_RESPONSE", valueOf<CheckAuthResponsePacket>(true)},
        {"DATE_TIME", valueOf<DateTimePacket>(QDateTime(QDate(2026, 12, 13), QTime(16, 40, 5), Qt::UTC))},
        {"DATE_TIME_REQUEST", empty<DateTimeRequestPacket>()},
        {"REMOTE_ID", valueOf<RemoteIdPacket>(kId)},
        {"HEARTBEAT_COMMS_ID", empty<HeartbeatCommsIdPacket>()},
        {"PROCESSOR_ATTRIBUTES_REQUEST", empty<ProcessorAtrributesRequestPacket>()},
        {"PROCESSOR_ATTRIBUTES_RESPONSE",
         [] {
             auto* p = new ProcessorAtrributesResponsePacket;
             // Two parenthesised key=value pairs joined by a comma. The first value has a space in
             // it and the second key has a dot, so neither can be taken as a separator.
             p->attributes = QStringLiteral("(name=Stage left),(heartbeat.tcpport=37565)");
             return p;
         }},
        {"SESSION_DATA_REQUEST", empty<SessionDataRequestPacket>()},
        {"SESSION_DATA_INFO", valueOf<SessionDataInfoPacket>(kId)},
        {"FILE_HEADER",
         [] {
             auto* p = new FileHeaderPacket;
             p->fileType = 14;
             p->name = QStringLiteral("stage.qfpz");
             // Needs more than 16 bits: cut to 16 it would read 57920.
             p->size = 123456;
             // Adjacent literals are joined before fromHex sees them, giving 44 digits and so 22
             // bytes: sixteen from 00 to ff in steps of 0x11, then 00 00 00 01, 03 and 01.
             p->metadata = QByteArray::fromHex("00112233445566778899aabbccddeeff0000000103" "01");
             return p;
         }},
        {"FILE_CHUNK",
         [] {
             auto* p = new FileChunkPacket;
             // 513 is 0x0201, so reading its two bytes in the wrong order gives 258.
             p->sequence = 513;
             p->data = QByteArray(1024, 'c');
             return p;
         }},
        {"FILE_CHUNK empty", empty<FileChunkPacket>()},
        {"CANCEL_FILE_TRANSFER", empty<CancelFileTransferPacket>()},
        {"NEW_PROJECT",
         [] {
             auto* p = new NewProjectPacket;
             p->data.platform = 6;
             p->data.name = QStringLiteral("Arena");
             // The whole capacity is assigned first and its two flags after it. In the other order
             // this assignment would overwrite the flags with those of the new object.
             p->data.capacity = CanvasCapacity(QSize(3840, 2160), FrameRate{59.94, true});
             p->data.capacity.custom = true;
             p->data.capacity.ultraLowLatency = true;
             // A separate field from capacity.ultraLowLatency above, despite the similar name;
             // both are set.
             p->data.lowLatency = true;
             p->data.hdrEnabled = true;
             // Bits 0, 2 and 31. The top bit shows whether the mask stays unsigned, and the gap at
             // bit 1 shows that it is a set of bits and not a count.
             p->data.enabledLoops = 0x80000005;
             p->data.failoverDefaultState = 2;
             return p;
         }},
        {"OPEN_PROJECT", valueOf<OpenProjectPacket>(QStringLiteral("Arena"))},
        {"PROJECT_OPENED",
         [] {
             auto* p = new ProjectOpenedPacket;
             p->result = 1;
             p->name = QStringLiteral("Arena");
             return p;
         }},
        {"PROJECT_REQUEST", valueOf<ProjectRequestPacket>(QStringLiteral("Arena"))},
        {"SAVE_PROJECT_AS", valueOf<SaveProjectAsPacket>(QStringLiteral("Arena 2"))},
        {"PROJECT_SAVED",
         [] {
             auto* p = new ProjectSavedPacket;
             p->result = 2;
             p->name = QStringLiteral("Arena 2");
             p->uniqueId = kId;
             return p;
         }},
        {"PROJECT_IMPORTED",
         [] {
             auto* p = new ProjectImportedPacket;
             p->name = QStringLiteral("Imported");
             p->result = 2;
             return p;
         }},
        {"DELETE_PROJECTS",
         valueOf<DeleteProjectsPacket>(QStringList{QStringLiteral("b"), QStringLiteral("a"), QString()})},
        {"FIRMWARE_RELOAD", valueOf<FirmwareReloadPacket>(QStringLiteral("/firmware/x9-3.4.0.bin"))},
        {"DELETE_FIRMWARE", valueOf<DeleteProcessorFirmwarePacket>(QStringList{QStringLiteral("/firmware/old.bin")})},
        {"COMM_MESSAGE",
         [] {
             auto* p = new CommMessagePacket;
             p->messageId = kId;
             // Larger than the 1014 bytes of data below, so the size stated and the size carried
             // differ on purpose in this sample: the packet holds one part of a longer message.
             // Code that handles it cannot take messageSize as the length of data.
             p->messageSize = 5000;
             p->data = QByteArray(1014, 'm');
             return p;
         }},
        {"SHARED_ITEM_MODEL_EDIT insert",
         [] {
             auto* p = new SharedItemModelEditPacket;
             p->model = 1;
             // The edit number decides which other fields a sample fills: 0 sets row and rows, 1
             // sets row and count, 2 sets rows alone.
             p->edit = 0;
             p->row = 3;
             // Nested as rows, then cells, then pairs of role and value. The first row has two
             // cells, one with roles 0 and 256 and one with no roles, while the second row has one
             // cell. Rows of unequal length and an empty cell are thus both covered. In Qt, 0 is
             // DisplayRole and 256 is UserRole.
             p->rows = {{{{0, QVariant(QStringLiteral("x9-3.4.0"))}, {256, QVariant(7)}}, {}},
                        {{{0, QVariant(QStringLiteral("x9-3.3.1"))}}}};
             return p;
         }},
        {"SHARED_ITEM_MODEL_EDIT remove",
         [] {
             auto* p = new SharedItemModelEditPacket;
             p->edit = 1;
             p->row = 2;
             // Removal is described by a start and a number of rows, so no row contents are given.
             // Start and count differ, which shows up a swap.
             p->count = 4;
             return p;
         }},
        {"SHARED_ITEM_MODEL_EDIT reset",
         [] {
             auto* p = new SharedItemModelEditPacket;
             p->edit = 2;
             // One row with one cell that holds two roles, the second being Qt's UserRole + 1. Its
             // value is a date and time, so a variant other than the strings and the integer of
             // the insert sample is covered.
             p->rows = {{{{0, QVariant(QStringLiteral("Arena"))}, {257, QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC))}}}};
             return p;
         }},
        {"SHARED_ITEM_MODEL_EDIT unknown edit",
         [] {
             auto* p = new SharedItemModelEditPacket;
             // Not one of the numbers 0, 1 and 2 used by the samples above, and no other field is
             // set. It covers the path for an edit number that matches no known layout.
             p->edit = 9;
             return p;
         }},
        {"PENDING_FILE_TRANSFER", empty<FilePendingPacket>()},
        {"PROJECT_SYNCED", empty<ProjectSyncedPacket>()},
        {"PROJECT_CLOSED", empty<ProjectClosedPacket>()},
        {"PROJECT_CLOSED_ACK", empty<ProjectClosedAckPacket>()},
        {"PROJECT_LIBRARY_REQUEST", empty<ProjectLibraryRequestPacket>()},
        {"PROJECT_LIBRARY_SENT", empty<ProjectLibrarySentPacket>()},
        {"PROCESSOR_FIRMWARE_LIBRARY_REQUEST", empty<ProcessorFirmwareLibraryRequestPacket>()},
        {"PROCESSOR_FIRMWARE_LIBRARY_SENT", empty<ProcessorFirmwareLibrarySentPacket>()},
        {"RESTORE_FACTORY_SETTINGS", empty<RestoreFactorySettingsPacket>()},
        {"FORMAT_INTERNAL_STORAGE", empty<FormatInternalStoragePacket>()},
        {"SHUTDOWN", empty<ShutdownPacket>()},
        {"REBOOT", empty<RebootPacket>()},
        {"PROCESSOR_STATUS_REQUEST", empty<ProcessorStatusRequestPacket>()},
        {"FAILOVER_REQUEST", empty<FailoverRequestPacket>()},
        {"Unknown (status export request, 209)", empty<StatusExportDataRequestPacket>()},
        {"CANCEL_REBOOT", empty<CancelRebootPacket>()},
        {"CANCEL_SHUTDOWN", empty<CancelShutdownPacket>()},
        {"CANCEL_REMOTE_TAKE_CONTROL", empty<CancelRemoteTakeControlPacket>()},
        {"FIRMWARE_IMPORTED", valueOf<FirmwareImportedPacket>(quint8(1))},
        {"RESTORE_FACTORY_SETTINGS_RESPONSE", valueOf<RestoreFactorySettingsResponsePacket>(quint8(1))},
        {"FORMAT_INTERNAL_STORAGE_RESPONSE", valueOf<FormatInternalStorageResponsePacket>(quint8(2))},
        {"REMOTE_TAKE_CONTROL_REQUEST", valueOf<RemoteTakeControlRequestPacket>(quint8(2))},
        {"REMOTE_TAKE_CONTROL_RESPONSE", valueOf<RemoteTakeControlResponsePacket>(true)},
        {"PROMPT_MESSAGE_RESPONSE", valueOf<PromptMessageResponsePacket>(quint32(1))},
        {"REBOOT_PASSWORD", valueOf<RebootPasswordPacket>(QByteArray(16, 'p'))},
        {"SHUTDOWN_PASSWORD", valueOf<ShutdownPasswordPacket>(QByteArray())},
        {"Unknown (remote I/O, 204)", valueOf<RemoteIoPacket>(true)},
        {"ALERT_MESSAGE",
         [] {
             auto* p = new AlertMessagePacket;
             p->title = QStringLiteral("Error");
             p->text = QStringLiteral("Disk full");
             return p;
         }},
        {"REBOOT_SHUTDOWN_RESPONSE",
         [] {
             auto* p = new RebootShutdownResponsePacket;
             p->result = 4;
             p->operation = 1;
             return p;
         }},
        {"PROCESSOR_STATUS_RESPONSE",
         [] {
             auto* p = new ProcessorStatusResponsePacket;
             // Called before any field is written, so whatever it sets, the values assigned below
             // are the ones that stand.
             p->status.initialiseAsW6();
             p->status.serialNumber.set(QByteArray("W6-77"));
             p->status.w6.ethCard.present = true;
             p->status.w6.ethCard.serial.set(QByteArray("E1"));
             // The two indices differ, so a table walked with rows and columns exchanged would put
             // the 9 elsewhere.
             p->status.w6.droppedPackets[3][5] = 9;
             return p;
         }},
        {"PROCESSOR_STATUS_RESPONSE (Pelgrave, 255 ports)",
         [] {
             auto* p = new ProcessorStatusResponsePacket;
             p->status.initialiseAsPelgrave();
             // The largest value a byte can hold; adding one in eight bits would wrap to 0.
             p->status.portCount = 255;
             // Four bytes, Q, 7, 0x01 and 0x1f. The last two are control characters, so the serial
             // is not plain printable text. This constructor stops at the first zero byte, so a
             // serial with a zero in it would need an explicit length.
             p->status.serialNumber.set(QByteArray("Q7\x01\x1f"));
             p->status.pelgrave.ethernetIoMacs[3] = MacAddress{{0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}};
             p->status.pelgrave.droppedPackets[0][3] = 4;
             return p;
         }},
        {"PROCESSOR_STATUS_RESPONSE (Welk)",
         [] {
             auto* p = new ProcessorStatusResponsePacket;
             p->status.initialiseAsWelk();
             p->status.portCount = 255;
             p->status.welk.ethCardPresent = true;
             // Set to zero while the card is marked present, so presence has to come from the flag
             // and cannot be inferred from a nonzero type.
             p->status.welk.ethCardType = 0;
             p->status.welk.maxFrameTime[0] = 16683333;
             return p;
         }},
        {"LOG_MESSAGE",
         [] {
             auto* p = new LogMessagePacket;
             // Above 127, so a signed byte would read it as -123.
             p->level = 133;
             // UTC is named outright, so the sample is the same moment whatever time zone the
             // machine is set to.
             p->time = QDateTime(QDate(2026, 12, 13), QTime(16, 45, 0), Qt::UTC);
             p->text = QStringLiteral("Project loaded");
             return p;
         }},
        {"LOG_SYNC",
         [] {
             auto* p = new LogSyncPacket;
             p->phase = 1;
             p->count = 12;
             return p;
         }},
        {"VIDEO_THUMBNAIL",
         [] {
             auto* p = new VideoThumbnailPacket;
             p->input = {VideoInputType::Hdmi, 1};
             return p;
         }},
        {"HISTOGRAM_DATA",
         [] {
             auto* p = new HistogramDataPacket;
             p->input = {VideoInputType::Sdi, 2};
             Histogram h;
             // Too large for 16 bits, where it would wrap to 4464.
             h.bins[1][7] = 70000;
             // The entry at index 1 agrees with the bin set in channel 1 above. The four values
             // differ, so exchanged entries show.
             h.maxima = {1, 70000, 3, 4};
             p->histogram = h;
             return p;
         }},
        {"FAN_STATUS",
         [] {
             auto* p = new FanStatusPacket;
             // The two flags differ and so do the two values below, so first and second cannot be
             // exchanged unnoticed.
             p->firstFlag = true;
             p->secondFlag = false;
             p->firstValue = 1500;
             p->secondValue = 1600;
             return p;
         }},
        {"PROMPT_MESSAGE",
         [] {
             auto* p = new PromptMessagePacket;
             p->title = QStringLiteral("Confirm");
             p->text = QStringLiteral("Reload the project?");
             return p;
         }},
        {"NOTIFICATION",
         [] {
             auto* p = new NotificationPacket;
             p->id = kId;
             p->text = QStringLiteral("Fan 1: Speed error");
             p->kind = 2;
             return p;
         }},
        {"TEST_NOTIFICATION_EVENT_REQUEST",
         [] {
             auto* p = new TestNotificationEventRequestPacket;
             p->smtpServer = QStringLiteral("smtp.example.org");
             p->emailAddress = QStringLiteral("ops@example.org");
             return p;
         }},
        {"TEST_NOTIFICATION_EVENT_RESPONSE",
         [] {
             auto* p = new TestNotificationResponsePacket;
             p->smtpServer = QStringLiteral("smtp.example.org");
             p->emailAddress = QStringLiteral("ops@example.org");
             p->result = true;
             return p;
         }},
        {"RELOAD_PANEL_FIRMWARE", valueOf<ReloadPanelFirmwarePacket>(somePanels())},
        {"SET_PANEL_PARAMETER",
         [] {
             auto* p = new SetPanelParametersPacket;
             // The two addresses share all but their lowest byte, so cutting off the low part
             // would make them one.
             p->devices = {0x0011223344550000ull, 0x0011223344550003ull};
             // A single list of parameters beside the list of devices, not one list for each
             // device. The second parameter has an empty value, so a length of zero is covered.
             p->parameters = {{PID(0x0102, 0), QByteArray::fromHex("0a0b")}, {PID(0x0007, 3), QByteArray()}};
             return p;
         }},
        {"SET_PANEL_PARAMETER2",
         [] {
             auto* p = new SetPanelParametersPacket2;
             // Here each device has its own list, one parameter for this one and two for the next;
             // indexing creates the entry. The explicit length of 1 fixes the value at one byte.
             p->devices[0x0011223344550000ull] = {{PID(0x0102, 0), QByteArray("\x01", 1)}};
             // In Qt, QByteArray("") is empty but not null, unlike the QByteArray() in the sample
             // before. The two compare equal, so a check with == accepts either after a round
             // trip.
             p->devices[0x00aabbccddee0001ull] = {{PID(0x0103, 1), QByteArray("ab")}, {PID(0x0104, 2), QByteArray("")}};
             return p;
         }},
        {"RESET_PANELS",
         [] {
             auto* p = new ResetPanelsPacket;
             // One address has just its lowest bit set and the other is all ones above the low 16
             // bits, which a signed 64-bit reading would make negative.
             p->devices = {1, 0xffffffffffff0000ull};
             return p;
         }},
        {"CONFIGURE_ROOT_NODE by selection",
         [] {
             auto* p = new ConfigureRootNodePacket;
             // This sample picks its targets with the bit selection. The next one leaves this flag
             // as constructed and lists device addresses instead, along with a configuration.
             p->bySelection = true;
             p->selection = somePanels();
             return p;
         }},
        {"CONFIGURE_ROOT_NODE by address",
         [] {
             auto* p = new ConfigureRootNodePacket;
             p->devices = {0x0011223344550000ull};
             // Entries 0 and 254 are filled and the ones between are left as the type makes them,
             // so the block has to keep positions and not just pack the filled entries together.
             RootNodeConfiguration::Entries entries;
             entries[0] = kKey;
             entries[254] = FixTemplateKey(0x0001, 0x02, 0x03);
             p->configuration = RootNodeConfiguration::toBlock(entries);
             return p;
         }},
        {"SET_PANEL_FIRMWARE_REQUEST",
         [] {
             auto* p = new SetPanelFirmwareRequestPacket;
             // The second identifier is the top bit of 32 alone, which a signed reading would turn
             // negative.
             p->identifiers = {7, 0x80000000u};
             // The release kind and its number share the fourth argument. They are joined with a
             // bitwise or, so the number must stay clear of the kind's bits.
             p->version = SoftwareVersion(4, 1, 2, SoftwareVersion::Beta | 3);
             return p;
         }},
        {"SET_PANEL_FIRMWARE_RESPONSE",
         [] {
             auto* p = new SetPanelFirmwareResponsePacket;
             p->versions = {{7, SoftwareVersion(4, 1, 0, 0)}, {9, SoftwareVersion(4, 0, 9, SoftwareVersion::RC | 1)}};
             return p;
         }},
        {"PANEL_FIRMWARE_VERSIONS",
         [] {
             auto* p = new PanelFirmwareVersionsPacket;
             // The list holds two versions that differ in the fourth part alone, and the separate
             // last argument equals the first of them. The second insert covers the other extreme,
             // an empty list with a default version.
             p->insert(kKey, {SoftwareVersion(2, 0, 0, 0), SoftwareVersion(2, 0, 0, SoftwareVersion::Debug | 1)},
                       SoftwareVersion(2, 0, 0, 0));
             p->insert(FixTemplateKey(0x0001, 0, 0), {}, SoftwareVersion());
             return p;
         }},
        {"FIXTURE_LIB_DELETE_PACKS",
         [] {
             auto* p = new FixtureLibDeletePacksPacket;
             p->mode = FixtureLibDeletePacksPacket::DeleteListed;
             // A real pack followed by a default-constructed id, so the list is not cut short at
             // an unset one.
             p->packs = {kPack, FixturePackId()};
             return p;
         }},
        {"FIXTURE_LIB_REORDER_PACKS",
         [] {
             auto* p = new FixtureLibReorderPacksPacket;
             // From, to and count all differ, so no two of them can be exchanged unnoticed.
             p->from = 1;
             p->to = 4;
             p->count = 2;
             return p;
         }},
        {"FIXTURE_LIB_RESTORE_DEFS", empty<FixtureLibRestoreDefsPacket>()},
        {"FIXTURE_LIB_SET_PACK_PREF",
         [] {
             auto* p = new FixtureLibSetPrefPacket;
             p->pack = kPack;
             p->types = {kKey, FixTemplateKey(0x0001, 0x02, 0x03)};
             return p;
         }},
        {"FIXTURE_LIB_OP_PROGRESS",
         [] {
             auto* p = new FixtureLibOpProgressPacket;
             // The field takes a number, so the enumerator is converted explicitly; the value must
             // fit in eight bits.
             p->operation = quint8(FixtureLibOperation::DeletePacks);
             p->complete = 0;
             // With complete at 0 this is an operation under way, 3 of 8 done.
             p->done = 3;
             p->total = 8;
             return p;
         }},
        {"FIXTURE_LIB_PACK_ORDER",
         [] {
             auto* p = new FixtureLibPackOrderPacket;
             // The two ids differ in their last argument alone, 2 against 0. Code that dropped or
             // ignored it would see the same pack twice.
             p->order = {kPack, FixturePackId(kId, 0x03020100, 0)};
             return p;
         }},
        {"FIXTURE_LIB_PACK_PREFS",
         [] {
             auto* p = new FixtureLibPackPrefsPacket;
             // The second key is paired with a default-constructed pack id, so a preference that
             // names no pack is covered beside an ordinary one.
             p->preferences = {{kKey, kPack}, {FixTemplateKey(0x0001, 0x02, 0x03), FixturePackId()}};
             return p;
         }},
        {"FIXTURE_LIB_EXPORT_PACK",
         [] {
             auto* p = new FixtureLibExportPackPacket;
             p->pack = kPack;
             return p;
         }},
        {"FIXTURE_LIB_ADD_PACK_REPLY",
         [] {
             auto* p = new FixtureLibAddPackReplyPacket;
             p->message = QStringLiteral("Pack installed");
             p->result = 0;
             p->pack = kPack;
             return p;
         }},
        {"FIXTURE_LIB_OP_INFO",
         [] {
             auto* p = new FixtureLibOpInfoPacket;
             p->text = QStringLiteral("Deleting packs");
             p->subtext = QStringLiteral("2 of 3");
             return p;
         }},
        {"IVRA_REDRAW",
         [] {
             auto* p = new IvraRedrawPacket;
             // 120.5 and 64.25 have exact binary forms and pass through a float unchanged. The 2.6
             // given to pitch has none, so a double narrowed to float on the way comes back
             // different.
             p->data.x = 120.5;
             p->data.y = 64.25;
             p->data.red = 255;
             p->data.green = 0;
             p->data.blue = 128;
             p->data.buttonDown = true;
             p->data.reentered = false;
             p->data.pitch = 2.6;
             return p;
         }},
        {"IVRA_SEAM_ADJUSTMENT",
         [] {
             auto* p = new IvraSeamAdjustmentPacket;
             // Negative, so the sign has to survive; the module adjustment below covers a positive
             // amount.
             p->data.amount = -100;
             p->data.adjustment = Halcyte::IvraAdjustmentType::SeamStartLuminance;
             return p;
         }},
        {"IVRA_MODULE_ADJUSTMENT",
         [] {
             auto* p = new IvraModuleAdjustmentPacket;
             p->data.amount = 50;
             p->data.adjustment = Halcyte::IvraAdjustmentType::ModuleRedGain;
             p->data.red = 255;
             p->data.green = 255;
             p->data.blue = 255;
             return p;
         }},
        {"IVRA_FINALISE_ADJUSTMENT", valueOf<IvraFinaliseAdjustmentPacket>(IvraFinaliseAdjustmentData{true})},
        {"IVRA_RESET_ADJUSTMENT",
         [] {
             auto* p = new IvraResetAdjustmentPacket;
             p->data.adjustment = Halcyte::IvraAdjustmentType::ModuleLuminance;
             p->data.red = 10;
             p->data.green = 20;
             p->data.blue = 30;
             return p;
         }},
        {"IVRA_RESET", valueOf<IvraResetPacket>(IvraResetData{true})},
        {"IVRA_INTERRUPT", valueOf<IvraInterruptPacket>(IvraInterruptData{true})},
        {"IVRA_COPY_REQUEST", empty<IvraCopyRequestPacket>()},
        {"IVRA_COPY_DATA", valueOf<IvraCopyDataPacket>(QByteArray::fromHex("0102030405"))},
        {"SOLVENOR_PROFILE_REMOVE", valueOf<SolvenorProfileRemovePacket>(quint32(17))},
        {"SOLVENOR_PROFILE_UPLOAD",
         [] {
             auto* p = new SolvenorProfileUploadPacket;
             p->profile = 17;
             // Evaluated anew on each make, whereas the firmware reload entry calls somePanels()
             // once, while the table is built, and keeps the copy.
             p->panels = somePanels();
             return p;
         }},
        {"SOLVENOR_PROFILE_ADD_RESPONSE", valueOf<SolvenorProfileAddResponsePacket>(true)},
    };
    return table;
}
