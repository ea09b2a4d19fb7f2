/*
 * Checks how HalcyteProgressHandler turns nested progress and texts into its progress and
 * progressInfo signals, and how long a report may spend in the event loop. Reports enter either
 * directly through setProgress() and setProgressInfo() or through the object returned by
 * handler(), and spies record what comes out. The last test keeps the event queue filled to show
 * that a report still returns.
 */
#include <appengine/halcyte_progress_handler.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <chrono>
#include <optional>

namespace {

// Keeps events arriving: each one it receives posts the next.
class EndlessEvents : public QObject
{
public:
    // Queues the first event, so one is pending before any report is made.
    EndlessEvents() { post(); }
    // Each delivery posts a successor, so an event is still queued for this object when it goes;
    // it must not be delivered afterwards.
    ~EndlessEvents() override { QCoreApplication::removePostedEvents(this); }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++received;
        post();
        return true;
    }

    int received = 0;

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
};

QStringList infos(QSignalSpy const& spy)
{
    QStringList out;
    for (QList<QVariant> const& args : spy)
        out << args.at(0).toString();
    return out;
}

TEST(ProgressHandlerTest, TextsAreJoinedWithTheSubtext)
{
    HalcyteProgressHandler progress(QEventLoop::AllEvents, std::chrono::milliseconds(100));
    QSignalSpy info(&progress, &HalcyteProgressHandler::progressInfo);

    progress.handler().setText(QStringLiteral("Opening Project"));
    progress.handler().setSubtext(QStringLiteral("Fixtures"));
    progress.handler().setSubtext(QString());
    progress.setProgressInfo(QString(), QStringLiteral("Groups"));

    // One emission per call, in order. A null subtext removes the separator as well, but an empty
    // text with a subtext keeps it, giving " - Groups".
    EXPECT_EQ(infos(info), (QStringList{"Opening Project", "Opening Project - Fixtures", "Opening Project",
                                        " - Groups"}));
}

TEST(ProgressHandlerTest, ACompleteReportClearsTheTextsAndEndsTheProgress)
{
    HalcyteProgressHandler progress(QEventLoop::AllEvents, std::chrono::milliseconds(100));
    QSignalSpy reports(&progress, &HalcyteProgressHandler::progress);
    QSignalSpy info(&progress, &HalcyteProgressHandler::progressInfo);
    progress.handler().setText(QStringLiteral("Saving"));
    progress.handler().setSubtext(QStringLiteral("Arrays"));
    // Forgets the emissions of setText() and setSubtext(), so that the check after 2 of 5 shows
    // that a partial report leaves the texts alone.
    info.clear();

    progress.setProgress(2, 5);
    EXPECT_TRUE(progress.inProgress());
    EXPECT_TRUE(info.isEmpty());

    progress.setProgress(5, 5);
    EXPECT_FALSE(progress.inProgress());
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(0).value<unsigned long>(), 5ul);
    EXPECT_EQ(reports.at(1).at(1).value<unsigned long>(), 5ul);
    // Stops the test before last() would be called on an empty list. The number of emissions is
    // left open; what counts is that the final text is empty.
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.last().at(0).toString(), QString());
}

TEST(ProgressHandlerTest, NestedLevelsReachTheSignal)
{
    HalcyteProgressHandler progress(QEventLoop::AllEvents, std::nullopt);
    QSignalSpy reports(&progress, &HalcyteProgressHandler::progress);

    progress.handler().start(4);
    progress.handler().progress(2);
    EXPECT_TRUE(progress.inProgress());
    progress.handler().finish();

    ASSERT_FALSE(reports.isEmpty());
    QList<QVariant> const last = reports.last();
    // The two arguments are compared with each other and not with 4, so the test does not depend
    // on the scale to which nested levels are mapped.
    EXPECT_EQ(last.at(0).value<unsigned long>(), last.at(1).value<unsigned long>());
    EXPECT_FALSE(progress.inProgress());
}

TEST(ProgressHandlerTest, EachReportTurnsTheEventLoopForABoundedTime)
{
    struct Case {
        char const* name;
        std::optional<std::chrono::milliseconds> maxTime;
    };
    Case const cases[] = {
        {"with a time limit", std::chrono::milliseconds(10)},
        {"without one", std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HalcyteProgressHandler progress(QEventLoop::AllEvents, c.maxTime);
        // Declared after the handler and made anew for each row, so the count starts at 0 with one
        // event waiting.
        EndlessEvents events;

        // Returns although events keep arriving.
        progress.setProgress(1, 3);
        int const afterProgress = events.received;
        progress.setProgressInfo(QStringLiteral("Working"), QString());

        // With a time limit the number of events handled depends on the speed of the machine, so
        // just lower bounds are checked here. The second one shows that a text report turns the
        // loop as well.
        EXPECT_GE(afterProgress, 1);
        EXPECT_GT(events.received, afterProgress);
        if (!c.maxTime) { // one pass over what was pending
            // The first report delivers the event posted by the constructor, and the second
            // delivers its successor: 1 + 1 = 2. An event posted during a pass waits for the next
            // one.
            EXPECT_EQ(events.received, 2);
        }
    }
}

} // namespace
