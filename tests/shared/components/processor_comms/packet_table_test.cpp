/*
 * Sends one filled packet of each tabled class through serialise and PacketBuilder::decode and
 * compares the bytes of a second serialise with the first. The table of cases drives the round
 * trip and the cut or extended payloads, while the factory's registry drives the check of default
 * packets and is compared with the table. A serialised packet starts with an 8-byte header, which
 * the tests strip because decode takes the type and the payload separately. A new packet class
 * therefore needs both a registration and a table entry.
 */
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/packet_factory.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/alert_message_packet.h>
#include <processor_comms/fan_status_packet.h>
#include <processor_comms/histogram_data_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>
#include <processor_comms/video_thumbnail_packet.h>

#include "fixed_uptime.h"

#include <gorvik_core/smart_ptr.h>

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// One filled packet of a class.
struct Case
{
    // The part before the first space must equal what typeStr gives for the packet's type; the
    // rest is a note for the reader. "CONNECT_RESPONSE status" is compared as "CONNECT_RESPONSE",
    // and "Unknown (remote I/O, 204)" as "Unknown".
    char const* name;
    // Returns a new packet on each call, which the caller owns; the tests hand it to a smart_ptr
    // at once.
    std::function<ProcessorCommsPacket*()> make;
};

// All sixteen bytes differ, so one that is lost or moved between writing and reading changes the
// result.
QUuid const kId(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));

// P is named by the caller and T follows from the argument, so the argument's type matters: the
// casts to quint8 or quint32 in the table choose the type that is captured and passed on to the
// constructor.
template <typename P, typename T>
std::function<ProcessorCommsPacket*()> valueOf(T value)
{
    // The value is captured by copy, because the table outlives the call that supplied it and make
    // may run many times.
    return [value] { return new P(value); };
}

// For entries that need no values: the packet is made with its default constructor.
template <typename P>
std::function<ProcessorCommsPacket*()> empty()
{
    return [] { return new P; };
}

std::vector<Case> const& cases()
{
    // Built on the first call and then shared by the tests, which is why it holds makers rather
    // than packets: each test gets objects of its own.
    static std::vector<Case> const table = {
        {"CONNECT_REQUEST",
         [] {
             auto* p = new ConnectRequestPacket;
             p->soft = true;
             // Holds a zero byte and bytes with the top bit set, so the digest cannot pass as a
             // zero-terminated string or as plain ASCII text.
             p->digest = QByteArray::fromHex("00ff7f80");
             return p;
         }},
        {"CONNECT_RESPONSE status",
         [] {
             // This type has two entries, one carrying a status number and one carrying text, so
             // that both fields are tried with a value.
             auto* p = new ConnectResponsePacket;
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
             p->attributes = QStringLiteral("(name=Stage left),(heartbeat.tcpport=37565)");
             return p;
         }},
        {"SESSION_DATA_REQUEST", empty<SessionDataRequestPacket>()},
        {"SESSION_DATA_INFO", valueOf<SessionDataInfoPacket>(kId)},
        {"CANCEL_FILE_TRANSFER", empty<CancelFileTransferPacket>()},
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
             // Comes before the fields are filled, so that the initialising cannot overwrite them.
             p->status.initialiseAsW6();
             p->status.serialNumber.set(QByteArray("W6-77"));
             p->status.w6.ethCard.present = true;
             p->status.w6.ethCard.serial.set(QByteArray("E1"));
             // Two different indexes: if writer and reader disagreed on the order of the
             // dimensions, the 9 would land in another place.
             p->status.w6.droppedPackets[3][5] = 9;
             return p;
         }},
        {"LOG_MESSAGE",
         [] {
             auto* p = new LogMessagePacket;
             // Above 127, so a signed byte would turn it into -123.
             p->level = 133;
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
             // Just the input is set; anything else in the packet travels with its default.
             p->input = {VideoInputType::Hdmi, 1};
             return p;
         }},
        {"HISTOGRAM_DATA",
         [] {
             auto* p = new HistogramDataPacket;
             p->input = {VideoInputType::Sdi, 2};
             Histogram h;
             // 70000 does not fit in 16 bits, where it would become 4464, so a bin cut to that
             // width on the way would show up.
             h.bins[1][7] = 70000;
             // Four different values, so a swap between writing and reading is noticed.
             h.maxima = {1, 70000, 3, 4};
             p->histogram = h;
             return p;
         }},
        {"FAN_STATUS",
         [] {
             auto* p = new FanStatusPacket;
             // The flags differ from each other, as do the two values below, so reading a pair in
             // the wrong order changes the bytes.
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
             // The response carries the same two strings as the request and adds this result.
             p->result = true;
             return p;
         }},
    };
    return table;
}

