/*
 * Runs the failover commands on the stored failover properties and checks what a run, an undo and
 * a redo leave there. Results are read back from the database, field by field or as the bytes of
 * the whole object, so a stray change to another field shows too. Switching failover off also
 * depends on the stored network state and on a confirmation callback, so those tests store a state
 * first and count how often the callback is called.
 */
#include "device_settings_database.h"

#include <commands/live_controls/reset_failover_to_defaults_command.h>
#include <commands/live_controls/set_failover_enabled_command.h>
#include <commands/live_controls/set_failover_mode_enabled_command.h>
#include <commands/live_controls/set_failover_partner_timeout_command.h>
#include <commands/live_controls/set_failover_partner_video_timeout_command.h>
#include <commands/live_controls/set_failover_role_command.h>

#include <qt_printers.h>

#include <chrono>
#include <memory>
#include <optional>

namespace FailoverCommandsTestCases {

class FailoverCommandsTest : public DeviceSettingsDatabaseTest
{
protected:
    static Archive::ConstObjectPtr<FailoverProperties> failover()
    {
        return stored<FailoverProperties>(Halcyte::failoverPropertiesTag);
    }
    // Picks the failover object out of a snapshot of its array by array id and object id. at()
    // throws if the object is gone, so a deleted singleton can't pass as equal bytes.
    static QByteArray failoverBytes()
    {
        return snapshot({Halcyte::MISC_ARRAY_ID})
            .at({Halcyte::MISC_ARRAY_ID, Halcyte::failoverPropertiesTag.getObjId()});
    }

    // The processor's live state: no object, or one with or without a
    // partner that has been lost for the given seconds.
    void storeNetworkState(bool withObject, std::optional<quint32> partnerLostFor)
    {
        edit([&] {
            Archive::ConstObjectPtr<Archive::ObjectBase> const old =
                Archive::getFromContext(Halcyte::failoverNetworkStateTag);
            // The first call in a test finds no earlier state, so there is nothing to remove.
            if (old)
                Archive::removeObject(Halcyte::failoverNetworkStateTag.getArrayId(), old, Archive::CurrentDatabase);
        });
        // A removed id may be added again only once the removal is committed.
        edit([&] {
            if (!withObject)
                return;
            auto* state = new FailoverNetworkState;
            // This tests whether a time was given, not its value: 0 seconds still stores a
            // partner, while nullopt leaves the partner unset.
            if (partnerLostFor) {
                state->setPartnerRole(FailoverRole::Backup);
                state->setPartnerLostFor(std::chrono::seconds(*partnerLostFor));
            }
            put(Halcyte::failoverNetworkStateTag, state);
        });
    }

    // Runs a command that switches failover and counts the questions asked.
    bool switchFailover(bool enabled, bool answer)
    {
        return run(std::make_unique<SetFailoverEnabled>(enabled, [this, answer] {
            ++m_questions;
            return answer;
        }));
    }

