/*
 * Checks the wire form of the system packets both ways: packets filled in by the tests are
 * serialised and compared with hand-written hexadecimal, and payloads, whole, cut or overlong, are
 * decoded and their fields compared. payloadOf strips the header from what was written, and
 * decoded hands such a payload to PacketBuilder. The histogram block is little-endian, while the
 * input key in front of it is big-endian. Where a status record is serialised, a FixedUptime is
 * held so that the uptime in it has a known value.
 */
#include <processor_comms/alert_message_packet.h>
#include <processor_comms/fan_status_packet.h>
#include <processor_comms/histogram_data_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>
#include <processor_comms/video_thumbnail_packet.h>

#include "fixed_uptime.h"

#include <gorvik_core/smart_ptr.h>
#include <gorvik_gui/bounded_image.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace SystemPacketsTestCases {

namespace {

// The header takes 8 bytes: 4 of magic, 2 of type and 2 of length. The rest is what
// PacketBuilder::decode takes, so the result can go straight into decoded().
QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    return packet.serialise().mid(8);
}

// Null when the builder refuses the payload, which is how the tests see a rejected packet. The
// cast is unchecked and relies on the builder making a P for P::TypeCode.
template <typename P> smart_ptr<P> decoded(QByteArray const& payload)
{
    smart_ptr<ProcessorCommsPacket> packet(PacketBuilder::decode(P::TypeCode, payload));
    if (!packet)
        return smart_ptr<P>();
    return smart_ptr<P>(static_cast<P*>(packet.release()));
}

// One packet with its payload as the byte layout gives it.
struct Layout {
    char const* name;
    std::function<ProcessorCommsPacket*()> make;
    // Hexadecimal without the header. Adjacent literals join into one string, so a row can be
    // split between fields.
    char const* payload;
};

