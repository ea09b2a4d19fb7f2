/*
 * Pins the bytes of ProcessorStatus records and the values derived from them: lookups by location,
 * uptime texts, CPU names and the image kept for crashes. A test fills a record, turns it into
 * bytes with written(), compares those with hex spelled out by hand or with a size, and gives them
 * to readBack() to see what survives. A record is a common part, 59 bytes while its two texts are
 * empty, followed by a block that the layout byte selects. The initialisers set that byte and
 * reset part of the block, so the tests call them before filling a block they send.
 */
#include <processor_comms/processor_status.h>

#include <gorvik_core/crash_info_block.h>
#include <os/time.h>

#include <qt_printers.h>
#include <stream_test_helpers.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The arguments run in the order the bytes are sent, after the two zero bytes that pad an address
// to eight.
MacAddress mac(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return MacAddress{{a, b, c, d, e, f}};
}

// Passing the uptime in keeps the clock out of the bytes, so two records can be compared through
// their output. It also means that a difference in uptimeAtSend does not show there.
QByteArray written(ProcessorStatus const& status, quint64 uptime = 0)
{
    return streamBytes([&](BinaryOutStream& out) { status.write(out, uptime); });
}

// The record comes in by value: a test can preload fields to see which ones the reader overwrites,
// and its own copy stays unchanged. Bytes that end too early surface as std::runtime_error.
ProcessorStatus readBack(QByteArray const& bytes, ProcessorStatus status = ProcessorStatus())
{
    readBytes(bytes, [&](BinaryInStream& in) { status.read(in); });
    return status;
}

// A record with every common field set to a recognisable value.
ProcessorStatus filledCommon()
{
    // The layout stays at its default 3, so this record ends after the common part unless a test
    // calls an initialiser. uptimeAtSend is not set because written() takes the uptime as an
    // argument.
    ProcessorStatus s;
    s.bootLoaderVersion = {2, 7};
    s.firmwareVersion = SoftwareVersion(4, 1, 2, 0x83);
    s.buildRevision.set(QByteArray("abc1234"));
    // Boot source and boot reason travel as one byte apiece: 5 and 12 become 05 0c.
    s.bootSource = 5;
    s.bootReason = 12;
    s.dipSwitches = 0x5;
    s.serialNumber.set(QByteArray("SN-0042"));
    s.ipAddress = 0xC0A80102;
    s.subnetMask = 0xFFFFFF00;
    s.defaultGateway = 0xC0A80101;
    s.userStorageCapacity = 1000;
    s.userStorageAvailable = 900;
    s.systemStorageCapacity = 2000;
    s.systemStorageAvailable = 1500;
    s.cryptoProgrammed = true;
    s.productType = 9;
    s.portCount = 4;
    s.overtempState = 2;
    return s;
}

// The sum is 2 for the boot loader, 4 + 4 for the firmware version and its length, 1 for the empty
// build revision, 2 for boot source and reason, 8 for the uptime, 4 for the DIP switches, 1 for
// the empty serial number, 12 for addresses, 16 for storage, 1 for crypto and 4 closing bytes.
// Other tests use 59 as the offset of the block, so a new common field shifts their expectations
// too.
TEST(ProcessorStatus, DefaultRecordIsFiftyNineBytes)
{
    ProcessorStatus const status;
    EXPECT_EQ(status.layout, 3);
    // The eight bytes all differ, so a wrong byte order or a value cut to 32 bits would show.
    QByteArray const bytes = written(status, 0x0102030405060708ull);
    EXPECT_EQ(bytes,
        hexBytes("0000"                       // boot loader 0.0
                 "0000000400000000"           // firmware version as a byte array
                 "00"                         // build revision
                 "6464"                       // boot source and reason 100
                 "0102030405060708"           // the uptime given to the writer
                 "00000000"                   // DIP switches
                 "00"                         // serial number
                 "000000000000000000000000"   // addresses
                 "00000000000000000000000000000000" // storage
                 "00"                         // crypto
                 "03000000"));                // layout, product, ports, overtemp
    EXPECT_EQ(bytes.size(), 59);

    ProcessorStatus const back = readBack(bytes);
    EXPECT_EQ(back.layout, 3);
    EXPECT_EQ(back.bootSource, 100u);
    EXPECT_EQ(back.bootReason, 100u);
    EXPECT_EQ(back.productType, 0);
    EXPECT_EQ(back.uptimeAtSend, 0x0102030405060708ull);
    // Layout 3 has no block, so the lookups answer with an empty optional rather than with zero.
    EXPECT_FALSE(back.getTemperature(0));
    EXPECT_FALSE(back.getFanStatus(0));
}

