/*
 * Checks the message text that SmtpClient builds from an Email and the way it hands that text out
 * as UTF-8 bytes. A test passes an Email to buildPayload for the text alone, or to
 * sendEmailInternal or sendEmail, which keep the payload in the client. payloadSource then copies
 * the next bytes into the caller's buffer and moves a read position held by the client. A return
 * of 0 marks the end, and the read after it starts over, so the order of the reads matters in
 * these tests.
 */
#include <widgets/email/email.h>
#include <widgets/email/smtp_client.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <cstddef>
#include <limits>
#include <vector>

namespace SmtpClientTestCases {

// Returns a new value on each call, so a test can change single fields without touching another
// test's message.
Email twoRecipientMessage()
{
    Email email;
    email.smtpServer = QStringLiteral("mail.example.com");
    email.sender = QStringLiteral("wall@example.com");
    email.recipients = QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
    email.subject = QStringLiteral("Fan failure");
    email.body = QStringLiteral("Fan 2 stopped.");
    email.messageId = QStringLiteral("42@wall");
    return email;
}

// Everything the callback hands out, asking for `chunk` bytes at a time.
QByteArray readAll(SmtpClient& client, std::size_t chunk)
{
    QByteArray all;
    std::vector<char> buffer(chunk);
    // A chunk of 0 would give an empty result at once, since a request of no bytes also returns 0.
    for (;;) {
        std::size_t const n = SmtpClient::payloadSource(buffer.data(), 1, chunk, &client);
        if (n == 0)
            return all;
        // Only n bytes are valid: the last piece may be shorter than the chunk and leaves older
        // bytes behind it in the buffer.
        all.append(buffer.data(), int(n));
    }
}

TEST(SmtpClientTest, BuildsHeadersInOrderThenTheBody)
{
    SmtpClient client;
    QString const payload = client.buildPayload(twoRecipientMessage());
    QStringList const lines = payload.split(QStringLiteral("\r\n"));
    // Five headers, the blank line, the body and the empty string after the final line break make
    // eight parts.
    ASSERT_EQ(lines.size(), 8) << payload.toStdString();
    ASSERT_TRUE(lines[0].startsWith(QStringLiteral("Date: ")));
    // The date starts after the six characters of "Date: ". It comes from the clock, so it is
    // parsed and allowed two minutes of difference, while the other lines are compared exactly.
    QDateTime const date = QDateTime::fromString(lines[0].mid(6), Qt::RFC2822Date);
    EXPECT_TRUE(date.isValid());
    EXPECT_LT(qAbs(date.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("To: a@example.com, b@example.com"),
                                         QStringLiteral("From: wall@example.com"),
                                         QStringLiteral("Message-ID: <42@wall>"), QStringLiteral("Subject: Fan failure"),
                                         QString(), QStringLiteral("Fan 2 stopped."), QString()}));
    EXPECT_TRUE(payload.endsWith(QStringLiteral("\r\n\r\nFan 2 stopped.\r\n")));
    EXPECT_FALSE(payload.contains(QStringLiteral("mail.example.com"))) << "the server is not part of the text";
}

TEST(SmtpClientTest, HeaderValuesCannotAddHeaderLines)
{
    Email email = twoRecipientMessage();
    email.subject = QStringLiteral("Alarm\r\nBcc: everyone@example.com");
    email.sender = QStringLiteral("wall@example.com\nX-Injected: 1");
    email.recipients = QStringList{QStringLiteral("a@example.com\r"), QStringLiteral("\nb@example.com")};
    email.messageId = QStringLiteral("42@wall>\r\nX-Other: 2");
    email.body = QStringLiteral("line one\r\nline two");

    QString const payload = SmtpClient().buildPayload(email);
    // The body has a line break of its own, so the headers are cut off at the first blank line
    // before they are split.
    QString const headers = payload.left(payload.indexOf(QStringLiteral("\r\n\r\n")));
    QStringList const lines = headers.split(QStringLiteral("\r\n"));
    // The break characters are dropped and the text around them is joined: "Alarm\r\nBcc: ..."
    // stays one Subject line, and the message id's own ">" remains in front of the one that closes
    // the header.
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("To: a@example.com, b@example.com"),
                                         QStringLiteral("From: wall@example.comX-Injected: 1"),
                                         QStringLiteral("Message-ID: <42@wall>X-Other: 2>"),
                                         QStringLiteral("Subject: AlarmBcc: everyone@example.com")}));
    EXPECT_TRUE(payload.endsWith(QStringLiteral("\r\n\r\nline one\r\nline two\r\n"))) << "the body is kept as it is";
}

