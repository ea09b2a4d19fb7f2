#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_props.h>

#include <marking_translator.h>

#include <gorvik_core/io/binary_in_stream.h>
#include <os/logging.h>

#include <exception_text.h>
#include <qt_printers.h>
#include <stream_test_helpers.h>

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namespace ProcessorProps;

DataV2 sampleRecord()
{
    DataV2 d;
    d.userName = QStringLiteral("Wall A");
    d.dhcpEnabled = true;
    d.ipAddress = 0x0A000001;
    d.subnetMask = 0xFF000000;
    d.defaultGateway = 0x0A0000FE;
    d.logLevel = Verbose;
    d.syslogEnabled = true;
    d.syslogAddress = 0x0A000002;
    d.autoLoadEnabled = false;
    d.autoLoadTimeoutSecs = 30;
    d.keyboardLayout = 2;
    d.resolutionType = 3;
    d.watchdogEnabled = false;
    d.hasPassword = true;
    d.commsPort = 37564;
    return d;
}

QByteArray binary(DataV2 const& d)
{
    return streamBytes([&](BinaryOutStream& out) { d.writeBinary(out); });
}

// Reads bytes through a buffer stream of the given format version.
void readVersioned(QByteArray bytes, quint16 version, std::function<void(BinaryInStream&)> const& read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(version);
    in.setBuffer(buffer);
    read(in);
}

TEST(ProcessorProps, Defaults)
{
    DataV2 const d;
    EXPECT_EQ(d.ipAddress, 0xC0A80032u);
    EXPECT_EQ(d.subnetMask, 0xFFFFFF00u);
    EXPECT_EQ(d.logLevel, 132);
    EXPECT_TRUE(d.autoLoadEnabled);
    EXPECT_EQ(d.autoLoadTimeoutSecs, 10u);
    EXPECT_TRUE(d.watchdogEnabled);
    EXPECT_FALSE(d.commsPort);
}

TEST(ProcessorProps, BinaryFormByteForByte)
{
    DataV2 const d = sampleRecord();
    QByteArray const bytes = binary(d);
    EXPECT_EQ(bytes,
        hexBytes("0000000c00570061006c006c00200041" // "Wall A"
                 "01" "0a000001" "ff000000" "0a0000fe" "86" "01" "0a000002" "00" "0000001e" "02" "00000003" "00" "01"
                 "0025" "01" "92bc")); // the optional port: tag 37, present, 37564

    DataV2 back;
    readBytes(bytes, [&](BinaryInStream& in) { back.readBinary(in); });
    EXPECT_EQ(back, d);
    EXPECT_EQ(binary(back), bytes);

    // A default record: null name, port absent.
    EXPECT_EQ(binary(DataV2()),
        hexBytes("ffffffff" "00" "c0a80032" "ffffff00" "00000000" "84" "00" "00000000" "01" "0000000a" "00"
                 "00000000" "01" "00" "0025" "00"));
}

TEST(ProcessorProps, AbsentPortKeepsTheHeldOne)
{
    DataV2 target;
    target.commsPort = 1234;
    readBytes(binary(DataV2()), [&](BinaryInStream& in) { target.readBinary(in); });
    ASSERT_TRUE(target.commsPort);
    EXPECT_EQ(*target.commsPort, 1234);
}