TEST(SystemPackets, PayloadLayouts)
{
    // Has to outlive the loop: the default status row contains an uptime, whose bytes would
    // otherwise change from run to run.
    FixedUptime const clock;
    Layout const layouts[] = {
        {"no payload", [] { return new RebootPacket; }, ""},
        {"no payload", [] { return new CancelRemoteTakeControlPacket; }, ""},
        {"result byte", [] { return new RestoreFactorySettingsResponsePacket(1); }, "01"},
        {"firmware result", [] { return new FirmwareImportedPacket(1); }, "01"},
        {"alert",
            [] {
                auto* p = new AlertMessagePacket;
                // A string is its length in bytes, then its UTF-16 units, high byte first: "T"
                // gives 00000002 0054, and the two characters of "ok" give length 4.
                p->title = QStringLiteral("T");
                p->text = QStringLiteral("ok");
                return p;
            },
            "00000002" "0054" "00000004" "006f006b"},
        {"reboot/shutdown response",
            [] {
                auto* p = new RebootShutdownResponsePacket;
                p->result = 3;
                p->operation = 1;
                return p;
            },
            "0301"},
        {"password digest", [] { return new RebootPasswordPacket(QByteArray::fromHex("a1b2")); }, "00000002a1b2"},
        {"null digest", [] { return new ShutdownPasswordPacket(QByteArray()); }, "ffffffff"},
        {"log message",
            [] {
                auto* p = new LogMessagePacket;
                p->level = 132;
                // Written as the Julian day in 8 bytes, the milliseconds since midnight in 4 and
                // the time specification in 1: 1 January 2000 is day 2451545 = 0x256859, one
                // second is 1000 = 0x3e8, and 01 is UTC.
                p->time = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1), Qt::UTC);
                p->text = QStringLiteral("x");
                return p;
            },
            "00000084" "0000000000256859" "000003e8" "01" "00000002" "0078"},
        {"log sync",
            [] {
                auto* p = new LogSyncPacket;
                p->phase = 1;
                p->count = 300;
                return p;
            },
            "01" "0000012c"},
        {"fan status",
            [] {
                auto* p = new FanStatusPacket;
                p->firstFlag = true;
                p->secondValue = 0x0203;
                return p;
            },
            "0100" "0000" "0203"},
        {"remote io", [] { return new RemoteIoPacket(true); }, "01"},
        {"take control", [] { return new RemoteTakeControlRequestPacket(2); }, "02"},
        {"take control answer", [] { return new RemoteTakeControlResponsePacket(true); }, "01"},
        {"prompt answer", [] { return new PromptMessageResponsePacket(2); }, "00000002"},
        {"notification",
            [] {
                auto* p = new NotificationPacket;
                p->id = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
                p->text = QStringLiteral("n");
                // A negative value shows that the sign survives in the four bytes: -2 is fffffffe.
                p->kind = -2;
                return p;
            },
            "00112233445566778899aabbccddeeff" "00000002006e" "fffffffe"},
        {"default notification", [] { return new NotificationPacket; },
            "00000000000000000000000000000000" "ffffffff" "00000000"},
        {"test notification",
            [] {
                auto* p = new TestNotificationResponsePacket;
                p->smtpServer = QStringLiteral("s");
                p->emailAddress = QStringLiteral("e");
                p->result = true;
                return p;
            },
            "000000020073" "000000020065" "01"},
        {"histogram without data",
            [] {
                auto* p = new HistogramDataPacket;
                // The input key is four bytes of type and one of index, so Hdmi and 3 give
                // 00000006 03. With no histogram set the payload ends there.
                p->input = {VideoInputType::Hdmi, 3};
                return p;
            },
            "0000000603"},
        {"default status", [] { return new ProcessorStatusResponsePacket; },
            "0000" "0000000400000000" "00" "6464" "00000000055e38c8" "00000000" "00"
            "000000000000000000000000" "00000000000000000000000000000000" "00" "03000000"},
    };
    for (Layout const& l : layouts) {
        smart_ptr<ProcessorCommsPacket> const packet(l.make());
        // The type name is added because two rows share the name "no payload".
        SCOPED_TRACE(testing::Message() << l.name << " " << ProcessorCommsPacket::typeStr(packet->packetType()));
        QByteArray const payload = QByteArray::fromHex(l.payload);
        QByteArray const bytes = packet->serialise();
        EXPECT_EQ(bytes.mid(8), payload);
        // Header: magic little-endian, then type and length big-endian.
        EXPECT_EQ(bytes.left(4), QByteArray::fromHex("23052511"));
        // char may be signed, so each byte goes through uchar first; otherwise one of 0x80 or more
        // would be sign-extended and spoil the combined value.
        EXPECT_EQ(quint16((uchar(bytes[4]) << 8) | uchar(bytes[5])), packet->packetType());
        // The length leaves out the 8 header bytes, so a packet without payload says 0.
        EXPECT_EQ((uchar(bytes[6]) << 8) | uchar(bytes[7]), payload.size());
    }
}

// Each bin holds its channel in the top byte and its index below, so a misplaced value tells where
// it came from: channel 1, bin 255 is 0x010000ff.
Histogram rampHistogram()
{
    Histogram h;
    for (int channel = 0; channel < Histogram::Channels; ++channel)
        for (int bin = 0; bin < Histogram::Bins; ++bin)
            h.bins[std::size_t(channel)][std::size_t(bin)] = quint32(channel << 24 | bin);
    // These are not the maxima of the bins above, so code that worked them out afresh would fail
    // the test. The four different bytes of 0x01020304 show the byte order.
    h.maxima = {0x01020304, 2, 3, 0xFFFFFFFF};
    return h;
}

