#include <gorvik_core/progress_handler.h>

#include <debug_capture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Records every report as "done/total" or "info:text|subtext".
struct Recorder {
    Events events;

    Events take()
    {
        Events taken;
        taken.swap(events);
        return taken;
    }

    static void progress(unsigned long done, unsigned long total, void* user)
    {
        static_cast<Recorder*>(user)->events.push_back(std::to_string(done) + '/' + std::to_string(total));
    }
    static void info(QString const& text, QString const& subtext, void* user)
    {
        static_cast<Recorder*>(user)->events.push_back("info:" + text.toStdString() + '|' + subtext.toStdString());
    }
};

class ProgressHandlerTest : public ::testing::Test
{
protected:
    Recorder recorder;
    ProgressHandler handler{&Recorder::progress, &Recorder::info, &recorder};
};

TEST_F(ProgressHandlerTest, SingleLevelReportsItsSteps)
{
    handler.setText("Saving");
    EXPECT_EQ(recorder.take(), (Events{"info:Saving|"}));

    handler.start(4, 0);
    EXPECT_EQ(recorder.take(), (Events{"0/4", "info:Saving|"}));
    handler.progress(2);
    handler.progress(4); // not below the total
    handler.progress(0);
    EXPECT_EQ(recorder.take(), (Events{"2/4"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"4/4"}));

    // Without an open level there is nothing to advance or close.
    handler.progress(1);
    handler.increment(1);
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});
}

TEST_F(ProgressHandlerTest, IncrementStopsAtTheLastStep)
{
    handler.start(4, 0);
    recorder.take();
    handler.increment(10);
    EXPECT_EQ(recorder.take(), (Events{"3/4"}));
    handler.increment(1);
    handler.increment(0);
    EXPECT_EQ(recorder.take(), Events{});
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"4/4"}));
}

TEST_F(ProgressHandlerTest, NestedPlainLevelsDivideTheOuterStep)
{
    handler.start(3, 0);
    handler.increment(1);
    recorder.take();

    // Opening a nested level reports nothing; its steps do.
    handler.start(4, 0);
    EXPECT_EQ(recorder.take(), Events{});
    handler.progress(1);
    EXPECT_EQ(recorder.take(), (Events{"5/12"}));
    handler.progress(2);
    EXPECT_EQ(recorder.take(), (Events{"6/12"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"8/12"}));

    handler.increment(1);
    EXPECT_EQ(recorder.take(), (Events{"2/3"}));
    handler.start(2, 0);
    // A nested level that completes the outer level's work does not report
    // its end: the outer level reports its own.
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"3/3"}));
}

TEST_F(ProgressHandlerTest, WeightedLevelScalesNestedWork)
{
    handler.start({1, 3}, 0);
    EXPECT_EQ(recorder.take(), (Events{"0/4", "info:|"}));

    // The first step is a quarter of the work, and half of it is done.
    handler.start(2, 0);
    handler.progress(1);
    EXPECT_EQ(recorder.take(), (Events{"1/8"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"2/8"}));

    handler.increment(1);
    EXPECT_EQ(recorder.take(), (Events{"1/4"}));
    handler.start(3, 0);
    handler.progress(2);
    // One quarter plus two thirds of three quarters.
    EXPECT_EQ(recorder.take(), (Events{"9/12"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"4/4"}));
}

TEST_F(ProgressHandlerTest, WeightedLevelsNest)
{
    handler.start({2, 6}, 0);
    handler.increment(1);
    handler.start({1, 1, 2}, 0);
    handler.increment(2);
    handler.start(4, 0);
    recorder.take();
    handler.progress(1);
    // 2/8 done, then half of the second step's 6/8, then a quarter of the
    // last half of that: (2 + 3 + 0.75) / 8.
    EXPECT_EQ(recorder.take(), (Events{"92/128"}));
}

TEST_F(ProgressHandlerTest, UnboundedLevelCountsNestedStarts)
{
    handler.startUnbounded(0);
    EXPECT_EQ(recorder.take(), (Events{"0/0", "info:|"}));

    // The nested level adds no level: its steps count on the unbounded one.
    handler.start(10, 0);
    handler.increment(1);
    handler.progress(20);
    EXPECT_EQ(recorder.take(), (Events{"1/0", "20/0"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});

    handler.increment(5);
    EXPECT_EQ(recorder.take(), (Events{"25/0"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"25/25"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});
}

TEST_F(ProgressHandlerTest, UnboundedLevelInsideBoundedLevel)
{
    handler.start(2, 0);
    handler.startUnbounded(0);
    recorder.take();
    handler.increment(5);
    EXPECT_EQ(recorder.take(), (Events{"5/0"}));
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"5/10"}));
}

TEST_F(ProgressHandlerTest, DegenerateLevelsAreSafe)
{
    handler.start(0, 0);
    handler.increment(3);
    handler.progress(1);
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"0/0", "info:|", "0/0"}));

    handler.start({}, 0);
    handler.increment(1);
    handler.finish();
    EXPECT_EQ(recorder.take(), (Events{"0/0", "info:|", "0/0"}));
}

TEST_F(ProgressHandlerTest, ShortOperationInGracePeriodStaysSilent)
{
    handler.start(4, 60000);
    EXPECT_TRUE(handler.inGracePeriod());
    handler.setText("Opening");
    handler.progress(2);
    handler.start(2, 0);
    handler.finish();
    handler.finish();
    EXPECT_EQ(recorder.take(), Events{});
}