    // Counts callback calls until a test resets it, so checks made after several commands see the
    // running total.
    int m_questions = 0;
};

TEST_F(FailoverCommandsTest, DisablingAsksOnlyWhileThePartnerIsSeen)
{
    struct Case {
        char const* name;
        bool withObject;
        std::optional<quint32> partnerLostFor;
        int questions;
    };
    // Only a partner with a lost time of 0 counts as seen and leads to a question. One lost for 5
    // seconds is treated like no partner at all.
    Case const cases[] = {
        {"no network state", false, std::nullopt, 0},
        {"no partner block", true, std::nullopt, 0},
        {"partner lost", true, 5u, 0},
        {"partner seen", true, 0u, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty stack makes this case's command number 0 and drops steps recorded against the
        // previous case's data.
        m_stack.clear();
        m_questions = 0;
        storeNetworkState(c.withObject, c.partnerLostFor);
        change<FailoverProperties>(Halcyte::failoverPropertiesTag, [](FailoverProperties& f) { f.enabled = true; });

        // Enabling what is enabled is refused without a question.
        EXPECT_FALSE(switchFailover(true, true));
        EXPECT_EQ(m_questions, 0);

        ASSERT_TRUE(switchFailover(false, true));
        EXPECT_EQ(m_questions, c.questions);
        EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Failover Enabled"));
        EXPECT_FALSE(failover()->enabled);
        m_stack.undo();
        EXPECT_TRUE(failover()->enabled);
        m_stack.redo();
        EXPECT_FALSE(failover()->enabled);
        m_stack.undo();
        // The count still holds after undo, redo and undo, so replaying the command doesn't ask
        // again.
        EXPECT_EQ(m_questions, c.questions);

        // Enabling never asks.
        m_stack.clear();
        change<FailoverProperties>(Halcyte::failoverPropertiesTag, [](FailoverProperties& f) { f.enabled = false; });
        // The callback would answer no here, so a question would show both as a refusal and as a
        // higher count.
        EXPECT_TRUE(switchFailover(true, false));
        EXPECT_EQ(m_questions, c.questions);
    }
}

TEST_F(FailoverCommandsTest, DeclinedOrMissingConfirmationLeavesFailoverOn)
{
    storeNetworkState(true, 0u);
    change<FailoverProperties>(Halcyte::failoverPropertiesTag, [](FailoverProperties& f) { f.enabled = true; });
    EXPECT_FALSE(switchFailover(false, false));
    EXPECT_EQ(m_questions, 1);
    // With the partner seen, an empty callback counts as a refusal. It must not be called, since
    // calling an empty std::function throws.
    EXPECT_FALSE(run(std::make_unique<SetFailoverEnabled>(false, std::function<bool()>())));
    EXPECT_TRUE(failover()->enabled);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(FailoverCommandsTest, ValueCommandsSwapTheirFieldAndRefuseTheStoredValue)
{
    struct Case {
        char const* name;
        std::function<ArchiveCommand*(bool same)> make;
        QString title;
    };
    // With same set, each command carries the value a fresh FailoverProperties already holds: the
    // primary role, PartnerVideoFail off, ButtonPress on and both timeouts at 1 second. Without
    // it, the command carries a different value.
    Case const cases[] = {
        {"role",
         [](bool same) { return new SetFailoverRole(same ? FailoverRole::Primary : FailoverRole::Backup); },
         QStringLiteral("Set Failover Role")},
        {"mode on", [](bool same) { return new SetFailoverModeEnabled(FailoverMode::PartnerVideoFail, !same); },
         QStringLiteral("Set Failover Mode Enabled")},
        {"mode off", [](bool same) { return new SetFailoverModeEnabled(FailoverMode::ButtonPress, same); },
         QStringLiteral("Set Failover Mode Enabled")},
        {"partner timeout",
         [](bool same) { return new SetFailoverPartnerTimeout(std::chrono::seconds(same ? 1 : 30)); },
         QStringLiteral("Set Failover Partner Timeout")},
        {"partner video timeout",
         [](bool same) { return new SetFailoverPartnerVideoTimeout(std::chrono::seconds(same ? 1 : 30)); },
         QStringLiteral("Set Failover Partner Video Timeout")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the refused command. If that command wrote anything despite returning
        // false, the undo below would not get back to these bytes.
        QByteArray const before = failoverBytes();
        smart_ptr<ArchiveCommand> same(c.make(true));
        EXPECT_EQ(same->text(), c.title);
        // Executed directly instead of through run, as the command is kept here and should not
        // reach the undo stack.
        EXPECT_FALSE(ArchiveCommand::execute(same));

        ASSERT_TRUE(run(std::unique_ptr<ArchiveCommand>(c.make(false))));
        QByteArray const after = failoverBytes();
        EXPECT_NE(after, before);
        m_stack.undo();
        EXPECT_EQ(failoverBytes(), before);
        m_stack.redo();
        EXPECT_EQ(failoverBytes(), after);
        // Puts the defaults back, because the next case relies on them for its same value. The
        // clear then drops the step that could still be redone.
        m_stack.undo();
        m_stack.clear();
    }
    // A mode changes only its own flag.
    ASSERT_TRUE(run(std::make_unique<SetFailoverModeEnabled>(FailoverMode::PreferPrimary, true)));
    // The one flag still off is PartnerVideoFail, which the undone cases above left at its
    // default.
    EXPECT_EQ(failover()->modes, (std::array<bool, 4>{true, false, true, true}));
}

TEST_F(FailoverCommandsTest, TimeoutEditsMergeAndOutOfRangeTimeoutsAreClamped)
{
    ASSERT_TRUE(run(std::make_unique<SetFailoverPartnerTimeout>(std::chrono::seconds(5))));
    // 70000 exceeds the 16-bit limit and is stored as 65535. The edit joins the previous one, so
    // the single step runs from 1 to 65535 and the 5 in between can't be reached by undo.
    ASSERT_TRUE(run(std::make_unique<SetFailoverPartnerTimeout>(std::chrono::seconds(70000))));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(failover()->partnerFailTimeout, 65535);
    // The video timeout is a step of its own.
    ASSERT_TRUE(run(std::make_unique<SetFailoverPartnerVideoTimeout>(std::chrono::seconds(-3))));
    EXPECT_EQ(failover()->partnerVideoFailTimeout, 0);
    EXPECT_EQ(m_stack.count(), 2);
    // -9 is clamped to 0 before the comparison. As -3 has already stored 0, nothing would change
    // and the command is refused.
    EXPECT_FALSE(run(std::make_unique<SetFailoverPartnerVideoTimeout>(std::chrono::seconds(-9))));

    m_stack.undo();
    EXPECT_EQ(failover()->partnerVideoFailTimeout, 1);
    m_stack.undo();
    EXPECT_EQ(failover()->partnerFailTimeout, 1);
    m_stack.redo();
    EXPECT_EQ(failover()->partnerFailTimeout, 65535);
}

TEST_F(FailoverCommandsTest, ResetWritesTheDefaultsAndUndoRestoresEveryField)
{
    // The fixture's properties are still at their defaults, so a reset has nothing to do.
    EXPECT_FALSE(run(std::make_unique<ResetFailoverToDefaultsCommand>()));

    QByteArray const defaults = failoverBytes();
    // Every field is moved off its default, so a field that reset or undo forgets shows up in the
    // byte comparison.
    change<FailoverProperties>(Halcyte::failoverPropertiesTag, [](FailoverProperties& f) {
        f.enabled = true;
        f.role = FailoverRole::Backup;
        f.modes = {false, true, false, true};
        f.partnerFailTimeout = 12;
        f.partnerVideoFailTimeout = 34;
    });
    QByteArray const edited = failoverBytes();

    ASSERT_TRUE(run(std::make_unique<ResetFailoverToDefaultsCommand>()));
    EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Reset Failover Properties To Default"));
    EXPECT_EQ(failoverBytes(), defaults);
    // The second round shows that a redo keeps the edited values for the next undo, which a single
    // round would not reveal.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_stack.undo();
        EXPECT_EQ(failoverBytes(), edited);
        m_stack.redo();
        EXPECT_EQ(failoverBytes(), defaults);
    }
}

} // namespace FailoverCommandsTestCases
