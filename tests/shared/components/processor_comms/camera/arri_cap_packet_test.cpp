/*
 * Checks the byte layout of camera messages from both ends: what PacketBuilder writes is compared
 * with hex spelled out by hand, and PacketExtractor is fed built packets as well as hand-made
 * payloads, cut ones included. PacketReader is then given streams split at arbitrary places and
 * must hand back the same messages. A message here is an 8-byte header (big-endian payload length,
 * type, id, big-endian command code) followed by variables, each a 2-byte value type and its data.
 * The tests share no state; several are tables of cases, so new behaviour can often be covered by
 * a new row.
 */
#include <processor_comms/camera/arri_cap_packet.h>
#include <processor_comms/camera/arri_cap_packet_builder.h>
#include <processor_comms/camera/arri_cap_packet_extractor.h>
#include <processor_comms/camera/arri_cap_packet_reader.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

// Inside the camera namespace, so that its names win over the processor
// packets' names of other files built in the same batch.
namespace ArriCap {
namespace {

// Callers split a literal at its field borders, as in "0009" "00000004" "616263"; the compiler
// joins the pieces before they are decoded.
QByteArray hex(char const* text)
{
    return QByteArray::fromHex(text);
}

// The payload of a builder's message.
QByteArray payloadOf(PacketBuilder const& builder)
{
    return builder.getPacket().bytes().mid(headerSize);
}

// A message with the given header fields and payload, the length announced as given.
Packet message(quint32 announced, QByteArray const& payload, quint8 type = 2, quint16 code = 0)
{
    // The fill leaves byte 5, the message id, at 0, since nothing below writes it.
    QByteArray bytes(headerSize, '\0');
    // Each cast keeps the low 8 bits, so the shifts lay the number out big-endian: 100 becomes 00
    // 00 00 64. It is not compared with the payload's size, which lets a test announce too much or
    // too little.
    bytes[0] = char(announced >> 24);
    bytes[1] = char(announced >> 16);
    bytes[2] = char(announced >> 8);
    bytes[3] = char(announced);
    bytes[4] = char(type);
    bytes[6] = char(code >> 8);
    bytes[7] = char(code);
    return Packet(bytes + payload);
}

// For payloads whose length is announced truthfully; the type falls back to 2 (Reply) and the code
// to 0 (None).
Packet message(QByteArray const& payload)
{
    return message(quint32(payload.size()), payload);
}

TEST(ArriCapPacketBuilder, StartsWithACommandHeaderAndNoPayload)
{
    PacketBuilder const builder(0, CommandCode::RequestPasswordChallenge);
    // Reads as length 00000000, type 01, id 00 and code 0081, which is 129. The second builder
    // below has a nonzero id, so a5 must show up in byte 5.
    EXPECT_EQ(builder.getPacket().bytes(), hex("0000000001000081"));
    PacketBuilder const other(0xA5, CommandCode::GetVariable);
    Header const header = other.getHeader();
    EXPECT_EQ(header.payloadLength, 0u);
    EXPECT_EQ(header.messageType, MessageType::Command);
    EXPECT_EQ(header.messageId, 0xA5);
    EXPECT_EQ(header.commandCode, CommandCode::GetVariable);
    EXPECT_EQ(other.getPacket().bytes(), hex("0000000001a50090"));
}

TEST(ArriCapPacketBuilder, AppendsEachValueTypeBigEndianAndCountsItAtOnce)
{
    struct Case {
        char const* name;
        std::function<void(PacketBuilder&)> add;
        char const* bytes;
    };
    // The casts choose the addVariable overload, and the overload decides the value type written:
    // 1 to 8 for int8 to double, then 9 for a string and 10 for a blob. Negative integers go out
    // in two's complement, so -0x01020304 becomes fefdfcfc. Strings and blobs carry a 4-byte
    // length before their bytes, even when it is 0.
    Case const cases[] = {
        {"int8", [](PacketBuilder& b) { b.addVariable(static_cast<signed char>(-2)); }, "0001fe"},
        {"uint8", [](PacketBuilder& b) { b.addVariable(static_cast<unsigned char>(0xC3)); }, "0002c3"},
        {"int16", [](PacketBuilder& b) { b.addVariable(short(-2)); }, "0003fffe"},
        {"uint16", [](PacketBuilder& b) { b.addVariable(static_cast<unsigned short>(97)); }, "00040061"},
        {"int32", [](PacketBuilder& b) { b.addVariable(int(-0x01020304)); }, "0005fefdfcfc"},
        {"uint32", [](PacketBuilder& b) { b.addVariable(0xDEADBEEFu); }, "0006deadbeef"},
        {"float", [](PacketBuilder& b) { b.addVariable(25.0f); }, "000741c80000"},
        {"double", [](PacketBuilder& b) { b.addVariable(180.0); }, "00084066800000000000"},
        {"string", [](PacketBuilder& b) { b.addStringVariable("X9"); }, "0009000000025839"},
        {"empty string", [](PacketBuilder& b) { b.addStringVariable(QByteArray()); }, "000900000000"},
        {"blob", [](PacketBuilder& b) { b.addBlobVariable(hex("00ff")); }, "000a0000000200ff"},
        {"header then bytes", [](PacketBuilder& b) {
             // addByteArray writes the 4-byte length but no value type, so this pair gives the
             // same layout as addStringVariable.
             b.addVariableHeader(ValueType::String);
             b.addByteArray("ab");
         }, "000900000002" "6162"},
        {"two variables", [](PacketBuilder& b) {
             b.addVariable(static_cast<unsigned short>(97));
             b.addVariable(static_cast<unsigned short>(99));
         }, "0004006100040063"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PacketBuilder builder(0, CommandCode::RequestVariables);
        c.add(builder);
        EXPECT_EQ(payloadOf(builder), hex(c.bytes));
        // No closing call comes between adding and reading, so the builder has to keep the
        // header's length current as it appends.
        EXPECT_EQ(builder.getHeader().payloadLength, quint32(hex(c.bytes).size()));
        EXPECT_EQ(builder.getPacket().bytes().mid(4, 4), hex("01000084")) << "only the length field changes";
    }
}

TEST(ArriCapPacketBuilder, CountsABlobAndReservedBytes)
{
    PacketBuilder builder(0, CommandCode::Password);
    builder.addBlobVariable(QByteArray(16, '\x11'));
    // 2 bytes of value type, 4 of length and 16 of data.
    EXPECT_EQ(builder.getHeader().payloadLength, 22u);

    // Reserved bytes are counted before they are filled.
    builder.addVariableHeader(ValueType::UInt32);
    // The pointer leads into the builder's own payload, so the bytes copied through it appear in
    // the packet below. The count is now 22 + 2 + 4 = 28.
    char* data = builder.allocateVariableData(4);
    EXPECT_EQ(builder.getHeader().payloadLength, 28u);
    std::memcpy(data, "\x01\x02\x03\x04", 4);
    // The four bytes come out in the order they were copied in: whoever fills reserved space has
    // to supply big-endian data.
    EXPECT_EQ(payloadOf(builder).right(6), hex("000601020304"));
}

TEST(ArriCapPacketExtractor, ReadsBackEveryValueType)
{
    PacketBuilder builder(7, CommandCode::GetVariable);
    // The integers sit at the ends of their ranges, where a lost sign or a wrong width shows: -128
    // read as unsigned would come back as 128.
    builder.addVariable(static_cast<signed char>(-128));
    builder.addVariable(static_cast<unsigned char>(255));
    builder.addVariable(std::numeric_limits<short>::min());
    builder.addVariable(static_cast<unsigned short>(65535));
    builder.addVariable(std::numeric_limits<int>::min());
    builder.addVariable(std::numeric_limits<unsigned int>::max());
    builder.addVariable(-1.5f);
    builder.addVariable(1e300);
    builder.addStringVariable("name");
    // The size is given because the data starts with a zero byte, at which a plain C string would
    // end.
    builder.addBlobVariable(QByteArray("\0\1\2", 3));

    PacketExtractor const extractor(builder.getPacket());
    // Integers are widened on reading, signed ones to int and unsigned ones to unsigned int.
    // Strings and blobs both arrive as QByteArray, so the value alone does not tell which it was.
    QVariantList const expected{QVariant(-128), QVariant(255u), QVariant(-32768), QVariant(65535u),
                                QVariant(std::numeric_limits<int>::min()), QVariant(0xFFFFFFFFu), QVariant(-1.5f),
                                QVariant(1e300), QVariant(QByteArray("name")), QVariant(QByteArray("\0\1\2", 3))};
    // An assertion, since the loop indexes both lists by the expected size.
    ASSERT_EQ(extractor.values().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // QVariant equality can convert between numeric types, so the type is compared separately.
        EXPECT_EQ(extractor.values().at(i).userType(), expected.at(i).userType());
        EXPECT_EQ(extractor.values().at(i), expected.at(i));
    }
    EXPECT_FALSE(extractor.isTruncated());
}

TEST(ArriCapPacketExtractor, ResultIsTheFirstValueAsA16BitNumber)
{
    struct Case {
        char const* name;
        char const* payload;
        quint16 result;
    };
    // 256 means that no value was read at all, which includes a payload of unknown types only.
    // Otherwise the first value counts if it is an integer from 0 to 65535, whatever its width:
    // 0000ffff as int32 gives 65535. Anything else gives 0, such as -1, 65536, a float or a
    // string.
    Case const cases[] = {
        {"no values", "", 256},
        {"unsigned 16-bit 8", "00040008", 8},
        {"unsigned 8-bit 4", "000204", 4},
        {"signed 32-bit 65535", "00050000ffff", 65535},
        {"negative", "0003ffff", 0},
        {"above 16 bits", "000600010000", 0},
        {"a float", "000741000000", 0},
        {"a string", "00090000000133", 0},
        {"only unknown types", "0000000b", 256},
        {"unknown type before the result", "00000004000a", 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PacketExtractor(message(hex(c.payload))).getResult(), c.result);
    }
}

TEST(ArriCapPacketExtractor, SkipsUnknownTypesByTheirTwoBytes)
{
    // Type 0, then 11 and 0xffff: each adds nothing and the next variable follows at once.
    PacketExtractor const extractor(message(hex("0000" "00040061" "000b" "ffff" "000201")));
    // An unknown type has no length to skip by, so only its own two bytes are passed over; data
    // following it would be parsed as further types.
    EXPECT_EQ(extractor.values(), (QVariantList{QVariant(97u), QVariant(1u)}));
    EXPECT_FALSE(extractor.isTruncated());
}

TEST(ArriCapPacketExtractor, StopsAtTheEndOfThePayloadAndKeepsWhatWasRead)
{
    struct Case {
        char const* name;
        quint32 announced; // the header's length; the bytes after the header are `payload`
        char const* payload;
        int values;
        bool truncated;
    };
    // Truncated means that a variable was begun but could not be finished. In the first row
    // 00040061 is whole and the lone 00 is half a type, so one value is kept and the flag is set.
    // Ending exactly on the announced length is no truncation, even if more bytes follow. A length
    // of ffffffff must be refused without overflowing the bounds check.
    Case const cases[] = {
        {"half a value type", 5, "00040061" "00", 1, true},
        {"16-bit value cut", 3, "000400", 0, true},
        {"32-bit value cut", 5, "0006000000", 0, true},
        {"double cut", 9, "0008" "40668000000000", 0, true},
        {"string length cut", 4, "00090000", 0, true},
        {"string bytes cut", 9, "0009" "00000004" "616263", 0, true},
        {"string claims 4 GiB", 8, "0009" "ffffffff" "6162", 0, true},
        {"blob claims past the payload", 12, "00040061" "000a" "00000003" "0102", 1, true},
        // The header announces more than arrived: only the bytes held are read.
        {"header announces more than held", 100, "00040061" "0009" "00000010", 1, true},
        // The header announces less: the bytes past the payload are not read.
        {"header announces less than held", 4, "00040061" "00040063", 1, false},
        {"payload length 0 with bytes after", 0, "00040061", 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PacketExtractor const extractor(message(c.announced, hex(c.payload)));
        EXPECT_EQ(extractor.values().size(), c.values);
        // The rows that yield a value all start with 00040061, which is 97.
        if (c.values > 0) {
            EXPECT_EQ(extractor.values().first(), QVariant(97u));
        }
        EXPECT_EQ(extractor.isTruncated(), c.truncated);
    }
    EXPECT_TRUE(PacketExtractor(Packet(hex("000000"))).values().isEmpty()) << "bytes shorter than a header";
}

TEST(ArriCapPacket, NamesTypesAndCodes)
{
    struct TypeCase {
        int value;
        char const* text;
    };
    TypeCase const types[] = {{0, ""}, {1, "Command"}, {2, "Reply"}, {3, "Event"}, {4, ""}, {255, ""}};
    for (TypeCase const& c : types) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(messageTypeToString(MessageType(c.value)), QLatin1String(c.text));
    }
    struct CodeCase {
        int code;
        char const* text;
    };
    // Numbers without a name give empty text, whether they lie in a gap such as 133 or at the far
    // end of the range.
    CodeCase const codes[] = {
        {0, "None"},
        {128, "Live"},
        {129, "RequestPasswordChallenge"},
        {130, "Password"},
        {131, "ClientName"},
        {132, "RequestVariables"},
        {133, ""},
        {135, "Welcome"},
        {144, "GetVariable"},
        {1, ""},
        {0xFFFF, ""},
    };
    for (CodeCase const& c : codes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(commandCodeToString(CommandCode(c.code)), QLatin1String(c.text));
    }
}

TEST(ArriCapPacketReader, TakesWholeMessagesInOrderHoweverTheBytesArrive)
{
    PacketBuilder first(0, CommandCode::Welcome);
    first.addVariable(static_cast<unsigned short>(0));
    first.addVariable(static_cast<unsigned short>(0x0102));
    PacketBuilder const second(1, CommandCode::Live);
    PacketBuilder third(2, CommandCode::RequestPasswordChallenge);
    third.addBlobVariable(QByteArray(16, 'c'));
    // The messages take 16, 8 and 30 bytes, 54 in all.
    QByteArray const stream = first.getPacket().bytes() + second.getPacket().bytes() + third.getPacket().bytes();
    std::vector<QByteArray> const expected{first.getPacket().bytes(), second.getPacket().bytes(),
                                           third.getPacket().bytes()};

    for (int chunk : {1, 2, 3, 5, 8, 13, int(stream.size())}) {
        SCOPED_TRACE(chunk);
        PacketReader reader;
        std::vector<QByteArray> taken;
        for (int at = 0; at < stream.size(); at += chunk) {
            reader.append(stream.mid(at, chunk));
            Packet packet;
            // One append can complete several messages, hence the loop: in chunks of 13, the
            // second append brings 26 bytes, which finish the first two messages (24) and leave 2
            // bytes of the third.
            while (reader.next(packet) == PacketReader::Status::Message)
                taken.push_back(packet.bytes());
        }
        EXPECT_EQ(taken, expected);
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
}

TEST(ArriCapPacketReader, RefusesALengthAboveTheLimitUntilCleared)
{
    struct Case {
        char const* name;
        quint32 announced;
        PacketReader::Status status;
    };
    // The limit applies to the payload without its header. Only a header is appended, so an
    // allowed length of 64 still waits for its payload, while 65 is refused from the header alone.
    Case const cases[] = {
        {"at the limit", 64, PacketReader::Status::NeedMore},
        {"one above", 65, PacketReader::Status::Oversized},
        {"4 GiB", 0xFFFFFFFF, PacketReader::Status::Oversized},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PacketReader reader(64);
        // A recognisable packet, to show that next() leaves its argument alone unless it returns a
        // message.
        Packet packet = message(hex("00"));
        reader.append(message(c.announced, QByteArray()).bytes());
        EXPECT_EQ(reader.next(packet), c.status);
        EXPECT_EQ(packet.bytes(), message(hex("00")).bytes()) << "untouched";
        if (c.status != PacketReader::Status::Oversized)
            continue;
        EXPECT_EQ(reader.announcedPayload(), c.announced);
        EXPECT_EQ(reader.pendingBytes(), 0) << "nothing is kept for a message that will never be taken";
        // A valid message does not lift the refusal; clear() does, and the same bytes are then
        // taken.
        reader.append(PacketBuilder(0, CommandCode::Live).getPacket().bytes());
        EXPECT_EQ(reader.next(packet), PacketReader::Status::Oversized) << "the stream cannot be framed again";
        reader.clear();
        reader.append(PacketBuilder(0, CommandCode::Live).getPacket().bytes());
        ASSERT_EQ(reader.next(packet), PacketReader::Status::Message);
        EXPECT_EQ(packet.header().commandCode, CommandCode::Live);
    }
}

TEST(ArriCapPacketReader, WaitsForAWholeHeader)
{
    PacketReader reader;
    Packet packet;
    reader.append(hex("000000"));
    EXPECT_EQ(reader.next(packet), PacketReader::Status::NeedMore);
    // Six bytes are now held. The length is complete and is 0, so a reader that looked at the
    // length alone would hand out a message without its command code.
    reader.append(hex("00" "0200"));
    EXPECT_EQ(reader.next(packet), PacketReader::Status::NeedMore) << "the length has come, the header not";
    reader.append(hex("0087"));
    ASSERT_EQ(reader.next(packet), PacketReader::Status::Message);
    EXPECT_EQ(packet.header().commandCode, CommandCode::Welcome);
    EXPECT_EQ(packet.header().messageType, MessageType::Reply);
    // The payload is empty, so this is the result for no values.
    EXPECT_EQ(PacketExtractor(packet).getResult(), 256);
}

} // namespace
} // namespace ArriCap
