#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/panel_firmware_versions_packet.h>
#include <processor_comms/reload_panel_firmware_packet.h>
#include <processor_comms/reset_panels_packet.h>
#include <processor_comms/root_node_configuration.h>
#include <processor_comms/set_panel_firmware_request_packet.h>
#include <processor_comms/set_panel_firmware_response_packet.h>
#include <processor_comms/set_panel_parameters_packet.h>
#include <processor_comms/set_panel_parameters_packet2.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr NodeAddress kFirst = 0x0011223344550000ull;
constexpr NodeAddress kSecond = 0x0011223344550003ull;

QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    return packet.serialise().mid(8);
}

template <typename P>
smart_ptr<P> decoded(QByteArray const& payload)
{
    return smart_ptr<P>(static_cast<P*>(PacketBuilder::decode(P::TypeCode, payload)));
}

bitvector bitsZeroAndNine()
{
    bitvector bits(10);
    bits.set(0);
    bits.set(9);
    return bits;
}

TEST(PanelPackets, Layouts)
{
    SetPanelParametersPacket oneDevice;
    oneDevice.devices = {kFirst};
    SetPanelParametersPacket parameters;
    parameters.devices = {kSecond, kFirst};
    parameters.parameters = {{PID(0x0102, 0), QByteArray::fromHex("0a0b")}, {PID(0x0007, 3), QByteArray()}};
    SetPanelParametersPacket2 perDevice;
    perDevice.devices[kSecond] = {{PID(0x0102, 1), QByteArray("a")}};
    perDevice.devices[kFirst] = {};
    ResetPanelsPacket reset;
    reset.devices = {kSecond, kFirst};
    ConfigureRootNodePacket bySelection;
    bySelection.bySelection = true;
    bySelection.selection = bitsZeroAndNine();
    ConfigureRootNodePacket byAddress;
    byAddress.devices = {kFirst};
    byAddress.configuration = QByteArray::fromHex("a1b2");
    SetPanelFirmwareRequestPacket request;
    request.identifiers = {0x80000000u, 7};
    request.version = SoftwareVersion(4, 1, 2, SoftwareVersion::Beta | 3);
    SetPanelFirmwareResponsePacket response;
    response.versions = {{9, SoftwareVersion(4, 0, 9, SoftwareVersion::RC | 1)}, {7, SoftwareVersion(4, 1, 0, 0)}};

    struct Case
    {
        char const* name;
        ProcessorCommsPacket const& packet;
        char const* hex;
    } const cases[] = {
        {"reset without devices", ResetPanelsPacket(), "00000000"},
        {"reset, addresses ascending", reset, "00000002" "0011223344550000" "0011223344550003"},
        {"one device, no parameters", oneDevice, "00000001" "0011223344550000" "00000000"},
        {"same values for every device", parameters,
         "00000002" "0011223344550000" "0011223344550003"
         "00000002" "0084" "0102" "0000" "00000002" "0a0b" "0084" "0007" "0003" "ffffffff"},
        {"values per device, ascending", perDevice,
         "00000002" "0011223344550000" "00000000" "0011223344550003" "00000001" "0084" "0102" "0001" "00000001" "61"},
        {"reload firmware of panels 0 and 9", ReloadPanelFirmwarePacket(bitsZeroAndNine()), "0018" "0000000a" "0102"},
        {"root nodes by selection: nothing after the bits", bySelection, "01" "0018" "0000000a" "0102"},
        {"root nodes by address", byAddress, "00" "00000001" "0011223344550000" "00000002" "a1b2"},
        {"root nodes by default", ConfigureRootNodePacket(), "00" "00000000" "ffffffff"},
        {"firmware request: ids, packed version", request, "00000002" "00000007" "80000000" "04010283"},
        {"firmware response: per id", response, "00000002" "00000007" "04010000" "00000009" "04000941"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(payloadOf(c.packet).toHex().toStdString(), std::string(c.hex));
    }
}

// The available versions go in set order: by number, and among equal
// numbers debug, beta, candidate, then the release.
TEST(PanelPackets, FirmwareVersionsAreKeyedByThePackedTemplateKeyInSetOrder)
{
    PanelFirmwareVersionsPacket packet;
    FixTemplateKey const key(0x032C, 0x12, 0x34);
    using V = SoftwareVersion;
    packet.insert(key,
                  {V(2, 0, 0, 0), V(2, 0, 0, V::RC | 1), V(2, 0, 0, V::Beta | 2), V(2, 0, 0, V::Debug | 1),
                   V(1, 9, 9, V::Beta | 5), V(2, 0, 0, V::RC | 2)},
                  V(1, 0, 0, 0));
    packet.insert(FixTemplateKey(0x0001, 0xFF, 0x00), {SoftwareVersion(9, 9, 9, 0)}, SoftwareVersion());
    // A second insert of a key replaces its entry.
    packet.insert(FixTemplateKey(0x0001, 0xFF, 0x00), {}, SoftwareVersion(3, 0, 0, 0));

    QByteArray const payload = payloadOf(packet);
    EXPECT_EQ(payload.toHex(), QByteArray("00000002"
                                          "0001ff00" "00000000" "03000000"
                                          "032c1234" "00000006"
                                          "01090985" "020000c1" "02000082" "02000041" "02000042" "02000000"
                                          "01000000"));
    auto const read = decoded<PanelFirmwareVersionsPacket>(payload);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->types.size(), 2u);
    EXPECT_EQ(read->types.at(key).available.size(), 6u);
    EXPECT_EQ(read->types.at(key).current, SoftwareVersion(1, 0, 0, 0));
    EXPECT_EQ(PanelFirmwareVersionsPacket::unpackKey(0x032c1234), key);
}

