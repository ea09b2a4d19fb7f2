/*
 * Checks the XML made from a ProcessorStatus, as a whole text for the default record and element
 * by element for the others. exported() collects the output of exportAsXML() in memory, readBack()
 * parses it into a tree of Element, and the tests look children up by name, where a missing or
 * repeated name is itself a failure. The layout decides which elements a document holds, so a test
 * picks it, usually through an initialiser, before filling the block. The fixture holds a
 * FixedUptime so that the uptime text can be compared.
 */
#include <processor_comms/processor_status.h>

#include <fixed_uptime.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>
#include <vector>

namespace ProcessorStatusXmlTestCases {

namespace {

// The arguments run in the order the text form shows them: mac(0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e) is
// written as 00:1a:2b:3c:4d:5e.
MacAddress mac(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return MacAddress{{a, b, c, d, e, f}};
}

QByteArray exported(ProcessorStatus const& status)
{
    QByteArray bytes;
    // The buffer writes into bytes without owning it, and is handed over already open for writing.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    status.exportAsXML(&buffer);
    return bytes;
}

// One element read back: its name, text and children in document order.
struct Element {
    QString name;
    QString text;
    // A vector of the type still being defined is allowed since C++17. The tree owns its children
    // by value, so copying an element copies everything below it.
    std::vector<Element> children;

    // The child names in order.
    QStringList names() const
    {
        // Repeated names stay in the list, so comparing it checks order, duplicates and unexpected
        // elements at once.
        QStringList list;
        for (Element const& child : children)
            list << child.name;
        return list;
    }
    // The only child of that name; a failure when there is none or more than one.
    Element const& child(QString const& childName) const
    {
        // The result refers into this element's tree and must not outlive it. When the name occurs
        // more than once, the last match is returned after the failure is recorded.
        Element const* found = nullptr;
        int count = 0;
        for (Element const& c : children) {
            if (c.name == childName) {
                found = &c;
                ++count;
            }
        }
        // EXPECT rather than ASSERT, since ASSERT returns without a value and would not compile in
        // a function that has to return one.
        EXPECT_EQ(count, 1) << childName.toStdString() << " in " << name.toStdString();
        // An empty element shared by failed lookups lets a chain such as child().textOf() run on
        // to an empty text instead of following a null pointer.
        static Element const none;
        return found ? *found : none;
    }
    // Returned by value, so the text outlives the tree when the whole chain starts from a
    // temporary, as in the product type loop.
    QString textOf(QString const& childName) const { return child(childName).text; }
};

// Expects the reader on a start tag and leaves it on the matching end tag. A nested call consumes
// a child up to its own end tag, so an end tag seen in this loop belongs to this element.
Element readElement(QXmlStreamReader& reader)
{
    Element element;
    element.name = reader.name().toString();
    // atEnd() also turns true after a parse error, so malformed input ends the recursion as well;
    // readBack() then reports the error.
    while (!reader.atEnd()) {
        reader.readNext();
        // Pieces made up of whitespace alone are the indentation of the document and are dropped.
        // Other text is appended, because the reader may deliver it in several pieces.
        if (reader.isStartElement())
            element.children.push_back(readElement(reader));
        else if (reader.isCharacters() && !reader.isWhitespace())
            element.text += reader.text();
        else if (reader.isEndElement())
            break;
    }
    return element;
}

// The document's root, checked to be well-formed and to hold nothing after it.
Element readBack(QByteArray const& bytes)
{
    QXmlStreamReader reader(bytes);
    Element root;
    // Reading goes on past the root's end tag, so that content behind it reaches the parser and
    // turns up as an error below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            EXPECT_TRUE(root.name.isEmpty()) << "a second root element";
            root = readElement(reader);
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root;
}

class ProcessorStatusXml : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so this object exists before the body starts
    // and until after it ends.
    FixedUptime m_clock;
};

TEST_F(ProcessorStatusXml, DefaultRecordDocumentIsExact)
{
    // The default layout 3 has no block: no boot loader version is written, and Fan has no
    // children. Boot source and reason are 100, which has no name and reads Unknown.
    ProcessorStatus const status;
    // The %1 takes the firmware version, so the text does not depend on its default. An element
    // written with an empty text has a start and an end tag, while Fan, which gets no content, is
    // a single self-closing tag. Indentation and the final line break are part of the comparison.
    QString const expected = QString::fromUtf8(R"(<?xml version="1.0" encoding="UTF-8"?>
<ProcessorStatus>
    <Firmware>
        <FirmwareVersion>%1</FirmwareVersion>
        <FirmwareBuildRevision></FirmwareBuildRevision>
    </Firmware>
    <Hardware>
        <ProductType>R&amp;D</ProductType>
        <SerialNumber></SerialNumber>
        <DIPSwitches>Off, Off, Off, Off</DIPSwitches>
        <BootSource>Unknown</BootSource>
        <BootReason>Unknown</BootReason>
        <Uptime>1d 01h 01m 01s</Uptime>
        <UserStorageCapacity>0 MB</UserStorageCapacity>
        <UserStorageAvailable>0 MB</UserStorageAvailable>
        <SystemStorageCapacity>0 MB</SystemStorageCapacity>
        <SystemStorageAvailable>0 MB</SystemStorageAvailable>
        <CryptoStatus>Unprogrammed</CryptoStatus>
    </Hardware>
    <ManagementNetwork>
        <IPAddress>0.0.0.0</IPAddress>
        <SubnetMask>0.0.0.0</SubnetMask>
        <DefaultGateway>0.0.0.0</DefaultGateway>
    </ManagementNetwork>
    <Temperature>
        <OvertempState>Safe</OvertempState>
    </Temperature>
    <Fan/>
</ProcessorStatus>
)")
                                 .arg(status.firmwareVersion.toString(false));
    EXPECT_EQ(QString::fromUtf8(exported(status)), expected);
}

TEST_F(ProcessorStatusXml, WritesIntoAnotherDocument)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Report"));
    // writeXML() must leave the start and end of the document to its caller and close the element
    // it opened; otherwise After would become its child instead of the second child of Report.
    ProcessorStatus().writeXML(writer);
    writer.writeTextElement(QStringLiteral("After"), QStringLiteral("x"));
    writer.writeEndElement();
    writer.writeEndDocument();

