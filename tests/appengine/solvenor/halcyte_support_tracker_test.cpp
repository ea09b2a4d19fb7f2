/*
 * Drives the tracker against a project database and checks the scope it puts each fixture in, the
 * support state it derives for the scope, the errors it commits and the notification it posts. The
 * helpers edit the stored project and then hand the tracker the matching change, with the old and
 * new state side by side; colour changes reach it through the editor's own notification instead.
 * Errors are committed later from the event loop, so a test calls commitErrors() before it reads
 * flagged() or the notification. Scope contents, support data and signals can be checked straight
 * after the handler returns.
 */
#include <appengine/solvenor/halcyte_support_tracker.h>
#include <appengine/solvenor/solvenor_fixture_error_helper.h>

#include "../engine_project_database.h"

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/array_change.h>

#include <idle_preset_editor.h>
#include <process_events_until.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace HalcyteSupportTrackerTestCases {

namespace {

using Solvenor::HalcyteSupportTracker;
using Solvenor::ScopeSupportData;
using Solvenor::SupportType;

// The scope id that getScopeId() gives for a group without colour parameters of its own. The same
// number also appears below as a panel id, where it means that the fixture has no panel.
constexpr unsigned int canvas = 0xFFFFFFFF;
// The two keys differ in their last number alone. The key does not make a type supported; the
// parameter added in SetUp() does.
constexpr FixTemplateKey supportedKey{0x0101, 7, 1};
constexpr FixTemplateKey plainKey{0x0101, 7, 2};

// An editor that holds only a colour preset, which the test changes and
// announces as the real editor does.
class ColourOnlyEditor : public IdlePresetEditor
{
public:
    // Hands out the address of the member, so a test can change colour in place and the next
    // reader sees the new values. The pointer is valid as long as the editor lives.
    ColourPreset const* getEditColourPreset() const override { return hasColour ? &colour : nullptr; }
    // Writing to colour tells nobody by itself; a test has to call this afterwards for the tracker
    // to look again.
    void announce() { notifyChanged(ColourParametersChange); }
    // Sends a change of another kind, to show that the tracker filters by kind and does not react
    // to whatever the editor reports.
    void announceOther() { notifyChanged(PositionChange); }

