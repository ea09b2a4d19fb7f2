/*
 * Checks the wire format of several processor packets in both directions. Packets are serialised
 * and their payload compared with hex text written out by hand, and hand-made payloads go through
 * PacketBuilder::decode to see which fields come out or whether the packet is refused. Two helpers
 * carry this: one cuts the payload out of a serialised packet, the other decodes a payload into a
 * given packet type. The last test also holds two ways of reading a message fragment against each
 * other.
 */
#include <processor_comms/comm_message_packet.h>
#include <processor_comms/file_chunk_packet.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/payload_in_stream.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/string_list_packet.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

namespace ProjectPacketsTestCases {

namespace {

// Drops the first 8 bytes of the serialised packet, which the decoder does not take. A packet that
// refuses to serialise gives an empty payload here too, so a refusal has to be tested on
// serialise() itself.
QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    return packet.serialise().mid(8);
}

// The cast is unchecked and relies on decode building a P for P::TypeCode. The result is null when
// the payload is refused, so callers assert it before reading fields.
template <typename P>
smart_ptr<P> decoded(QByteArray const& payload)
{
    return smart_ptr<P>(static_cast<P*>(PacketBuilder::decode(P::TypeCode, payload)));
}

TEST(ProjectPackets, Layouts)
{
    SharedItemModelEditPacket remove;
    remove.model = 1;
    remove.edit = 1;
    remove.row = 2;
    remove.count = 3;
    SharedItemModelEditPacket reset;
    reset.edit = 2;
    FileChunkPacket chunk;
    chunk.sequence = 1;
    chunk.data = QByteArray("ab");
    NewProjectPacket project;
    project.data.platform = 6;
    project.data.name = QStringLiteral("A");
    project.data.enabledLoops = 5;
    project.data.failoverDefaultState = 1;

    // The packet member is a reference. Packets made inside the braces live as long as the array,
    // because a temporary bound to a member in aggregate initialisation has its life extended.
    // Text is written as a byte length and then two bytes a character, so the name "A" becomes
    // 00000002 0041.
    struct Case
    {
        char const* name;
        ProcessorCommsPacket const& packet;
        char const* hex;
    } const cases[] = {
        {"edit removing rows: model, edit, row, count", remove, "01" "01" "00000002" "00000003"},
        {"edit replacing all rows with none", reset, "00" "02" "00000000"},
        {"empty project list to delete", DeleteProjectsPacket(), "0007" "00000000"},
        {"chunk", chunk, "0001" "0002" "6162"},
        {"empty chunk", FileChunkPacket(), "0000" "0000"},
        {"new project", project,
         "00ac" "06" "00000002" "0041"
         "00cd" "0000078000000438" "00" "404e000000000000" "00" "00"
         "00" "00" "00" "00" "00000005" "01"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(payloadOf(c.packet).toHex(), QByteArray(c.hex));
    }
    // One byte each for model and edit, then four each for row and count: 1 + 1 + 4 + 4 = 10.
    EXPECT_EQ(payloadOf(remove).size(), 10);
}

TEST(ProjectPackets, EmptyChunkReadsAsEmptyAndOversizedChunkIsNotSent)
{
    auto const read = decoded<FileChunkPacket>(QByteArray::fromHex("0007" "0000"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sequence, 7);
    EXPECT_TRUE(read->data.isEmpty());

    FileChunkPacket huge;
    // The chunk's length field has 16 bits and ends at 65535, so 65536 bytes are one too many. The
    // packet then serialises to nothing at all rather than with a wrapped length of 0.
    huge.data = QByteArray(65536, 'x');
    EXPECT_TRUE(huge.serialise().isEmpty());
}

// Counts and lengths from the peer are checked against the bytes left
// before anything is allocated for them; a packet that fails is dropped.
TEST(ProjectPackets, CountsBeyondThePayloadDropThePacket)
{
    // Most rows announce more than follows: the chunk claims ffff, or 65535 bytes, and brings two.
    // The fragment lengths fffffff0 and ffffffff would turn into -16 and -1 in a signed 32-bit
    // int, so a check made after such a conversion could let them through.
    struct Case
    {
        char const* name;
        ProcessorCommsPacket::Type type;
        char const* hex;
    } const cases[] = {
        {"chunk length", 5, "0000" "ffff" "0102"},
        {"fragment length", 141, "00112233445566778899aabbccddeeff" "00001000" "fffffff0" "01"},
        {"fragment length past int", 141, "00112233445566778899aabbccddeeff" "00001000" "ffffffff"},
        {"row count", 148, "00" "02" "7fffffff"},
        {"column count", 148, "00" "00" "00000000" "00000001" "ffffffff"},
        {"role count", 148, "00" "02" "00000001" "00000001" "0008" "10000000" "00"},
        {"text count", 142, "0007" "40000000" "00000000"},
        {"damaged variant", 148, "00" "02" "00000001" "00000001" "0008" "00000001" "00000000" "7fffffff" "00" "0000"},
        {"wrong list tag", 147, "0006" "00000000"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        smart_ptr<ProcessorCommsPacket> const read(PacketBuilder::decode(c.type, QByteArray::fromHex(c.hex)));
        EXPECT_FALSE(read);
    }
}

TEST(ProjectPackets, SharedListEditsReadTheFieldsTheirEditCallsFor)
{
    // Edit 7 is not a known one, so the four bytes behind it are left alone. Read as a row they
    // would give 16909060 instead of 0.
    auto const unknown = decoded<SharedItemModelEditPacket>(QByteArray::fromHex("05" "07" "01020304"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->model, 5);
    EXPECT_EQ(unknown->edit, 7);
    EXPECT_EQ(unknown->row, 0);
    EXPECT_TRUE(unknown->rows.empty());

    SharedItemModelEditPacket insert;
    insert.edit = 0;
    insert.row = 4;
    // From the outside in, the braces are the rows, the cells of a row, and the role-to-value map
    // of a cell: one row with one cell holding role 0.
    insert.rows = {{{{0, QVariant(QStringLiteral("Arena"))}}}};
    auto const read = decoded<SharedItemModelEditPacket>(payloadOf(insert));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->row, 4);
    ASSERT_EQ(read->rows.size(), 1u);
    ASSERT_EQ(read->rows[0].size(), 1u);
    EXPECT_EQ(read->rows[0][0].at(0).toString(), QStringLiteral("Arena"));
}

TEST(ProjectPackets, NewProjectReadsBackEqualAndNeedsItsTags)
{
    NewProjectPacket project;
    project.data.name = QStringLiteral("Arena");
    // Differs from the 60.0 that an untouched packet writes (404e000000000000 in Layouts), so a
    // reader that skipped the field would fail the comparison.
    project.data.capacity.frameRate = FrameRate{50.0, false};
    project.data.seamCorrectionEnabled = true;
    auto const read = decoded<NewProjectPacket>(payloadOf(project));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->data == project.data);

    // A record without its capacity's tag is not a new project.
    QByteArray bytes = payloadOf(project);
    // The first match is the tag itself, since nothing before it contains these two bytes: 2 for
    // the record's tag, 1 for the platform, 4 for the name's length and 10 for "Arena" put it at
    // 17.
    int const capacityTag = bytes.indexOf(QByteArray::fromHex("00cd"));
    ASSERT_GT(capacityTag, 0);
    bytes[capacityTag + 1] = char(0xce);
    EXPECT_FALSE(smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(128, bytes)));
    // A single byte cannot even hold the two-byte tag at the start of the record.
    EXPECT_FALSE(smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(128, QByteArray::fromHex("00"))));
}

TEST(ProjectPackets, FragmentCarriesItsBytes)
{
    CommMessagePacket fragment;
    fragment.messageSize = 3;
    fragment.data = QByteArray("abc");
    QByteArray const payload = payloadOf(fragment);
    // The id takes 16 bytes, the message size and the fragment's own length 4 each, and the data
    // 3.
    EXPECT_EQ(payload.size(), 16 + 4 + 4 + 3);
    EXPECT_EQ(payload.mid(16).toHex(), QByteArray("00000003" "00000003" "616263"));
    auto const read = decoded<CommMessagePacket>(payload);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data, QByteArray("abc"));
}