// The uptime 90061000 is 0x055e38c8 and fills the low four of its eight bytes. A text is a length
// byte and then its characters, here 07 and seven bytes, which explains the two sevens added to
// 59. The closing 03 09 04 02 is layout, product type, port count and overtemperature state.
TEST(ProcessorStatus, CommonPartByteForByte)
{
    ProcessorStatus const status = filledCommon();
    QByteArray const bytes = written(status, 90061000);
    EXPECT_EQ(bytes,
        hexBytes("0207"
                 "0000000404010283"
                 "07" "61626331323334"
                 "050c"
                 "00000000055e38c8"
                 "00000005"
                 "07" "534e2d30303432"
                 "c0a80102" "ffffff00" "c0a80101"
                 "000003e8" "00000384" "000007d0" "000005dc"
                 "01"
                 "03090402"));
    EXPECT_EQ(bytes.size(), 59 + 7 + 7);

    ProcessorStatus const back = readBack(bytes);
    EXPECT_EQ(back.firmwareVersion, status.firmwareVersion);
    EXPECT_EQ(back.buildRevision, status.buildRevision);
    EXPECT_EQ(back.serialNumber, status.serialNumber);
    EXPECT_EQ(back.overtempState, 2u);
    // Writing the record that was read covers the fields not compared one by one, such as the
    // addresses and storage figures: one lost by the reader would change these bytes.
    EXPECT_EQ(written(back, 90061000), bytes);
}

// The capacities are 23 bytes for the build revision, 30 for the serial number and 25 for a card's
// serial; longer texts are cut without an error. With length 30 the record takes 59 + 23 + 30 +
// 224 + 25 = 361 bytes.
TEST(ProcessorStatus, TextsAreLimitedToTheirCapacity)
{
    struct Case {
        int length;
        int sentBuild;
        int sentSerial;
        int sentCardSerial;
    };
    // 23 fits all three texts, 25 is too long for the build revision, 30 also for the card serial,
    // and 40 for all of them.
    Case const cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {23, 23, 23, 23}, {25, 23, 25, 25}, {30, 23, 30, 25},
        {40, 23, 30, 25}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.length);
        QByteArray const text(c.length, 'x');
        ProcessorStatus status;
        status.buildRevision.set(text);
        status.serialNumber.set(text);
        // Selects the layout whose block holds the card serial; without it that text would not be
        // sent. 224 is the size of this block while its serials are empty.
        status.initialiseAsW6();
        status.w6.dviCard.serial.set(text);
        QByteArray const bytes = written(status);
        EXPECT_EQ(bytes.size(), 59 + c.sentBuild + c.sentSerial + 224 + c.sentCardSerial);
        // Byte 10 is the length of the build revision: two boot loader bytes and eight of firmware
        // version come before it.
        EXPECT_EQ(quint8(bytes[10]), c.sentBuild);
        ProcessorStatus const back = readBack(bytes);
        EXPECT_EQ(back.buildRevision.bytes(), text.left(c.sentBuild));
        EXPECT_EQ(back.serialNumber.bytes(), text.left(c.sentSerial));
        EXPECT_EQ(back.w6.dviCard.serial.bytes(), text.left(c.sentCardSerial));
    }
}

