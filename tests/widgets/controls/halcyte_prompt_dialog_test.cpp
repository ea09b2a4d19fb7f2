#include <widgets/controls/halcyte_prompt_dialog.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>

namespace {

class HalcytePromptDialogTest : public ::testing::Test
{
protected:
    HalcytePromptDialogTest() { m_dialog.show(); }

    // Runs `inside` once the prompt's loop runs, then returns exec's result.
    int run(unsigned int seconds, std::function<void()> inside)
    {
        QTimer::singleShot(0, &m_dialog, [&] {
            inside();
            // Whatever happened, never hang the test.
            if (m_dialog.isRunning())
                m_dialog.hide();
        });
        return m_dialog.exec(seconds);
    }
    int timeoutInterval() const
    {
        auto const timers = QAbstractEventDispatcher::instance()->registeredTimers(
            const_cast<HalcytePromptDialog*>(&m_dialog));
        return timers.size() == 1 ? timers.front().interval : -1;
    }
    void fireTimeout()
    {
        QTimerEvent event(m_dialog.timeoutTimerId());
        QApplication::sendEvent(&m_dialog, &event);
    }
    QString label() const { return m_dialog.label()->text(); }

    HalcytePromptDialog m_dialog;
};

TEST_F(HalcytePromptDialogTest, CountsDownOnceASecondAndEndsAtZero)
{
    m_dialog.setText(QStringLiteral("Retrying in %1 seconds"));
    EXPECT_EQ(label(), QStringLiteral("Retrying in 0 seconds"));
    QStringList seen;
    bool runningAtEnd = true;
    int const result = run(3, [&] {
        EXPECT_EQ(timeoutInterval(), 1000);
        seen << label();
        for (int i = 0; i < 3; ++i) {
            fireTimeout();
            seen << label();
        }
        runningAtEnd = m_dialog.isRunning();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Retrying in 3 seconds"), QStringLiteral("Retrying in 2 seconds"),
                                 QStringLiteral("Retrying in 1 seconds"), QStringLiteral("Retrying in 1 seconds")}));
    EXPECT_FALSE(runningAtEnd);
    EXPECT_EQ(m_dialog.timeoutTimerId(), -1);
}

TEST_F(HalcytePromptDialogTest, WithoutPlaceholderOneTimeOutAndTheTextStays)
{
    m_dialog.setText(QStringLiteral("Connection lost"));
    bool running = true;
    run(3, [&] {
        EXPECT_EQ(timeoutInterval(), 3000);
        fireTimeout();
        running = m_dialog.isRunning();
    });
    EXPECT_FALSE(running);
    EXPECT_EQ(label(), QStringLiteral("Connection lost"));
}

TEST_F(HalcytePromptDialogTest, ButtonOrHidingEndsItAndStopsTheTimeOut)
{
    struct Case {
        char const* name;
        unsigned int seconds;
        std::function<void(HalcytePromptDialog&)> end;
    } const cases[] = {
        {"button, no time-out", 0, [](HalcytePromptDialog& d) { QTest::mouseClick(d.button(), Qt::LeftButton); }},
        {"button with a time-out", 5, [](HalcytePromptDialog& d) { QTest::mouseClick(d.button(), Qt::LeftButton); }},
        {"hidden", 5, [](HalcytePromptDialog& d) { d.hide(); }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.show();
        m_dialog.setText(QStringLiteral("Waiting %1"));
        bool running = false;
        int const result = run(c.seconds, [&] {
            EXPECT_EQ(timeoutInterval(), c.seconds == 0 ? -1 : 1000);
            c.end(m_dialog);
            running = m_dialog.isRunning();
        });
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(running);
        // Nothing is left to end or relabel a later prompt.
        EXPECT_EQ(m_dialog.timeoutTimerId(), -1);
        EXPECT_EQ(timeoutInterval(), -1);
    }
    // Hiding an idle prompt changes nothing.
    m_dialog.hide();
    EXPECT_FALSE(m_dialog.isRunning());
}

TEST_F(HalcytePromptDialogTest, ButtonTextOrTheTranslatedDefault)
{
    EXPECT_EQ(m_dialog.button()->text(), QStringLiteral("OK"));
    m_dialog.setButtonText(QStringLiteral("Retry"));
    EXPECT_EQ(m_dialog.button()->text(), QStringLiteral("Retry"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&m_dialog, &change);
    EXPECT_EQ(m_dialog.button()->text(), QStringLiteral("Retry"));
    m_dialog.setButtonText(std::nullopt);
    EXPECT_EQ(m_dialog.button()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(m_dialog.button()->isVisible());
}

TEST_F(HalcytePromptDialogTest, PictureIsCentredEvenWhenLarger)
{
    m_dialog.label()->hide();
    m_dialog.button()->hide();
    int const w = m_dialog.width();
    int const h = m_dialog.height();
    // Wider than the page by 40: red edges of 20 around a green middle as wide as the page.
    QPixmap picture(w + 40, 60);
    picture.fill(Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(20, 0, w, 60), Qt::green);
    }
    m_dialog.setPixmap(picture);
    QImage const shot = m_dialog.grab().toImage();
    int const top = (h - 60) / 2;
    EXPECT_EQ(shot.pixelColor(0, top), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(w - 1, top + 59), QColor(Qt::green));
    EXPECT_NE(shot.pixelColor(w / 2, top - 1), QColor(Qt::green));
    EXPECT_NE(shot.pixelColor(w / 2, top + 60), QColor(Qt::green));
}

} // namespace