    Element const root = readBack(bytes);
    EXPECT_EQ(root.names(), (QStringList{"ProcessorStatus", "After"}));
}

TEST_F(ProcessorStatusXml, CommonFieldsAndValueFormats)
{
    ProcessorStatus status;
    status.productType = 7;
    // The angle brackets have to be escaped on the way out; the parser undoes that, so the same
    // text is expected back.
    status.serialNumber.set(QByteArray("SN<42>"));
    status.buildRevision.set(QByteArray("r1234"));
    // The lowest bit comes first: 0x5 has bits 0 and 2 set and reads On, Off, On, Off.
    status.dipSwitches = 0x5;
    status.bootSource = 5;
    status.bootReason = 12;
    status.ipAddress = 0xC0A80102;
    status.subnetMask = 0xFFFFFF00;
    status.defaultGateway = 0x0A000001;
    // The figures count kilobytes, with 1024 to the MB. 1048575 is one short of a GB and is cut to
    // 1023 MB, 1048576 becomes 1.0 GB, 2047 is cut to 1 MB, and 1572864 becomes 1.5 GB.
    status.userStorageCapacity = 1048575;
    status.userStorageAvailable = 1048576;
    status.systemStorageCapacity = 2047;
    status.systemStorageAvailable = 3u * 1048576u / 2u;
    status.cryptoProgrammed = true;
    // A state without a name reads Invalid, unlike an unnamed boot source, which reads Unknown.
    status.overtempState = 9;

    Element const root = readBack(exported(status));
    Element const& hardware = root.child("Hardware");
    EXPECT_EQ(hardware.textOf("ProductType"), "KV70");
    EXPECT_EQ(hardware.textOf("SerialNumber"), "SN<42>");
    EXPECT_EQ(root.child("Firmware").textOf("FirmwareBuildRevision"), "r1234");
    EXPECT_EQ(hardware.textOf("DIPSwitches"), "On, Off, On, Off");
    EXPECT_EQ(hardware.textOf("BootSource"), "SSD");
    EXPECT_EQ(hardware.textOf("BootReason"), "Overtemp");
    EXPECT_EQ(hardware.textOf("UserStorageCapacity"), "1023 MB");
    EXPECT_EQ(hardware.textOf("UserStorageAvailable"), "1.0 GB");
    EXPECT_EQ(hardware.textOf("SystemStorageCapacity"), "1 MB");
    EXPECT_EQ(hardware.textOf("SystemStorageAvailable"), "1.5 GB");
    EXPECT_EQ(hardware.textOf("CryptoStatus"), "Programmed");
    Element const& network = root.child("ManagementNetwork");
    EXPECT_EQ(network.textOf("IPAddress"), "192.168.1.2");
    EXPECT_EQ(network.textOf("SubnetMask"), "255.255.255.0");
    EXPECT_EQ(network.textOf("DefaultGateway"), "10.0.0.1");
    EXPECT_EQ(root.child("Temperature").textOf("OvertempState"), "Invalid");

    struct Case {
        quint8 product;
        char const* name;
    };
    // Products 2 and 255 have no name, yet their element is still written, with an empty text:
    // textOf() would fail if it were missing.
    Case const products[] = {{0, "R&D"}, {1, "W6"}, {2, ""}, {3, "Q7"}, {4, "J4"}, {9, "X9"}, {255, ""}};
    for (Case const& c : products) {
        SCOPED_TRACE(int(c.product));
        status.productType = c.product;
        EXPECT_EQ(readBack(exported(status)).child("Hardware").textOf("ProductType"), QString::fromUtf8(c.name));
    }
}

