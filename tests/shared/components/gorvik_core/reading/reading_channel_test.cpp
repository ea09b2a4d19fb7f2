// Messages held on a reading connection go ahead of the next one sent, in
// order and in the same call, and a descriptor still arrives with its own
// message.

#include <gorvik_core/reading/reading_channel.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

ReadingMessage readingChannelMessage(quint32 type, QByteArray const& payload, int fd = -1)
{
    ReadingMessage message;
    message.type = type;
    message.payload = payload;
    message.fd = fd;
    return message;
}

// The bytes waiting in the socket, without taking them.
qint64 readingChannelWaiting(int socket)
{
    char bytes[256];
    return qint64(::recv(socket, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT));
}

} // namespace

TEST(ReadingChannelTest, HeldMessagesGoAheadOfTheNextInOrderAndADescriptorWithItsOwn)
{
    struct Case {
        char const* name;
        bool withDescriptor;
    } const cases[] = {{"without a descriptor", false}, {"with a descriptor", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        ReadingChannel sender(ends[0]);
        ReadingChannel receiver(ends[1]);
        sender.hold(readingChannelMessage(5, "one"));
        sender.hold(readingChannelMessage(5, QByteArray()));
        // Nothing goes until a message is sent.
        EXPECT_EQ(readingChannelWaiting(ends[1]), -1);
        int passed = -1;
        if (c.withDescriptor)
            passed = ::dup(STDIN_FILENO);
        ASSERT_TRUE(sender.send(readingChannelMessage(6, "three", passed)));
        if (passed >= 0)
            ::close(passed);
        // The three frames (16 bytes each) and their payloads, sent in one
        // call when no descriptor goes with them.
        if (!c.withDescriptor) {
            EXPECT_EQ(readingChannelWaiting(ends[1]), qint64(sizeof(ReadingChannel::Frame)) * 3 + 3 + 5);
        }
        struct Expected {
            quint32 type;
            QByteArray payload;
            bool descriptor;
        } const expected[] = {{5, "one", false}, {5, QByteArray(), false}, {6, "three", c.withDescriptor}};
        for (Expected const& next : expected) {
            ReadingMessage message;
            ASSERT_EQ(receiver.receive(message), ReadingChannel::Received::Message);
            EXPECT_EQ(message.type, next.type);
            EXPECT_EQ(message.payload, next.payload);
            EXPECT_EQ(message.fd >= 0, next.descriptor);
            if (message.fd >= 0)
                ::close(message.fd);
        }
        // Nothing is held once sent.
        ASSERT_TRUE(sender.send(readingChannelMessage(7, "four")));
        ReadingMessage last;
        ASSERT_EQ(receiver.receive(last), ReadingChannel::Received::Message);
        EXPECT_EQ(last.type, 7u);
        EXPECT_EQ(readingChannelWaiting(ends[1]), -1);
    }
}