TEST(SmtpClientTest, ReadsInChunksAndStartsAgainAfterTheEnd)
{
    SmtpClient client;
    char buffer[16] = {};
    EXPECT_EQ(SmtpClient::payloadSource(buffer, 1, 4, &client), 0u) << "nothing built yet";

    client.sendEmailInternal(twoRecipientMessage());
    QByteArray const whole = client.payload().toUtf8();
    ASSERT_GT(whole.size(), 10);
    // Read up to the last ten bytes, then those ten in requests of four.
    std::vector<char> head(std::size_t(whole.size() - 10));
    // One item of head.size() bytes is requested; the result counts bytes, not items, so it is
    // head.size() and not 1.
    ASSERT_EQ(SmtpClient::payloadSource(head.data(), head.size(), 1, &client), head.size());

    std::vector<std::size_t> sizes;
    QByteArray tail;
    for (int i = 0; i < 5; ++i) {
        std::size_t const n = SmtpClient::payloadSource(buffer, 2, 2, &client);
        sizes.push_back(n);
        tail.append(buffer, int(n));
    }
    // Ten bytes in requests of 2 * 2 give 4, 4 and 2, then 0 for the end. The fifth request gets
    // the first four bytes again.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 2, 0, 4}));
    EXPECT_EQ(tail, whole.right(10) + whole.left(4)) << "after the end the next read starts from the beginning";
}

TEST(SmtpClientTest, RequestsOfNothingOrWithoutClientGiveNothing)
{
    SmtpClient client;
    client.sendEmailInternal(twoRecipientMessage());
    char buffer[8] = {};
    EXPECT_EQ(SmtpClient::payloadSource(buffer, 4, 2, nullptr), 0u);
    EXPECT_EQ(SmtpClient::payloadSource(buffer, 0, 8, &client), 0u);
    EXPECT_EQ(SmtpClient::payloadSource(buffer, 8, 0, &client), 0u);
    // The refused requests have not moved the read position, so the reads below start at byte 0.
    EXPECT_EQ(client.readPosition(), 0u);

    // A product past the size range still reads only what is left.
    QByteArray const whole = client.payload().toUtf8();
    std::vector<char> big(std::size_t(whole.size()));
    std::size_t const huge = std::numeric_limits<std::size_t>::max() / 2 + 1;
    ASSERT_EQ(SmtpClient::payloadSource(big.data(), 1, big.size() - 3, &client), big.size() - 3);
    // With a 64-bit size, huge is 2^63 and huge * 4 wraps round to 0. The expected 3 shows that
    // the request counts as larger than the rest, not as empty.
    EXPECT_EQ(client.payloadSourceImpl(big.data(), huge, 4), 3u);
    EXPECT_EQ(QByteArray(big.data(), 3), whole.right(3));
}

TEST(SmtpClientTest, HandsOutANonAsciiBodyAsItsUtf8Bytes)
{
    Email email = twoRecipientMessage();
    email.body = QStringLiteral("Lüfter ausgefallen — 温度 ⚠");
    SmtpClient client;
    // sendEmail returns false, yet the payload it prepared can be read afterwards.
    EXPECT_FALSE(client.sendEmail(email)) << "the client sends nothing itself";
    // Pieces of three bytes can end inside a character, as "ü" takes two bytes and "温" three. The
    // bytes are therefore joined before they are decoded.
    QByteArray const read = readAll(client, 3);
    EXPECT_EQ(read, client.payload().toUtf8());
    EXPECT_TRUE(read.endsWith(email.body.toUtf8() + "\r\n"));
    EXPECT_TRUE(QString::fromUtf8(read).contains(email.body));
}

TEST(SmtpClientTest, ANewMessageIsReadFromItsStart)
{
    SmtpClient client;
    EXPECT_TRUE(client.sendEmailInternal(twoRecipientMessage()));
    char buffer[8] = {};
    ASSERT_EQ(client.payloadSourceImpl(buffer, 1, 8), 8u);
    EXPECT_EQ(client.readPosition(), 8u);

    Email second = twoRecipientMessage();
    second.body = QStringLiteral("Second");
    client.sendEmail(second);
    // Eight bytes of the first message were already read. Without the reset the second message
    // would lose its first eight bytes.
    EXPECT_EQ(client.readPosition(), 0u);
    EXPECT_EQ(readAll(client, 5), client.payload().toUtf8());
}

} // namespace SmtpClientTestCases