ProcessorStatus w6Record()
{
    ProcessorStatus status;
    // Runs before the block is filled because it resets readings such as the fan speeds.
    status.initialiseAsW6();
    W6Status& w6 = status.w6;
    status.bootLoaderVersion = {3, 14};
    w6.hubPicVersion = {1, 2};
    w6.frontPanelVersion = {5, 0};
    // The low half is the major number and the high half the minor: 0x00020001 gives 1 and 2.
    w6.mainFpgaVersion = 0x00020001; // 1.2
    // The 0xFFFF in the high half makes the version absent although the low half is 3, so the
    // firmware section has no element for it.
    w6.dspFpgaVersion = 0xFFFF0003;  // absent
    w6.managementMac = mac(0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e);
    w6.mainFpgaMac = mac(0xAB, 0xCD, 0xEF, 0, 0, 1);
    // Eighths of a degree: 330 is 41.25, 8 is 1, 4 is 0.5 and 1 is 0.125. The fourth value has no
    // element of its own, so 999 must not turn up in the document.
    w6.temperatures = {330, 8, 4, 999, 1};
    w6.fanStatus = {true, false};
    w6.fanSpeed = {2400, 0};
    w6.dviCard = {true, 7, {}};
    w6.dviCard.serial.set(QByteArray("DVI-1"));
    w6.sdiCard = {};
    w6.ethCard.present = true;
    w6.ethCard.revision = 2;
    w6.ethCardMacs[1] = mac(1, 2, 3, 4, 5, 6);
    // Makes a row easy to recognise: port index 1 holds 10, 11, 12 and 13, which is the text
    // expected for Port2.
    for (std::size_t port = 0; port < 6; ++port) {
        for (std::size_t column = 0; column < 4; ++column)
            w6.droppedPackets[column][port] = quint32(port * 10 + column);
    }
    return status;
}

