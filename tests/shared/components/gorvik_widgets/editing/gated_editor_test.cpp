#include <gorvik_widgets/editing/gated_editor.h>

#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

namespace {

using Gorvik::Deprecated::GatedEditor;
using namespace std::chrono_literals;

// Records each commit as "<field>@<undo point>".
class RecordingEditor : public GatedEditor
{
public:
    bool commitEdits(int editField, int undoPoint) override
    {
        commits.push_back(std::to_string(editField) + '@' + std::to_string(undoPoint));
        return result;
    }

    QTimer* commitTimer() const { return findChild<QTimer*>(QStringLiteral("commitTimer")); }
    QTimer* undoPointTimer() const { return findChild<QTimer*>(QStringLiteral("undoPointTimer")); }

    std::vector<std::string> commits;
    bool result = true;
};

using Commits = std::vector<std::string>;

// Runs out a timer's wait at once, the way its expiry would.
void expire(QTimer* timer)
{
    ASSERT_TRUE(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

TEST(GatedEditorTest, LaterRequestsDoNotPostponeAPendingCommit)
{
    RecordingEditor editor;
    ASSERT_TRUE(editor.commitTimer() && editor.undoPointTimer());
    editor.setEditField(1);
    editor.gatedCommit(500);
    QTimer* timer = editor.commitTimer();
    ASSERT_TRUE(timer->isActive());
    int const firstDeadline = timer->remainingTime();

    // Later requests, even with a shorter or longer delay, keep the first deadline.
    editor.gatedCommit(100);
    editor.gatedCommit(10000);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_LE(timer->remainingTime(), firstDeadline);
    EXPECT_TRUE(editor.commits.empty());

    expire(timer);
    EXPECT_EQ(editor.commits, Commits{"1@1"});

    // Requests that never stop still commit while they go on: the next one
    // after a commit schedules another.
    editor.gatedCommit(250);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);
    expire(timer);
    EXPECT_EQ(editor.commits, (Commits{"1@1", "1@1"}));
}

TEST(GatedEditorTest, ChangingFieldCommitsThePendingEditsAtOnce)
{
    RecordingEditor editor;
    editor.setEditField(0x100 | 2);
    editor.gatedCommit(10000);
    editor.setEditField(0x100 | 3);
    EXPECT_EQ(editor.commits, Commits{"258@1"});
    EXPECT_FALSE(editor.commitTimer()->isActive());

    // Nothing pending: the field changes without a commit.
    editor.setEditField(7);
    editor.setEditField(7);
    EXPECT_EQ(editor.commits.size(), 1u);

    editor.result = false;
    EXPECT_FALSE(editor.commitNow());
    EXPECT_EQ(editor.commits, (Commits{"258@1", "7@3"}));
}

TEST(GatedEditorTest, CommitNowDropsThePendingDeadline)
{
    RecordingEditor editor;
    editor.setEditField(4);
    editor.gatedCommit(200);
    EXPECT_TRUE(editor.commitNow());
    EXPECT_FALSE(editor.commitTimer()->isActive());
    EXPECT_EQ(editor.commits, Commits{"4@1"});
}

TEST(GatedEditorTest, ANewUndoPointStartsFiveSecondsAfterACommit)
{
    RecordingEditor editor;
    EXPECT_EQ(editor.undoPointInterval(), 5s);
    EXPECT_EQ(editor.undoPointTimer()->interval(), 5000);
    EXPECT_FALSE(editor.undoPointTimer()->isActive());

    editor.setEditField(1);
    editor.commitNow();
    ASSERT_TRUE(editor.undoPointTimer()->isActive());

    // Each commit restarts the wait for the next undo point.
    editor.undoPointTimer()->stop();
    editor.commitNow();
    EXPECT_TRUE(editor.undoPointTimer()->isActive());

    expire(editor.undoPointTimer());
    editor.commitNow();
    EXPECT_EQ(editor.commits, (Commits{"1@1", "1@1", "1@2"}));
}

} // namespace
