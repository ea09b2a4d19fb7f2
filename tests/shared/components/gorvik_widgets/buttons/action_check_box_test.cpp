/*
 * Checks a check box bound to an action in both directions. Changes of the action show in the box
 * without the box emitting its own signals, and a click on the box triggers the action. The last
 * test replaces and then removes the action to see that the binding ends.
 */
#include <gorvik_widgets/buttons/action_check_box.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {

class ActionCheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        action.setText(QStringLiteral("Snap to grid"));
        action.setToolTip(QStringLiteral("Snap moved items to the grid"));
        box = new ActionCheckBox(&action, &window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QAction action{nullptr};
    ActionCheckBox* box = nullptr;
};

TEST_F(ActionCheckBoxTest, MirrorsTheActionWithoutEmitting)
{
    // The fixture never makes the action checkable, and a QAction is not so by default; binding it
    // to the box did that.
    EXPECT_TRUE(action.isCheckable());
    // The text stays empty until it is made visible, although the action has one.
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->toolTip(), action.toolTip());

    // The spies watch the box, not the action: a mirrored change must not look like a click by the
    // user.
    QSignalSpy toggled(box, &QCheckBox::toggled);
    QSignalSpy clicked(box, &QCheckBox::clicked);
    action.setChecked(true);
    EXPECT_TRUE(box->isChecked());
    action.setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    action.setEnabled(true);
    action.setVisible(false);
    EXPECT_FALSE(box->isVisible());
    action.setVisible(true);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(clicked.count(), 0);

    action.setText(QStringLiteral("Snap"));
    EXPECT_EQ(box->text(), QString());
    // Switching the text on takes over the action's present text, and later changes follow.
    box->setTextVisible(true);
    EXPECT_EQ(box->text(), QStringLiteral("Snap"));
    action.setText(QStringLiteral("Snap!"));
    EXPECT_EQ(box->text(), QStringLiteral("Snap!"));
    box->setTextVisible(false);
    EXPECT_EQ(box->text(), QString());
}

TEST_F(ActionCheckBoxTest, ClickingTheBoxTriggersTheAction)
{
    QSignalSpy triggered(&action, &QAction::triggered);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(action.isChecked());
    // One click must give one trigger, carrying the new checked state, with no second one from the
    // action's change coming back to the box.
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_TRUE(triggered.at(0).at(0).toBool());

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_FALSE(action.isChecked());
    EXPECT_EQ(triggered.count(), 2);
}

TEST_F(ActionCheckBoxTest, RemovedOrReplacedActionIsNoLongerFollowed)
{
    QAction other(nullptr);
    box->setAction(&other);
    EXPECT_EQ(box->action(), &other);
    // Replacing the action also takes the old one off the widget's action list, so checking it no
    // longer reaches the box.
    EXPECT_FALSE(box->actions().contains(&action));
    action.setChecked(true);
    EXPECT_FALSE(box->isChecked());

    // Removing the bound action through the ordinary QWidget call is enough to unbind the box.
    box->removeAction(&other);
    EXPECT_EQ(box->action(), nullptr);
    other.setChecked(true);
    EXPECT_FALSE(box->isChecked());

    // Unbound, it is a plain check box.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->isChecked());
}

} // namespace
