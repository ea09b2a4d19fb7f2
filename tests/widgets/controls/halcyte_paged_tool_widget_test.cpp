/*
 * Checks a window that shows one of several tool pages, picked by actions, and asks about
 * uncommitted edits before a page is left or the window is hidden or closed. Test pages report
 * edits on demand and count commits and cancels, while the widget under test records the pages it
 * raises. Since the question is a modal box, its answer has to be prepared before the step that
 * opens it. Other tests cover which page takes over when the current one is disabled, hidden or
 * deleted.
 */
#include <widgets/controls/halcyte_paged_tool_widget.h>
#include <widgets/controls/halcyte_tool_page_widget.h>

#include "modal_answer.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>

#include <vector>

namespace {

// A page whose edits the test sets and whose commit and cancel it counts.
class EditingPage : public QWidget, public HalcyteToolPageWidget
{
public:
    bool changed = false;
    // The commit cannot be sent: the edits stay.
    bool commitFails = false;
    int commits = 0;
    int cancels = 0;

    bool hasUncommittedChanges() override { return changed; }
    // Counts the attempt even when it fails. A failed commit shows only in that
    // hasUncommittedChanges() stays true, as nothing is returned.
    void commit() override
    {
        ++commits;
        if (!commitFails)
            changed = false;
    }
    void cancel() override
    {
        ++cancels;
        changed = false;
    }
};

// Records the pages it raises.
class RecordingPagedToolWidget : public HalcytePagedToolWidget
{
public:
    // Page ids in the order they were raised, so a test can tell a repeated raise from none.
    std::vector<int> raised;

protected:
    void pageRaised(int page) override { raised.push_back(page); }
};

class HalcytePagedToolWidgetTest : public ::testing::Test
{
protected:
    HalcytePagedToolWidgetTest()
    {
        m_first = new EditingPage;
        m_second = new EditingPage;
        m_plain = new QWidget;
        // Added in descending order of id, so the fallback tests can tell order by id from order
        // of adding: page 10 comes last here but is the first choice.
        m_widget.addPage(m_plain, QStringLiteral("Plain"), QIcon(), 30);
        m_widget.addPage(m_second, QStringLiteral("Second"), QIcon(), 20);
        m_widget.addPage(m_first, QStringLiteral("First"), QIcon(), 10);
        m_widget.show();
    }
    QWidget* shown() const { return m_widget.pageStack()->currentWidget(); }
    // Must be called before the step that asks, because the modal box holds up the caller until it
    // is answered. The button text is captured by value, as the handler runs after this function
    // has returned.
    static void answer(QString const& button)
    {
        ModalAnswer::next<QMessageBox>([button](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Discard changes"));
            EXPECT_EQ(box->text(), QStringLiteral("There are uncommitted changes."));
            EXPECT_EQ(box->informativeText(), QStringLiteral("Do you want to commit them?"));
            ModalAnswer::clickButton(box, button);
        });
    }

