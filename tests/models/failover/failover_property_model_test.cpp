/*
 * Checks the failover properties, addressed by number, against two database objects: the settings
 * and the live state of the processor pair. Edits to these objects are watched and forwarded to
 * the model, which works out its values, flags, request action and duplicate role notification
 * from them. Ids 10 to 13 describe the primary and 14 to 17 the backup, so which of them means
 * this processor depends on its role. Edits through setValue go onto the undo stack, while the
 * fixture's own helpers write straight to the database. Time comes from a clock the tests set by
 * hand.
 */
#include "project/project_model_database.h"

#include "../../platform_configurations/test_platform_configuration.h"

#include <models/failover/failover_property_model.h>

#include <appengine/failover_actions.h>
#include <appengine/failover_request.h>

#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <fake_user_prompts.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <chrono>
#include <set>

namespace FailoverModelTestCases {

using Status = FailoverProcessorStatus;

// The first signal argument is the property id. A set drops repeats and order, so tests that care
// how often a signal came also check the spy's count.
std::set<int> announced(QSignalSpy const& spy)
{
    std::set<int> ids;
    for (QList<QVariant> const& call : spy)
        ids.insert(call.at(0).toInt());
    return ids;
}

// The failover model of a KV70 over a project database with the failover
// settings and the live pair state, whose changes reach it as the KV70
// configuration forwards them; the clock is the test's.
class FailoverModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        // Both objects are stored before the watches exist, so the model is not told of their
        // creation and first reads them when the project opens.
        edit([] {
            put(Halcyte::failoverPropertiesTag, new FailoverProperties);
            put(Halcyte::failoverNetworkStateTag, new FailoverNetworkState);
        });
        watch(Halcyte::failoverPropertiesTag,
              [this](Archive::ObjectChangeSignal const& signal) { model.onFailoverPropertiesChange(signal); });
        watch(Halcyte::failoverNetworkStateTag,
              [this](Archive::ObjectChangeSignal const& signal) { model.onFailoverNetworkStateChange(signal); });
        // The clock counts milliseconds, while the duration properties report whole seconds.
        model.setClock([this] { return now; });
        // The handler is installed globally and captures this fixture, so TearDown replaces it
        // with an empty one.
        FailoverRequest::install([this] {
            ++requests;
            return true;
        });
    }
    void TearDown() override
    {
        // Closing also withdraws the duplicate role notification and stops the unlock timer, so
        // neither reaches the next test. It runs while the database is still there.
        model.onProjectClosed();
        FailoverRequest::install({});
        ProjectModelDatabaseTest::TearDown();
    }

    // Writes past the model, so nothing lands on the undo stack. The watch has already told the
    // model by the time this returns, and tests can check values straight away.
    void settings(std::function<void(FailoverProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<FailoverProperties>(Archive::getMod(Halcyte::failoverPropertiesTag))); });
    }
    void pair(std::function<void(FailoverNetworkState&)> const& change)
    {
        edit([&] {
            change(*Archive::ObjectPtr<FailoverNetworkState>(Archive::getMod(Halcyte::failoverNetworkStateTag)));
        });
    }
    // A partner present with the role, nothing lost; this processor's activity as given.
    void partnerSeen(FailoverRole role, std::optional<bool> localActive = true)
    {
        // The four partner fields and the local activity change in one edit, so the model never
        // sees a partner that is only half filled in. A loss time of zero means the partner is
        // seen now.
        pair([&](FailoverNetworkState& state) {
            state.localActive = localActive;
            state.setPartnerRole(role);
            state.setPartnerSerial(QStringLiteral("S-42"));
            state.setPartnerName(QStringLiteral("Stage right"));
            state.setPartnerLostFor(std::chrono::seconds(0));
        });
    }
    // Also writes the role: calling this without one sets the role back to Primary.
    void enabled(bool on, FailoverRole role = FailoverRole::Primary)
    {
        settings([&](FailoverProperties& p) {
            p.enabled = on;
            p.role = role;
        });
    }
    Status statusOf(int id) const { return model.value(id).value<Status>(); }
    bool duplicateRaised() const { return NotificationController::exists(FailoverPropertyModel::duplicateRoleNotificationId); }

    qint64 now = 0;
    int requests = 0;
    // The editor and the configuration come before the model, which is built from them and has to
    // be destroyed first.
    ProjectModelPresetEditor editor;
    TestConfiguration configuration{Platform::KV70, true};
    FailoverPropertyModel model{configuration, editor, nullptr};
};

