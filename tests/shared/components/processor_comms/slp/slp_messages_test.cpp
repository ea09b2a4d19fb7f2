/*
 * Pins the byte layout of SLP messages and the way damaged datagrams are turned down. One table
 * pairs message structs with hand-drawn bytes; it drives both the round trip through encode,
 * decode and peekHeader and the test that cuts the same bytes short at each length. Further tests
 * patch a valid message one field at a time and match a fragment of the error text. The rest cover
 * data that decode must step over and fields too long for their 16-bit counts.
 */
#include <processor_comms/slp/slp_messages.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace SLP;

// Hex digits (spaces ignored) with quoted runs of text between them: the
// byte layouts below read as the field-by-field drawings they are.
QByteArray wire(std::initializer_list<QByteArray> parts)
{
    // A leading quote marks a part as text and is dropped, so "'en" gives the two letters while
    // "0002" gives two bytes. Text without the quote would go through fromHex, which skips
    // characters that are not hex digits and so would shorten the message silently.
    QByteArray out;
    for (QByteArray const& part : parts)
        out += part.startsWith('\'') ? part.mid(1) : QByteArray::fromHex(part);
    return out;
}

Message message(std::uint16_t flags, std::uint16_t xid, Body body)
{
    // The language is left at its default, which the layouts below expect to be "en".
    Message m;
    m.flags = flags;
    m.xid = xid;
    m.body = std::move(body);
    return m;
}

struct LayoutCase
{
    char const* name;
    Message message;
    QByteArray bytes;
};

std::vector<LayoutCase> layoutCases()
{
    // The quote in front is for wire(), not part of the value. Lengths count the whole message:
    // SrvRqst has 16 bytes of header with "en", then 2 for the empty responder list, 27 for the
    // type, 9 for the scope and 4 for two empty strings, 58 in all or 0x3a. A changed string needs
    // both its own length and this total corrected.
    QByteArray const type("'service:processor.quorvel");
    QByteArray const url("'service:processor.quorvel://10.0.0.7");
    // version, function, length (3), flags, extension offset (3), XID, language
    return {
        {"SrvRqst", message(FlagRequestMulticast, 0x1234, SrvRqst{"", "service:processor.quorvel", "DEFAULT", "", ""}),
         wire({"02 01 00003a 2000 000000 1234 0002", "'en", "0000", "0019", type, "0007", "'DEFAULT", "0000", "0000"})},
        {"SrvRply", message(0, 0x1234, SrvRply{0, {{65535, "service:processor.quorvel://10.0.0.7"}, {300, "x"}}}),
         wire({"02 02 000045 0000 000000 1234 0002", "'en", "0000 0002", "00 ffff 0024", url, "00", "00 012c 0001",
               "'x", "00"})},
        {"SrvRply error only", message(0, 7, SrvRply{InternalError, {}}),
         wire({"02 02 000014 0000 000000 0007 0002", "'en", "000a 0000"})},
        {"SrvReg", message(FlagFresh, 2, SrvReg{{60, "service:a://1.2.3.4"}, "service:a", "DEFAULT", "(x=1)"}),
         wire({"02 03 000045 4000 000000 0002 0002", "'en", "00 003c 0013", "'service:a://1.2.3.4", "00", "0009",
               "'service:a", "0007", "'DEFAULT", "0005", "'(x=1)", "00"})},
        {"SrvDeReg", message(0, 3, SrvDeReg{"DEFAULT", {0, "service:a://1.2.3.4"}, ""}),
         wire({"02 04 000034 0000 000000 0003 0002", "'en", "0007", "'DEFAULT", "00 0000 0013",
               "'service:a://1.2.3.4", "00", "0000"})},
        {"SrvAck", message(0, 0xfffe, SrvAck{InvalidRegistration}),
         wire({"02 05 000012 0000 000000 fffe 0002", "'en", "0003"})},
        {"AttrRqst", message(0, 9, AttrRqst{"127.0.0.1", "service:a://1.2.3.4", "DEFAULT", "", ""}),
         wire({"02 06 00003d 0000 000000 0009 0002", "'en", "0009", "'127.0.0.1", "0013", "'service:a://1.2.3.4",
               "0007", "'DEFAULT", "0000", "0000"})},
        {"AttrRply", message(0, 9, AttrRply{0, "(serial=12),(tcpport=37564)"}),
         wire({"02 07 000030 0000 000000 0009 0002", "'en", "0000 001b", "'(serial=12),(tcpport=37564)", "00"})},
    };
}

TEST(SlpMessages, WriteTheirByteLayoutsAndReadBack)
{
    for (LayoutCase const& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        QString error;
        // Writing is compared with the drawn bytes, and reading starts from those bytes rather
        // than from the encoder's output, so a mistake made alike in both directions still shows.
        QByteArray const bytes = encode(c.message, &error);
        EXPECT_EQ(bytes, c.bytes) << error.toStdString();
        Message read;
        ASSERT_TRUE(decode(c.bytes, &read, &error)) << error.toStdString();
        EXPECT_EQ(read.function(), c.message.function());
        EXPECT_EQ(read.xid, c.message.xid);
        EXPECT_EQ(read.flags, c.message.flags);
        EXPECT_EQ(read.language, QByteArray("en"));
        // Encoding what was read covers the body fields, which are not compared one by one.
        EXPECT_EQ(encode(read), c.bytes);
        std::uint8_t function = 0;
        std::uint16_t xid = 0;
        ASSERT_TRUE(peekHeader(c.bytes, &function, &xid));
        EXPECT_EQ(function, std::uint8_t(c.message.function()));
        EXPECT_EQ(xid, c.message.xid);
    }
}

