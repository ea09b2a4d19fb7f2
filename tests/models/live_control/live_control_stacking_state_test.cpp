/*
 * Checks how the model presents a stack of processors: its count, summary, names, flags and error
 * notifications. Tests write the stacking objects into the project directly, and the watches set
 * up by make pass each change on to the model's hooks, so the results come from project state and
 * not from the model's setters. Errors take a further path, from the model to the notification
 * controller, whose callback records the id of each notification added. The tests compare those
 * ids with what is still present.
 */
#include "live_control_database.h"

#include "../../platform_configurations/test_platform_configuration.h"

#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/stacking_meta_types.h>

#include <appengine/halcyte_actions.h>
#include <appengine/live_controls/engine_live_control_template_access.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <map>
#include <memory>
#include <set>

namespace LiveControlStackingStateTestCases {

using Model = LiveControlProfilePropertyModel;
using Flags = AbstractPropertyModel::Flags;

// The map is ordered by identifier, which fixes the order of the summary lines. P2 has a name and
// is listed as "Side (P2)"; P3 has none and is listed by its identifier alone.
std::map<QString, QString> const twoMembers{{QStringLiteral("P2"), QStringLiteral("Side")},
                                            {QStringLiteral("P3"), QString()}};

// The model of a W6 configuration over a project whose stacking objects the
// tests set, with the notifications it raises recorded.
class LiveControlStackingStateTest : public LiveControlDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LiveControlDatabaseTest::SetUp());
        LiveControlTemplateAccess::install(&m_access);
        // This is a shared pointer to a member of the fixture, so TearDown has to clear it before
        // the action is destroyed. A notification that offers to open the panel is expected to
        // carry this very action.
        HalcyteActions::showLiveControlProperties = &m_showPanel;
        m_callback = NotificationController::installCallback(
            [this](QUuid const& id, NotificationController::SignalType type, void*) {
                // Removals are ignored, so the set keeps every id ever raised in the test,
                // including those of notifications that are gone by now.
                if (type == NotificationController::Added)
                    m_raised.insert(id);
            },
            nullptr);
    }
    void TearDown() override
    {
        m_model.reset();
        m_configuration.reset();
        // Removed before the cleanup, so nothing the cleanup signals reaches the lambda, which
        // holds a pointer to this fixture.
        NotificationController::removeCallback(m_callback);
        NotificationController::cleanup();
        HalcyteActions::showLiveControlProperties = nullptr;
        LiveControlTemplateAccess::install(nullptr);
        LiveControlDatabaseTest::TearDown();
    }

    Model& make(bool offline)
    {
        m_configuration = std::make_unique<TestConfiguration>(Platform::W6, offline);
        m_model = std::make_unique<Model>(*m_configuration, nullptr);
        // The lambdas read m_model when a signal arrives and do not hold on to one model, so a
        // test may call make repeatedly and the current model gets the changes.
        watch(Halcyte::stackingPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onStackingPropertiesChange(s); });
        watch(Halcyte::stackingMemberStateTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onStackingMemberStateChange(s); });
        watch(Halcyte::stackingCommunicationStateTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onStackingCommsStateChange(s); });
        // Objects written before make raise no further signal for the new model, so it has to take
        // their state from the project at this point.
        m_model->onProjectOpened();
        return *m_model;
    }

    // Writes three objects in three separate changes, so a spied model sees several signals for
    // one call. The reported errors are left as they were.
    void stack(StackingMode mode, bool connected, std::map<QString, QString> const& members)
    {
        change<StackingProperties>(Halcyte::stackingPropertiesTag, [&](StackingProperties& p) {
            p.stackingMode = mode;
            p.stackingName = QStringLiteral("Stage");
        });
        change<StackingMemberState>(Halcyte::stackingMemberStateTag, [&](StackingMemberState& s) {
            s.leaderPresent = connected;
            // The leader's details are filled in even when it is not present, so a member's
            // summary must go by leaderPresent and not by whether a name exists.
            s.leaderName = QStringLiteral("Main");
            s.leaderIdentifier = QStringLiteral("P1");
            s.stackName = QStringLiteral("Their stage");
        });
        change<StackingCommunicationState>(Halcyte::stackingCommunicationStateTag,
                                           [&](StackingCommunicationState& s) { s.members = members; });
    }
    void reportErrors(int errors)
    {
        change<StackingCommunicationState>(Halcyte::stackingCommunicationStateTag, [&](StackingCommunicationState& s) {
            // Replaces the whole set of errors and does not add to it: the bits in the argument
            // are the errors left afterwards, and 0 clears them all.
            s.errors = StackingErrors(QFlag(errors));
        });
    }
    // The texts of the notifications raised and still present.
    QStringList shownNotifications() const
    {
        QStringList texts;
        for (QUuid const& id : m_raised) {
            // A removed notification yields null here and is skipped, which is how recorded ids
            // turn into what is still on show.
            if (std::shared_ptr<Notification> const n = NotificationController::notification(id))
                texts << n->text();
        }
        // The set is ordered by id, which has nothing to do with the text, so the texts are sorted
        // to give a stable list to compare with.
        texts.sort();
        return texts;
    }

    EngineLiveControlTemplateAccess m_access;
    QAction m_showPanel;
    unsigned int m_callback = 0;
    std::set<QUuid> m_raised;
    std::unique_ptr<TestConfiguration> m_configuration;
    std::unique_ptr<Model> m_model;
};

