#include <gorvik_widgets/editing/gated_editor.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <string>
#include <vector>

namespace {

using Gorvik::Deprecated::GatedEditor;
using namespace std::chrono_literals;

// Records each commit as "<field>@<undo point>" with the time it came.
class RecordingEditor : public GatedEditor
{
public:
    explicit RecordingEditor(std::chrono::milliseconds undoPointInterval = 5s)
        : GatedEditor(undoPointInterval)
    {
        clock.start();
    }

    bool commitEdits(int editField, int undoPoint) override
    {
        commits.push_back(std::to_string(editField) + '@' + std::to_string(undoPoint));
        times.push_back(clock.elapsed());
        return result;
    }

    std::vector<std::string> commits;
    std::vector<qint64> times;
    QElapsedTimer clock;
    bool result = true;
};

using Commits = std::vector<std::string>;

TEST(GatedEditorTest, LaterRequestsDoNotPostponeAPendingCommit)
{
    RecordingEditor editor;
    editor.setEditField(1);
    // The requests all come well inside the delay, even on a busy machine.
    for (int i = 0; i < 3; ++i) {
        editor.gatedCommit(500);
        QTest::qWait(100);
    }
    QTest::qWait(800);
    ASSERT_EQ(editor.commits, Commits{"1@1"});
    EXPECT_GE(editor.times.front(), 475);

    // Requests that never stop still commit while they go on.
    editor.commits.clear();
    QElapsedTimer requesting;
    requesting.start();
    while (requesting.elapsed() < 1500) {
        editor.gatedCommit(250);
        QTest::qWait(50);
    }
    EXPECT_GE(editor.commits.size(), 2u);
}

TEST(GatedEditorTest, ChangingFieldCommitsThePendingEditsAtOnce)
{
    RecordingEditor editor;
    editor.setEditField(0x100 | 2);
    editor.gatedCommit(10000);
    editor.setEditField(0x100 | 3);
    EXPECT_EQ(editor.commits, Commits{"258@1"});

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
    QTest::qWait(500);
    EXPECT_EQ(editor.commits, Commits{"4@1"});
}

TEST(GatedEditorTest, ANewUndoPointStartsFiveSecondsAfterACommit)
{
    struct Plain : GatedEditor {
        bool commitEdits(int, int) override { return true; }
    };
    EXPECT_EQ(Plain().undoPointInterval(), 5s);

    // The same at a fifth of the time, so the test does not sit through it.
    RecordingEditor editor(1s);
    editor.setEditField(1);
    editor.commitNow();
    QTest::qWait(400);
    editor.commitNow();
    // The second commit restarted the wait; 1.3 s leaves a wide margin.
    QTest::qWait(1300);
    editor.commitNow();
    EXPECT_EQ(editor.commits, (Commits{"1@1", "1@1", "1@2"}));
}

} // namespace