TEST(ProcessorStatus, OverlongTextIsReadWholeAndCut)
{
    // A build revision whose length byte says 40: the 40 bytes are consumed,
    // the first 23 kept, and the fields after it still line up.
    QByteArray const revision(40, 'r');
    // Put together by hand, since written() sends at most 23 bytes of a build revision. char(40)
    // appends one byte, the length, not the digits of the number.
    QByteArray bytes = hexBytes("0102" "0000000400000000") + char(40) + revision
        + hexBytes("0102" "0000000000000010" "00000003" "02" "4142"
                   "000000000000000000000000" "00000000000000000000000000000000" "00" "03010000");
    ProcessorStatus const back = readBack(bytes);
    EXPECT_EQ(back.buildRevision.bytes(), revision.left(23));
    // Had the reader consumed 23 bytes instead of 40, it would find an 'r', 114, here.
    EXPECT_EQ(back.bootSource, 1u);
    EXPECT_EQ(back.bootReason, 2u);
    EXPECT_EQ(back.uptimeAtSend, 16u);
    EXPECT_EQ(back.dipSwitches, 3u);
    EXPECT_EQ(back.serialNumber.toString(), QStringLiteral("AB"));
    EXPECT_EQ(back.productType, 1);
}

// The whole record is 59 + 14 + 163 = 236 bytes. The cuts fall before the first byte, inside the
// boot loader version, one byte short of the firmware version's end, inside the DIP switches, one
// byte short of the common part's 73, and one byte short of the whole.
TEST(ProcessorStatus, TruncatedRecordFailsTheStream)
{
    ProcessorStatus status = filledCommon();
    status.initialiseAsWelk();
    QByteArray const bytes = written(status);
    for (int cut : {0, 1, 9, 30, 58 + 14, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        ProcessorStatus target;
        EXPECT_THROW(readBack(bytes.left(cut), target), std::runtime_error);
    }
}

// The six bytes sit at the low end of a 64-bit number, so two zero bytes lead. The management
// address opens the Pelgrave block, hence offset 59.
TEST(ProcessorStatus, MacAddressTravelsAsSixtyFourBits)
{
    ProcessorStatus status;
    status.initialiseAsPelgrave();
    status.pelgrave.managementMac = mac(0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e);
    QByteArray const bytes = written(status);
    EXPECT_EQ(bytes.mid(59, 8), hexBytes("00 00 00 1a 2b 3c 4d 5e"));
    EXPECT_EQ(readBack(bytes).pelgrave.managementMac, status.pelgrave.managementMac);
}

TEST(ProcessorStatus, BlockSizesByLayout)
{
    struct Case {
        void (ProcessorStatus::*initialise)();
        int blockSize;
    };
    // These sizes hold while the texts in a block are empty; a W6 card serial adds its own length.
    Case const cases[] = {
        {&ProcessorStatus::initialiseAsW6, 224},
        {&ProcessorStatus::initialiseAsPelgrave, 116},
        {&ProcessorStatus::initialiseAsWelk, 163},
        {&ProcessorStatus::initialiseAsPc, 0},
    };
    for (Case const& c : cases) {
        ProcessorStatus status;
        (status.*c.initialise)();
        SCOPED_TRACE(int(status.layout));
        EXPECT_EQ(written(status).size(), 59 + c.blockSize);
    }
    // An unknown layout carries no block and the reader stops after the common part.
    ProcessorStatus unknown;
    unknown.layout = 7;
    QByteArray const bytes = written(unknown);
    EXPECT_EQ(bytes.size(), 59);
    // The layout byte survives the trip although it selects nothing, so a receiver can still see
    // which number was sent.
    ProcessorStatus const back = readBack(bytes);
    EXPECT_EQ(back.layout, 7);
    EXPECT_FALSE(back.getTemperature(0));
    EXPECT_FALSE(back.getFanSpeed(0));
}

TEST(ProcessorStatus, W6BlockByteForByte)
{
    ProcessorStatus status;
    status.initialiseAsW6();
    W6Status& w = status.w6;
    w.hubPicVersion = {1, 2};
    w.frontPanelVersion = {3, 4};
    // Sent as a 32-bit number with the high byte first. The three versions left alone keep
    // 0xffffffff, which is the run of twelve ff bytes in the expected block.
    w.mainFpgaVersion = 0x00020001;
    w.managementMac = mac(1, 2, 3, 4, 5, 6);
    w.temperatures = {8, 16, 24, 32, 40};
    w.fanStatus = {true, false};
    w.fanSpeed = {1200, 1300};
    // A card takes four bytes plus its serial: presence, two bytes of revision and the serial's
    // length. This one becomes 01 0007 02 and then 53 31; the cards left alone are four zero
    // bytes.
    w.sdiCard.present = true;
    w.sdiCard.revision = 7;
    w.sdiCard.serial.set(QByteArray("S1"));
    w.ethCardMacs[3] = mac(0xa, 0xb, 0xc, 0xd, 0xe, 0xf);
    w.ethExpansionCardMacs[1] = mac(1, 1, 1, 1, 1, 1);
    // The values run 0 to 5, 10 to 15, 20 to 25 and 30 to 35, so swapped indices would change the
    // bytes. The counters travel column by column, with the six ports inside a column.
    for (int column = 0; column < 4; ++column)
        for (int port = 0; port < 6; ++port)
            w.droppedPackets[std::size_t(column)][std::size_t(port)] = quint32(column * 10 + port);

    QByteArray const block = written(status).mid(59);
    QByteArray expected = hexBytes("01020304" "00020001ffffffffffffffffffffffff"
                                   "0000000000000000" "0000010203040506" "0000000000000000"
                                   "00080010001800200028" "0100" "04b00514"
                                   "00000000" "010007025331" "00000000" "00000000"
                                   "0000000000000000" "0000000000000000" "0000000000000000" "00000a0b0c0d0e0f"
                                   "00000000" "0000000000000000" "0000010101010101");
    // The loops nest in the order of sending. A counter becomes eight hex digits, for example 35
    // becomes 00000023.
    for (int column = 0; column < 4; ++column)
        for (int port = 0; port < 6; ++port)
            expected += hexBytes(QByteArray::number(column * 10 + port, 16).rightJustified(8, '0').constData());
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block.size(), 224 + 2);

    ProcessorStatus const back = readBack(written(status));
    EXPECT_EQ(written(back), written(status));
    EXPECT_EQ(back.w6.sdiCard, w.sdiCard);
    EXPECT_EQ(back.w6.droppedPackets, w.droppedPackets);
}