    ColourPreset colour;
    bool hasColour = true;
};

// A project with two fixture types (one that can take the correction), one
// layer and the configured-fixtures object, and a tracker over it.
class HalcyteSupportTrackerTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the templates, the layer and the configured-fixtures
        // object below are stored in the database it prepares.
        EngineProjectDatabaseTest::SetUp();
        // Notifications are held behind static calls and so outlive a single test; a record left
        // by an earlier one would upset the exists() checks.
        NotificationController::cleanup();
        FixtureTemplate supported = makeTemplate(supportedKey);
        // This boolean parameter is the one difference in content between the two types. The plain
        // template is built the same way without it.
        supported.addParameter(Parameter(PID(215, 0), 1, Parameter::ReadWrite, Parameter::Boolean,
                                         Parameter::Dimensionless, {}, ScopeType()),
                               false);
        supportedType = addTemplate(supported);
        plainType = addTemplate(makeTemplate(plainKey));
        layer = addLayer();
        // Has to exist before the first addConfigured(), since changeConfigured() reads and
        // dereferences the stored object.
        edit([] { put(Halcyte::configuredFixturesTag, new ConfiguredFixtures); });
        // With the correction off the canvas has no support data at all, so a test that expects a
        // state must switch it on first.
        editor.colour.globalColourParameters.solvenorEnabled = false;
    }

    void TearDown() override
    {
        // Closes the tracker while the database is still there. This also runs after tests that
        // never opened the project or have already closed it, so closing has to be repeatable.
        tracker.onProjectClosed();
        NotificationController::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

    // A fixture of the type played by a new panel; returns the fixture id.
    unsigned int addConfigured(unsigned int type, FixtureClass cls = FixtureClass::Fixture)
    {
        // The steps build on each other: the fixture id goes into the panel's address, and the
        // configured entry needs both ids. The tracker hears of the last step alone, through
        // configure().
        unsigned int const fixtureId = addFixture(type, layer);
        unsigned int panelId = 0xFFFFFFFF;
        edit([&] {
            // The address is derived from the fixture id to keep panels apart: fixture 3 gets
            // address 103. The panels all carry plainKey, even under a supported fixture, so the
            // tests show support following the fixture's type and the panel's errors, not the
            // panel's key.
            Archive::addObject(Halcyte::PANEL_ARRAY_ID, panelId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new Panel(NodeAddress(100 + fixtureId), plainKey)),
                               Archive::CurrentDatabase);
        });
        // Kept for setPanelReports() and for tests that swap panels. configure() does not update
        // it, so the map still names the panel a fixture was created with after the fixture has
        // been moved to another one.
        panelOf[fixtureId] = panelId;
        configure(fixtureId, panelId, cls);
        return fixtureId;
    }

    // Enters the configured-fixtures entry and tells the tracker, as the application's dispatch does.
    void configure(unsigned int fixtureId, unsigned int panelId, FixtureClass cls = FixtureClass::Fixture)
    {
        changeConfigured([&](ConfiguredFixtures& configured) {
            ConfiguredFixtures::FixtureData data;
            data.fixtureClass = cls;
            data.panelId = panelId;
            configured.addFixture(fixtureId, data);
        });
    }
    void unconfigure(unsigned int fixtureId)
    {
        changeConfigured([&](ConfiguredFixtures& configured) { configured.removeFixture(fixtureId); });
    }
    // Applies the change in one edit and passes the tracker the fixture maps from before and after
    // it, from which the added, moved and dropped entries can be told.
    void changeConfigured(std::function<void(ConfiguredFixtures&)> const& change)
    {
        auto const before = stored<ConfiguredFixtures>(Halcyte::configuredFixturesTag);
        // A copy taken before the edit, so the comparison has the old entries whatever the edit
        // does to the stored object.
        ConfiguredFixtures::FixtureMap const old = before->fixtures();
        edit([&] { change(*Archive::ObjectPtr<ConfiguredFixtures>(Archive::getMod(Halcyte::configuredFixturesTag))); });
        auto const after = stored<ConfiguredFixtures>(Halcyte::configuredFixturesTag);
        tracker.onConfiguredFixturesChange(HalcyteSupportTracker::ConfiguredFixtureChanges(old, after->fixtures()));
    }

    // Makes the fixture's panel report, or stop reporting, that it cannot take the correction.
    void setPanelReports(unsigned int fixtureId, bool reports)
    {
        // Throws if the fixture did not come from addConfigured(). The panel meant is the one it
        // was created with, even if the fixture has since been given another.
        unsigned int const panelId = panelOf.at(fixtureId);
        auto const before = stored<Panel>(Halcyte::PANEL_ARRAY_ID, panelId);
        edit([&] {
            Archive::ObjectPtr<Panel> panel(Archive::getMod(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
            // Cleared in both cases: with reports false this is the whole change, and with true
            // the panel ends up with the one error however often the helper is called.
            panel->clearErrors(1);
            if (reports)
                panel->setError(1, PID(2369, 0), QByteArray());
        });
        Archive::ArrayChange<Panel> change;
        // The tracker gets the pair of old and new panel, so the old one must be fetched ahead of
        // the edit.
        change.changed.emplace_back(before, stored<Panel>(Halcyte::PANEL_ARRAY_ID, panelId));
        tracker.onPanelArrayChange(change);
    }

    // Most tests call this before the project is opened. The announcement then has no effect, and
    // the tracker picks the value up from the editor when it opens.
    void setCanvasSolvenor(bool on)
    {
        editor.colour.globalColourParameters.solvenorEnabled = on;
        editor.announce();
    }
    // Gives the group its own copy of the canvas parameters as they are now, with the switch set
    // as asked. Having parameters is what makes the group a scope, so passing false switches the
    // correction off but keeps the scope; clearColourParameters() is what removes it.
    void setGroupSolvenor(unsigned int groupId, bool on)
    {
        ColourParameters parameters = editor.colour.globalColourParameters;
        parameters.solvenorEnabled = on;
        editor.colour.setColourParameters(
            Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, groupId), parameters);
        editor.announce();
    }

    // Lets the zero-delay error commit run.
    void commitErrors()
    {
        // A missing helper counts as finished, as there is then nothing to wait for. A failed
        // assertion here leaves this helper and not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(QvTest::processEventsUntil([this] {
            auto const* helper = tracker.fixtureErrorHelper();
            return !helper || !helper->isUpdateScheduled();
        }));
    }

    // The fixtures that carry the error in the committed project.
    static std::vector<unsigned int> flagged()
    {
        // Reads the stored object, so an error that is still waiting for its commit does not show
        // up. Errors of other types are skipped. The ids keep the order of the stored errors,
        // which the tests compare with ascending lists.
        std::vector<unsigned int> out;
        for (auto const& entry : stored<FixtureErrors>(Halcyte::fixtureErrorsTag)->errors())
            if (entry.first.type == FixtureErrorType::UnsupportedSolvenorPanel)
                out.push_back(entry.first.fixtureId);
        return out;
    }

    // An empty string stands for no notification, so a wrong expectation fails as a text
    // comparison instead of dereferencing null.
    static QString notificationText()
    {
        auto const record = NotificationController::notification(Solvenor::FixtureErrorHelper::notificationId());
        return record ? record->text() : QString();
    }

    // Turns the set bits into a list that can be compared and printed: bits 3 and 5 of 2200 become
    // {3, 5}. The length is lost, so a test that cares about it must check size() separately.
    static std::vector<unsigned int> bitsOf(bitvector const& bits)
    {
        std::vector<unsigned int> out;
        for (std::size_t bit : make_bitvector_range(bits))
            out.push_back(unsigned(bit));
        return out;
    }

    // Declared ahead of the tracker, which is built from a reference to it and must be destroyed
    // first.
    ColourOnlyEditor editor;
    HalcyteSupportTracker tracker{editor};
    unsigned int supportedType = 0;
    unsigned int plainType = 0;
    unsigned int layer = 0;
    std::map<unsigned int, unsigned int> panelOf;
};

} // namespace

