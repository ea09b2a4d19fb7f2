/*
 * Checks the fallback frame model against a database that holds both the project's FallbackFrame
 * and the live VideoModeState. Values 4 and 5 mirror the stored enabled flag and frame, value 6
 * the live fallbackFrameEnabled, and action 0 is a switch for value 4. Tests put a state in with
 * setStored, tell the model with onProjectOpened, then act through setValue or the switch. Commits
 * come back to m_model through the watches set in SetUp, and m_stack shows how many commands were
 * accepted.
 */
#include "stage_database.h"

#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/stacking_meta_types.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace FallbackFramePropertyModelTestCases {

class FallbackFramePropertyModelTest : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        watch(Halcyte::fallbackFrameTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onFallbackFrameChange(s); });
        watch(Halcyte::videoModeStateTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onVideoModeStateChange(s); });
    }

    // Writes project and live state in one edit, past the command runner, so m_stack does not
    // grow.
    void setStored(bool enabled, quint32 frame, bool testPattern, bool active)
    {
        edit([&] {
            Archive::ObjectPtr<FallbackFrame> const f(Archive::getMod(Halcyte::fallbackFrameTag));
            f->enabled = enabled;
            f->frame = frame;
            Archive::ObjectPtr<VideoModeState> const m(Archive::getMod(Halcyte::videoModeStateTag));
            m->testPatternEnabled = testPattern;
            m->fallbackFrameEnabled = active;
        });
    }
    // Reads the database, not the model, so value 6 can be compared with what was stored.
    static bool active() { return stored<VideoModeState>(Halcyte::videoModeStateTag)->fallbackFrameEnabled; }

    FallbackFramePropertyModel m_model{nullptr};
};

TEST_F(FallbackFramePropertyModelTest, ReadsTheProjectAndTheLiveStateOnOpening)
{
    EXPECT_EQ(m_model.value(4), QVariant(false));
    EXPECT_EQ(m_model.value(5), QVariant(0xFFFFFFFFu));
    EXPECT_EQ(m_model.value(0).value<StackGroup>(), StackGroup::TestPattern);
    EXPECT_EQ(m_model.name(), QStringLiteral("Fallback Frame"));
    EXPECT_EQ(m_model.action(0)->text(), QStringLiteral("Enable Fallback Frame"));
    EXPECT_EQ(m_model.action(4), nullptr);

    setStored(true, 7, false, true);
    // No watch leads to this second model, so what it shows can only come from onProjectOpened.
    FallbackFramePropertyModel model(nullptr);
    QSignalSpy toggled(model.action(0), &QAction::toggled);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    model.onProjectOpened();
    EXPECT_EQ(model.value(4), QVariant(true));
    EXPECT_EQ(model.value(5), QVariant(7u));
    EXPECT_EQ(model.value(6), QVariant(true));
    EXPECT_TRUE(model.action(0)->isChecked());
    EXPECT_EQ(toggled.count(), 0) << "set with its signals blocked";
    EXPECT_EQ(values.count(), 3);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(FallbackFramePropertyModelTest, ChoosingAFrameEnablesTheFallbackFrame)
{
    struct Case {
        char const* name;
        bool testPattern;
        QVariant frame;
        quint32 storedFrame;
        bool active;
    };
    // The live flag follows the choice only when no test pattern is on: the second case stores
    // frame 5 and enables it, yet active stays false. Text that does not convert counts as frame
    // 0.
    Case const cases[] = {
        {"a frame", false, QVariant(5u), 5, true},
        {"a frame under a test pattern", true, QVariant(5u), 5, false},
        {"an int", false, QVariant(3), 3, true},
        {"text that is no number", false, QVariant(QStringLiteral("abc")), 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts disabled again, since the previous one left the fallback frame on.
        // Clearing the stack then makes the count of 1 below belong to setValue alone, which
        // changes frame and enabled in a single command.
        setStored(false, 0xFFFFFFFF, c.testPattern, false);
        m_model.onProjectOpened();
        m_stack.clear();
        EXPECT_TRUE(m_model.setValue(5, c.frame));
        EXPECT_EQ(m_stack.count(), 1);
        EXPECT_EQ(m_model.value(4), QVariant(true));
        EXPECT_EQ(m_model.value(5), QVariant(c.storedFrame));
        EXPECT_EQ(m_model.value(6), QVariant(c.active));
        EXPECT_EQ(active(), c.active);
        EXPECT_TRUE(m_model.action(0)->isChecked());
    }
}

TEST_F(FallbackFramePropertyModelTest, EnablingWhatIsEnabledIsRefusedAndActiveIsReadOnly)
{
    setStored(true, 2, false, true);
    m_model.onProjectOpened();
    // Nothing would change, so no undo step may appear; value 6 is refused even though false
    // differs from the live true.
    EXPECT_FALSE(m_model.setValue(4, QVariant(true)));
    EXPECT_FALSE(m_model.setValue(6, QVariant(false)));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(active());

    EXPECT_TRUE(m_model.setValue(4, QVariant(false)));
    EXPECT_EQ(m_model.value(4), QVariant(false));
    EXPECT_EQ(m_model.value(6), QVariant(false));
    EXPECT_FALSE(m_model.action(0)->isChecked());
}

TEST_F(FallbackFramePropertyModelTest, TheSwitchRunsTheCommandAndARefusalPutsItBack)
{
    setStored(false, 2, false, false);
    m_model.onProjectOpened();
    QAction* const toggle = m_model.action(0);
    toggle->trigger();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->enabled);
    EXPECT_EQ(m_model.value(6), QVariant(true));

    refuseCommands = true;
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    // trigger() flips the action to off before the command is refused, so the model has to check
    // it again itself.
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked()) << "the stored state again";
    EXPECT_TRUE(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->enabled);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(values.count(), 0);
}

} // namespace FallbackFramePropertyModelTestCases