TEST(ProcessorProps, MalformedBinaryFailsTheStream)
{
    QByteArray const bytes = binary(sampleRecord());
    QByteArray wrongTag = bytes;
    wrongTag[wrongTag.size() - 4] = 0x26;
    DataV2 target;
    EXPECT_NE(errorOf([&] { readBytes(wrongTag, [&](BinaryInStream& in) { target.readBinary(in); }); }),
        "(no exception)");
    for (int cut : {0, 3, 20, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(readBytes(bytes.left(cut), [&](BinaryInStream& in) { target.readBinary(in); }),
            std::runtime_error);
    }
    // A name length past the data left.
    EXPECT_THROW(readBytes(hexBytes("7fffffff00"), [&](BinaryInStream& in) { target.readBinary(in); }),
        std::runtime_error);
}

TEST(ProcessorProps, OlderFormByVersion)
{
    DataV2 const source = sampleRecord();
    QByteArray const digest = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QByteArray const full = streamBytes([&](BinaryOutStream& out) { source.writeV1(out, digest); });
    EXPECT_EQ(full.size(), 16 + 1 + 12 + 1 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 1 + 4 + 16);
    EXPECT_EQ(full.right(20), hexBytes("00000010") + digest);

    // The same fields written in the layout each older version held.
    auto layoutOf = [&](quint16 version) {
        return streamBytes([&](BinaryOutStream& out) {
            if (version != 0)
                out << source.userName;
            out << source.dhcpEnabled << source.ipAddress << source.subnetMask << source.defaultGateway
                << source.logLevel << source.syslogEnabled << source.syslogAddress;
            if (version >= 4)
                out << source.autoLoadEnabled << source.autoLoadTimeoutSecs;
            if (version >= 2)
                out << source.keyboardLayout;
            if (version >= 3)
                out << source.resolutionType;
            out << source.watchdogEnabled << source.hasPassword << digest;
            if (version >= 5)
                out << quint16(*source.commsPort);
        });
    };

    struct Case {
        quint16 version;
        bool name, keyboard, resolution, autoLoad, port;
    };
    Case const cases[] = {
        {0, false, false, false, false, false},
        {1, true, false, false, false, false},
        {2, true, true, false, false, false},
        {3, true, true, true, false, false},
        {4, true, true, true, true, false},
        {5, true, true, true, true, true},
    };
    DataV2 const defaults;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        DataV2 read;
        QByteArray readDigest;
        readVersioned(layoutOf(c.version), c.version, [&](BinaryInStream& in) { read.readLegacy(in, readDigest); });
        EXPECT_EQ(readDigest, digest);
        EXPECT_EQ(read.userName, c.name ? source.userName : defaults.userName);
        EXPECT_EQ(read.keyboardLayout, c.keyboard ? source.keyboardLayout : defaults.keyboardLayout);
        EXPECT_EQ(read.resolutionType, c.resolution ? source.resolutionType : defaults.resolutionType);
        EXPECT_EQ(read.autoLoadEnabled, c.autoLoad ? source.autoLoadEnabled : defaults.autoLoadEnabled);
        EXPECT_EQ(read.autoLoadTimeoutSecs, c.autoLoad ? source.autoLoadTimeoutSecs : defaults.autoLoadTimeoutSecs);
        EXPECT_EQ(read.commsPort, c.port ? source.commsPort : std::nullopt);
        EXPECT_EQ(read.ipAddress, source.ipAddress);
        EXPECT_EQ(read.logLevel, source.logLevel);
        EXPECT_EQ(read.hasPassword, source.hasPassword);
    }

    // writeV1 is the layout of version 4 (everything but the port).
    EXPECT_EQ(full, layoutOf(4));
    // A zero port of version 5 leaves the port unset.
    QByteArray zeroPort = layoutOf(5);
    zeroPort.chop(2);
    zeroPort += hexBytes("0000");
    DataV2 read;
    QByteArray readDigest;
    readVersioned(zeroPort, 5, [&](BinaryInStream& in) { read.readLegacy(in, readDigest); });
    EXPECT_FALSE(read.commsPort);
}

QString xmlOf(DataV2 const& d, QByteArray const& digest = QByteArray())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(d.writeXml(buffer, digest));
    return QString::fromUtf8(bytes);
}

bool readXmlText(QString const& text, DataV2& d, QByteArray& digest)
{
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return d.readXml(buffer, digest);
}

QString document(QString const& body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<?StreamVersion 60?>\n<ProcessorProperties>") + body
        + QStringLiteral("</ProcessorProperties>\n");
}

