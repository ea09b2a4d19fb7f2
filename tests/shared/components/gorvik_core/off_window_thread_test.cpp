#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>

#include <QString>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <utility>
#include <vector>

namespace OffWindowThreadTestCases {

// The window's handler as a display sees it: every (done, total) reported.
struct RecordedDisplay
{
    static void record(unsigned long done, unsigned long total, void* self)
    {
        static_cast<RecordedDisplay*>(self)->reports.emplace_back(done, total);
    }
    std::vector<std::pair<unsigned long, unsigned long>> reports;
};

// The work runs on another thread while this one runs its events (a timer
// here fires while the work waits for it), and the busy display ends
// reported complete also when the work reported nothing: a display takes
// (0, 0) for the start of work.
TEST(OffWindowThreadTest, WorkRunsOffThisThreadAndItsBusyDisplayEndsComplete)
{
    struct Case {
        char const* name;
        int increments;
    };
    Case const cases[] = {{"work that reports nothing", 0}, {"work that reports", 3}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedDisplay display;
        ProgressHandler window(&RecordedDisplay::record, nullptr, &display);
        // A latch that only this thread's timer opens.
        std::promise<void> timerFired;
        QTimer::singleShot(0, [&timerFired] { timerFired.set_value(); });
        QThread const* const here = QThread::currentThread();
        QThread const* ranOn = here;
        OffWindowThread thread(&window, true);
        thread.run([&] {
            ranOn = QThread::currentThread();
            timerFired.get_future().wait();
            for (int i = 0; i < c.increments; ++i)
                thread.progress()->increment(1);
        });
        EXPECT_NE(ranOn, here);
        ASSERT_FALSE(display.reports.empty());
        EXPECT_EQ(display.reports.front(), std::make_pair(0ul, 0ul));
        std::pair<unsigned long, unsigned long> const last = display.reports.back();
        EXPECT_EQ(last.first, last.second);
        EXPECT_NE(last.second, 0ul);
    }
}

} // namespace OffWindowThreadTestCases
