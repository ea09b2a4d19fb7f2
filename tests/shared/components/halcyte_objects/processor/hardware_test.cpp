/*
 * Pins the constant answers and the do-nothing calls of the desktop hardware functions, the lines
 * that some of them print, and the sharing of one progress handler between threads.
 */
#include <halcyte_objects/processor/hardware.h>

#include <halcyte_objects/processor/processor_status_texts.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gorvik_core/progress_handler.h>

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Hardware;

TEST(Hardware, DesktopStandInsGiveFixedResults)
{
    EXPECT_EQ(userDataPath(), QStringLiteral("/mnt"));
    EXPECT_EQ(systemDataPath(), QStringLiteral("/data"));
    // Equal addresses show that the path is a reference to one lasting object and is not built
    // anew on each call.
    EXPECT_EQ(&userDataPath(), &userDataPath());
    EXPECT_EQ(getBoardType(), 0u);
    EXPECT_TRUE(initialiseDipSwitches());
    EXPECT_EQ(dipSwitches(), 0u);
    EXPECT_EQ(getOvertempState().state, 0u);
    EXPECT_EQ(getStorageCapacity(QStringLiteral("/mnt")), 0xFFFFFFFFu);
    EXPECT_EQ(getStorageAvailable(QStringLiteral("/data")), 0xFFFFFFFFu);

    // These have nothing to do and must not fail.
    setWatchdogEnabled(true);
    overrideWatchdogTimeout(10);
    clearWatchdogTimeoutOverride();
    tickleWatchdog();
    reboot();
    shutdown();
    setDateTime(QDateTime::currentDateTime());
    cleanupDipSwitches();
    EXPECT_EQ(dipSwitches(), 0u);
}

TEST(Hardware, MountingAndWatchdogReportOnTheDebugOutput)
{
    // Has to exist before the calls below, as their output is compared as a whole, in order and
    // with line ends.
    DebugCapture const capture;
    EXPECT_TRUE(mountUSB(QStringLiteral("/media/stick")));
    EXPECT_TRUE(unmountUSB());
    setDefaultWatchdogTimeout(30);
    EXPECT_EQ(capture.taken(), (std::vector<std::string>{"Mounting /media/stick succeeded\n", "Unmounting succeeded\n",
                                                          "Setting default watchdog timeout to 30\n"}));
}

TEST(Hardware, OneFormatProgressHandlerEvenFromManyThreads)
{
    // Sized before any thread starts: each thread writes only its own slot, so no lock is needed,
    // and growing the vector meanwhile could move the slots.
    std::vector<ProgressHandler*> handlers(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < handlers.size(); ++i)
        threads.emplace_back([&handlers, i] { handlers[i] = &formatUserPartitionProgressHandler(); });
    // Joining first makes sure that the writes are finished and visible when the slots are read;
    // destroying a thread that is still joinable would end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (ProgressHandler* handler : handlers)
        EXPECT_EQ(handler, &formatUserPartitionProgressHandler());
}

} // namespace
