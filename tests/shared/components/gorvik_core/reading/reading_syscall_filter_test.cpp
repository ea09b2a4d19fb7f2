// The filters of a read's process are made once, ahead, for a stand-in of
// the process, and filled in by each: what it installs is, instruction for
// instruction, the filter made for it.

#include <gorvik_core/reading/reading_syscall_filter.h>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <unistd.h>

namespace {

using Role = ReadingSyscallFilter::Role;

TEST(ReadingSyscallFilterTest, AFilterMadeAheadAndFilledInIsTheFilterMadeForTheReadsProcess)
{
    pid_t const waiting = ::getpid();
    QString error;
    QByteArray const reading = ReadingSyscallFilter::build(Role::Reading, ReadingSyscallFilter::standIn, waiting, error);
    QByteArray const noWrites
        = ReadingSyscallFilter::build(Role::NoFileWrites, ReadingSyscallFilter::standIn, waiting, error);
    ASSERT_FALSE(reading.isEmpty()) << error.toStdString();
    ASSERT_FALSE(noWrites.isEmpty()) << error.toStdString();
    EXPECT_EQ(reading.size() % int(sizeof(sock_filter)), 0);
    // The lowest and the highest process numbers the system gives, and
    // some between.
    for (pid_t const self : {pid_t(1), pid_t(2), waiting + 1, pid_t(65535), pid_t(4194303)}) {
        SCOPED_TRACE(self);
        QByteArray const made = ReadingSyscallFilter::build(Role::Reading, self, waiting, error);
        ASSERT_FALSE(made.isEmpty()) << error.toStdString();
        EXPECT_EQ(ReadingSyscallFilter::fillIn(reading, self), made);
        EXPECT_NE(reading, made);
        // A filter that names no process is the same for every one.
        EXPECT_EQ(ReadingSyscallFilter::build(Role::NoFileWrites, self, waiting, error), noWrites);
    }
    EXPECT_TRUE(ReadingSyscallFilter::fillIn(noWrites, 4242).isEmpty());
    EXPECT_TRUE(ReadingSyscallFilter::fillIn(QByteArray(), 4242).isEmpty());
}

} // namespace