// A column has six entries in memory but four are sent, so the counters take 4 * 4 * 4 = 64 bytes
// at the end of the block.
TEST(ProcessorStatus, PelgraveCarriesFourPortsOfCounters)
{
    ProcessorStatus status;
    status.initialiseAsPelgrave();
    for (auto& column : status.pelgrave.droppedPackets)
        column = {1, 2, 3, 4, 5, 6};
    QByteArray const bytes = written(status);
    EXPECT_EQ(bytes.size(), 59 + 116);
    // This is the first column: 1 to 4 are there, and the next column follows where 5 and 6 would
    // have been.
    EXPECT_EQ(bytes.right(16 * 4).left(16), hexBytes("00000001000000020000000300000004"));

    // Entries of ports 5 and 6 keep what the reading record held.
    ProcessorStatus target;
    // The initialiser goes first because it resets part of the block. After reading, column 2
    // holds 1, 2, 3, 4, 0, 77.
    target.initialiseAsPelgrave();
    target.pelgrave.droppedPackets[2][5] = 77;
    ProcessorStatus const back = readBack(bytes, target);
    for (std::size_t column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(back.pelgrave.droppedPackets[column][3], 4u);
        EXPECT_EQ(back.pelgrave.droppedPackets[column][4], 0u);
        EXPECT_EQ(back.pelgrave.droppedPackets[column][5], column == 2 ? 77u : 0u);
    }
}

