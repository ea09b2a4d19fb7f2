/*
 * Pins the byte layout of the adjustment and profile packets, then decodes payloads to see that
 * fields come back in the right places. Expected bytes are written out as hex, so a change to the
 * order or width of a field shows even when writer and reader change together. Packets are
 * serialised and stripped of their first eight bytes, and decoding goes through PacketBuilder by
 * type code. A last table fixes how adjustment steps turn into amounts.
 */
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/solvenor_profile_upload_packet.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace AdjustmentPacketsTestCases {

namespace {

using Halcyte::IvraAdjustmentType;

QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    return packet.serialise().mid(8);
}

template <typename P>
smart_ptr<P> decoded(QByteArray const& payload)
{
    // The smart pointer takes over the decoded packet. The downcast relies on the type code
    // selecting exactly P, and a null result stays null, which the callers test for.
    return smart_ptr<P>(static_cast<P*>(PacketBuilder::decode(P::TypeCode, payload)));
}

TEST(AdjustmentPackets, Layouts)
{
    IvraRedrawPacket redraw;
    redraw.data = {0.5, 2.0, 255, 0, 128, true, false, 1.0};
    IvraSeamAdjustmentPacket seam;
    seam.data = {-100, IvraAdjustmentType::SeamStartLuminance};
    IvraModuleAdjustmentPacket module;
    // Three different colour values, so that a swap of two channels would change the bytes.
    module.data = {50, IvraAdjustmentType::ModuleRedGain, 255, 254, 253};
    IvraResetAdjustmentPacket resetAdjustment;
    resetAdjustment.data = {IvraAdjustmentType::ModuleLuminance, 10, 20, 30};
    SolvenorProfileUploadPacket upload;
    upload.profile = 17;
    // Ten bits need two bytes, lowest bit first: panel 0 is bit 0 of the first byte (01) and panel
    // 9 is bit 1 of the second (02), giving "0102" behind the size 0000000a.
    upload.panels = bitvector(10);
    upload.panels.set(0);
    upload.panels.set(9);

    struct Case
    {
        char const* name;
        // Some rows bind a temporary here. Brace-initialising an aggregate keeps such temporaries
        // alive as long as the array; with a constructor in Case the references would dangle.
        ProcessorCommsPacket const& packet;
        // Integers are big-endian, negative ones in two's complement: -100 is ffffff9c. The kind
        // takes two bytes in the step packets but four in the reset, so the packets cannot share
        // one routine for it.
        char const* hex;
    } const cases[] = {
        {"redraw: position as eight-byte floats", redraw,
         "3fe0000000000000" "4000000000000000" "000000ff" "00000000" "00000080" "01" "00" "3ff0000000000000"},
        {"redraw by default", IvraRedrawPacket(),
         "bff0000000000000" "bff0000000000000" "ffffffff" "ffffffff" "ffffffff" "00" "01" "bff0000000000000"},
        {"seam step: amount, kind", seam, "ffffff9c" "000c"},
        {"seam step by default", IvraSeamAdjustmentPacket(), "00000000" "000e"},
        {"module step: kind written after the colour", module, "00000032" "000000ff" "000000fe" "000000fd" "0008"},
        {"module step by default", IvraModuleAdjustmentPacket(), "00000000" "00000000" "00000000" "00000000" "000e"},
        {"reset of a kind: kind first, as int32", resetAdjustment, "00000007" "0000000a" "00000014" "0000001e"},
        {"reset of a kind by default", IvraResetAdjustmentPacket(), "0000000e" "00000000" "00000000" "00000000"},
        {"finalise, keeping", IvraFinaliseAdjustmentPacket({true}), "01"},
        {"reset seams", IvraResetPacket({true}), "01"},
        {"reset modules by default", IvraResetPacket(), "00"},
        {"interrupt by default", IvraInterruptPacket(), "00"},
        {"copy request", IvraCopyRequestPacket(), ""},
        {"copy data", IvraCopyDataPacket(QByteArray("ab")), "00000002" "6162"},
        {"profile removal", SolvenorProfileRemovePacket(17), "00000011"},
        {"profile on panels 0 and 9", upload, "00000011" "0018" "0000000a" "0102"},
        {"profile refused", SolvenorProfileAddResponsePacket(false), "00"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(payloadOf(c.packet).toHex().toStdString(), std::string(c.hex));
    }
    // 8 + 8 + 4 + 4 + 4 + 1 + 1 + 8 bytes.
    EXPECT_EQ(payloadOf(redraw).size(), 38);
}

TEST(AdjustmentPackets, RecordsReadBackInTheirOwnFieldOrder)
{
    IvraModuleAdjustmentPacket module;
    // The kind stands second in the record but last on the wire; a reader following the record's
    // order would mix it up with the colour.
    module.data = {-250, IvraAdjustmentType::ModuleBlueGain, 1, 2, 3};
    auto const readModule = decoded<IvraModuleAdjustmentPacket>(payloadOf(module));
    ASSERT_TRUE(readModule);
    EXPECT_EQ(readModule->data.amount, -250);
    EXPECT_EQ(readModule->data.adjustment, IvraAdjustmentType::ModuleBlueGain);
    EXPECT_EQ(readModule->data.red, 1u);
    EXPECT_EQ(readModule->data.blue, 3u);

    // The position is narrowed to float on the way.
    IvraRedrawPacket redraw;
    // 0.1 has no exact binary form, so its float and double values differ and show which fields
    // pass through float: x does, pitch does not.
    redraw.data.x = 0.1;
    redraw.data.pitch = 0.1;
    auto const readRedraw = decoded<IvraRedrawPacket>(payloadOf(redraw));
    ASSERT_TRUE(readRedraw);
    EXPECT_EQ(readRedraw->data.x, double(0.1f));
    EXPECT_EQ(readRedraw->data.pitch, 0.1);
    EXPECT_TRUE(readRedraw->data.reentered);
    // Beyond float's range it goes as the largest float of its sign.
    redraw.data.x = 1e300;
    redraw.data.y = -1e300;
    auto const readFar = decoded<IvraRedrawPacket>(payloadOf(redraw));
    ASSERT_TRUE(readFar);
    EXPECT_EQ(readFar->data.x, double(std::numeric_limits<float>::max()));
    EXPECT_EQ(readFar->data.y, -double(std::numeric_limits<float>::max()));

    // The same bytes as the upload row of the layout table, read in the other direction.
    auto const upload = decoded<SolvenorProfileUploadPacket>(QByteArray::fromHex("00000011" "0018" "0000000a" "0102"));
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->profile, 17u);
    EXPECT_EQ(upload->panels.size(), 10u);
    EXPECT_EQ(upload->panels.count(), 2u);
    EXPECT_TRUE(upload->panels.test(9));
    // Announces 2147483647 bits with a single byte behind them; the decoder must return null
    // instead of a packet.
    EXPECT_FALSE(decoded<SolvenorProfileUploadPacket>(QByteArray::fromHex("00000011" "0018" "7fffffff" "01")));
}

TEST(AdjustmentPackets, StepAmountsScaleByKind)
{
    // Hue and saturation count 5 per step (3 steps are 15), luminance and gain kinds 50 (4 steps
    // are 200). The sign of the steps carries over.
    struct Case
    {
        IvraAdjustmentType type;
        qint32 steps;
        qint32 amount;
    } const cases[] = {
        {IvraAdjustmentType::ColourHue, 3, 15},
        {IvraAdjustmentType::ColourSaturation, -2, -10},
        {IvraAdjustmentType::ColourLuminance, 1, 50},
        {IvraAdjustmentType::ModuleRedGain, -1, -50},
        {IvraAdjustmentType::SeamEndLuminance, 4, 200},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(ivraAdjustmentAmount(c.type, c.steps), c.amount);
    }
}

} // namespace

} // namespace AdjustmentPacketsTestCases
