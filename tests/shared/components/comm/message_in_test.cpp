/*
 * Checks how a Comm::MessageIn keeps its read position: values come off its stream in big-endian
 * order, a second message takes over both bytes and position, and a read past the end throws.
 */
#include <comm/message_in.h>

#include <gorvik_core/io/in_stream.h>

#include <qt_printers.h>

#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MessageInTest, ReadsFromTheFirstByteAndCopiesGoOnWhereTheOriginalStopped)
{
    Comm::MessageIn message;
    // 16 id bytes, two four-byte integers and one spare byte make 25: reading the id and the
    // command stops at 20, with 42 next.
    message.setData(QByteArray::fromHex("00112233445566778899aabbccddeeff" "00000004" "0000002a" "ff"));
    QUuid uuid;
    qint32 command = 0;
    message.stream() >> uuid >> command;
    EXPECT_EQ(uuid, QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    EXPECT_EQ(command, 4);

    Comm::MessageIn copy;
    copy.takeBuffer(message);
    EXPECT_EQ(copy.position(), 20);
    EXPECT_EQ(copy.data(), message.data());
    quint32 requestId = 0;
    copy.stream() >> requestId;
    EXPECT_EQ(requestId, 42u);
    EXPECT_EQ(message.position(), 20) << "the original is not moved";
    EXPECT_FALSE(copy.atEnd());
}

TEST(MessageInTest, ReadingPastTheEndThrowsAndLeavesTheMessageAtItsEnd)
{
    Comm::MessageIn message;
    message.setData(QByteArray::fromHex("0000"));
    qint32 value = 0;
    // Two bytes cannot fill a qint32, yet the failed read still uses them up, so atEnd() holds
    // afterwards.
    EXPECT_THROW(message.stream() >> value, std::runtime_error);
    EXPECT_TRUE(message.atEnd());

    Comm::MessageIn empty;
    EXPECT_TRUE(empty.atEnd());
    EXPECT_THROW(empty.stream() >> value, std::runtime_error);
}

} // namespace