TEST(ProcessorStatus, WelkBlockByteForByte)
{
    ProcessorStatus status;
    status.initialiseAsWelk();
    WelkStatus& w = status.welk;
    w.mainMcuVersion = {1, 2, 3};
    w.hdmiMcuVersion = {4, 5, 6};
    w.mainFpgaVersion = 0x00030002;
    w.mainBoardRevision = 7;
    w.cpuVendor = 2;
    w.cpuModel = 1;
    w.fpgaMacB = mac(9, 8, 7, 6, 5, 4);
    // Locations 0, 1, 3 and 4 hold nothing and do not travel.
    for (std::size_t i : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        w.temperatures[i] = quint16(i * 8);
    w.fanStatus = {true, true, false};
    w.fanSpeed = {1, 2, 3};
    w.ethCardPresent = true;
    w.ethCardType = 0;
    w.ethCardRevision = 0x0102;
    w.ethCardBomRevision = 3;
    w.phyFirmwareVersion = {1, 2, 3, 4};
    w.ethCardMacs[7] = mac(1, 2, 3, 4, 5, 6);
    w.bufferFlipDelay = 100;
    w.maxFrameTime = {10, 20, 30, 40};

    QByteArray const block = written(status).mid(59);
    QByteArray const expected = hexBytes("010203040506" "00030002" "07" "02" "01"
                                         "0000000000000000" "0000000000000000" "0000090807060504"
                                         "002800300010003800400048"
                                         "010100" "000100020003"
                                         "01" "00" "0102" "03" "01020304")
        + QByteArray(7 * 8, '\0') + hexBytes("0000010203040506")
        + hexBytes("005000580060006800700078" "00000064" "0000000a000000140000001e00000028");
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block.size(), 163);

    ProcessorStatus const back = readBack(written(status));
    EXPECT_EQ(written(back), written(status));
    // The whole arrays match because the four locations that do not travel are zero on both sides.
    EXPECT_EQ(back.welk.temperatures, w.temperatures);
    EXPECT_EQ(back.welk.getCexVendorString(), QStringLiteral("AMD"));
    EXPECT_EQ(back.welk.getCexModelString(), QStringLiteral("Steppe-Eagle"));
}

