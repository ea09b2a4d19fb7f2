#include <gorvik_widgets/input/search_field.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QShortcut>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class SearchFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        field = new SearchField(&window);
        layout->addWidget(before);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    QToolButton* clearButton() const
    {
        for (auto* button : field->findChildren<QToolButton*>())
            if (button->defaultAction() == field->clearAction())
                return button;
        return nullptr;
    }

    QWidget window;
    QLineEdit* before = nullptr;
    SearchField* field = nullptr;
};

TEST_F(SearchFieldTest, ClearButtonShowsWhileThereIsSomethingToClear)
{
    EXPECT_FALSE(field->clearAction()->isVisible());
    EXPECT_EQ(field->placeholderText(), QStringLiteral(" Search"));
    EXPECT_EQ(field->clearAction()->toolTip(), QStringLiteral("Clear"));

    QTest::keyClicks(field, QStringLiteral("a"));
    ASSERT_TRUE(field->clearAction()->isVisible());
    QToolButton* button = clearButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(field->clearAction()->isVisible());
}

TEST_F(SearchFieldTest, ReadOnlyOrDisabledFieldNeverShowsTheClearButton)
{
    field->setText(QStringLiteral("abc"));
    field->setReadOnly(true);
    EXPECT_FALSE(field->clearAction()->isVisible());
    field->setText(QStringLiteral("abcd"));
    EXPECT_FALSE(field->clearAction()->isVisible());
    field->setReadOnly(false);
    EXPECT_TRUE(field->clearAction()->isVisible());
    field->setEnabled(false);
    EXPECT_FALSE(field->clearAction()->isVisible());
    field->setText(QStringLiteral("x"));
    EXPECT_FALSE(field->clearAction()->isVisible());
}

TEST_F(SearchFieldTest, EscapeClearsTheFieldOrReachesTheShortcut)
{
    QShortcut escape(QKeySequence(Qt::Key_Escape), &window);
    QSignalSpy activated(&escape, &QShortcut::activated);

    QTest::keyClicks(field, QStringLiteral("led"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(activated.count(), 0);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(SearchFieldTest, UndoKeysReachTheApplication)
{
    QShortcut undo(QKeySequence::Undo, &window);
    QSignalSpy activated(&undo, &QShortcut::activated);
    QTest::keyClicks(field, QStringLiteral("wall"));
    QKeySequence const sequence(QKeySequence::Undo);
    QTest::keySequence(field, sequence);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("wall"));
}

TEST_F(SearchFieldTest, ArrowKeysGoToTheOwner)
{
    QSignalSpy up(field, &SearchField::upPressed);
    QSignalSpy down(field, &SearchField::downPressed);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
}

TEST_F(SearchFieldTest, TabbingInSelectsTheWholeText)
{
    field->setText(QStringLiteral("panel 12"));
    field->deselect();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("panel 12"));
}

TEST_F(SearchFieldTest, LeavesRoomForTheMagnifyingGlass)
{
    int const frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    EXPECT_EQ(field->textMargins().left(), frame + 16 + 3);
    QSize const minimum = field->minimumSizeHint();
    EXPECT_GE(minimum.width(), 16 + 2 * frame);
    EXPECT_GE(minimum.height(), 16 + 2 * frame);
}

} // namespace
