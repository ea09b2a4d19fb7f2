/*
 * Checks the bytes a Comm::MessageOut builds and how they change hands. start() puts the 16-byte
 * id first, the stream appends values after it, and getCommand() reads the four bytes that follow
 * the id. moveTo() and adopt() pass the content through a BlockBuffer, each leaving its source
 * empty.
 */
#include "replica_fixture.h"

#include <comm/message_out.h>

#include <gorvik_core/block_buffer.h>
#include <gorvik_core/io/out_stream.h>

#include <qt_printers.h>

#include <QUuid>

#include <gtest/gtest.h>

namespace {

QUuid const kUuid = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
QByteArray const kUuidBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

TEST(MessageOutTest, StartsWithTheDatabaseIdAndWritesValuesBigEndian)
{
    Comm::MessageOut message;
    message.start(kUuid);
    message.stream() << qint32(5) << quint8(0x7F) << quint16(0x0102) << true << double(1.5);
    message.stream().writeStartTag(0x2301, true);
    message.stream().writeEndTag(0x2301);
    EXPECT_TRUE(message.isValid());
    // The bool takes one byte and the tag two; the end tag adds nothing here, so 2301 appears
    // once.
    EXPECT_EQ(message.bytes(), kUuidBytes + QByteArray::fromHex("00000005" "7f" "0102" "01" "3ff8000000000000" "2301"));
    EXPECT_EQ(message.getCommand(), 5);

    // A new start drops what was written.
    message.start(kUuid);
    EXPECT_EQ(message.bytes(), kUuidBytes);
}

TEST(MessageOutTest, CommandNeedsTwentyBytes)
{
    struct Case {
        char const* name;
        QByteArray payload;
        int command;
    };
    // The payload follows the 16-byte id, so three bytes give 19 in all and no command, four give
    // exactly 20. A stored ffffffff also reads as -1, so that result alone does not prove the
    // command is absent.
    Case const cases[] = {
        {"no command", QByteArray(), -1},
        {"three bytes of it", QByteArray::fromHex("000000"), -1},
        {"exactly twenty bytes", QByteArray::fromHex("00000007"), 7},
        {"negative", QByteArray::fromHex("ffffffff00"), -1},
        {"large", QByteArray::fromHex("7fffffff"), 0x7FFFFFFF},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Comm::MessageOut message;
        message.start(kUuid);
        message.stream().writeRawData(reinterpret_cast<unsigned char const*>(c.payload.constData()),
                                      unsigned(c.payload.size()));
        EXPECT_EQ(message.getCommand(), c.command);
    }
    Comm::MessageOut cleared;
    cleared.start(kUuid);
    cleared.stream() << qint32(3);
    // Unlike start(), clear() leaves not even the id, so the message is no longer valid.
    cleared.clear();
    EXPECT_EQ(cleared.getCommand(), -1);
    EXPECT_FALSE(cleared.isValid());
    EXPECT_EQ(cleared.size(), 0u);
}

TEST(MessageOutTest, HeldBackBytesComeBackUnchanged)
{
    Comm::MessageOut message;
    message.start(kUuid);
    message.stream() << qint32(2);
    // More than one block of the buffer.
    QByteArray const big(3000, 'x');
    // The message is now 16 + 4 + 3000 = 3020 bytes, so the moves below must keep content that
    // spans blocks.
    message.stream().writeRawData(reinterpret_cast<unsigned char const*>(big.constData()), unsigned(big.size()));
    QByteArray const written = message.bytes();

    BlockBuffer held;
    message.moveTo(held);
    EXPECT_EQ(message.size(), 0u);
    EXPECT_FALSE(message.isValid());
    EXPECT_EQ(held.size(), written.size());

    Comm::MessageOut again;
    // The command is read from the adopted bytes: 2 comes back though this message never had
    // start() called.
    again.adopt(held);
    EXPECT_TRUE(again.isValid());
    EXPECT_EQ(again.bytes(), written);
    EXPECT_EQ(again.getCommand(), 2);
    EXPECT_EQ(held.size(), 0);
}

} // namespace