// A repeated address is one device: in the same-values packet it counts
// once, in the per-device packet its entries join in wire order.
TEST(PanelPackets, RepeatedAddressesJoin)
{
    auto const same = decoded<SetPanelParametersPacket>(QByteArray::fromHex(
        "00000003" "0011223344550003" "0011223344550000" "0011223344550003"
        "00000001" "0084" "0001" "0000" "00000000"));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->devices, (std::set<NodeAddress>{kFirst, kSecond}));
    ASSERT_EQ(same->parameters.size(), 1u);

    auto const joined = decoded<SetPanelParametersPacket2>(QByteArray::fromHex(
        "00000003"
        "0011223344550003" "00000001" "0084" "0002" "0000" "00000001" "aa"
        "0011223344550000" "00000000"
        "0011223344550003" "00000002" "0084" "0001" "0000" "00000001" "bb" "0084" "0002" "0000" "00000000"));
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->devices.size(), 2u);
    EXPECT_TRUE(joined->devices.at(kFirst).empty());
    std::vector<PIDValue> const expected = {
        {PID(2, 0), QByteArray::fromHex("aa")}, {PID(1, 0), QByteArray::fromHex("bb")}, {PID(2, 0), QByteArray("")}};
    EXPECT_EQ(joined->devices.at(kSecond), expected);
}

TEST(PanelPackets, RootNodeLayoutIsReadByItsFirstField)
{
    ConfigureRootNodePacket byAddress;
    byAddress.devices = {kSecond, kFirst};
    byAddress.configuration = RootNodeConfiguration::toBlock({});
    auto const read = decoded<ConfigureRootNodePacket>(payloadOf(byAddress));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->bySelection);
    EXPECT_EQ(read->devices, byAddress.devices);
    EXPECT_EQ(read->configuration, byAddress.configuration);

    ConfigureRootNodePacket selection;
    selection.bySelection = true;
    selection.selection = bitvector(2200);
    selection.selection.set(2199);
    QByteArray const payload = payloadOf(selection);
    EXPECT_EQ(payload.size(), 1 + 2 + 4 + 275);
    auto const selected = decoded<ConfigureRootNodePacket>(payload);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(selected->bySelection);
    EXPECT_EQ(selected->selection, selection.selection);
    EXPECT_TRUE(selected->devices.empty());
}

// The block is raw little-endian bytes, not the stream's big-endian forms;
// an entry with any part unset is empty and not counted.
TEST(RootNodeConfiguration, BlockIsRawLittleEndianAndCountsUsedEntries)
{
    RootNodeConfiguration::Entries entries;
    QByteArray const blank = RootNodeConfiguration::toBlock(entries);
    ASSERT_EQ(blank.size(), 1024);
    EXPECT_EQ(blank.left(8).toHex(), QByteArray("00000000" "ffffffff"));
    EXPECT_EQ(blank.count(char(0xff)), 1020);

    entries[0] = FixTemplateKey(0x032C, 0x12, 0x34);
    entries[1] = FixTemplateKey(0xFFFF, 0x01, 0x02);
    entries[2] = FixTemplateKey(0x0001, 0xFF, 0x02);
    entries[3] = FixTemplateKey(0x0001, 0x01, 0xFF);
    entries[254] = FixTemplateKey(0x0100, 0x00, 0x00);
    QByteArray const block = RootNodeConfiguration::toBlock(entries);
    ASSERT_EQ(block.size(), 1024);
    EXPECT_EQ(block.left(20).toHex(), QByteArray("02000000" "34122c03" "0201ffff" "02ff0100" "ff010100"));
    EXPECT_EQ(block.right(4).toHex(), QByteArray("00000001"));

    RootNodeConfiguration::Entries read;
    ASSERT_TRUE(RootNodeConfiguration::fromBlock(block, read));
    EXPECT_EQ(read, entries);
    EXPECT_FALSE(RootNodeConfiguration::fromBlock(block.left(1023), read));
    EXPECT_FALSE(RootNodeConfiguration::fromBlock(block + '\0', read));
    EXPECT_FALSE(RootNodeConfiguration::fromBlock(QByteArray(), read));
}

// Counts from the peer are checked against the bytes left before anything
// is allocated for them; a packet that fails is dropped.
TEST(PanelPackets, CountsBeyondThePayloadDropThePacket)
{
    struct Case
    {
        char const* name;
        ProcessorCommsPacket::Type type;
        char const* hex;
    } const cases[] = {
        {"reset addresses", 160, "ffffffff" "0011223344550000"},
        {"parameter devices", 144, "40000000" "0011223344550000"},
        {"parameter entries", 144, "00000000" "7fffffff" "0084000100000000"},
        {"per-device devices", 167, "10000000" "0011223344550000" "00000000"},
        {"per-device entries", 167, "00000001" "0011223344550000" "ffffffff" "0084000100000000"},
        {"root-node addresses", 162, "00" "20000000" "0011223344550000"},
        {"root-node selection bits", 162, "01" "0018" "ffffffff" "00"},
        {"reload bits", 143, "0018" "00010000" "00"},
        {"firmware request ids", 164, "3fffffff" "00000001"},
        {"firmware response entries", 165, "1fffffff" "0000000101020300"},
        {"firmware types", 166, "15555555" "00000000"},
        {"firmware versions of a type", 166, "00000001" "032c1234" "3fffffff" "01000000"},
        {"firmware versions with no room for the current one", 166, "00000001" "032c1234" "00000001" "01000000"},
        {"parameter id with the wrong tag", 144, "00000000" "00000001" "0085000100000000" "00000000"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(c.type, QByteArray::fromHex(c.hex))));
    }
}

} // namespace
