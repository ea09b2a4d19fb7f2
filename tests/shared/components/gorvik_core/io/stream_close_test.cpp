/*
 * Checks how both file output streams behave when they are closed: on a device that refuses the
 * data, on a good file opened after such a failure, and on a descriptor owned by the caller. The
 * typed suite compiles each test body once per stream class, so both classes need the same
 * constructor, open, insertion and close calls. The Linux device /dev/full can be opened for
 * writing but fails writes as a full disk would, which makes the late error repeatable.
 */
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The file streams report a final write that fails: small last writes can
// stay buffered until close, where a full disk shows.
template <typename Stream>
class StreamCloseTest : public ::testing::Test
{
};

using FileStreams = ::testing::Types<BinaryOutStream, TextOutStream>;
TYPED_TEST_SUITE(StreamCloseTest, FileStreams);

TYPED_TEST(StreamCloseTest, CloseThrowsWhenTheLastBytesCannotBeWritten)
{
    // GTEST_SKIP returns from the test body, so nothing below runs on a platform without the
    // device.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no device that is always full";
    for (bool flushOnClose : {true, false}) {
        SCOPED_TRACE(flushOnClose ? "flushing on close" : "not flushing on close");
        TypeParam out(1, flushOnClose);
        out.open(QStringLiteral("/dev/full"), nullptr);
        // These few bytes stay in the buffer, so the error is expected from close; an exception
        // here would escape the try block and fail the test.
        out << qint32(7) << QStringLiteral("a few bytes");
        try {
            out.close();
            // A non-fatal failure, so the remaining checks and the other flush mode still run.
            ADD_FAILURE() << "close reported success";
        } catch (std::runtime_error const& error) {
            EXPECT_STREQ(error.what(), "Error writing to file");
        }
        // A close that throws must still leave the stream closed, or the second close would try
        // the same bytes again.
        EXPECT_FALSE(out.isValid());
        EXPECT_NO_THROW(out.close()) << "a closed stream closes quietly";
    }
    // A stream left open on a failing device is destroyed without throwing.
    EXPECT_NO_THROW({
        TypeParam out(1);
        out.open(QStringLiteral("/dev/full"), nullptr);
        out << qint32(7);
    });
}

TYPED_TEST(StreamCloseTest, CloseSucceedsOnAHealthyFileAfterAFailedOne)
{
    QTemporaryDir dir;
    TypeParam out(1);
    // Only the failing half depends on the device; the healthy half runs on every platform.
    if (QFileInfo(QStringLiteral("/dev/full")).isWritable()) {
        out.open(QStringLiteral("/dev/full"), nullptr);
        EXPECT_THROW(out.close(), std::runtime_error);
    }
    out.open(dir.filePath(QStringLiteral("good")), nullptr);
    out << qint32(7);
    EXPECT_NO_THROW(out.close()) << "an earlier failure does not stick to the next file";
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("good"))).size(), 0);
}

// A stream given a descriptor writes what it writes into a file it opens by
// name, and leaves the descriptor to its caller.
TYPED_TEST(StreamCloseTest, WritesIntoTheDescriptorItIsGivenAndLeavesItOpen)
{
    QTemporaryDir dir;
    QByteArray const header("user header");
    QString const byName = dir.filePath(QStringLiteral("by name"));
    {
        // The inner scope also destroys the stream, so its destructor has run before the files are
        // compared.
        TypeParam out(3);
        out.open(byName, &header);
        out << qint32(7) << QStringLiteral("a few bytes");
        out.close();
    }
    QString const byDescriptor = dir.filePath(QStringLiteral("by descriptor"));
    int const fd = ::open(QFile::encodeName(byDescriptor).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        TypeParam out(3);
        out.open(fd, &header);
        out << qint32(7) << QStringLiteral("a few bytes");
        out.close();
    }
    // This write shares the file offset the stream advanced, so the mark lands right after the
    // stream's last byte, and the final comparison expects exactly one extra '!'.
    EXPECT_EQ(::write(fd, "!", 1), 1) << "the descriptor stays open";
    ::close(fd);
    QFile expected(byName);
    QFile written(byDescriptor);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll() + '!');
}

} // namespace