TEST_F(HalcyteSupportTrackerTest, SupportTypeFollowsTheFixtureAndUnsupportedSets)
{
    struct Case {
        std::vector<unsigned int> fixtures;
        std::vector<unsigned int> unsupported;
        SupportType type;
    };
    // Both sets get the same length, the one the closing test expects of an emptied scope.
    auto set = [](std::vector<unsigned int> const& list) {
        bitvector bits(2200);
        for (unsigned int id : list)
            bits.set(id);
        return bits;
    };
    // Support depends on what remains after the unsupported fixtures are taken away. From {1, 2}
    // less {2}, fixture 1 remains, so the scope is partly supported; less {1, 2}, nothing remains.
    // An empty scope also counts as unsupported, not as supported for want of a counterexample.
    for (Case const& c : std::vector<Case>{{{}, {}, Solvenor::Unsupported},
                                           {{1, 2}, {1, 2}, Solvenor::Unsupported},
                                           {{1, 2}, {}, Solvenor::Supported},
                                           {{1, 2}, {2}, Solvenor::PartiallySupported}})
        EXPECT_EQ(HalcyteSupportTracker::getSupportType(set(c.fixtures), set(c.unsupported)), c.type)
            << c.fixtures.size() << " fixtures, " << c.unsupported.size() << " unsupported";
}

// The database already holds the fixture and its panel, but the tracker must ignore them until
// onProjectOpened(). Four routes are tried: configured fixtures, panels, fixtures and the editor.
TEST_F(HalcyteSupportTrackerTest, HandlersBeforeAProjectOpensChangeNothing)
{
    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    unsigned int const fixture = addConfigured(supportedType);
    setPanelReports(fixture, true);
    tracker.onFixtureArrayChange(Archive::ArrayChange<Fixture>());
    editor.announce();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(tracker.getConfiguredFixtures().empty());
    EXPECT_FALSE(tracker.getGlobalSupportData());
    EXPECT_EQ(tracker.fixtureErrorHelper(), nullptr);
}

TEST_F(HalcyteSupportTrackerTest, OpeningBuildsTheCanvasScopeFromConfiguredFixturesOfKindZeroOrTwo)
{
    unsigned int const fixture = addConfigured(supportedType);
    unsigned int const sub = addConfigured(supportedType, FixtureClass::Subdevice);
    // Of the supported type like the others, so its class is the one reason for leaving it out.
    addConfigured(supportedType, FixtureClass::RootNode);
    unsigned int const unplayed = addFixture(supportedType, layer);
    // Has a valid class but no panel, which keeps it out of the scope as well.
    configure(unplayed, 0xFFFFFFFF);
    setCanvasSolvenor(true);

    tracker.onProjectOpened();
    EXPECT_EQ(bitsOf(tracker.getConfiguredFixtures()), (std::vector<unsigned int>{fixture, sub}));
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), (std::vector<unsigned int>{fixture, sub}));
    ScopeSupportData const data = tracker.getGlobalSupportData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->state, Solvenor::Supported);
    // Despite its name the set holds fixture ids, those of the unsupported fixtures in the scope;
    // later tests compare it with ids from addConfigured().
    EXPECT_TRUE(data->panels.none());
}