TEST_F(ProgressHandlerTest, ReportsWithHeldTextsOnceGracePeriodEnds)
{
    std::chrono::steady_clock::time_point now{};
    handler.setClock([&now] { return now; });
    handler.start(4, 20);
    handler.setText("Opening");
    handler.progress(1);
    now += std::chrono::milliseconds(19);
    EXPECT_TRUE(handler.inGracePeriod());
    handler.progress(1);
    EXPECT_EQ(recorder.take(), Events{});

    now += std::chrono::milliseconds(1);
    EXPECT_FALSE(handler.inGracePeriod());
    handler.progress(2);
    EXPECT_EQ(recorder.take(), (Events{"info:Opening|", "2/4"}));
    handler.increment(1);
    EXPECT_EQ(recorder.take(), (Events{"info:Opening|", "3/4"}));
    handler.setSubtext("archive");
    EXPECT_EQ(recorder.take(), (Events{"info:Opening|archive"}));
}

TEST_F(ProgressHandlerTest, SuppressedInfoIsNotSent)
{
    handler.setInfoCallbackSuppressed(true);
    handler.setText("Hidden");
    handler.start(2, 0);
    EXPECT_EQ(recorder.take(), (Events{"0/2"}));
    handler.setInfoCallbackSuppressed(false);
    handler.setSubtext("shown");
    EXPECT_EQ(recorder.take(), (Events{"info:Hidden|shown"}));
}

TEST(ProgressHandler, WithoutProgressCallbackOnlyTextsAreSent)
{
    Recorder recorder;
    {
        ProgressHandler handler(nullptr, &Recorder::info, &recorder);
        handler.start(4, 60000);
        EXPECT_FALSE(handler.inGracePeriod());
        handler.progress(2);
        handler.increment(1);
        handler.startUnbounded(0);
        handler.finish();
        EXPECT_EQ(recorder.take(), Events{});
        handler.setText("Loading");
        EXPECT_EQ(recorder.take(), (Events{"info:Loading|"}));
    }
    EXPECT_EQ(recorder.take(), Events{});

    // Without any callback nothing is reported and nothing breaks.
    ProgressHandler silent;
    silent.start(2, 0);
    silent.setText("x");
    silent.finish();
}

TEST(ProgressHandler, DestructorCompletesOpenLevels)
{
    Recorder recorder;
    {
        ProgressHandler handler(&Recorder::progress, nullptr, &recorder);
        handler.start(4, 0);
        handler.start(2, 0);
        handler.progress(1);
        recorder.take();
    }
    EXPECT_EQ(recorder.take(), (Events{"1/1"}));

    {
        ProgressHandler handler(&Recorder::progress, nullptr, &recorder);
        handler.start(4, 0);
        handler.finish();
        recorder.take();
    }
    EXPECT_EQ(recorder.take(), Events{});
}

TEST(ProgressHandler, CallbacksCanBeAttachedLater)
{
    Recorder recorder;
    ProgressHandler handler;
    handler.setCallbacks(&Recorder::progress, &Recorder::info, &recorder);
    handler.start(2, 0);
    EXPECT_EQ(recorder.take(), (Events{"0/2", "info:|"}));
}

TEST_F(ProgressHandlerTest, ExecuteRunsStepsAsOneLevel)
{
    std::vector<int> ran;
    handler.execute({[&] { ran.push_back(1); }, [&] { ran.push_back(2); }, [&] { ran.push_back(3); }});
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(recorder.take(), (Events{"0/3", "info:|", "1/3", "2/3", "3/3"}));
}

TEST_F(ProgressHandlerTest, ExecuteClosesItsLevelWhenAStepThrows)
{
    std::vector<int> ran;
    handler.start(2, 0);
    recorder.take();
    EXPECT_THROW(handler.execute({[&] { ran.push_back(1); }, [] { throw std::runtime_error("failed"); },
                                  [&] { ran.push_back(3); }}),
                 std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(recorder.take(), (Events{"1/6", "3/6"}));
    // The outer level is the innermost again.
    handler.increment(1);
    EXPECT_EQ(recorder.take(), (Events{"1/2"}));
}

TEST(ProgressHandler, CancelFlagIsSharedAcrossHandlersAndThreads)
{
    ProgressHandler first;
    ProgressHandler second;
    EXPECT_FALSE(first.isCancelled());
    first.cancel();
    EXPECT_TRUE(first.isCancelled());
    EXPECT_FALSE(second.isCancelled());
    first.clearCancel();
    EXPECT_FALSE(first.isCancelled());

    auto flag = std::make_shared<std::atomic<bool>>(false);
    first.setCancel(flag);
    second.setCancel(flag);
    std::thread([&] { second.cancel(); }).join();
    EXPECT_TRUE(first.isCancelled());
    EXPECT_TRUE(flag->load());
    first.clearCancel();
    EXPECT_FALSE(second.isCancelled());

    // A missing flag is a programming error; the handler keeps its own.
    DebugCapture capture;
    second.setCancel(nullptr);
    EXPECT_EQ(capture.taken().size(), 1u);
    second.cancel();
    EXPECT_TRUE(first.isCancelled());
}

} // namespace
