/*
 * Checks a tool button that stands for a group of actions: it shows the checked one, lists them
 * all in its menu and steps through them with the wheel. The fixture fills a group of three, and
 * the tests change the actions or send events to the button, then compare its text and the checked
 * action.
 */
#include <gorvik_widgets/actions/action_group_tool_button.h>

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QTranslator>
#include <QWheelEvent>

namespace {

class ActionGroupButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (char const* name : {"Fit", "Fill", "Stretch"}) {
            QAction* action = m_group.addAction(QString::fromLatin1(name));
            action->setCheckable(true);
        }
        // Checked before the group is handed over, so the button has to pick up a choice that
        // already exists.
        m_group.actions().at(1)->setChecked(true);
        m_button.setActionGroup(&m_group);
        m_button.show();
    }

    QAction* action(int i) const { return m_group.actions().at(i); }

    void wheel(int delta)
    {
        // Only the angle delta is filled in; the pixel delta stays null. One wheel notch is 120.
        QWheelEvent event(QPointF(5, 5), QPointF(m_button.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_button, &event);
    }

    QActionGroup m_group{nullptr};
    ActionGroupToolButton m_button;
};

TEST_F(ActionGroupButton, ShowsTheCheckedActionAndOffersAllInItsMenu)
{
    EXPECT_TRUE(m_group.isExclusive());
    ASSERT_NE(m_button.menu(), nullptr);
    EXPECT_EQ(m_button.menu()->actions(), m_group.actions());
    EXPECT_EQ(m_button.text(), QStringLiteral("Fill"));
    EXPECT_TRUE(m_button.isChecked());
    EXPECT_EQ(m_button.popupMode(), QToolButton::InstantPopup);

    action(2)->trigger();
    EXPECT_EQ(m_button.text(), QStringLiteral("Stretch"));

    // An action from outside the group leaves the button with no text and not checkable.
    QAction stranger(QStringLiteral("Stranger"));
    m_button.setAction(&stranger);
    EXPECT_EQ(m_button.text(), QString());
    EXPECT_FALSE(m_button.isCheckable());
}

TEST_F(ActionGroupButton, TheWheelStepsThroughEnabledActionsAndWraps)
{
    // A negative delta steps forwards: from Fill (1) to Stretch (2), then round the end to Fit
    // (0). The positive step goes back round to 2.
    wheel(-120);
    EXPECT_TRUE(action(2)->isChecked());
    EXPECT_EQ(m_button.text(), QStringLiteral("Stretch"));
    wheel(-120);
    EXPECT_TRUE(action(0)->isChecked());
    wheel(120);
    EXPECT_TRUE(action(2)->isChecked());

    // From 1, the step passes over the disabled 2 and wraps to 0. Once 1 is disabled too, 0 is the
    // only candidate and stays checked.
    action(1)->setChecked(true);
    action(2)->setEnabled(false);
    wheel(-120);
    EXPECT_TRUE(action(0)->isChecked());
    action(1)->setEnabled(false);
    wheel(-120);
    EXPECT_TRUE(action(0)->isChecked());
}

TEST_F(ActionGroupButton, RetextsAfterTheActionsOnALanguageChange)
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&m_button, &change);
    // The actions' owners re-text them on the same change, before the
    // button's queued update runs.
    action(1)->setText(QStringLiteral("Remplir"));
    EXPECT_EQ(m_button.text(), QStringLiteral("Fill"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_button.text(), QStringLiteral("Remplir"));
}

} // namespace
