#include <gorvik_core/crash_memory_interface.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSharedMemory>
#include <QString>
#include <QStringList>

#include <cstring>

#include <unistd.h>

namespace {

QStringList debugMessages;

void collectDebug(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    if (type == QtDebugMsg)
        debugMessages << message;
}

// The block is process-wide and its key is fixed by the first call, so one
// test walks its whole life: a failed creation, attaching to a block that
// another client left, and the same block on every later call.
TEST(CrashMemoryInterface, AttachesToAnExistingBlockWithoutClearingIt)
{
    QByteArray const key = "CrashMemoryInterfaceTest-" + QByteArray::number(qint64(getpid()));
    QtMessageHandler const previous = qInstallMessageHandler(collectDebug);

    // A size the system refuses: no block, a report, and the next call tries again.
    EXPECT_EQ(CrashMemoryInterface::get(-1, key.constData()), nullptr);
    ASSERT_EQ(debugMessages.size(), 1);
    EXPECT_TRUE(debugMessages.first().startsWith("Failed to create SharedClientInfo shared memory: "))
        << debugMessages.first().toStdString();

    // Another client made the block and wrote into it.
    QSharedMemory other(QString::fromLatin1(key));
    ASSERT_TRUE(other.create(1920));
    std::memset(other.data(), 0x5A, 1920);

    void* const block = CrashMemoryInterface::get(1920, key.constData());
    ASSERT_NE(block, nullptr);
    unsigned char const* bytes = static_cast<unsigned char const*>(block);
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[1919], 0x5A);

    // Both see the same memory.
    static_cast<unsigned char*>(block)[7] = 0x11;
    EXPECT_EQ(static_cast<unsigned char const*>(other.constData())[7], 0x11);

    // Later calls give the same block whatever they pass.
    EXPECT_EQ(CrashMemoryInterface::get(16, "another key"), block);
    EXPECT_EQ(debugMessages.size(), 1);
    qInstallMessageHandler(previous);
}

} // namespace