TEST_F(HalcyteSupportTrackerTest, AnEnabledScopeWithoutFixturesIsUnsupportedAndRaisesNothing)
{
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    // Support data exists because the correction is on, even with nothing to apply it to. Missing
    // data means switched off; Unsupported means on without a capable fixture.
    ASSERT_TRUE(tracker.getGlobalSupportData());
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Unsupported);
    commitErrors();
    EXPECT_TRUE(flagged().empty());
    EXPECT_FALSE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));
}

TEST_F(HalcyteSupportTrackerTest, OneSupportedFixtureAmongUnsupportedOnesFlagsThemAllAndRemovingItClearsThem)
{
    unsigned int const a = addConfigured(plainType);
    unsigned int const b = addConfigured(plainType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    commitErrors();
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Unsupported) << "every fixture unsupported";
    // Errors are meant for an uneven result. When no fixture can take the correction the scope
    // looks the same throughout, so nothing is flagged.
    EXPECT_TRUE(flagged().empty());
    EXPECT_FALSE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));

    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    // Nothing about a and b changes here, yet both become errors: with one capable fixture among
    // three the state goes from unsupported to partly supported.
    unsigned int const good = addConfigured(supportedType);
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::PartiallySupported);
    EXPECT_EQ(bitsOf(tracker.getGlobalSupportData()->panels), (std::vector<unsigned int>{a, b}));
    ASSERT_EQ(changed.count(), 1);
    // The signal's first argument is the set of scopes whose support changed, not the fixtures
    // involved.
    EXPECT_EQ(changed.at(0).at(0).value<Archive::ObjectIdSet>(), Archive::ObjectIdSet{canvas});
    commitErrors();
    EXPECT_EQ(flagged(), (std::vector<unsigned int>{a, b}));
    EXPECT_EQ(tracker.fixtureErrorHelper()->announcedCount(), 2u);
    EXPECT_EQ(notificationText(), QStringLiteral("Nonuniform Solvenor correction caused by 2 unsupported panel(s)"));
    EXPECT_EQ(NotificationController::notification(Solvenor::FixtureErrorHelper::notificationId())->type,
              Notification::Error);

    // Taking the capable fixture away leaves two unsupported ones out of two, which is uniform
    // again, so both errors and the notification go.
    unconfigure(good);
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Unsupported);
    commitErrors();
    EXPECT_TRUE(flagged().empty());
    EXPECT_FALSE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));
}

TEST_F(HalcyteSupportTrackerTest, SwitchingTheCorrectionOffClearsTheErrorsAndMarksTheScope)
{
    unsigned int const bad = addConfigured(plainType);
    addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{bad});

    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    editor.announceOther();
    EXPECT_EQ(changed.count(), 0) << "changes without colour parameters are not followed";
    setCanvasSolvenor(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Archive::ObjectIdSet>(), Archive::ObjectIdSet{canvas});
    // Switching off removes the data altogether instead of reporting Unsupported.
    EXPECT_FALSE(tracker.getGlobalSupportData());
    commitErrors();
    EXPECT_TRUE(flagged().empty());

    editor.announce();
    EXPECT_EQ(changed.count(), 1) << "nothing changed";
}

TEST_F(HalcyteSupportTrackerTest, APanelReportingThePidMakesItsFixtureUnsupportedAndTheCountFollows)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(supportedType);
    unsigned int const c = addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Supported);

    // The supported type is not enough by itself: a panel reporting the PID overrides it. One of
    // three fixtures is now unsupported, then two, and the text follows the count.
    setPanelReports(a, true);
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{a});
    EXPECT_EQ(notificationText(), QStringLiteral("Nonuniform Solvenor correction caused by 1 unsupported panel(s)"));
    setPanelReports(b, true);
    commitErrors();
    EXPECT_EQ(flagged(), (std::vector<unsigned int>{a, b}));
    EXPECT_EQ(notificationText(), QStringLiteral("Nonuniform Solvenor correction caused by 2 unsupported panel(s)"));

    // The third report makes it three of three, so the count drops from 2 to 0 instead of rising
    // to 3.
    setPanelReports(c, true);
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Unsupported);
    commitErrors();
    EXPECT_TRUE(flagged().empty()) << "no fixture left that could take it";
    EXPECT_FALSE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));

    // Both reports are withdrawn before a single commit, so what gets checked is the end result: a
    // and c are capable again and b alone stays flagged.
    setPanelReports(a, false);
    setPanelReports(c, false);
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::PartiallySupported);
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{b});
    EXPECT_EQ(notificationText(), QStringLiteral("Nonuniform Solvenor correction caused by 1 unsupported panel(s)"));
}