// A fragment read straight from its payload comes out as one read through
// the payload stream, and a payload it cannot take whole is left to the
// stream, whose verdict stands.
TEST(ProjectPackets, FragmentReadWholeAgreesWithTheStream)
{
    QByteArray const id = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    struct Case {
        char const* name;
        QByteArray payload;
        bool whole;
    };
    // Whole means that the announced length fits in what is there, not that it uses everything up:
    // length 1 takes 61 and ignores the ffff behind it, while length 4 with three bytes left
    // fails.
    Case const cases[] = {
        {"three bytes", id + QByteArray::fromHex("00000010" "00000003" "616263"), true},
        {"no bytes", id + QByteArray::fromHex("00000000" "00000000"), true},
        {"bytes past the length", id + QByteArray::fromHex("00000002" "00000001" "61ffff"), true},
        {"length past the bytes", id + QByteArray::fromHex("00000003" "00000004" "616263"), false},
        {"no length", id + QByteArray::fromHex("00000003"), false},
        {"part of an id", id.left(9), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CommMessagePacket direct;
        EXPECT_EQ(direct.readWhole(c.payload), c.whole);
        CommMessagePacket streamed;
        PayloadInStream in(c.payload);
        bool const read = streamed.read(in);
        auto const decodedPacket = decoded<CommMessagePacket>(c.payload);
        // decode must accept exactly what the stream accepts, whichever way it reads the fragment.
        ASSERT_EQ(bool(decodedPacket), read);
        if (!read)
            continue;
        EXPECT_EQ(decodedPacket->messageId, streamed.messageId);
        EXPECT_EQ(decodedPacket->messageSize, streamed.messageSize);
        EXPECT_EQ(decodedPacket->data, streamed.data);
        // After a failed readWhole the fields of direct are not compared, as only the stream's
        // result counts then.
        if (c.whole) {
            EXPECT_EQ(direct.messageId, streamed.messageId);
            EXPECT_EQ(direct.messageSize, streamed.messageSize);
            EXPECT_EQ(direct.data, streamed.data);
        }
    }
}

} // namespace

} // namespace ProjectPacketsTestCases