TEST_F(LiveControlStackingStateTest, CountsAndSummariesOfTheStack)
{
    struct Case {
        char const* name;
        StackingMode mode;
        bool connected;
        std::map<QString, QString> members;
        unsigned int count;
        char const* summary;
        QVariant stackName;
    };
    // A leader counts itself plus its members, 1 + 2 = 3. A member counts the listed members, 2,
    // and one more once its leader is present, 3. With stacking disabled the count is 0 and the
    // name has no value, though the summary still lists the members.
    Case const cases[] = {
        {"a leader alone", StackingMode::Leader, false, {}, 1, "Main (P1) - Leader", QStringLiteral("Stage")},
        {"a leader with members", StackingMode::Leader, false, twoMembers, 3, "Main (P1) - Leader\nSide (P2)\nP3",
         QStringLiteral("Stage")},
        {"a member without its leader", StackingMode::Member, false, twoMembers, 2, "Side (P2)\nP3",
         QStringLiteral("Their stage")},
        {"a connected member", StackingMode::Member, true, twoMembers, 3, "Main (P1) - Leader\nSide (P2)\nP3",
         QStringLiteral("Their stage")},
        {"stacking disabled", StackingMode::Disabled, true, twoMembers, 0, "Side (P2)\nP3", QVariant()},
    };
    // One model serves all the rows, so each row also shows that nothing of the previous one
    // lingers.
    Model& model = make(false);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        stack(c.mode, c.connected, c.members);
        EXPECT_EQ(model.value(Model::StackCountProperty), QVariant(c.count));
        EXPECT_EQ(model.value(Model::StackSummaryProperty), QVariant(QString::fromUtf8(c.summary)));
        EXPECT_EQ(model.value(Model::StackNameProperty), c.stackName);
        EXPECT_EQ(model.value(Model::MemberConnectedProperty), QVariant(c.connected));
    }
}