TEST(ProcessorProps, DefaultRecordAsXml)
{
    QString const xml = xmlOf(DataV2());
    EXPECT_EQ(xml,
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<?StreamVersion 60?>\n"
                       "<ProcessorProperties>\n"
                       "    <dhcpEnabled>0</dhcpEnabled>\n"
                       "    <ipAddress>192.168.0.50</ipAddress>\n"
                       "    <subnetMask>255.255.255.0</subnetMask>\n"
                       "    <defaultGateway>0.0.0.0</defaultGateway>\n"
                       "    <logLevel>Normal</logLevel>\n"
                       "    <syslogEnabled>0</syslogEnabled>\n"
                       "    <syslogAddress>0.0.0.0</syslogAddress>\n"
                       "    <autoLoadEnabled>1</autoLoadEnabled>\n"
                       "    <autoLoadTimeoutSecs>10</autoLoadTimeoutSecs>\n"
                       "    <keyboardLayout>EN-UK</keyboardLayout>\n"
                       "    <resolutionType>Native</resolutionType>\n"
                       "    <watchdogEnabled>1</watchdogEnabled>\n"
                       "    <hasPassword>0</hasPassword>\n"
                       "</ProcessorProperties>\n"));
}

TEST(ProcessorProps, XmlRoundTrip)
{
    DataV2 const d = sampleRecord();
    QByteArray const digest = QByteArray::fromHex("deadbeef00ff");
    QString const xml = xmlOf(d, digest);
    EXPECT_TRUE(xml.contains(QStringLiteral("<commsPort>37564</commsPort>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<authDigest>3q2+7wD/</authDigest>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<logLevel>Verbose</logLevel>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<keyboardLayout>FR</keyboardLayout>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<resolutionType>1920x1080</resolutionType>")));

    DataV2 back;
    QByteArray backDigest;
    EXPECT_TRUE(readXmlText(xml, back, backDigest));
    EXPECT_EQ(back, d);
    EXPECT_EQ(backDigest, digest);
    EXPECT_EQ(xmlOf(back, backDigest), xml);
}

TEST(ProcessorProps, ValuesOutsideTheTablesWriteNoElement)
{
    DataV2 d;
    d.logLevel = 7;
    d.keyboardLayout = 4;
    d.resolutionType = 9;
    QString const xml = xmlOf(d);
    EXPECT_FALSE(xml.contains(QStringLiteral("logLevel")));
    EXPECT_FALSE(xml.contains(QStringLiteral("keyboardLayout")));
    EXPECT_FALSE(xml.contains(QStringLiteral("resolutionType")));
}