TEST_F(HalcyteSupportTrackerTest, ARemovedNotificationIsPostedAgainAtTheNextCommitThatKeepsTheCount)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(supportedType);
    addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    setPanelReports(a, true);
    commitErrors();
    ASSERT_EQ(flagged(), std::vector<unsigned int>{a});
    // Removes the notification behind the tracker's back; the error in the project stays.
    NotificationController::clear(Solvenor::FixtureErrorHelper::notificationId());

    // One pass that clears one error and raises another: the commit writes, the count stands.
    setPanelReports(a, false);
    setPanelReports(b, true);
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{b});
    // The count is 1 before and after this commit, so posting on a changed count alone would leave
    // the notification missing.
    EXPECT_TRUE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));
    EXPECT_EQ(notificationText(), QStringLiteral("Nonuniform Solvenor correction caused by 1 unsupported panel(s)"));
}

TEST_F(HalcyteSupportTrackerTest, GroupsWithTheirOwnColourParametersGetTheirOwnScope)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(plainType);
    unsigned int const c = addConfigured(supportedType);
    // One plain and one capable fixture, so the group is partly supported as soon as it becomes a
    // scope, and the canvas keeps just a.
    unsigned int const group = addGroup({b, c});
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::PartiallySupported);
    EXPECT_EQ(tracker.getScopeId(group), canvas);
    // A group that falls back to the canvas has no data of its own, even though the canvas
    // correction is on.
    EXPECT_EQ(tracker.getGroupSupportData(group), std::nullopt);

    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    setGroupSolvenor(group, true);
    ASSERT_EQ(changed.count(), 1);
    // One signal names both scopes: the group gains support data, and the canvas turns from partly
    // to fully supported because b has left it.
    EXPECT_EQ(changed.at(0).at(0).value<Archive::ObjectIdSet>(), (Archive::ObjectIdSet{group, canvas}));
    EXPECT_EQ(tracker.getScopeId(group), group);
    EXPECT_EQ(bitsOf(tracker.getScopeCache(group).fixtures), (std::vector<unsigned int>{b, c}));
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), std::vector<unsigned int>{a});
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Supported);
    ASSERT_TRUE(tracker.getGroupSupportData(group));
    EXPECT_EQ(tracker.getGroupSupportData(group)->state, Solvenor::PartiallySupported);
    // getSupportData() takes a group id or the canvas id and must agree with the specific getter
    // for either.
    EXPECT_EQ(tracker.getSupportData(group), tracker.getGroupSupportData(group));
    EXPECT_EQ(tracker.getSupportData(canvas), tracker.getGlobalSupportData());
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{b});

    // b stays in the group's scope, whose correction is now off, so it does not return to the
    // canvas and its error goes.
    setGroupSolvenor(group, false);
    EXPECT_TRUE(tracker.getScopeCache(group).fixtures.any()) << "the scope stays while the group has parameters";
    EXPECT_FALSE(tracker.getGroupSupportData(group));
    commitErrors();
    EXPECT_TRUE(flagged().empty());

    // Without parameters the group stops being a scope, so b and c go back to the canvas. With a
    // and c capable and b not, the canvas is partly supported and b is flagged again.
    editor.colour.clearColourParameters(Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, group));
    editor.announce();
    EXPECT_EQ(tracker.getScopeId(group), canvas);
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), (std::vector<unsigned int>{a, b, c}));
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::PartiallySupported);
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{b});
}

