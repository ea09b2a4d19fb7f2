/*
 * Checks how GatedEditor gathers rapid values into few commits, using its two timers. The gate
 * timer holds back a value until it runs out, and the sequence timer decides when later commits
 * get a new sequence number. The tests fire both timers by hand, so no test waits for real time
 * and each commit can be compared exactly as field, value and sequence.
 */
#include <models/panels/gated_editor.h>

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Commit = std::tuple<int, unsigned int, unsigned int>;

class RecordedGatedEditor
{
public:
    RecordedGatedEditor()
    {
        editor->setCommitCallback([this](int const& field, unsigned int const& value, unsigned int sequence) {
            commits.emplace_back(field, value, sequence);
        });
    }

    // The timers are found by object name, so renaming them in the editor makes these return null.
    QTimer* gate() const { return editor->findChild<QTimer*>(QStringLiteral("gateTimer")); }
    QTimer* sequence() const { return editor->findChild<QTimer*>(QStringLiteral("sequenceTimer")); }

    // The gate runs out: its timer's timeout, as the event loop would deliver it.
    void expireGate() const
    {
        ASSERT_TRUE(gate()->isActive());
        // Stopped first because a single-shot timer is already inactive when its timeout arrives.
        // The signal is private to QTimer and can't be emitted from here, so it is invoked by
        // name.
        gate()->stop();
        QMetaObject::invokeMethod(gate(), "timeout");
    }

    // Declared before the editor and so destroyed after it: the editor may still commit from its
    // destructor, and the callback then needs a live vector.
    std::vector<Commit> commits;
    std::unique_ptr<GatedEditor<int, unsigned int>> editor = std::make_unique<GatedEditor<int, unsigned int>>();
};

} // namespace

TEST(GatedEditor, ABurstBecomesOneCommitOfItsLatestValueWhenTheGateRunsOut)
{
    RecordedGatedEditor recorded;
    ASSERT_NE(recorded.gate(), nullptr);
    recorded.editor->setValue(0, 10);
    EXPECT_TRUE(recorded.gate()->isActive());
    EXPECT_EQ(recorded.gate()->interval(), 250);
    EXPECT_TRUE(recorded.gate()->isSingleShot());
    // A long run by hand: a later value restarting the gate would show as the
    // editor's own interval and a fresh remaining time.
    recorded.gate()->start(60000);
    int const firstRemaining = recorded.gate()->remainingTime();
    recorded.editor->setValue(0, 20);
    EXPECT_EQ(recorded.gate()->interval(), 60000);
    EXPECT_LE(recorded.gate()->remainingTime(), firstRemaining);
    recorded.editor->setValue(0, 30);
    EXPECT_EQ(recorded.gate()->interval(), 60000);
    EXPECT_LE(recorded.gate()->remainingTime(), firstRemaining);
    // A restart with the editor's own 250 ms could not leave more than that.
    EXPECT_GT(recorded.gate()->remainingTime(), 250);
    EXPECT_TRUE(recorded.commits.empty());

    recorded.expireGate();
    // Of 10, 20 and 30 only the last is committed.
    EXPECT_EQ(recorded.commits, (std::vector<Commit>{{0, 30, 0}}));
    EXPECT_FALSE(recorded.gate()->isActive());
    EXPECT_TRUE(recorded.sequence()->isActive());
    EXPECT_EQ(recorded.sequence()->interval(), 5000);
    // The editor stays pending after the commit, while the sequence timer runs.
    EXPECT_TRUE(recorded.editor->isPending());

    // A value after the commit opens a second gate.
    recorded.editor->setValue(0, 40);
    EXPECT_TRUE(recorded.gate()->isActive());
    recorded.expireGate();
    // The second commit still carries sequence 0, since the sequence timer has not run out between
    // the two.
    EXPECT_EQ(recorded.commits, (std::vector<Commit>{{0, 30, 0}, {0, 40, 0}}));

    // Five seconds after the last commit a new sequence starts.
    QMetaObject::invokeMethod(recorded.sequence(), "timeout");
    EXPECT_EQ(recorded.editor->sequenceNumber(), 1u);
}

TEST(GatedEditor, AnotherFieldCommitsThePendingValueAtOnceAndStartsASequence)
{
    RecordedGatedEditor recorded;
    recorded.editor->setValue(0, 10);
    // The gate for field 0 is still open here. Its 10 is committed under sequence 0 without
    // waiting, the number rises to 1, and the 5 for field 1 waits behind a new gate.
    recorded.editor->setValue(1, 5);
    EXPECT_EQ(recorded.commits, (std::vector<Commit>{{0, 10, 0}}));
    EXPECT_EQ(recorded.editor->sequenceNumber(), 1u);
    EXPECT_TRUE(recorded.gate()->isActive());
    recorded.expireGate();
    EXPECT_EQ(recorded.commits.back(), (Commit{1, 5, 1}));
}

TEST(GatedEditor, CancelDropsThePendingValueUncommitted)
{
    RecordedGatedEditor recorded;
    recorded.editor->setValue(0, 70);
    recorded.editor->cancel();
    EXPECT_FALSE(recorded.gate()->isActive());
    EXPECT_FALSE(recorded.editor->isPending());
    // An explicit commit and the destructor could each flush a value left behind, so both are
    // tried.
    recorded.editor->commit();
    recorded.editor.reset();
    EXPECT_TRUE(recorded.commits.empty());
}

TEST(GatedEditor, ARunningGateIsCommittedWhenTheEditorGoes)
{
    RecordedGatedEditor recorded;
    recorded.editor->setValue(0, 70);
    recorded.editor.reset();
    EXPECT_EQ(recorded.commits, (std::vector<Commit>{{0, 70, 0}}));

    RecordedGatedEditor idle;
    idle.editor->setValue(0, 70);
    idle.expireGate();
    idle.editor.reset();
    // The value was already committed when the gate ran out, so destruction must not send it
    // twice.
    EXPECT_EQ(idle.commits.size(), 1u);
}