TEST(ProcessorProps, XmlFieldCases)
{
    struct Case {
        char const* body;
        bool ok;
        std::function<bool(DataV2 const&)> check;
    };
    Case const cases[] = {
        {"<dhcpEnabled>true</dhcpEnabled>", true, [](DataV2 const& d) { return !d.dhcpEnabled; }},
        {"<dhcpEnabled>2</dhcpEnabled>", true, [](DataV2 const& d) { return d.dhcpEnabled; }},
        {"<watchdogEnabled>0</watchdogEnabled>", true, [](DataV2 const& d) { return !d.watchdogEnabled; }},
        {"<ipAddress>not-an-address</ipAddress>", true,
            [](DataV2 const& d) { return d.ipAddress == defaultIpAddress; }},
        {"<ipAddress>::1</ipAddress>", true, [](DataV2 const& d) { return d.ipAddress == defaultIpAddress; }},
        {"<IPADDRESS>10.1.2.3</IPADDRESS>", true, [](DataV2 const& d) { return d.ipAddress == 0x0A010203u; }},
        {"<logLevel>Debug</logLevel>", true, [](DataV2 const& d) { return d.logLevel == Debug; }},
        {"<logLevel>debug</logLevel>", true, [](DataV2 const& d) { return d.logLevel == Normal; }},
        {"<logLevel>Loud</logLevel>", true, [](DataV2 const& d) { return d.logLevel == Normal; }},
        {"<keyboardLayout>DE</keyboardLayout>", true, [](DataV2 const& d) { return d.keyboardLayout == 3; }},
        {"<resolutionType>1280x1024</resolutionType>", true, [](DataV2 const& d) { return d.resolutionType == 2; }},
        {"<autoLoadTimeoutSecs>abc</autoLoadTimeoutSecs>", true,
            [](DataV2 const& d) { return d.autoLoadTimeoutSecs == 0; }},
        {"<commsPort>70000</commsPort>", true, [](DataV2 const& d) { return !d.commsPort; }},
        {"<commsPort>0</commsPort>", true, [](DataV2 const& d) { return d.commsPort == quint16(0); }},
        {"<commsPort>x</commsPort>", true, [](DataV2 const& d) { return !d.commsPort; }},
        {"<userName>Ünïcode &amp; more</userName>", true,
            [](DataV2 const& d) { return d.userName == QStringLiteral("Ünïcode & more"); }},
        {"<extra><deep><deeper/></deep></extra><hasPassword>1</hasPassword>", true,
            [](DataV2 const& d) { return d.hasPassword; }},
        // A nested element inside a field is an error; what came before stays.
        {"<hasPassword>1</hasPassword><userName><b/>x</userName><dhcpEnabled>1</dhcpEnabled>", false,
            [](DataV2 const& d) { return d.hasPassword && !d.dhcpEnabled; }},
        // An unclosed document.
        {"<hasPassword>1</hasPassword><userName>x", false, [](DataV2 const& d) { return d.hasPassword; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.body);
        DataV2 d;
        QByteArray digest("stale");
        EXPECT_EQ(readXmlText(document(QString::fromUtf8(c.body)), d, digest), c.ok);
        EXPECT_TRUE(c.check(d));
        EXPECT_TRUE(digest.isEmpty());
    }
}

TEST(ProcessorProps, BrokenDocumentsFailCleanly)
{
    char const* const documents[] = {"", "<?xml version=\"1.0\"?>", "<<<", "<?xml version=\"1.0\"?><a><b></a>",
        "\xff\xfe garbage"};
    for (char const* text : documents) {
        SCOPED_TRACE(text);
        DataV2 d;
        QByteArray digest("stale");
        EXPECT_FALSE(readXmlText(QString::fromLatin1(text), d, digest));
        EXPECT_TRUE(digest.isEmpty());
    }
    // Any root element name is taken as the record's.
    DataV2 d;
    QByteArray digest;
    EXPECT_TRUE(readXmlText(QStringLiteral("<Other><hasPassword>1</hasPassword><authDigest>AAE=</authDigest></Other>"),
        d, digest));
    EXPECT_TRUE(d.hasPassword);
    EXPECT_EQ(digest, QByteArray::fromHex("0001"));
}

TEST(ProcessorProps, DisplayTexts)
{
    MarkingTranslator const translator;
    auto marked = [](char const* text) { return MarkingTranslator::marked("QObject", QString::fromUtf8(text)); };
    struct Case {
        int value;
        QString logLevel;
        QString keyboard;
        QString resolution;
    };
    Case const cases[] = {
        {0, "???", marked("English - UK"), marked("Native Resolution")},
        {1, "???", marked("English - US"), "1024 x 768"},
        {2, "???", marked("French"), "1280 x 1024"},
        {3, "???", marked("German"), "1920 x 1080"},
        {4, "???", "???", "???"},
        {-1, "???", "???", "???"},
        {129, "???", "???", "???"},
        {130, marked("Critical"), "???", "???"},
        {131, marked("Terse"), "???", "???"},
        {132, marked("Normal"), "???", "???"},
        {133, marked("Extended"), "???", "???"},
        {134, marked("Verbose"), "???", "???"},
        {135, marked("Debug"), "???", "???"},
        {136, "???", "???", "???"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(logLevelStrings(c.value), c.logLevel);
        EXPECT_EQ(keyboardLayoutStrings(c.value), c.keyboard);
        EXPECT_EQ(resolutionStrings(c.value), c.resolution);
    }
}

// The properties packet carries the record's binary form and nothing else,
// and gives back the record it was sent with.
TEST(ProcessorPropertiesPacketTest, PayloadIsTheRecordsBinaryForm)
{
    ProcessorPropertiesPacket packet;
    packet.properties.userName = QStringLiteral("Stage left");
    packet.properties.commsPort = quint16(37564);
    QByteArray const bytes = packet.serialise();
    EXPECT_EQ(bytes.mid(ProcessorCommsPacket::HeaderSize), binary(packet.properties));
    std::unique_ptr<ProcessorCommsPacket> const read(
        PacketBuilder::decode(ProcessorPropertiesPacket::TypeCode, bytes.mid(ProcessorCommsPacket::HeaderSize)));
    auto const* properties = dynamic_cast<ProcessorPropertiesPacket const*>(read.get());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->properties, packet.properties);
}

} // namespace