TEST_F(FailoverModelTest, StartsDisabledWithTheOfflineFlag)
{
    model.onProjectOpened();
    EXPECT_EQ(model.value(0), QVariant(1u));
    EXPECT_EQ(model.value(1), QVariant(false));
    EXPECT_EQ(model.value(2).value<FailoverRole>(), FailoverRole::Primary);
    EXPECT_EQ(model.value(3), QVariant(true));
    EXPECT_EQ(model.value(7), QVariant(1u));
    EXPECT_FALSE(model.value(9).isValid());
    // These are the four status ids. With failover disabled they report None and not Offline,
    // although no partner is there either.
    for (int id : {10, 12, 14, 16})
        EXPECT_EQ(statusOf(id), Status::None) << id;
    EXPECT_EQ(model.name(), QStringLiteral("Failover"));
    EXPECT_EQ(model.action(0), HalcyteActions::requestFailover);
    EXPECT_FALSE(model.action(0)->isEnabled());
    EXPECT_EQ(model.action(1)->toolTip(), QStringLiteral("Reset the failover settings to defaults"));
    // Ids 0 and 9 are read-only, and setValue refuses them by returning false.
    EXPECT_FALSE(model.setValue(0, 0));
    EXPECT_FALSE(model.setValue(9, QStringLiteral("x")));
}

TEST_F(FailoverModelTest, RoleChangeSwapsWhatTheStatusPropertiesReport)
{
    model.onProjectOpened();
    enabled(true);
    partnerSeen(FailoverRole::Backup, true);
    pair([](FailoverNetworkState& state) { state.setPartnerVideoLostFor(std::chrono::seconds(7)); });
    // The steps so far ran at clock 0, so this tick gives the unlocked input a duration of 3
    // seconds at id 13.
    now = 3000;
    model.onUnlockTimerTick();
    EXPECT_EQ(model.value(9), QVariant(QStringLiteral("Stage right (S-42)")));
    QList<QVariant> before;
    // Each block of four holds a status and its duration, then the input's status and its
    // duration. The snapshot lets the swap be checked without repeating the values.
    for (int id = 10; id <= 17; ++id)
        before << model.value(id);
    EXPECT_EQ(before.at(0).value<Status>(), Status::Active);   // this processor, primary
    EXPECT_EQ(before.at(2).value<Status>(), Status::Lost);     // its unlocked input
    EXPECT_EQ(before.at(3), QVariant(3u));
    EXPECT_EQ(before.at(4).value<Status>(), Status::Standby);  // the partner
    EXPECT_EQ(before.at(6).value<Status>(), Status::Lost);
    EXPECT_EQ(before.at(7), QVariant(7u));

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    ASSERT_TRUE(model.setValue(2, QVariant::fromValue(FailoverRole::Backup)));
    // The durations 11, 13, 15 and 17 are not announced by themselves but go with the status id
    // just before them. Id 6 is in the list because it holds only for a primary.
    EXPECT_EQ(announced(values), (std::set<int>{2, 6, 9, 10, 12, 14, 16}));
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags.at(0).at(0).toInt(), 6);
    for (int offset = 0; offset < 4; ++offset) {
        // The blocks trade places: id 10 showed this processor as Active and now shows the partner
        // as Standby, while id 14 goes the other way.
        EXPECT_EQ(model.value(10 + offset), before.at(4 + offset)) << 10 + offset;
        EXPECT_EQ(model.value(14 + offset), before.at(offset)) << 14 + offset;
    }
}

TEST_F(FailoverModelTest, PreferPrimaryIsOnlyForThePrimary)
{
    settings([](FailoverProperties& p) {
        // The mode is stored even though the role hides it. It reads false as Backup and comes
        // back as true with the Primary role, without being set again.
        p.setMode(FailoverMode::PreferPrimary, true);
        p.role = FailoverRole::Backup;
    });
    model.onProjectOpened();
    EXPECT_EQ(model.value(6), QVariant(false));
    EXPECT_EQ(unsigned(model.flags(6)), 2u);
    settings([](FailoverProperties& p) { p.role = FailoverRole::Primary; });
    EXPECT_EQ(model.value(6), QVariant(true));
    EXPECT_EQ(unsigned(model.flags(6)), 3u);
}