TEST(SystemPackets, HistogramIsOneLittleEndianBlock)
{
    HistogramDataPacket packet;
    packet.input = {VideoInputType::Dvi, 0};
    packet.histogram = rampHistogram();
    QByteArray const payload = payloadOf(packet);
    // 5 bytes of key, then 4 channels of 256 bins and 4 maxima at 4 bytes each: 4096 + 16 = 4112.
    // A wrong size ends the test, as the offsets below would then point elsewhere.
    ASSERT_EQ(payload.size(), 5 + 4112);
    EXPECT_EQ(payload.left(5), QByteArray::fromHex("0000000100"));
    EXPECT_EQ(payload.mid(5, 8), QByteArray::fromHex("00000000" "01000000"));
    // Red bin 255, then the four maxima.
    EXPECT_EQ(payload.mid(5 + (256 + 255) * 4, 4), QByteArray::fromHex("ff000001"));
    EXPECT_EQ(payload.right(16), QByteArray::fromHex("04030201" "02000000" "03000000" "ffffffff"));

    auto const read = decoded<HistogramDataPacket>(payload);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->input, packet.input);
    ASSERT_TRUE(read->histogram);
    EXPECT_EQ(*read->histogram, *packet.histogram);
}

TEST(SystemPackets, HistogramPayloadCases)
{
    HistogramDataPacket full;
    full.input = {VideoInputType::Sdi, 1};
    full.histogram = rampHistogram();
    QByteArray const payload = payloadOf(full);

    // The input key alone is a packet without histogram.
    auto const keyOnly = decoded<HistogramDataPacket>(payload.left(5));
    ASSERT_TRUE(keyOnly);
    EXPECT_EQ(keyOnly->input, full.input);
    EXPECT_FALSE(keyOnly->histogram);
    // An empty payload gives the defaults.
    auto const empty = decoded<HistogramDataPacket>(QByteArray());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->input, VideoInputKey());
    EXPECT_FALSE(empty->histogram);
    // A partial block is refused.
    for (int cut : {6, 5 + 4111}) {
        // 6 leaves one byte of the block and 4116 leaves it one byte short; neither may be filled
        // up with zeros.
        SCOPED_TRACE(cut);
        EXPECT_FALSE(decoded<HistogramDataPacket>(payload.left(cut)));
    }
    // Extra bytes after the block are ignored.
    auto const longer = decoded<HistogramDataPacket>(payload + QByteArray(7, 'x'));
    ASSERT_TRUE(longer);
    EXPECT_TRUE(longer->histogram);
}

TEST(SystemPackets, ThumbnailIsAJpegFile)
{
    QImage indexed(8, 6, QImage::Format_Indexed8);
    // The one palette entry is the colour checked at the end; fill(0) sets the index 0, not a
    // colour. JPEG has no palettes, so the writer has to turn indices into colours.
    indexed.setColorTable({qRgb(200, 30, 30)});
    indexed.fill(0);
    VideoThumbnailPacket packet;
    packet.input = {VideoInputType::DisplayPort, 1};
    packet.image = indexed;
    QByteArray const payload = payloadOf(packet);
    ASSERT_GT(payload.size(), 9);
    EXPECT_EQ(payload.left(5), QByteArray::fromHex("0000000401"));
    quint32 const size = quint32(uchar(payload[5])) << 24 | quint32(uchar(payload[6])) << 16
        | quint32(uchar(payload[7])) << 8 | quint32(uchar(payload[8]));
    // Key and size take 5 + 4 = 9 bytes; the size has to count exactly the rest.
    EXPECT_EQ(size, quint32(payload.size() - 9));
    // A JPEG file starts with its start-of-image marker.
    EXPECT_EQ(payload.mid(9, 2), QByteArray::fromHex("ffd8"));

    // Read, the file is kept as it came, byte for byte, and decoded by
    // nobody here.
    auto const read = decoded<VideoThumbnailPacket>(payload);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->input, packet.input);
    EXPECT_EQ(read->jpeg, payload.mid(9));
    EXPECT_TRUE(read->image.isNull());
    QImage const image = Gorvik::decodeBoundedImage(read->jpeg, Gorvik::maximumImageSide, nullptr, "JPG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(8, 6));
    QRgb const pixel = image.pixel(4, 3);
    // JPEG is lossy, so each colour may be off by up to 8.
    EXPECT_NEAR(qRed(pixel), 200, 8);
    EXPECT_NEAR(qGreen(pixel), 30, 8);
    EXPECT_NEAR(qBlue(pixel), 30, 8);
}