TEST_F(LiveControlStackingStateTest, FlagsByModeOnlineAndOffline)
{
    struct Case {
        char const* name;
        bool offline;
        StackingMode mode;
        int name22, summary25, errors26;
    };
    // Offline, summary and errors stay at 1 in every mode, and the member's name loses the bit
    // that sets it apart online, 7 against 5. The flags of the count are 3 throughout.
    Case const cases[] = {
        {"online disabled", false, StackingMode::Disabled, 5, 1, 1},
        {"online member", false, StackingMode::Member, 7, 3, 3},
        {"online leader", false, StackingMode::Leader, 3, 3, 3},
        {"offline disabled", true, StackingMode::Disabled, 5, 1, 1},
        {"offline member", true, StackingMode::Member, 5, 1, 1},
        {"offline leader", true, StackingMode::Leader, 1, 1, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is written before the row's model exists, so the flags are those it works out
        // when the project is opened.
        stack(c.mode, true, twoMembers);
        // An error has to be present for the errors property to reach flags 3; without one even an
        // online leader has 1.
        reportErrors(2);
        Model& model = make(c.offline);
        EXPECT_EQ(model.flags(Model::StackNameProperty), Flags(c.name22));
        EXPECT_EQ(model.flags(Model::StackSummaryProperty), Flags(c.summary25));
        EXPECT_EQ(model.flags(Model::StackingErrorsProperty), Flags(c.errors26));
        EXPECT_EQ(model.flags(Model::StackCountProperty), Flags(3));
        if (c.offline) {
            // The summary is an empty string, not an invalid variant, although the project does
            // hold two members.
            EXPECT_EQ(model.value(Model::StackSummaryProperty), QVariant(QString()));
        }
        // Clears the errors while the row's model still exists; the next make replaces it.
        reportErrors(0);
    }
}

TEST_F(LiveControlStackingStateTest, ErrorsRaiseOneNotificationEachAndClearTogether)
{
    Model& model = make(false);
    stack(StackingMode::Leader, false, {});
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);

    // 3 is two error bits, 1 and 2, in a single change: one value signal and one flags signal, but
    // a notification for each bit.
    reportErrors(3);
    EXPECT_EQ(model.value(Model::StackingErrorsProperty).value<StackingErrors>(), StackingErrors(QFlag(3)));
    EXPECT_EQ(model.value(Model::StackingErrorsProperty).userType(), QMetaType::type("StackingErrorFlags"));
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(flags.count(), 1);
    EXPECT_EQ(model.flags(Model::StackingErrorsProperty), Flags(3));
    EXPECT_EQ(shownNotifications(), (QStringList{QStringLiteral("Leader and member have different stacking protocol"),
                                                 QStringLiteral("Member receiving malformed stacking data packets")}));

    // An error that has gone stays shown while another is left.
    reportErrors(1);
    EXPECT_EQ(shownNotifications().size(), 2);
    // Error 1 was already on show, so reporting it again raises nothing new and the number of ids
    // stays at 2.
    EXPECT_EQ(m_raised.size(), 2u);

    // 9 is bits 8 and 1. Only 8 is new, so the third notification is its own, next to the one for
    // 1 and the lingering one for 2.
    reportErrors(9);
    EXPECT_EQ(shownNotifications().size(), 3);
    ASSERT_EQ(m_raised.size(), 3u);
    for (QUuid const& id : m_raised) {
        std::shared_ptr<Notification> const n = NotificationController::notification(id);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->type, Notification::Error);
        bool const leaders = n->text() == QStringLiteral("Multiple Leaders detected");
        // Only the notification about several leaders offers the panel's action; the other two
        // carry none.
        EXPECT_EQ(n->action, leaders ? &m_showPanel : nullptr) << n->text().toStdString();
    }

    reportErrors(0);
    // The set still holds three ids, but none of them can be looked up any more: the last error
    // going removed them all.
    EXPECT_TRUE(shownNotifications().isEmpty());
    EXPECT_EQ(model.flags(Model::StackingErrorsProperty), Flags(1));
}

TEST_F(LiveControlStackingStateTest, OnlyTheLeaderNameOfAConnectedMemberRerunsTheSummary)
{
    Model& model = make(false);
    // Set before the spy is made, so the spy sees only the renaming of the leader.
    stack(StackingMode::Member, true, twoMembers);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.leaderName = QStringLiteral("Front"); });
    // Fatal, because the next line reads the first entry, which would not exist in an empty spy.
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), int(Model::StackSummaryProperty));
    EXPECT_EQ(model.value(Model::StackSummaryProperty), QVariant(QStringLiteral("Front (P1) - Leader\nSide (P2)\nP3")));
    EXPECT_EQ(model.value(Model::StackCountProperty), QVariant(3u));
}

TEST_F(LiveControlStackingStateTest, TheModeRefreshesItsDependantsInOrder)
{
    Model& model = make(false);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    change<StackingProperties>(Halcyte::stackingPropertiesTag,
                               [](StackingProperties& p) { p.stackingMode = StackingMode::Leader; });
    // The ids are gathered into a list so that one comparison covers both which properties are
    // announced and in what order.
    std::vector<int> valueIds;
    for (QList<QVariant> const& arguments : values)
        valueIds.push_back(arguments.at(0).toInt());
    std::vector<int> flagIds;
    for (QList<QVariant> const& arguments : flags)
        flagIds.push_back(arguments.at(0).toInt());
    // The leader line makes the summary; the count becomes 1.
    EXPECT_EQ(valueIds, (std::vector<int>{20, 22, 24, 25}));
    // The order is not ascending: summary and errors come before the name. The errors' flags are
    // announced although no error is reported.
    EXPECT_EQ(flagIds, (std::vector<int>{25, 26, 22}));
}

} // namespace LiveControlStackingStateTestCases