TEST(SlpMessages, EveryTruncationIsRefused)
{
    // The length field is made to agree with the cut, so each cut reaches
    // the field checks inside the body rather than the length check.
    for (LayoutCase const& c : layoutCases()) {
        for (int n = 0; n < c.bytes.size(); ++n) {
            SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(n));
            QByteArray cut = c.bytes.left(n);
            // Bytes 2 to 4 hold the length, high byte first. Below five bytes the field itself is
            // incomplete, so there is nothing to adjust.
            if (n >= 5) {
                cut[2] = 0;
                cut[3] = char(n >> 8);
                cut[4] = char(n);
            }
            Message read;
            QString error;
            bool const readable = decode(cut, &read, &error);
            // An error reply may stop right after its error code.
            bool const errorOnly = std::string(c.name) == "SrvRply error only" && n == c.bytes.size() - 2;
            // The one readable cut is the 20-byte error reply at 18 bytes: the header and the
            // error code 000a remain and only the URL count is gone. Any other cut must fail and
            // say why, hence the check that the error is empty exactly when decode succeeds.
            EXPECT_EQ(readable, errorOnly);
            EXPECT_EQ(error.isEmpty(), readable);
        }
    }
}

TEST(SlpMessages, MalformedDatagramsGiveErrors)
{
    // A valid acknowledgement of 18 bytes (0x12), so that each patched copy is wrong in one
    // respect only.
    QByteArray const ack = wire({"02 05 000012 0000 000000 0001 0002", "'en", "0000"});
    // Overwrites bytes from offset `at` without changing the size. The hex must have no spaces
    // here, since half its length is taken as the number of bytes to replace.
    auto patched = [](QByteArray b, int at, QByteArray const& hex) { return b.replace(at, hex.size() / 2, QByteArray::fromHex(hex)); };
    // Its last byte announces one authentication block, yet the message ends there.
    QByteArray const rply = wire({"02 07 000015 0000 000000 0009 0002", "'en", "0000 0000 01"});
    // The values sit just past a limit where they can. For the 18-byte acknowledgement, a length
    // of 0x13 is one too many and an extension offset of 0x12 is the first position past the end.
    // In "trailing bytes" the length is raised along with the size, so the length check passes and
    // the body reader has to notice the extra byte. The two block cases declare 4 bytes, less than
    // the 10 of fixed fields, and 64, more than the message holds.
    struct Case
    {
        char const* name;
        QByteArray bytes;
        char const* error;
    } const cases[] = {
        {"empty", QByteArray(), "shorter than the SLP header"},
        {"version 1", patched(ack, 0, "01"), "version 1"},
        {"directory agent advert", patched(ack, 1, "08"), "function 8"},
        {"function 0", patched(ack, 1, "00"), "function 0"},
        {"length longer than datagram", patched(ack, 2, "000013"), "disagrees"},
        {"length shorter than datagram", ack + QByteArray(1, '\0'), "disagrees"},
        {"language runs past end", patched(ack, 12, "0010"), "language tag"},
        {"extension offset inside header", patched(ack, 7, "000005"), "extension offset"},
        {"extension offset past end", patched(ack, 7, "000012"), "extension offset"},
        {"trailing bytes", patched(ack, 4, "13") + QByteArray(1, '\0'), "left over"},
        {"URL count beyond data", wire({"02 02 000014 0000 000000 0001 0002", "'en", "0000 ffff"}), "URL"},
        {"auth block count beyond data", rply, "authentication block"},
        {"auth block shorter than its fields",
         wire({"02 07 00001f 0000 000000 0009 0002", "'en", "0000 0000 01", "0002 0004 00000000 0000"}),
         "shorter than its fixed fields"},
        {"auth block longer than message",
         wire({"02 07 00001f 0000 000000 0009 0002", "'en", "0000 0000 01", "0002 0040 00000000 0000"}),
         "authentication block"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Message read;
        QString error;
        EXPECT_FALSE(decode(c.bytes, &read, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
}

TEST(SlpMessages, AuthBlocksAndExtensionsAreSkipped)
{
    // One authentication block of twelve bytes on the attribute list, then an
    // extension the reader does not know.
    QByteArray const bytes = wire({"02 07 000029 0000 000026 0009 0002", "'en", "0000 0005", "'(a=1)", "01",
                                   "0002 000c 00000000 0000 abcd", "0000 00"});
    // The header and language take 16 bytes, error and list length 4, the list 5, the block count
    // 1 and the block 12, which puts the extension at 38, the 0x26 in the header. A reader that
    // took the extension for body data would report bytes left over.
    Message read;
    QString error;
    ASSERT_TRUE(decode(bytes, &read, &error)) << error.toStdString();
    EXPECT_EQ(std::get<AttrRply>(read.body).attributes, QByteArray("(a=1)"));
}

TEST(SlpMessages, OversizedFieldsAreNotWritten)
{
    QString error;
    // Both limits come from 16-bit fields: 70000 would wrap to 4464 and produce a message that
    // lies about its content, so encode must return nothing and name the field.
    EXPECT_TRUE(encode(message(0, 1, AttrRply{0, QByteArray(70000, 'a')}), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("attribute list is longer than 65535 bytes"));
    SrvRply many;
    many.urls.resize(70000);
    EXPECT_TRUE(encode(message(0, 1, many), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("more than 65535 URL entries"));
}

} // namespace