TEST_F(FailoverModelTest, DuplicateRoleNotificationWhileThePartnerIsSeen)
{
    model.onProjectOpened();
    enabled(true);
    // Being enabled is not enough, as the partner's role is unknown until one is seen.
    EXPECT_FALSE(duplicateRaised());
    partnerSeen(FailoverRole::Primary);
    ASSERT_TRUE(duplicateRaised());
    auto const notification = NotificationController::notification(FailoverPropertyModel::duplicateRoleNotificationId);
    EXPECT_EQ(notification->text(), QStringLiteral("Both redundant processors are set to primary."));
    EXPECT_EQ(notification->type, Notification::Error);
    EXPECT_EQ(notification->flags, 1u);

    // A lost partner's role no longer counts, so the notification goes after any loss time above
    // zero and returns once the time is zero again.
    pair([](FailoverNetworkState& state) { state.setPartnerLostFor(std::chrono::seconds(2)); });
    EXPECT_FALSE(duplicateRaised());
    pair([](FailoverNetworkState& state) { state.setPartnerLostFor(std::chrono::seconds(0)); });
    EXPECT_TRUE(duplicateRaised());

    // Only this side changes, to Backup against a Primary partner, which settles the conflict.
    // Moving the partner to Backup then raises it again with the other wording.
    enabled(true, FailoverRole::Backup);
    EXPECT_FALSE(duplicateRaised());
    pair([](FailoverNetworkState& state) { state.setPartnerRole(FailoverRole::Backup); });
    ASSERT_TRUE(duplicateRaised());
    EXPECT_EQ(NotificationController::notification(FailoverPropertyModel::duplicateRoleNotificationId)->text(),
              QStringLiteral("Both redundant processors are set to backup."));
    model.onProjectClosed();
    EXPECT_FALSE(duplicateRaised());
}

TEST_F(FailoverModelTest, UnlockedInputIsTimedWithAGrowingDuration)
{
    enabled(true);
    // Set before the project opens, so opening itself has to find the lock off and start the
    // timing.
    editor.locked = false;
    model.onProjectOpened();
    EXPECT_TRUE(model.isUnlockTimerRunning());
    EXPECT_EQ(statusOf(12), Status::Lost);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    for (qint64 const at : {1000, 2400, 5100}) {
        now = at;
        model.onUnlockTimerTick();
        // Durations are cut to whole seconds: 2400 ms gives 2 and 5100 ms gives 5.
        EXPECT_EQ(model.value(13), QVariant(unsigned(at / 1000)));
    }
    EXPECT_EQ(values.count(), 3);
    // Each tick is announced as id 12, though the value that grew is at id 13.
    EXPECT_EQ(announced(values), std::set<int>{12});

    values.clear();
    editor.setLocked(true);
    EXPECT_FALSE(model.isUnlockTimerRunning());
    EXPECT_EQ(model.value(13), QVariant(0u));
    EXPECT_EQ(statusOf(12), Status::Active);
    EXPECT_EQ(announced(values), std::set<int>{12});

    // The timing restarts at this unlock: 11500 minus 9000 is 2500 ms, hence 2. Counting on from
    // the first unlock would give 11.
    now = 9000;
    editor.setLocked(false);
    EXPECT_TRUE(model.isUnlockTimerRunning());
    now = 11500;
    model.onUnlockTimerTick();
    EXPECT_EQ(model.value(13), QVariant(2u));

    model.onProjectClosed();
    EXPECT_FALSE(model.isUnlockTimerRunning());
    // A closed model no longer follows the lock, and its duration has gone back to 0.
    editor.setLocked(true);
    EXPECT_EQ(model.value(13), QVariant(0u));
}

