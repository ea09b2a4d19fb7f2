/*
 * Checks when the start-up progress screen appears and what it displays. The fixture ties the
 * screen to a ProgressHandler, so texts and values reported to the handler arrive in the screen's
 * label and bar. Delays are read from Qt's list of registered timers and the show timer's event is
 * sent by hand, so the tests don't wait for two seconds to pass.
 */
#include <widgets/main_window/initialisation_progress_widget.h>

#include <gorvik_core/progress_handler.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

#include <memory>

namespace {

class InitialisationProgressWidgetTest : public ::testing::Test
{
protected:
    InitialisationProgressWidgetTest()
        : m_screen(std::make_unique<InitialisationProgressWidget>(&m_handler))
    {
    }
    QList<QAbstractEventDispatcher::TimerInfo> timers() const
    {
        return QAbstractEventDispatcher::instance()->registeredTimers(m_screen.get());
    }
    // Sends the timer event straight to the screen, using the id that delayedShow() left behind,
    // so a delayed show must be pending when this is called. sendEvent() returns after the event
    // is handled, and the result can be checked at once.
    void fireShowTimer()
    {
        QTimerEvent event(m_screen->showTimerId());
        QApplication::sendEvent(m_screen.get(), &event);
    }

    // Declared before m_screen: members are built in this order and destroyed in reverse, so the
    // screen's pointer to the handler stays valid for its whole life.
    ProgressHandler m_handler;
    std::unique_ptr<InitialisationProgressWidget> m_screen;
};

TEST_F(InitialisationProgressWidgetTest, AShortStartUpNeverShowsTheScreen)
{
    EXPECT_FALSE(m_screen->cancelButton()->isVisibleTo(m_screen.get()));
    m_screen->delayedShow(2000);
    ASSERT_EQ(timers().size(), 1);
    EXPECT_EQ(timers().front().interval, 2000);

    // Every report lets pending events run; the delay has not passed.
    m_handler.setText(QStringLiteral("Starting"));
    m_handler.setText(QStringLiteral("Creating User Interface"));
    // An empty subtext must leave the label as the text alone, without a trailing " - ".
    m_handler.setSubtext(QString());
    EXPECT_EQ(m_screen->textLabel()->text(), QStringLiteral("Creating User Interface"));
    EXPECT_FALSE(m_screen->isVisible());

    // Deleted at the end of the launch: the handler reports to no one any more.
    m_screen.reset();
    m_handler.setText(QStringLiteral("After the launch"));
    m_handler.start(4);
    m_handler.progress(2);
}

TEST_F(InitialisationProgressWidgetTest, ALongStartUpShowsTheLatestReportOnce)
{
    m_screen->delayedShow(2000);
    int const first = m_screen->showTimerId();
    // A second request while one is pending is ignored: the timer keeps its id and its 2000 ms,
    // and is not shortened to 10.
    m_screen->delayedShow(10);
    EXPECT_EQ(m_screen->showTimerId(), first);
    EXPECT_EQ(timers().front().interval, 2000);

    m_handler.setText(QStringLiteral("Starting"));
    m_handler.setSubtext(QStringLiteral("Loading fixtures"));
    m_handler.start(4);
    m_handler.progress(1);
    fireShowTimer();
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(m_screen->textLabel()->text(), QStringLiteral("Starting - Loading fixtures"));
    EXPECT_EQ(m_screen->progressBar()->value(), 1);
    // An id of 0 means that no delayed show is pending.
    EXPECT_EQ(m_screen->showTimerId(), 0);
    EXPECT_TRUE(timers().isEmpty());

    // Hiding does not start the timer again.
    m_screen->hide();
    EXPECT_TRUE(timers().isEmpty());
}

TEST_F(InitialisationProgressWidgetTest, AnExplicitShowCancelsTheDelayedOne)
{
    m_screen->delayedShow(2000);
    m_screen->show();
    EXPECT_EQ(m_screen->showTimerId(), 0);
    EXPECT_TRUE(timers().isEmpty());
    m_screen->hide();
    // A new delay may be asked for again.
    m_screen->delayedShow(2000);
    EXPECT_EQ(timers().size(), 1);
}

TEST_F(InitialisationProgressWidgetTest, InfoJoinsTextAndDetail)
{
    struct Case {
        QString text;
        QString detail;
        QString shown;
    } const cases[] = {
        {QStringLiteral("Starting"), QString(), QStringLiteral("Starting")},
        {QStringLiteral("Opening"), QStringLiteral("show.qvp"), QStringLiteral("Opening - show.qvp")},
    };
    for (auto const& c : cases) {
        InitialisationProgressWidget::info(c.text, c.detail, m_screen.get());
        EXPECT_EQ(m_screen->textLabel()->text(), c.shown);
    }
    InitialisationProgressWidget::progress(3, 4, m_screen.get());
    EXPECT_EQ(m_screen->progressBar()->value(), 3);
    EXPECT_EQ(m_screen->progressBar()->maximum(), 4);
}

} // namespace