    RecordingPagedToolWidget m_widget;
    // The widget takes the pages over, so the fixture does not delete them. A test may delete one
    // itself but must not use its pointer afterwards.
    EditingPage* m_first;
    EditingPage* m_second;
    QWidget* m_plain;
};

TEST_F(HalcytePagedToolWidgetTest, ActionsCarryTheirPages)
{
    QAction* const action = m_widget.getActionForPage(20);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Second"));
    EXPECT_EQ(action->data().toInt(), 20);
    EXPECT_TRUE(action->isCheckable());
    // The page owns its action, so deleting a page also removes its action.
    EXPECT_EQ(action->parent(), m_second);
    EXPECT_TRUE(m_widget.actions().contains(action));
    EXPECT_EQ(m_widget.getActionForPage(99), nullptr);
    // Adding pages selects none.
    EXPECT_EQ(m_widget.currentPage(), -1);
    EXPECT_TRUE(m_widget.raised.empty());
}

TEST_F(HalcytePagedToolWidgetTest, TriggeringAnActionRaisesItsPage)
{
    m_widget.setPage(20, false);
    EXPECT_EQ(shown(), m_second);
    EXPECT_EQ(m_widget.currentPage(), 20);
    EXPECT_TRUE(m_widget.getActionForPage(20)->isChecked());
    // The current page's own action does nothing, not even ask.
    m_second->changed = true;
    // No answer has been prepared, since triggering the page already shown must not open the
    // question.
    m_widget.getActionForPage(20)->trigger();
    EXPECT_EQ(m_widget.raised, std::vector<int>({20}));
    EXPECT_EQ(m_second->commits + m_second->cancels, 0);
}

TEST_F(HalcytePagedToolWidgetTest, LeavingAPageWithoutChangesAsksNothing)
{
    m_widget.setPage(10, false);
    m_widget.setPage(30, false);
    EXPECT_EQ(shown(), m_plain);
    EXPECT_EQ(m_widget.raised, std::vector<int>({10, 30}));
}

TEST_F(HalcytePagedToolWidgetTest, AnswersToTheCommitQuestion)
{
    struct Case {
        char const* button;
        bool leaves;
        int commits;
        int cancels;
    };
    // Apply commits and leaves, Discard cancels the edits and leaves, and Cancel calls neither and
    // stays.
    Case const cases[] = {{"Apply", true, 1, 0}, {"Discard", true, 0, 1}, {"Cancel", false, 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button);
        m_first->commits = m_first->cancels = 0;
        // From the second round on this leaves page 20, which has no edits, so no answer is needed
        // yet.
        m_widget.setPage(10, false);
        m_first->changed = true;
        answer(QString::fromLatin1(c.button));
        m_widget.getActionForPage(20)->trigger();
        EXPECT_EQ(m_first->commits, c.commits);
        EXPECT_EQ(m_first->cancels, c.cancels);
        EXPECT_EQ(shown(), c.leaves ? static_cast<QWidget*>(m_second) : m_first);
        EXPECT_EQ(m_widget.currentPage(), c.leaves ? 20 : 10);
        // Qt checks a checkable action before its trigger is handled. After a refusal the widget
        // therefore has to check the old page's action again and uncheck the new one.
        EXPECT_EQ(m_widget.getActionForPage(10)->isChecked(), !c.leaves);
        EXPECT_EQ(m_widget.getActionForPage(20)->isChecked(), c.leaves);
        // Needed after Cancel, which keeps the edits. Nothing is then left to ask about when the
        // widget goes.
        m_first->changed = false;
    }
}

TEST_F(HalcytePagedToolWidgetTest, HidingWithUncommittedChangesCanBeRefused)
{
    m_widget.setPage(10, false);
    m_first->changed = true;
    answer(QStringLiteral("Cancel"));
    m_widget.hide();
    // hide() returns nothing, so a refusal shows only in the window staying visible.
    EXPECT_TRUE(m_widget.isVisible());
    answer(QStringLiteral("Apply"));
    m_widget.hide();
    EXPECT_FALSE(m_widget.isVisible());
    // One commit in total, so the refused attempt before it committed nothing.
    EXPECT_EQ(m_first->commits, 1);
    // Showing never asks.
    m_first->changed = true;
    m_widget.show();
    EXPECT_TRUE(m_widget.isVisible());
    m_first->changed = false;
}

TEST_F(HalcytePagedToolWidgetTest, ACommitThatKeepsItsEditsKeepsThePage)
{
    m_widget.setPage(10, false);
    m_first->changed = true;
    m_first->commitFails = true;
    answer(QStringLiteral("Apply"));
    m_widget.setPage(20, false);
    EXPECT_EQ(m_first->commits, 1);
    // Apply alone does not allow leaving: the edits are looked at again after the commit, and the
    // page stays while they remain.
    EXPECT_EQ(m_widget.currentPage(), 10);
    EXPECT_EQ(shown(), m_first);
    EXPECT_TRUE(m_widget.getActionForPage(10)->isChecked());
    m_first->changed = false;
}

TEST_F(HalcytePagedToolWidgetTest, CloseReportsARefusalAndAsksOnlyOnce)
{
    m_widget.setPage(10, false);
    m_first->changed = true;
    answer(QStringLiteral("Cancel"));
    // Unlike hide(), close() tells its caller about the refusal through its result.
    EXPECT_FALSE(m_widget.close());
    EXPECT_TRUE(m_widget.isVisible());

    answer(QStringLiteral("Apply"));
    // Only one answer is prepared although closing also hides the window, so the question must not
    // come up a second time.
    EXPECT_TRUE(m_widget.close());
    EXPECT_FALSE(m_widget.isVisible());
    EXPECT_EQ(m_first->commits, 1);

    // The next programmatic hide asks again.
    m_widget.show();
    m_first->changed = true;
    answer(QStringLiteral("Cancel"));
    // The permission given to the earlier close must not carry over to this hide.
    m_widget.hide();
    EXPECT_TRUE(m_widget.isVisible());
    m_first->changed = false;
}

TEST_F(HalcytePagedToolWidgetTest, FallsBackToTheFirstVisibleEnabledPage)
{
    m_widget.getActionForPage(10)->setEnabled(false);
    // With true as the second argument an unknown page is ignored. With false, as below, the first
    // usable page is taken, here 20 because 10 is disabled.
    m_widget.setPage(99, true);
    EXPECT_EQ(m_widget.currentPage(), -1);
    m_widget.setPage(99, false);
    EXPECT_EQ(m_widget.currentPage(), 20);

    // Hiding or disabling the current page's action moves on.
    m_widget.getActionForPage(20)->setVisible(false);
    EXPECT_EQ(m_widget.currentPage(), 30);
    m_widget.getActionForPage(10)->setEnabled(true);
    // Page 20 is still hidden and 30 goes now, so 10, enabled again just before, is the one page
    // left to take.
    m_widget.getActionForPage(30)->setEnabled(false);
    EXPECT_EQ(m_widget.currentPage(), 10);
    EXPECT_EQ(shown(), m_first);
}

TEST_F(HalcytePagedToolWidgetTest, DeletedPageIsNeverTriggered)
{
    m_widget.setPage(10, false);
    // Its action dies with it while it is current: another page takes over.
    delete m_first;
    EXPECT_EQ(m_widget.currentPage(), 20);
    EXPECT_EQ(shown(), m_second);
    EXPECT_EQ(m_widget.getActionForPage(10), nullptr);
    // Selecting the deleted page's id falls back instead.
    m_widget.setPage(30, false);
    // The fallback starts again from the lowest id left, so it moves to 20 and does not stay on
    // the current page 30.
    m_widget.setPage(10, false);
    EXPECT_EQ(m_widget.currentPage(), 20);
    delete m_second;
    delete m_plain;
    // With no pages left, the calls have nothing to trigger and must simply return, and
    // checkCommit() reports that nothing stands in the way.
    m_widget.triggerFirstVisibleAction();
    m_widget.setPage(10, false);
    EXPECT_TRUE(m_widget.checkCommit());
}

} // namespace