// The record holds the three blocks side by side, and the layout decides which one answers. They
// are filled with different values beforehand, so an answer from the wrong block is noticed.
TEST(ProcessorStatus, LookupsByLayout)
{
    ProcessorStatus status;
    status.w6.temperatures = {8, 16, 24, 32, 44};
    status.w6.fanStatus = {true, false};
    status.w6.fanSpeed = {100, 200};
    status.pelgrave.temperature = 80;
    status.pelgrave.fanStatus = {false, true};
    status.pelgrave.fanSpeed = {300, 400};
    // The 4 adds half a degree: location 5 holds 44, which reads as 5.5, so a whole-number
    // division would fail.
    for (std::size_t i = 0; i < 16; ++i)
        status.welk.temperatures[i] = quint16(i * 8 + 4);
    status.welk.fanStatus = {true, false, true};
    status.welk.fanSpeed = {500, 600, 700};

    struct Case {
        quint8 layout;
        quint8 ethCardType;
        int location;
        std::optional<float> temperature;
        std::optional<bool> fanStatus;
        std::optional<unsigned int> fanSpeed;
    };
    // W6 has five temperatures and two fans, so 4 is its last location, and 5 and -1 lie outside.
    // In layout 2, locations 0, 1 and 3 give no temperature although the array holds a number
    // there, and 10 to 15 answer when the card type is 0.
    Case const cases[] = {
        {0, 15, 0, 1.0f, true, 100u},
        {0, 15, 1, 2.0f, false, 200u},
        {0, 15, 4, 5.5f, std::nullopt, std::nullopt},
        {0, 15, 5, std::nullopt, std::nullopt, std::nullopt},
        {0, 15, -1, std::nullopt, std::nullopt, std::nullopt},
        {1, 15, 0, 10.0f, false, 300u},
        {1, 15, 1, std::nullopt, true, 400u},
        {1, 15, 2, std::nullopt, std::nullopt, std::nullopt},
        {2, 15, 0, std::nullopt, true, 500u},
        {2, 15, 1, std::nullopt, false, 600u},
        {2, 15, 2, 2.5f, true, 700u},
        {2, 15, 3, std::nullopt, std::nullopt, std::nullopt},
        {2, 15, 5, 5.5f, std::nullopt, std::nullopt},
        {2, 15, 9, 9.5f, std::nullopt, std::nullopt},
        {2, 15, 10, std::nullopt, std::nullopt, std::nullopt},
        {2, 1, 15, std::nullopt, std::nullopt, std::nullopt},
        {2, 0, 10, 10.5f, std::nullopt, std::nullopt},
        {2, 0, 15, 15.5f, std::nullopt, std::nullopt},
        {2, 0, 16, std::nullopt, std::nullopt, std::nullopt},
        {3, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {9, 0, 0, std::nullopt, std::nullopt, std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " location " << c.location);
        // Set directly, because an initialiser would clear some of the values filled in above.
        status.layout = c.layout;
        status.welk.ethCardType = c.ethCardType;
        EXPECT_EQ(status.getTemperature(c.location), c.temperature);
        EXPECT_EQ(status.getFanStatus(c.location), c.fanStatus);
        EXPECT_EQ(status.getFanSpeed(c.location), c.fanSpeed);
    }
}

// The text shows uptimeAtSend plus the time since receivedAt, cut to whole seconds: 59000 + 1999 =
// 60999 ms gives 00h 01m 00s, where rounding would give 01s. The day part is left out while it is
// zero.
TEST(ProcessorStatus, UptimeTexts)
{
    struct Case {
        quint64 uptimeAtSend;
        quint64 elapsed;
        char const* text;
    };
    Case const cases[] = {
        {90061000, 0, "1d 01h 01m 01s"},
        {3661000, 0, "01h 01m 01s"},
        {86400000, 0, "1d 00h 00m 00s"},
        {0, 0, "00h 00m 00s"},
        {86399999, 0, "23h 59m 59s"},
        {59000, 1999, "00h 01m 00s"},
        {12ull * 86400000 + 5000, 0, "12d 00h 00m 05s"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessorStatus status;
        status.uptimeAtSend = c.uptimeAtSend;
        // A reception time other than zero proves that it is subtracted; left in the sum, it would
        // add 1h 23m 20s.
        status.receivedAt = 5000000;
        EXPECT_EQ(status.uptimeToString(5000000 + c.elapsed), QString::fromLatin1(c.text));
    }
    // Stamped at the current clock reading, the text follows this machine's clock.
    ProcessorStatus status;
    status.uptimeAtSend = 3661000;
    status.receivedAt = quint64(Time::millisecsSinceBoot());
    // The seconds are left out because time passes between the stamp and this call. Starting at 01
    // second, the minute holds for another 59.
    EXPECT_EQ(status.uptimeToString().left(7), QStringLiteral("01h 01m"));
}

TEST(ProcessorStatus, WriterSendsItsOwnUptime)
{
    ProcessorStatus status;
    // This value must not be sent: without an uptime argument the writer takes the clock of the
    // machine it runs on. The readings before and after the call bound what may arrive.
    status.uptimeAtSend = 1;
    quint64 const before = quint64(Time::millisecsSinceBoot());
    QByteArray const bytes = streamBytes([&](BinaryOutStream& out) { status.write(out); });
    quint64 const after = quint64(Time::millisecsSinceBoot());
    quint64 const sent = readBack(bytes).uptimeAtSend;
    EXPECT_GE(sent, before);
    EXPECT_LE(sent, after);
}

// Readings such as fan speeds and temperatures are reset, and so is the main MCU version, while
// the FPGA version and CPU vendor stay. Platform numbers are not layout numbers: 0 leads to layout
// 0, 2 to layout 1 and 6 to layout 2.
TEST(ProcessorStatus, InitialisersClearVolatileValues)
{
    ProcessorStatus status;
    status.w6.fanSpeed = {1, 2};
    status.w6.mainFpgaVersion = 5;
    status.welk.mainMcuVersion = {1, 1, 1};
    status.welk.cpuVendor = 3;
    status.pelgrave.temperature = 9;
    status.initialiseForPlatform(0);
    EXPECT_EQ(status.layout, 0);
    EXPECT_EQ(status.w6.fanSpeed[0], 0);
    EXPECT_EQ(status.w6.mainFpgaVersion, 5u);
    status.initialiseForPlatform(6);
    EXPECT_EQ(status.layout, 2);
    EXPECT_EQ(status.welk.mainMcuVersion.major, 0);
    EXPECT_EQ(status.welk.cpuVendor, 3);
    status.initialiseForPlatform(2);
    EXPECT_EQ(status.layout, 1);
    EXPECT_EQ(status.pelgrave.temperature, 0);
    // Layout 1 is expected after platform 4 here, while the new record below, which starts at 3,
    // is expected at 3 after platforms 4 and 7.
    status.initialiseForPlatform(4);
    EXPECT_EQ(status.layout, 1);
    ProcessorStatus pc;
    pc.initialiseForPlatform(4);
    pc.initialiseForPlatform(7);
    EXPECT_EQ(pc.layout, 3);
}

// Numbers without a name, such as 4, 6, 11 and 255, give the text Unknown rather than an empty
// one.
TEST(ProcessorStatus, CpuNames)
{
    WelkStatus welk;
    char const* const vendors[] = {"Intel", "Cyrix", "AMD", "UMC", "Unknown", "Centaur", "Unknown", "Transmeta",
        "NSC", "HYGON", "Zhaoxin", "Unknown"};
    // The bound repeats the number of entries in vendors, so the two have to change together.
    for (int vendor = 0; vendor < 12; ++vendor) {
        SCOPED_TRACE(vendor);
        welk.cpuVendor = quint8(vendor);
        EXPECT_EQ(welk.getCexVendorString(), QString::fromLatin1(vendors[vendor]));
    }
    welk.cpuVendor = 255;
    EXPECT_EQ(welk.getCexVendorString(), QStringLiteral("Unknown"));
    char const* const models[] = {"eKabini", "Steppe-Eagle", "Ryzen", "Unknown"};
    for (int model = 0; model < 4; ++model) {
        welk.cpuModel = quint32(model);
        EXPECT_EQ(welk.getCexModelString(), QString::fromLatin1(models[model]));
    }
}

TEST(ProcessorStatus, CrashBlockHoldsTheDefaultRecord)
{
    QByteArray const image = ProcessorStatus::crashBlockImage(CrashInfoBlock::ProcessorStatusSize);
    ASSERT_EQ(image.size(), CrashInfoBlock::ProcessorStatusSize);
    EXPECT_EQ(image.mid(59), QByteArray(CrashInfoBlock::ProcessorStatusSize - 59, '\0'));
    // The zeros behind the record do no harm to reading, because layout 3 ends it after 59 bytes.
    ProcessorStatus const back = readBack(image);
    EXPECT_EQ(back.layout, 3);
    EXPECT_EQ(back.bootSource, 100u);

    // Filled with 'x' so that the zeros of the image cannot match memory nobody wrote to. The
    // block works on this memory, which therefore has to outlive it.
    std::vector<char> memory(CrashInfoBlock::Size, 'x');
    CrashInfoBlock block(memory.data());
    block.setProcessorStatus(image.constData(), std::size_t(image.size()));
    EXPECT_EQ(std::memcmp(memory.data() + CrashInfoBlock::ProcessorStatusOffset, image.constData(), std::size_t(image.size())), 0);
}

} // namespace