TEST_F(HalcyteSupportTrackerTest, MovingAFixtureBetweenGroupsMovesItOnlyWhenTheScopeDiffers)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(plainType);
    unsigned int const c = addConfigured(supportedType);
    unsigned int const plainGroup = addGroup({a});
    unsigned int const otherPlain = addGroup({c});
    unsigned int const own = addGroup({b});
    setCanvasSolvenor(true);
    setGroupSolvenor(own, true);
    tracker.onProjectOpened();
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Supported);
    // The group holds nothing but b, so it is uniformly unsupported and raises no error until a
    // joins it.
    EXPECT_EQ(tracker.getGroupSupportData(own)->state, Solvenor::Unsupported);

    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    // changeFixture() makes the edit and returns the change list, which the test passes on itself.
    tracker.onFixtureArrayChange(changeFixture(a, [&](Fixture& f) { f.setGroupId(otherPlain); }));
    EXPECT_EQ(changed.count(), 0) << "both groups lead to the canvas";
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), (std::vector<unsigned int>{a, c}));

    tracker.onFixtureArrayChange(changeFixture(a, [&](Fixture& f) { f.setGroupId(own); }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Archive::ObjectIdSet>(), Archive::ObjectIdSet{own})
        << "the canvas stays supported; the group turns partly supported";
    EXPECT_EQ(bitsOf(tracker.getScopeCache(own).fixtures), (std::vector<unsigned int>{a, b}));
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), std::vector<unsigned int>{c});
    EXPECT_EQ(tracker.getGroupSupportData(own)->state, Solvenor::PartiallySupported);
    commitErrors();
    // b is flagged because of its new neighbour; its own data has not changed since the project
    // was opened.
    EXPECT_EQ(flagged(), std::vector<unsigned int>{b});
    // The group exists so that a starts out in one; its id is not needed after that.
    static_cast<void>(plainGroup);
}

TEST_F(HalcyteSupportTrackerTest, ChangingTheFixtureTypeAndRemovingTheFixtureFollowTheTypeRule)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();

    tracker.onFixtureArrayChange(changeFixture(a, [&](Fixture& f) { f.setTemplateId(plainType); }));
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::PartiallySupported);
    commitErrors();
    EXPECT_EQ(flagged(), std::vector<unsigned int>{a});

    // The removal is told to the tracker alone. The fixture and its configured entry are still
    // stored, so the tracker has to act on the change list and not look the fixture up.
    Archive::ArrayChange<Fixture> removal;
    removal.removed.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a));
    tracker.onFixtureArrayChange(removal);
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Supported);
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), std::vector<unsigned int>{b});
    commitErrors();
    EXPECT_TRUE(flagged().empty());
}

TEST_F(HalcyteSupportTrackerTest, ConfiguredFixtureChangesAddMoveAndDropFixtures)
{
    unsigned int const a = addConfigured(supportedType);
    unsigned int const b = addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();

    // A panel change to one that reports the condition.
    unsigned int const spare = addConfigured(supportedType);
    // Prepares a panel that carries the error and belongs to no fixture, by letting a spare
    // fixture report it and then dropping that fixture.
    setPanelReports(spare, true);
    unconfigure(spare);
    configure(a, panelOf.at(spare));
    // a takes over the spare's panel and with it the reported condition, although its type is
    // still the supported one.
    EXPECT_EQ(bitsOf(tracker.getGlobalSupportData()->panels), std::vector<unsigned int>{a});
    // Becoming a root node takes it out; becoming a fixture again puts it back.
    configure(a, panelOf.at(spare), FixtureClass::RootNode);
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), std::vector<unsigned int>{b});
    EXPECT_EQ(tracker.getGlobalSupportData()->state, Solvenor::Supported);
    // Back on its first panel, which never reported the PID, a is a capable fixture again.
    configure(a, panelOf.at(a));
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), (std::vector<unsigned int>{a, b}));
    // Losing the panel drops it.
    configure(b, 0xFFFFFFFF);
    EXPECT_EQ(bitsOf(tracker.getScopeCache(canvas).fixtures), std::vector<unsigned int>{a});
}

TEST_F(HalcyteSupportTrackerTest, ClosingEmptiesEverythingAndWithdrawsTheNotification)
{
    addConfigured(plainType);
    addConfigured(supportedType);
    setCanvasSolvenor(true);
    tracker.onProjectOpened();
    commitErrors();
    ASSERT_TRUE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));

    // Created after opening, so it counts what closing and the later editor change emit and
    // nothing earlier.
    QSignalSpy changed(tracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged);
    tracker.onProjectClosed();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(NotificationController::exists(Solvenor::FixtureErrorHelper::notificationId()));
    EXPECT_FALSE(tracker.getGlobalSupportData());
    EXPECT_TRUE(tracker.getScopeCache(canvas).fixtures.none());
    // The emptied set keeps its full length, so code that looks up a fixture id finds a clear bit
    // instead of running past the end.
    EXPECT_EQ(tracker.getScopeCache(canvas).fixtures.size(), 2200u);
    setCanvasSolvenor(false);
    EXPECT_EQ(changed.count(), 0) << "the editor is no longer followed";
}

} // namespace HalcyteSupportTrackerTestCases