TEST_F(ProcessorStatusXml, W6RecordWritesItsBlock)
{
    ProcessorStatus status = w6Record();
    // Counters are filled for six ports, but two rows are expected, because the port count limits
    // them.
    status.portCount = 2;
    Element const root = readBack(exported(status));
    // The expansion card is absent and gets no element, whereas the absent SDI card keeps one that
    // says No.
    EXPECT_EQ(root.names(), (QStringList{"Firmware", "Hardware", "ManagementNetwork", "Temperature", "Fan",
                                "DroppedPackets", "DVIIOCard", "SDIIOCard", "DMXIOCard", "EthIOCard"}));

    Element const& firmware = root.child("Firmware");
    // The boot loader version is a common field of the record, yet it is written for this layout
    // and not in the default document.
    EXPECT_EQ(firmware.names(), (QStringList{"FirmwareVersion", "FirmwareBuildRevision", "BootLoaderVersion",
                                    "HubPICVersion", "FrontPanelVersion", "MainFPGAVersion"}));
    EXPECT_EQ(firmware.textOf("BootLoaderVersion"), "3.14");
    EXPECT_EQ(firmware.textOf("HubPICVersion"), "1.2");
    EXPECT_EQ(firmware.textOf("FrontPanelVersion"), "5.0");
    EXPECT_EQ(firmware.textOf("MainFPGAVersion"), "1.2");

    Element const& hardware = root.child("Hardware");
    // The two addresses come right after the product type and the serial number, which mid()
    // skips.
    EXPECT_EQ(hardware.names().mid(2, 2), (QStringList{"ManagementMACAddress", "MainFPGAMacAddress"}));
    EXPECT_EQ(hardware.textOf("ManagementMACAddress"), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(hardware.textOf("MainFPGAMacAddress"), "ab:cd:ef:00:00:01");
    EXPECT_EQ(hardware.names().count("BootReason"), 1);

    Element const& temperature = root.child("Temperature");
    // The sensor names belong to the values at indices 0, 1, 2 and 4; the overtemperature state
    // closes the section.
    EXPECT_EQ(temperature.names(), (QStringList{"Front", "Rear", "Fpga", "DSP", "OvertempState"}));
    EXPECT_EQ(temperature.textOf("Front"), QString::fromUtf8("41.25°C"));
    EXPECT_EQ(temperature.textOf("Rear"), QString::fromUtf8("1°C"));
    EXPECT_EQ(temperature.textOf("Fpga"), QString::fromUtf8("0.5°C"));
    EXPECT_EQ(temperature.textOf("DSP"), QString::fromUtf8("0.125°C"));

    Element const& fan = root.child("Fan");
    EXPECT_EQ(fan.names(), (QStringList{"Fan1Status", "Fan1Speed", "Fan2Status", "Fan2Speed"}));
    EXPECT_EQ(fan.textOf("Fan1Status"), "Ok");
    EXPECT_EQ(fan.textOf("Fan1Speed"), "2400rpm");
    EXPECT_EQ(fan.textOf("Fan2Status"), "Error");
    EXPECT_EQ(fan.textOf("Fan2Speed"), "0rpm");

    Element const& dropped = root.child("DroppedPackets");
    EXPECT_EQ(dropped.names(), (QStringList{"Port1", "Port2"}));
    // A row joins the four columns of one port with slashes, in column order.
    EXPECT_EQ(dropped.textOf("Port2"), "10/11/12/13");

    Element const& dvi = root.child("DVIIOCard");
    EXPECT_EQ(dvi.names(), (QStringList{"Present", "Revision", "Serial", "FPGAVersion"}));
    EXPECT_EQ(dvi.textOf("Present"), "Yes");
    EXPECT_EQ(dvi.textOf("Revision"), "7");
    EXPECT_EQ(dvi.textOf("Serial"), "DVI-1");
    // Written even when the card reports no image.
    EXPECT_EQ(dvi.textOf("FPGAVersion"), "65535.65535");
    // A card that is not present lists nothing beyond that fact, so its revision and serial are
    // left out.
    EXPECT_EQ(root.child("SDIIOCard").names(), QStringList{"Present"});
    EXPECT_EQ(root.child("SDIIOCard").textOf("Present"), "No");

    Element const& eth = root.child("EthIOCard");
    // Addresses of a present card are written even when they are zero. This card has no FPGA
    // version element, unlike the DVI card.
    EXPECT_EQ(eth.names(),
        (QStringList{"Present", "Revision", "Serial", "MacAddress1", "MacAddress2", "MacAddress3", "MacAddress4"}));
    EXPECT_EQ(eth.textOf("Serial"), "");
    EXPECT_EQ(eth.textOf("MacAddress1"), "00:00:00:00:00:00");
    EXPECT_EQ(eth.textOf("MacAddress2"), "01:02:03:04:05:06");
}

TEST_F(ProcessorStatusXml, W6ExpansionCardOnlyWhenPresent)
{
    ProcessorStatus status = w6Record();
    status.w6.ethExpansionCard.present = true;
    status.w6.ethExpansionCard.revision = 4;
    // The low half 8 comes first and the high half 9 second, which reads 8.9.
    status.w6.ethExpansionCardFpgaVersion = 0x00090008;
    status.w6.ethExpansionCardMacs[0] = mac(9, 9, 9, 9, 9, 9);
    Element const root = readBack(exported(status));
    Element const& card = root.child("EthExpIOCard");
    EXPECT_EQ(card.names(),
        (QStringList{"Present", "Revision", "Serial", "FPGAVersion", "MacAddress1", "MacAddress2"}));
    EXPECT_EQ(card.textOf("Present"), "Yes");
    EXPECT_EQ(card.textOf("FPGAVersion"), "8.9");
    EXPECT_EQ(card.textOf("MacAddress1"), "09:09:09:09:09:09");
    EXPECT_EQ(card.textOf("MacAddress2"), "00:00:00:00:00:00");
    // The expansion card follows the elements of the other cards.
    EXPECT_EQ(root.names().last(), "EthExpIOCard");
}

TEST_F(ProcessorStatusXml, PelgraveWritesOnlyTheAddressesThatAreSet)
{
    ProcessorStatus status;
    status.initialiseAsPelgrave();
    status.portCount = 4;
    status.bootReason = 0;
    // Index 1 becomes the element numbered 2: the number follows the position in the array, not
    // the count of addresses written. The zero addresses around it are left out.
    status.pelgrave.ethernetIoMacs[1] = mac(0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e);
    status.pelgrave.fpgaVersion = 0x00010000; // 0.1
    status.pelgrave.temperature = 330;
    status.pelgrave.fanStatus = {false, true};
    status.pelgrave.fanSpeed = {999, 1000};
    // The last column of the last port, so Port4 reads 0/0/0/77. Swapped indices would not show
    // here; the W6 record covers them.
    status.pelgrave.droppedPackets[3][3] = 77;

    Element const root = readBack(exported(status));
    EXPECT_EQ(root.names(),
        (QStringList{"Firmware", "Hardware", "ManagementNetwork", "Temperature", "Fan", "DroppedPackets"}));
    EXPECT_EQ(root.child("Firmware").names(),
        (QStringList{"FirmwareVersion", "FirmwareBuildRevision", "BootLoaderVersion", "FPGAVersion"}));
    EXPECT_EQ(root.child("Firmware").textOf("FPGAVersion"), "0.1");

    Element const& hardware = root.child("Hardware");
    EXPECT_EQ(hardware.names().filter("MacAddress"), QStringList{"EthernetIOMacAddress2"});
    EXPECT_EQ(hardware.textOf("EthernetIOMacAddress2"), "00:1a:2b:3c:4d:5e");
    // With reason 0 in this record no element is expected, while the W6 record, which keeps the
    // default reason 100, has one.
    EXPECT_EQ(hardware.names().count("BootReason"), 0);

    EXPECT_EQ(root.child("Temperature").names(), (QStringList{"DSP", "OvertempState"}));
    EXPECT_EQ(root.child("Temperature").textOf("DSP"), QString::fromUtf8("41.25°C"));
    Element const& fan = root.child("Fan");
    EXPECT_EQ(fan.textOf("Fan1Status"), "Error");
    EXPECT_EQ(fan.textOf("Fan1Speed"), "999rpm");
    EXPECT_EQ(fan.textOf("Fan2Status"), "Ok");

    Element const& dropped = root.child("DroppedPackets");
    EXPECT_EQ(dropped.names(), (QStringList{"Port1", "Port2", "Port3", "Port4"}));
    EXPECT_EQ(dropped.textOf("Port4"), "0/0/0/77");
}

// The port count comes from the processor unchecked: the rows stop at what
// the block holds (run under ASan, a read past the record fails the test).
TEST_F(ProcessorStatusXml, PortCountStopsAtTheRowsTheBlockHolds)
{
    struct Case {
        char const* name;
        void (ProcessorStatus::*initialise)();
        quint8 portCount;
        int rows;
        int addresses;
    };
    // The rows are the smaller of the port count and what the block holds, six for W6 and four for
    // Pelgrave: 255 ports give 6 or 4, 5 give 4, and 3 give 3. The Pelgrave addresses follow the
    // same limit.
    Case const cases[] = {
        {"W6, 255 ports", &ProcessorStatus::initialiseAsW6, 255, 6, 0},
        {"W6, 7 ports", &ProcessorStatus::initialiseAsW6, 7, 6, 0},
        {"W6, no ports", &ProcessorStatus::initialiseAsW6, 0, 0, 0},
        {"Pelgrave, 255 ports", &ProcessorStatus::initialiseAsPelgrave, 255, 4, 4},
        {"Pelgrave, 5 ports", &ProcessorStatus::initialiseAsPelgrave, 5, 4, 4},
        {"Pelgrave, 3 ports", &ProcessorStatus::initialiseAsPelgrave, 3, 3, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessorStatus status;
        (status.*c.initialise)();
        status.portCount = c.portCount;
        // Filled for the W6 cases as well, where no address is expected: the layout decides which
        // block is written, whatever the others contain.
        for (MacAddress& address : status.pelgrave.ethernetIoMacs)
            address = mac(1, 1, 1, 1, 1, 1);
        Element const root = readBack(exported(status));
        // With no ports the DroppedPackets element is still there, only empty; child() would fail
        // if it were missing.
        EXPECT_EQ(root.child("DroppedPackets").children.size(), std::size_t(c.rows));
        EXPECT_EQ(root.child("Hardware").names().filter("EthernetIOMacAddress").size(), c.addresses);
    }
}

TEST_F(ProcessorStatusXml, WelkWithoutCard)
{
    ProcessorStatus status;
    status.initialiseAsWelk();
    WelkStatus& welk = status.welk;
    welk.mainMcuVersion = {1, 2, 3};
    welk.hdmiMcuVersion = {4, 5, 6};
    welk.mainBoardRevision = 3;
    welk.cpuVendor = 2;
    welk.cpuModel = 2;
    welk.fpgaMacB = mac(0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA);
    // Location 5 is Ambient, 330 / 8 = 41.25, and location 9 is GPU, 804 / 8 = 100.5.
    welk.temperatures[5] = 330;
    welk.temperatures[9] = 804;
    welk.fanStatus = {true, true, false};
    welk.fanSpeed = {1200, 1300, 0};
    welk.bufferFlipDelay = 1500;
    // Nanoseconds, shown as milliseconds with two decimals and rounded, not cut: 16683333 gives
    // 16.68, 999999 gives 1.00, and the largest 32-bit value gives 4294.97.
    welk.maxFrameTime = {16683333, 0, 999999, 4294967295u};
    // This layout writes no dropped packets, so the four ports must not produce an element.
    status.portCount = 4;

    Element const root = readBack(exported(status));
    EXPECT_EQ(root.names(), (QStringList{"Firmware", "Hardware", "ManagementNetwork", "Temperature", "Fan",
                                "EthIOCard", "EthIOCardTemperature", "Engine"}));
    Element const& firmware = root.child("Firmware");
    EXPECT_EQ(firmware.names(),
        (QStringList{"FirmwareVersion", "FirmwareBuildRevision", "MainMCUVersion", "HDMIMCUVersion"}));
    EXPECT_EQ(firmware.textOf("MainMCUVersion"), "1.2.3");
    EXPECT_EQ(firmware.textOf("HDMIMCUVersion"), "4.5.6");

    Element const& hardware = root.child("Hardware");
    // These four follow the product type and serial number directly, and the boot loader version
    // is missing from the firmware section above.
    EXPECT_EQ(hardware.names().mid(2, 4), (QStringList{"FPGAMACAddressB", "MainBoardRevision", "CexVendor", "CexModel"}));
    EXPECT_EQ(hardware.textOf("FPGAMACAddressB"), "ff:ee:dd:cc:bb:aa");
    EXPECT_EQ(hardware.textOf("MainBoardRevision"), "3");
    EXPECT_EQ(hardware.textOf("CexVendor"), "AMD");
    EXPECT_EQ(hardware.textOf("CexModel"), "Ryzen");

    Element const& temperature = root.child("Temperature");
    // The locations without a sensor are not listed, and a listed sensor that was left at zero is
    // still written.
    EXPECT_EQ(temperature.names(), (QStringList{"Ambient", "Main", "Fpga", "PSU", "CPU", "GPU", "OvertempState"}));
    EXPECT_EQ(temperature.textOf("Ambient"), QString::fromUtf8("41.25°C"));
    EXPECT_EQ(temperature.textOf("GPU"), QString::fromUtf8("100.5°C"));
    EXPECT_EQ(temperature.textOf("Main"), QString::fromUtf8("0°C"));

    Element const& fan = root.child("Fan");
    EXPECT_EQ(fan.names(),
        (QStringList{"Fan1Status", "Fan1Speed", "Fan2Status", "Fan2Speed", "Fan3Status", "Fan3Speed"}));
    EXPECT_EQ(fan.textOf("Fan3Status"), "Error");
    EXPECT_EQ(fan.textOf("Fan2Speed"), "1300rpm");

    EXPECT_EQ(root.child("EthIOCard").names(), QStringList{"Present"});
    EXPECT_EQ(root.child("EthIOCard").textOf("Present"), "No");
    // The temperature element is written without a card too, but has no children.
    EXPECT_TRUE(root.child("EthIOCardTemperature").children.empty());

    Element const& engine = root.child("Engine");
    EXPECT_EQ(engine.names(),
        (QStringList{"BufferFlipDelay", "MaxFrameTime1", "MaxFrameTime2", "MaxFrameTime3", "MaxFrameTime4"}));
    EXPECT_EQ(engine.textOf("BufferFlipDelay"), "1500ns");
    EXPECT_EQ(engine.textOf("MaxFrameTime1"), "16.68ms");
    EXPECT_EQ(engine.textOf("MaxFrameTime2"), "0.00ms");
    EXPECT_EQ(engine.textOf("MaxFrameTime3"), "1.00ms");
    EXPECT_EQ(engine.textOf("MaxFrameTime4"), "4294.97ms");
}

TEST_F(ProcessorStatusXml, WelkCardDetails)
{
    struct Case {
        quint8 type;
        char const* copperA;
    };
    // Only a card of type 0 has sensors; the others' rows read 0°C.
    Case const cases[] = {{0, "41.25°C"}, {1, "0°C"}, {15, "0°C"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.type));
        ProcessorStatus status;
        status.initialiseAsWelk();
        WelkStatus& welk = status.welk;
        welk.ethCardPresent = true;
        welk.ethCardType = c.type;
        welk.ethCardRevision = 12;
        welk.ethCardBomRevision = 3;
        // The 255 shows that the four parts are printed as unsigned numbers.
        welk.phyFirmwareVersion = {1, 0, 2, 255};
        // Index 4 is the fifth address, while four are written. MacAddress4 therefore has to stay
        // zero, and this value must not appear.
        welk.ethCardMacs[4] = mac(5, 5, 5, 5, 5, 5);
        // Location 10 feeds the first copper row. The value is stored for each card type, but the
        // lookup reports it for type 0 alone; when it reports nothing, the row shows zero instead
        // of being left out.
        welk.temperatures[10] = 330;

        Element const root = readBack(exported(status));
        Element const& card = root.child("EthIOCard");
        // The temperatures of the card are in an element of their own beside this one, so they are
        // missing from the list.
        EXPECT_EQ(card.names(), (QStringList{"Present", "Revision", "BOMRevision", "PHYFirmwareVersion", "MacAddress1",
                                    "MacAddress2", "MacAddress3", "MacAddress4"}));
        EXPECT_EQ(card.textOf("Present"), "Yes");
        EXPECT_EQ(card.textOf("Revision"), "12");
        EXPECT_EQ(card.textOf("BOMRevision"), "3");
        EXPECT_EQ(card.textOf("PHYFirmwareVersion"), "1.0.2.255");
        EXPECT_EQ(card.textOf("MacAddress4"), "00:00:00:00:00:00");
        Element const& sensors = root.child("EthIOCardTemperature");
        EXPECT_EQ(sensors.names(), (QStringList{"CopperPHYA", "CopperPHYB", "SFPA", "SFPB", "SFPC", "SFPD"}));
        EXPECT_EQ(sensors.textOf("CopperPHYA"), QString::fromUtf8(c.copperA));
        EXPECT_EQ(sensors.textOf("SFPD"), QString::fromUtf8("0°C"));
    }
}

// Texts arrive as raw bytes: characters XML cannot hold leave the document
// well-formed (the writer leaves them out); everything else is kept and escaped.
TEST_F(ProcessorStatusXml, TextsWithControlCharactersStayReadable)
{
    ProcessorStatus status;
    status.initialiseAsW6();
    // The literal is split after \x01 because the B would otherwise be read as another digit of
    // the hex escape. XML 1.0 cannot hold 0x01 and 0x1b, but it can hold a tab, and the ampersand
    // has to be escaped.
    status.serialNumber.set(QByteArray("A\x01" "B\x1b\tC&\xe9"));
    // 0x7f is allowed in XML 1.0, and the end marker of a CDATA section has to be escaped inside
    // ordinary text, so both are expected back unchanged.
    status.buildRevision.set(QByteArray("\x7f]]>"));
    status.w6.dmxCard.present = true;
    // Nothing is left of this serial once its one character is dropped, yet the card must still
    // list its Serial element.
    status.w6.dmxCard.serial.set(QByteArray("\x02"));
    Element const root = readBack(exported(status));
    QString const serial = root.child("Hardware").textOf("SerialNumber");
    EXPECT_EQ(serial.left(1), "A");
    // B and the tab are neighbours here although 0x1b stood between them, so it must vanish
    // without a replacement. The byte 0xe9 is taken as Latin-1 and comes back as one character.
    EXPECT_TRUE(serial.endsWith(QStringLiteral("B\tC&") + QChar(0xe9))) << serial.toStdString();
    EXPECT_EQ(root.child("Firmware").textOf("FirmwareBuildRevision"), QStringLiteral("\x7f]]>"));
    EXPECT_EQ(root.child("DMXIOCard").names(), (QStringList{"Present", "Revision", "Serial"}));
}

// A layout byte the program does not know writes the common part only.
TEST_F(ProcessorStatusXml, UnknownLayoutWritesTheCommonPart)
{
    ProcessorStatus status;
    status.layout = 200;
    // The largest count a byte can hold still gives no rows, because dropped packets are written
    // for layouts with counters in their block.
    status.portCount = 255;
    Element const root = readBack(exported(status));
    EXPECT_EQ(root.names(), (QStringList{"Firmware", "Hardware", "ManagementNetwork", "Temperature", "Fan"}));
    // Fan belongs to the common part and is written empty, since an unknown layout reports no
    // fans.
    EXPECT_TRUE(root.child("Fan").children.empty());
}

} // namespace

} // namespace ProcessorStatusXmlTestCases
