/*
 * These tests follow one processor announcement from SLP attributes to the addresses to connect
 * to. FoundService::read turns a service's attributes into typed fields and gives nothing without
 * a version or a serial. ServiceTarget::read then combines that result with the service's URL to
 * pick the main and heartbeat addresses, or skips the service. The last tests check that the
 * answer of a directly addressed processor becomes an equivalent service and reads the same way.
 */
#include <processor_comms/direct_connect/direct_connect_service.h>
#include <processor_comms/discovery/found_service.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/slp/slp_service.h>

#include <gtest/gtest.h>

#include <map>

namespace FoundServiceTestCases {

// Builds the attribute list as text, so that each test also goes through the parser. The map gives
// the names in sorted order, and each item ends in a comma, the last one too: serial S1 and
// version 1.5 become "(serial=S1),(version=1.5),".
SLPService serviceWith(QString const& url, std::map<QString, QString> const& attributes)
{
    SLPService service;
    service.url = url;
    QString text;
    for (auto const& attribute : attributes)
        text += QStringLiteral("(%1=%2),").arg(attribute.first, attribute.second);
    service.attributes.fromString(text);
    return service;
}

TEST(FoundServiceTest, PlatformByVersion)
{
    struct Case {
        char const* version;
        char const* productType; // null: absent
        char const* platform;    // null: absent
        int expected;
    };
    // Below 2.0 only producttype counts: 3 gives 1, 0 and 1 give 0, 4 gives 2, and other or
    // unreadable values give 7, even when a platform attribute is present. From 2.0 on only
    // platform counts, so producttype 3 alone gives 7. Platform 300 does not fit a byte and must
    // give 7, not its low byte, 44.
    Case const cases[] = {
        {"1.5", "3", nullptr, 1},   {"1.5", "2", nullptr, 7},   {"1.5", "9", nullptr, 7},
        {"1.5", nullptr, "2", 7},   {"1.5", "0", nullptr, 0},   {"1.5", "1", nullptr, 0},
        {"1.5", "4", nullptr, 2},   {"0.9", "abc", nullptr, 7}, {"2.0", nullptr, nullptr, 7},
        {"2.0", "3", nullptr, 7},   {"2.0", nullptr, "3", 3},   {"3.4.1", nullptr, "5", 5},
        {"3.4.1", nullptr, "300", 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " producttype " + (c.productType ? c.productType : "-") + " platform "
                     + (c.platform ? c.platform : "-"));
        std::map<QString, QString> attributes{{QStringLiteral("version"), QLatin1String(c.version)},
                                              {QStringLiteral("serial"), QStringLiteral("S1")}};
        // A null column leaves the attribute out altogether, which is a different input from an
        // attribute with an empty value.
        if (c.productType)
            attributes[QStringLiteral("producttype")] = QLatin1String(c.productType);
        if (c.platform)
            attributes[QStringLiteral("platform")] = QLatin1String(c.platform);
        std::optional<FoundService> const found
            = FoundService::read(serviceWith(QStringLiteral("service:processor.quorvel://10.0.0.1"), attributes));
        ASSERT_TRUE(found);
        EXPECT_EQ(int(found->platform), c.expected);
    }
}

// The version keeps each number's low 8 bits: a text with a larger number
// is kept as sent, for showing; one the version holds is not.
TEST(FoundServiceTest, AVersionTextPastTheVersionBytesIsKeptAsSent)
{
    // 256 has the low byte 0, so "256.1" reads as 0.1 and its text is kept. The long run of nines
    // is 10^20 - 1, whose low byte is 255. A text that does not start with a number gives the
    // default version and keeps nothing, however large the numbers later in it. "255.255.255
    // BETA63" fits exactly, the beta flag and number sharing the fourth byte, so it needs no kept
    // text.
    struct Case
    {
        char const* text;
        SoftwareVersion version;
        char const* kept;
    } const cases[] = {
        {"3.4.1", {3, 4, 1, 0}, ""},
        {"255.255.255 BETA63", {255, 255, 255, SoftwareVersion::Beta | 63}, ""},
        {"4294967295.4294967295", {255, 255, 0, 0}, "4294967295.4294967295"},
        {"256.1", {0, 1, 0, 0}, "256.1"},
        {"1.2.99999999999999999999", {1, 2, 255, 0}, "1.2.99999999999999999999"},
        {"not a version 999", {}, ""},
        {"v999.0", {}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<QString, QString> const attributes{{QStringLiteral("version"), QLatin1String(c.text)},
                                                    {QStringLiteral("serial"), QStringLiteral("S1")}};
        std::optional<FoundService> const found
            = FoundService::read(serviceWith(QStringLiteral("service:processor.quorvel://10.0.0.1"), attributes));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->version, c.version);
        EXPECT_EQ(found->versionText, QLatin1String(c.kept));
    }
}

TEST(FoundServiceTest, ReadsTheAnnouncedFieldsAndSkipsWithoutVersionOrSerial)
{
    std::optional<FoundService> const found = FoundService::read(
        serviceWith(QStringLiteral("service:processor.quorvel://10.0.0.1"),
                    {{QStringLiteral("version"), QStringLiteral("3.4.1")},
                     {QStringLiteral("serial"), QStringLiteral("AB12")},
                     {QStringLiteral("username"), QStringLiteral("Stage left")},
                     {QStringLiteral("project"), QStringLiteral("Show")},
                     {QStringLiteral("subnet"), QStringLiteral("-256")},
                     {QStringLiteral("gateway"), QStringLiteral("167772161")}}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->version, SoftwareVersion(3, 4, 1, 0));
    EXPECT_EQ(found->serial, QStringLiteral("AB12"));
    EXPECT_EQ(found->userName, QStringLiteral("Stage left"));
    EXPECT_EQ(found->projectName, QStringLiteral("Show"));
    EXPECT_EQ(found->subnet, 0xFFFFFF00u);
    EXPECT_EQ(found->gateway, 0x0A000001u);

    // Version and serial are each required on their own: the first service lacks the version, the
    // second the serial.
    EXPECT_FALSE(FoundService::read(serviceWith(QStringLiteral("service:processor.quorvel://10.0.0.1"),
                                                {{QStringLiteral("serial"), QStringLiteral("AB12")}})));
    EXPECT_FALSE(FoundService::read(serviceWith(QStringLiteral("service:processor.quorvel://10.0.0.1"),
                                                {{QStringLiteral("version"), QStringLiteral("3.4.1")}})));
}

// Attributes come in name order, so an empty project stands right before
// the serial; it must not hide the processor.
TEST(FoundServiceTest, AnEmptyProjectDoesNotHideTheSerial)
{
    SLPService service;
    service.url = QStringLiteral("service:processor.quorvel://10.0.0.1");
    // Written out by hand rather than through serviceWith, so the empty values stand in the text
    // exactly where the parser has to step over them.
    service.attributes.fromString(QStringLiteral("(platform=3),(project=),(serial=AB12),(tcpport=37564),(username=),"
                                                 "(version=3.4.1)"));
    std::optional<FoundService> const found = FoundService::read(service);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->serial, QStringLiteral("AB12"));
    // Qt treats a null and an empty string as equal, so this accepts either form of "no name".
    EXPECT_EQ(found->projectName, QString());
    EXPECT_EQ(found->userName, QString());
    EXPECT_EQ(found->version, SoftwareVersion(3, 4, 1, 0));
}

TEST(FoundServiceTest, TargetsByUrlPortsAndHeartbeat)
{
    // One announcement and the addresses it must lead to. When skipped is true, the main and
    // heartbeat columns are not compared.
    struct Case {
        char const* url;
        char const* version;
        char const* tcpPort;       // null: absent
        char const* heartbeatPort; // null: absent
        bool directEntry;          // an entry with exactly the main address exists
        bool skipped;
        char const* main;
        char const* heartbeat; // null: none
    };
    // A port in the URL wins over tcpport: 5000 is used although 37564 is announced. Version 3.2
    // needs no heartbeat port, but 3.3 and later are skipped without one. A plain URL puts the
    // heartbeat on the same IP at the announced heartbeat port. With a port in a .direct URL, the
    // 3.4 service uses that one address for both, and only if a direct entry for it exists; 3.2
    // needs no such entry.
    Case const cases[] = {
        {"service:processor.quorvel://192.168.1.20", "3.2", "37564", nullptr, false, false, "192.168.1.20:37564",
         nullptr},
        {"service:processor.quorvel://192.168.1.20:5000", "3.2", "37564", nullptr, false, false, "192.168.1.20:5000",
         nullptr},
        {"service:processor.quorvel://192.168.1.20:70000", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "3.3", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "4.0", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "3.4", "37564", "37565", false, false, "192.168.1.20:37564",
         "192.168.1.20:37565"},
        {"service:processor.quorvel.direct://10.0.0.5:37564", "3.4", "4000", "37565", true, false, "10.0.0.5:37564",
         "10.0.0.5:37564"},
        {"service:processor.quorvel.direct://10.0.0.5:37564", "3.4", "4000", "37565", false, true, "", nullptr},
        {"service:processor.quorvel.direct://10.0.0.5:37564", "3.2", "4000", nullptr, false, false,
         "10.0.0.5:37564", nullptr},
        // A port of 0 in the URL names no port.
        {"service:processor.quorvel://10.0.0.5:0", "3.4", "4000", "4001", false, false, "10.0.0.5:4000",
         "10.0.0.5:4001"},
        {"service:processor.quorvel://192.168.1.20", "3.2", nullptr, nullptr, false, true, "", nullptr},
        // Ports from outside that do not fit are not truncated into other ports.
        {"service:processor.quorvel://192.168.1.20", "3.2", "70000", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "3.2", "0", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "3.2", "port", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20", "3.4", "37564", "65536", false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.256", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://processor.local", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"processor.quorvel://192.168.1.20", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20/x", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"service:processor.quorvel://192.168.1.20:123456", "3.2", "37564", nullptr, false, true, "", nullptr},
        {"", "3.2", "37564", nullptr, false, true, "", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " version " + c.version);
        std::map<QString, QString> attributes{{QStringLiteral("version"), QLatin1String(c.version)},
                                              {QStringLiteral("serial"), QStringLiteral("S1")},
                                              {QStringLiteral("subnet"), QStringLiteral("-256")}};
        if (c.tcpPort)
            attributes[QStringLiteral("tcpport")] = QLatin1String(c.tcpPort);
        if (c.heartbeatPort)
            attributes[QStringLiteral("heartbeat.tcpport")] = QLatin1String(c.heartbeatPort);
        SLPService const service = serviceWith(QLatin1String(c.url), attributes);
        std::optional<FoundService> const found = FoundService::read(service);
        // Holds for the skipped rows too, even the one with an empty URL: FoundService looks only
        // at the attributes here, so each skip below is decided by ServiceTarget.
        ASSERT_TRUE(found);
        NetAddress asked;
        // The callback stands in for the list of direct entries. It records the address it was
        // asked about, so the test can check the question as well as the answer.
        std::optional<ServiceTarget> const target = ServiceTarget::read(service, *found, [&](NetAddress const& a) {
            asked = a;
            return c.directEntry;
        });
        // Has to stop the test on a mismatch, since the lines below read through target.
        ASSERT_EQ(!target, c.skipped);
        if (!target)
            continue;
        EXPECT_EQ(target->main.toString(true), c.main);
        // Turning an absent heartbeat into "none" lets one comparison cover both a wrong address
        // and a heartbeat that should or should not be there.
        EXPECT_EQ(target->heartbeat ? target->heartbeat->toString(true) : std::string("none"),
                  c.heartbeat ? c.heartbeat : "none");
        EXPECT_EQ(target->network.ipAddress, target->main.getIp());
        EXPECT_EQ(target->network.subnetMask, 0xFFFFFF00u);
        // Here the lookup must have been made with the full main address, port included. Had the
        // callback not run, asked would still be default-constructed and differ.
        if (target->portInUrl && target->heartbeat) {
            EXPECT_EQ(asked, target->main);
        }
    }
}

TEST(FoundServiceTest, DirectConnectAnswerBecomesAServiceOfItsAddress)
{
    // The packet carries its attributes as one text: a new packet reads back as an empty list, and
    // setAttributes writes items parted by commas with none at the end.
    ProcessorAtrributesResponsePacket packet;
    EXPECT_TRUE(packet.getAttributes().isEmpty());
    SLPServiceAttributes attributes;
    attributes.setAttribute(QStringLiteral("serial"), QStringLiteral("AB12"));
    // Set as a number but sent as text, so the equality after getAttributes also shows that the
    // value survives the round trip.
    attributes.setAttribute(QStringLiteral("tcpport"), 37564);
    packet.setAttributes(attributes);
    EXPECT_EQ(packet.attributes, QStringLiteral("(serial=AB12),(tcpport=37564)"));
    EXPECT_EQ(packet.getAttributes(), attributes);

    SLPService const service = DirectConnect::serviceFromAttributes(NetAddress(0x0A000005, 37564), attributes);
    // The address goes into the URL with its port under the .direct scheme, the form that makes
    // ServiceTarget ask for a direct entry when the version uses a heartbeat.
    EXPECT_EQ(service.url, QStringLiteral("service:processor.quorvel.direct://10.0.0.5:37564"));
    EXPECT_EQ(service.expiry, -1);
    EXPECT_EQ(service.attributes, attributes);
}

// The serial is text wherever it is read, announced by SLP or answered by a
// directly addressed processor: digits keep their leading zeros, and a run
// of digits beyond 32 bits neither wraps nor hides the processor.
TEST(FoundServiceTest, TheSerialIsTheTextTheProcessorSent)
{
    // "0012" and "12" must stay two different serials. 3000000000 is past the signed 32-bit limit
    // of 2147483647, and 12345678901 is past the unsigned one of 4294967295, where it would wrap
    // to 3755744309.
    char const* const serials[] = {"0012", "12", "3000000000", "12345678901", "007", "S-0012"};
    for (char const* serial : serials) {
        SCOPED_TRACE(serial);
        QString const list = QStringLiteral("(platform=3),(serial=%1),(tcpport=37564),(username=0042),(version=3.4.1)")
                                 .arg(QLatin1String(serial));
        SLPService announced;
        announced.url = QStringLiteral("service:processor.quorvel://10.0.0.1");
        announced.attributes.fromString(list);
        ProcessorAtrributesResponsePacket answer;
        // Sets the packet's text directly, so both routes parse the very same list and differ only
        // in how the service is made.
        answer.attributes = list;
        for (SLPService const& service :
             {announced, DirectConnect::serviceFromAttributes(NetAddress(0x0A000005, 37564), answer.getAttributes())}) {
            std::optional<FoundService> const found = FoundService::read(service);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->serial, QLatin1String(serial));
            // The user name keeps its zeros in the same way, while platform, from the same list,
            // is still read as a number.
            EXPECT_EQ(found->userName, QStringLiteral("0042"));
            EXPECT_EQ(int(found->platform), 3);
        }
    }
}

} // namespace FoundServiceTestCases