TEST(SystemPackets, ThumbnailSizeIsCheckedBeforeAllocating)
{
    struct Case {
        char const* name;
        char const* payload;
        // False where decoding must give no packet; jpeg is then not looked at.
        bool delivered;
        char const* jpeg;
    };
    // Each full payload is 5 bytes of key, 4 of size, then the file. A size beyond what is left is
    // refused, be it by one byte (3 claimed, 2 there) or by almost 4 GiB (ffffffff). Spare bytes
    // are dropped: size 2 with aabbcc gives aabb. The contents are not examined while decoding the
    // packet.
    Case const cases[] = {
        {"empty payload", "", true, ""},
        {"no image", "000000060000000000", true, ""},
        {"size past the payload", "0000000600ffffffff", false, ""},
        {"size one past", "000000060000000003aabb", false, ""},
        {"bytes that are no JPEG", "000000060000000003aabbcc", true, "aabbcc"},
        {"bytes after the file", "000000060000000002aabbcc", true, "aabb"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const read = decoded<VideoThumbnailPacket>(QByteArray::fromHex(c.payload));
        EXPECT_EQ(bool(read), c.delivered);
        if (read) {
            EXPECT_EQ(read->jpeg.toHex(), QByteArray(c.jpeg));
            EXPECT_TRUE(read->image.isNull());
        }
    }
}

TEST(SystemPackets, StatusResponseCarriesTheRecord)
{
    FixedUptime const clock;
    ProcessorStatusResponsePacket packet;
    packet.status.initialiseAsWelk();
    packet.status.serialNumber.set(QByteArray("X9-1"));
    // Gives the hardware block a value that can be recognised after reading: the vendor string
    // comes from this number.
    packet.status.welk.cpuVendor = 9;
    QByteArray const payload = payloadOf(packet);
    // 59 bytes is also the length of the default record in PayloadLayouts; the hardware block
    // accounts for the last 163.
    EXPECT_EQ(payload.size(), 59 + 4 + 163);

    auto const read = decoded<ProcessorStatusResponsePacket>(payload);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status.layout, 2);
    EXPECT_EQ(read->status.serialNumber.toString(), QStringLiteral("X9-1"));
    EXPECT_EQ(read->status.welk.getCexVendorString(), QStringLiteral("HYGON"));
    EXPECT_EQ(read->status.uptimeAtSend, FixedUptime::Value);

    // A record cut inside its hardware block is still delivered, its missing
    // fields read as zero.
    auto const cut = decoded<ProcessorStatusResponsePacket>(payload.left(59 + 4 + 10));
    // The cut keeps 10 of the block's 163 bytes. Unlike a cut histogram, a cut record has to give
    // a packet.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->status.layout, 2);
    EXPECT_EQ(cut->status.welk.fanSpeed[2], 0);
}

TEST(SystemPackets, EmptyPayloadsGiveTheDefaults)
{
    auto const notification = decoded<NotificationPacket>(QByteArray());
    ASSERT_TRUE(notification);
    EXPECT_TRUE(notification->id.isNull());
    EXPECT_TRUE(notification->text.isEmpty());
    EXPECT_EQ(notification->kind, 0);

    auto const logSync = decoded<LogSyncPacket>(QByteArray());
    ASSERT_TRUE(logSync);
    EXPECT_EQ(logSync->phase, 0);
    EXPECT_EQ(logSync->count, 0u);

    // Ends after the first string, so the two fields behind it have to come out as their defaults.
    auto const response = decoded<TestNotificationResponsePacket>(QByteArray::fromHex("000000020073"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->smtpServer, QStringLiteral("s"));
    EXPECT_TRUE(response->emailAddress.isEmpty());
    EXPECT_FALSE(response->result);
}

} // namespace

} // namespace SystemPacketsTestCases