// Written, read back through the packet reader, written again: the same
// bytes, so every field survived the trip.
TEST(PacketTable, EveryClassReadsBackWhatItWrote)
{
    // Held for the whole test: bytes from separate serialise calls are compared, so a running
    // clock must not change them in between.
    FixedUptime const clock;
    for (Case const& c : cases()) {
        SCOPED_TRACE(c.name);
        smart_ptr<ProcessorCommsPacket> const packet(c.make());
        QByteArray const bytes = packet->serialise();
        ASSERT_GE(bytes.size(), 8);
        // Ties the entry to its class: a maker that builds the wrong packet fails here even if
        // that packet reads back correctly.
        EXPECT_STREQ(ProcessorCommsPacket::typeStr(packet->packetType()), QByteArray(c.name).split(' ').first());
        smart_ptr<ProcessorCommsPacket> const read(PacketBuilder::decode(packet->packetType(), bytes.mid(8)));
        // Stops the test on a null result, since the next lines dereference it.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->packetType(), packet->packetType());
        // Comparing whole packets needs no knowledge of a class's fields and covers the type and
        // length in the header too.
        EXPECT_EQ(read->serialise(), bytes);
    }
}

// Every registered code makes a packet of its own type, whose defaults
// write and read back; the table above covers every registered class.
TEST(PacketTable, EveryRegisteredCodeMakesItsOwnDefaultPacket)
{
    FixedUptime const clock;
    // Being a set, it holds CONNECT_RESPONSE once although the table has two entries for it.
    std::set<ProcessorCommsPacket::Type> tabled;
    for (Case const& c : cases())
        tabled.insert(smart_ptr<ProcessorCommsPacket>(c.make())->packetType());
    // Going through the registry rather than the table is what exposes a class that was registered
    // but not tabled.
    for (auto const& [code, creator] : PacketFactory::factories()) {
        SCOPED_TRACE(code);
        // An expectation, not an assertion, so the loop goes on and reports each untabled code in
        // one run.
        EXPECT_TRUE(tabled.count(code)) << ProcessorCommsPacket::typeStr(code);
        smart_ptr<ProcessorCommsPacket> const packet(PacketFactory::create(code));
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->packetType(), code);
        QByteArray const bytes = packet->serialise();
        ASSERT_GE(bytes.size(), 8);
        // Defaults need their own trip, because the table's packets mostly carry filled fields and
        // would not show a default that cannot be read back.
        smart_ptr<ProcessorCommsPacket> const read(PacketBuilder::decode(code, bytes.mid(8)));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->serialise(), bytes);
    }
}

// A payload cut anywhere still reads (fields past the end are zero or
// empty) or is dropped cleanly; one with extra bytes reads as without them.
TEST(PacketTable, TruncatedAndOverlongPayloadsAreHandledCleanly)
{
    FixedUptime const clock;
    for (Case const& c : cases()) {
        SCOPED_TRACE(c.name);
        smart_ptr<ProcessorCommsPacket> const packet(c.make());
        QByteArray const payload = packet->serialise().mid(8);
        // Tries each shorter length, so a 4-byte payload is cut to 0, 1, 2 and 3 bytes; an empty
        // payload skips the loop. Either a packet or null is acceptable, hence no check on the
        // result, and the smart_ptr releases whatever was returned.
        for (int cut = 0; cut < payload.size(); ++cut)
            smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(packet->packetType(), payload.left(cut)));
        // For a class without payload, these four bytes are the entire payload.
        smart_ptr<ProcessorCommsPacket> const longer(
            PacketBuilder::decode(packet->packetType(), payload + QByteArray::fromHex("deadbeef")));
        ASSERT_TRUE(longer);
        // The header is compared as well, so the length written must be that of the real fields,
        // without the four extra bytes.
        EXPECT_EQ(longer->serialise(), packet->serialise());
    }
}

} // namespace