TEST_F(FailoverModelTest, DisablingWithThePartnerSeenAsksFirst)
{
    model.onProjectOpened();
    enabled(true);
    partnerSeen(FailoverRole::Backup);
    int asked = 0;
    bool answer = false;
    model.setDisableConfirmation([&] {
        ++asked;
        return answer;
    });
    EXPECT_FALSE(model.setValue(1, false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model.value(1), QVariant(true));
    // A refused question leaves no command behind. The helper edits above do not count either, as
    // they bypass the stack.
    EXPECT_EQ(m_stack.count(), 0);

    answer = true;
    EXPECT_TRUE(model.setValue(1, false));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(model.value(1), QVariant(false));
    EXPECT_EQ(m_stack.count(), 1);

    // Switching on, or off without a partner, never asks.
    EXPECT_TRUE(model.setValue(1, true));
    // With the partner gone the question is skipped, so the count of questions stays at 2.
    pair([](FailoverNetworkState& state) { state.partner.reset(); });
    EXPECT_TRUE(model.setValue(1, false));
    EXPECT_EQ(asked, 2);
}

TEST_F(FailoverModelTest, DefaultDisableQuestionIsAMessageBox)
{
    model.onProjectOpened();
    enabled(true);
    partnerSeen(FailoverRole::Backup);
    // No confirmation is set in this test, so the model's own question runs and the fake answers
    // it from its list in place of a dialog.
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::Accept};
    EXPECT_TRUE(model.setValue(1, false));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Redundant processor detected."));
    EXPECT_EQ(prompts.asked[0].informativeText,
              QStringLiteral("To avoid network instability, please disconnect the other processor before "
                             "disabling processor redundancy."));
    EXPECT_EQ(prompts.asked[0].acceptText, QStringLiteral("Disable Anyway"));
    EXPECT_EQ(model.value(1), QVariant(false));
}

TEST_F(FailoverModelTest, RequestIsEnabledOnlyWhileBothProcessorsAreUp)
{
    model.onProjectOpened();
    QAction* const request = model.action(0);
    partnerSeen(FailoverRole::Backup);
    EXPECT_FALSE(request->isEnabled());  // failover disabled
    enabled(true);
    EXPECT_TRUE(request->isEnabled());

    request->trigger();
    EXPECT_EQ(requests, 1);

    // Having been seen is not enough: a lost partner disables the request just as a missing one
    // does. The status tells them apart, Lost with 4 seconds here and Offline once the partner is
    // reset.
    pair([](FailoverNetworkState& state) { state.setPartnerLostFor(std::chrono::seconds(4)); });
    EXPECT_FALSE(request->isEnabled());
    EXPECT_EQ(statusOf(14), Status::Lost);
    EXPECT_EQ(model.value(15), QVariant(4u));
    pair([](FailoverNetworkState& state) { state.setPartnerLostFor(std::chrono::seconds(0)); });
    EXPECT_TRUE(request->isEnabled());
    pair([](FailoverNetworkState& state) { state.partner.reset(); });
    EXPECT_FALSE(request->isEnabled());
    EXPECT_EQ(statusOf(14), Status::Offline);
    EXPECT_FALSE(model.value(9).isValid());
}

TEST_F(FailoverModelTest, SettingsEditsAreUndoableCommands)
{
    model.onProjectOpened();
    EXPECT_TRUE(model.setValue(4, true));
    EXPECT_TRUE(model.setValue(7, 12));
    EXPECT_TRUE(model.setValue(8, 30));
    // A plain number is accepted for the role, and 1 is Backup.
    EXPECT_TRUE(model.setValue(2, 1));
    EXPECT_EQ(model.value(4), QVariant(true));
    EXPECT_EQ(model.value(7), QVariant(12u));
    EXPECT_EQ(model.value(8), QVariant(30u));
    EXPECT_EQ(model.value(2).value<FailoverRole>(), FailoverRole::Backup);
    // Setting the value it already has returns false.
    EXPECT_FALSE(model.setValue(7, 12));
    EXPECT_TRUE(model.resetToDefaults());
    EXPECT_EQ(model.value(7), QVariant(1u));
    EXPECT_EQ(model.value(2).value<FailoverRole>(), FailoverRole::Primary);
    // One undo takes back the reset, and id 7 returns to the 12 set before it.
    m_stack.undo();
    EXPECT_EQ(model.value(7), QVariant(12u));
}

} // namespace FailoverModelTestCases
