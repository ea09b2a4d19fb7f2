/*
 * Checks how the monitor judges which outputs see each other, and how its verdict reaches the
 * signal, the log and the stored fixture errors. A test stores the mask, the loop state and the
 * configured fixtures, opens the project and compares the results. The signal and the log entries
 * are there as soon as the call returns, while the stored errors are written by an updater pass
 * that runs later, so they are read through storedErrors, which waits for it. Signal spies and log
 * captures are created just before the step they watch, which keeps earlier output out of the
 * counts.
 */
#include <appengine/topology/fixture_redundancy_error_helper.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/project_properties.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <debug_capture.h>
#include <process_events_until.h>

#include "project_database_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RedundancyErrorMonitorTestCases {

namespace {

// Outputs of the KV70: A1 is 0, A2 1, A3 2, A6 5; the VQ interface of trunk A
// is 44.
constexpr unsigned int a1 = 0;
// Ten outputs make a trunk, counted from zero, so output 12 is B3 and output 39 is D10.
constexpr unsigned int a2 = 1;
constexpr unsigned int a3 = 2;
constexpr unsigned int a6 = 5;
constexpr unsigned int vqA = 44;

// Compared as they are with the level that the log capture holds for an entry.
constexpr unsigned int warningLevel = 132;
constexpr unsigned int criticalLevel = 130;

// Stands in for the project-properties record: only the loop mask matters here.
ProjectProperties* loopMask(quint32 mask)
{
    // The caller takes the new object and has to wrap it. A mask of 1 turns on loop 0, and 0
    // leaves every loop off.
    auto* properties = new ProjectProperties;
    properties->redundantNetworkLoops = mask;
    return properties;
}

// Builds a loop state from a map of sending outputs to the outputs that receive them. {a1, {a2,
// a3}} says that what A1 sends comes back on A2 and A3.
ChannelLoopState loops(std::map<unsigned int, std::vector<unsigned int>> const& seen)
{
    ChannelLoopState state;
    for (auto const& [tx, rxs] : seen) {
        // Inserted without a receiver first, so that an output that sees nothing, such as {a6,
        // {}}, still has an entry in the state.
        state.insert(PanelInterface(tx, 0));
        for (unsigned int rx : rxs)
            state.insert(PanelInterface(tx, 0), PanelInterface(rx, 0));
    }
    return state;
}

// A fixture on the given output. The panel id is derived from the output, 105 for A6, so fixtures
// on different outputs have different panels.
ConfiguredFixtures::FixtureData on(unsigned int output)
{
    ConfiguredFixtures::FixtureData data;
    data.fixtureClass = FixtureClass::Fixture;
    data.panelId = output + 100;
    data.interface = PanelInterface(output, 0);
    return data;
}

// Reduces the captured log to level and text of the redundancy messages. Other messages logged
// meanwhile are skipped, so they cannot upset an exact comparison.
std::vector<std::pair<unsigned int, std::string>> entries(LogCapture const& log)
{
    std::vector<std::pair<unsigned int, std::string>> out;
    for (LogCapture::Entry const& entry : log.taken()) {
        if (entry.text.find("[Redundancy Topology]") == std::string::npos)
            continue;
        std::string text = entry.text;
        // The log ends every message with a line break.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        out.emplace_back(entry.level, text);
    }
    return out;
}

// Holds a monitor with the KV70 set but no project open. A test calls storeProject before
// onProjectOpened, as opening reads the stored records.
class RedundancyErrorMonitorTest : public ProjectDatabaseFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseFixture::SetUp());
        // The error record must exist before a project is opened, because the updater writes its
        // results into it and storedErrors reads it back.
        addCommitted(Halcyte::fixtureErrorsTag.getArrayId(), Halcyte::fixtureErrorsTag.getObjId(), new FixtureErrors);
        monitor.setPlatformDefinition(kv70);
    }

    void TearDown() override
    {
        // Closing drops the updater while the database is still there; the base class takes the
        // database down after that.
        monitor.onProjectClosed();
        ProjectDatabaseFixture::TearDown();
    }

    // Adds the three records that opening a project reads, each in its own commit. It is meant for
    // one call per test; later changes go through storeConfigured with replace set.
    void storeProject(quint32 mask, ChannelLoopState const& state, std::map<quint32, unsigned int> const& outputs)
    {
        addCommitted(Halcyte::projectPropertiesTag.getArrayId(), Halcyte::projectPropertiesTag.getObjId(),
                     loopMask(mask));
        auto* network = new PanelNetworkState(4);
        network->setChannelLoopState(state);
        addCommitted(Halcyte::panelNetworkStateTag.getArrayId(), Halcyte::panelNetworkStateTag.getObjId(), network);
        storeConfigured(outputs, false);
    }

    // Writes the configured fixtures and returns the change of the object.
    Archive::ObjectChangeSignal storeConfigured(std::map<quint32, unsigned int> const& outputs, bool replace)
    {
        // Taken before the edit, so that the change returned at the end has the old version on its
        // old side.
        Archive::ConstObjectPtr<Archive::ObjectBase> const before = Archive::get(Halcyte::configuredFixturesTag);
        m_db->createContext();
        if (replace) {
            Archive::ObjectPtr<ConfiguredFixtures> const fixtures = Archive::getMod(Halcyte::configuredFixturesTag);
            // Asks for the first fixture again in each round, so no iterator is held across a
            // removal.
            while (!fixtures->fixtures().empty())
                fixtures->removeFixture(fixtures->fixtures().begin()->first);
            for (auto const& [id, output] : outputs)
                fixtures->addFixture(id, on(output));
        } else {
            auto* fixtures = new ConfiguredFixtures;
            for (auto const& [id, output] : outputs)
                fixtures->addFixture(id, on(output));
            unsigned int id = Halcyte::configuredFixturesTag.getObjId();
            m_db->addObject(Halcyte::configuredFixturesTag.getArrayId(), id,
                            Archive::ObjectPtr<Archive::ObjectBase>(fixtures));
        }
        m_db->commitContext();
        Archive::ObjectChangeSignal change;
        // Read after the commit, so the change carries the version that is now stored.
        change.newObject = Archive::get(Halcyte::configuredFixturesTag);
        change.oldObject = before;
        return change;
    }

    // Runs the updater's pass, then reads every stored error text.
    std::map<quint32, QString> storedErrors()
    {
        // With no updater, as after closing, the wait ends at once and the errors are read as they
        // stand.
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] { return !monitor.errorUpdater() || !monitor.errorUpdater()->isUpdateScheduled(); }));
        std::map<quint32, QString> out;
        Archive::ConstObjectPtr<FixtureErrors> const errors = Archive::get(Halcyte::fixtureErrorsTag);
        for (auto const& entry : errors->errors()) {
            EXPECT_EQ(entry.first.type, FixtureErrorType::IncorrectRedundancyCabling);
            // The map is keyed by fixture id alone. That loses nothing, as the check above expects
            // one error type throughout.
            out[entry.first.fixtureId] = entry.second.toString();
        }
        return out;
    }

    std::shared_ptr<PlatformDefinition const> kv70 = createPlatformDefinition(Platform::KV70);
    RedundancyErrorMonitor monitor;
};

// Three outputs cover three cases: a cable fault, a VQ fault and an output that sees nothing. With
// the mask at 0 the last one is fine, so fixture 9 must get no error.
TEST_F(RedundancyErrorMonitorTest, OpeningAProjectMarksTheFixturesOnBadOutputsAndLogsEachConnection)
{
    // A1 comes back on A2 and A3; the VQ interface of trunk A on two others.
    storeProject(0, loops({{a1, {a2, a3}}, {vqA, {45, 46}}, {a6, {}}}), {{7, a1}, {8, vqA}, {9, a6}});
    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    LogCapture log;
    monitor.onProjectOpened();

    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(monitor.badRedundancyConnections().size(), 2u);
    // The log has one entry per bad connection, in the order of the outputs.
    EXPECT_EQ(entries(log),
              (std::vector<std::pair<unsigned int, std::string>>{
                  {criticalLevel, "[Redundancy Topology]: One-to-many connections: A1=>A2, A3"},
                  {criticalLevel,
                   "[Redundancy Topology]: Trunk A: VQ panels currently do not support "
                   "cable redundancy."}}));
    // The errors go by fixture: 7 sits on A1 and 8 on the VQ interface. The stored VQ text has no
    // full stop, unlike the logged one.
    EXPECT_EQ(storedErrors(),
              (std::map<quint32, QString>{{7, QStringLiteral("One-to-many connections: A1=>A2, A3")},
                                          {8,
                                           QStringLiteral("Trunk A: VQ panels currently do not "
                                                          "support cable redundancy")}}));
    EXPECT_TRUE(monitor.hasVQError());
    // The argument is a trunk index. Trunk 0 has the fault, trunk 1 has none, and 9 lies beyond
    // the four trunks A to D and must simply give false.
    EXPECT_TRUE(monitor.hasVQError(0));
    EXPECT_FALSE(monitor.hasVQError(1));
    EXPECT_FALSE(monitor.hasVQError(9));
}

TEST_F(RedundancyErrorMonitorTest, AnUnchangedResultEmitsRaisesAndLogsNothing)
{
    storeProject(0, loops({{a1, {a2, a3}}}), {{7, a1}});
    monitor.onProjectOpened();
    // Reading the errors also lets the pass scheduled by opening finish. Otherwise the check at
    // the end would find that pass still pending.
    ASSERT_EQ(storedErrors().size(), 1u);

    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    LogCapture log;
    monitor.updateChannelLoopState(loops({{a1, {a2, a3}}}));
    monitor.updateEnabledRedundantLoops(0);
    // A new state that judges the same.
    monitor.updateChannelLoopState(loops({{a1, {a2, a3}}, {a6, {}}}));
    // Setting the same platform again may judge everything anew, but the outcome is the same and
    // has to stay silent.
    monitor.setPlatformDefinition(kv70);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(entries(log).empty());
    EXPECT_FALSE(monitor.errorUpdater()->isUpdateScheduled());
}

// Goes from one bad connection to none, which must count as a change and be logged in its own way.
TEST_F(RedundancyErrorMonitorTest, RemovingTheLastBadConnectionClearsTheErrorsAndLogsNoErrors)
{
    storeProject(0, loops({{a1, {a2, a3}}}), {{7, a1}, {9, a6}});
    monitor.onProjectOpened();
    ASSERT_EQ(storedErrors().size(), 1u);

    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    LogCapture log;
    Archive::ConstObjectPtr<PanelNetworkState> const before = Archive::get(Halcyte::panelNetworkStateTag);
    // The change needs a second object with its own state, so a clone is edited and the stored
    // version is left as it is. clone() returns the base type, hence the cast.
    auto* after = static_cast<PanelNetworkState*>(before->clone());
    // A1 keeps its entry but has no receivers now, which is correct while loop 0 is off.
    after->setChannelLoopState(loops({{a1, {}}}));
    Archive::ObjectChangeSignal change;
    change.newObject = Archive::PointerBase(after);
    change.oldObject = before;
    monitor.onPanelNetworkStateChange(change);

    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(monitor.badRedundancyConnections().empty());
    // The all-clear is one entry at warning level, where a bad connection is logged as critical.
    EXPECT_EQ(entries(log),
              (std::vector<std::pair<unsigned int, std::string>>{
                  {warningLevel, "[Redundancy Topology]: No errors detected"}}));
    EXPECT_TRUE(storedErrors().empty());
}

TEST_F(RedundancyErrorMonitorTest, TheLoopMaskComesFromTheProjectAndItsChanges)
{
    // With loop 0 (trunks A and B) redundant, A1 seeing nothing is an error.
    storeProject(1, loops({{a1, {}}}), {{7, a1}});
    monitor.onProjectOpened();
    // The mask was read from the stored project properties when the project was opened.
    EXPECT_EQ(monitor.enabledRedundantLoops(), 1u);
    EXPECT_EQ(storedErrors(),
              (std::map<quint32, QString>{{7,
                                           QStringLiteral("No loops detected while redundancy "
                                                          "enabled: A1=>No connection")}}));

    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    Archive::ObjectChangeSignal change;
    // The loop state stays as it was. A1 seeing nothing stops being an error just because loop 0
    // is no longer meant to be redundant.
    change.newObject = Archive::PointerBase(loopMask(0));
    monitor.onProjectPropertiesChange(change);
    EXPECT_EQ(monitor.enabledRedundantLoops(), 0u);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(storedErrors().empty());

    // An object of another class changes nothing.
    change.newObject = Archive::PointerBase(new FixtureErrors);
    monitor.onProjectPropertiesChange(change);
    EXPECT_EQ(monitor.enabledRedundantLoops(), 0u);
}

// The bad connections stay the same, but which fixtures sit on them changes. The errors must then
// be applied again although the monitor has nothing new to announce.
TEST_F(RedundancyErrorMonitorTest, AChangeOfTheConfiguredFixturesAloneReappliesTheErrors)
{
    storeProject(0, loops({{a1, {a2, a3}}}), {{7, a1}});
    monitor.onProjectOpened();
    ASSERT_EQ(storedErrors().size(), 1u);

    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    LogCapture log;
    // Fixture 7 moves to a good output, fixture 10 arrives on the bad one.
    monitor.onConfiguredFixturesChange(storeConfigured({{7, a6}, {10, a1}}, true));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(entries(log).empty());
    // Fixture 7 has lost its error by moving to A6, and fixture 10 has the same text because it is
    // now on A1.
    EXPECT_EQ(storedErrors(),
              (std::map<quint32, QString>{{10, QStringLiteral("One-to-many connections: A1=>A2, A3")}}));
}

TEST_F(RedundancyErrorMonitorTest, ClosingForgetsTheStateWithoutASignalAndDropsPendingErrors)
{
    storeProject(0, loops({{a1, {a2, a3}}}), {{7, a1}});
    monitor.onProjectOpened();
    // Opening has scheduled the pass but no events have run yet, so there are errors pending when
    // the project is closed. Calling storedErrors here would run the pass and spoil the case.
    ASSERT_TRUE(monitor.errorUpdater()->isUpdateScheduled());

    QSignalSpy changed(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged);
    monitor.onProjectClosed();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(monitor.errorUpdater(), nullptr);
    EXPECT_TRUE(monitor.badRedundancyConnections().empty());
    EXPECT_TRUE(monitor.channelLoopState().loops().empty());
    EXPECT_EQ(monitor.enabledRedundantLoops(), 0u);
    // The pending pass was dropped with the updater, so the error for fixture 7 was not written.
    EXPECT_TRUE(storedErrors().empty());

    // With no project open a re-evaluation touches no fixture errors.
    monitor.updateChannelLoopState(loops({{a1, {a2, a3}}}));
    // The list goes from empty to one connection, so the signal is sent even though no project is
    // open.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(storedErrors().empty());
}

// Checks the text on its own, from hand-made connections, without storing or opening a project.
TEST_F(RedundancyErrorMonitorTest, DetailTextNamesTheErrorTheOutputAndItsReceivers)
{
    FixtureRedundancyErrorHelper const helper(monitor);
    // The receivers are a std::set and so come out in ascending order: {0, 30} reads A1, D1. An
    // empty set is written as "No connection".
    struct Case {
        CableRedundancyState state;
        unsigned int output;
        std::set<unsigned int> receivers;
        char const* expected;
    } const cases[] = {
        {CableRedundancyState::NoLoop, a1, {3, 5}, "No loops detected while redundancy enabled: A1=>A4, A6"},
        {CableRedundancyState::Loop, 12, {2}, "Loop detected while redundancy disabled: B3=>A3"},
        {CableRedundancyState::IncorrectLoop, a2, {}, "Incorrect loop connection: A2=>No connection"},
        {CableRedundancyState::OneToMany, 39, {0, 30}, "One-to-many connections: D10=>A1, D1"},
    };
    for (Case const& c : cases) {
        // Puts the expected text into the failure message, which shows the case of the table that
        // failed.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(helper.errorText(c.output, RedundancyConnection{c.state, c.receivers}),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(RedundancyErrorMonitorTest, APlatformWithoutVQInterfacesHasNoVQError)
{
    monitor.setPlatformDefinition(createPlatformDefinition(Platform::W6));
    // Output 0 coming back on two others is a fault on this platform too. The list is therefore
    // not empty, and the false answers below are about VQ and not about a lack of faults.
    monitor.updateChannelLoopState(loops({{0, {1, 2}}}));
    ASSERT_FALSE(monitor.badRedundancyConnections().empty());
    EXPECT_FALSE(monitor.hasVQError());
    EXPECT_FALSE(monitor.hasVQError(0));

    // Without a platform nothing can be judged: the list becomes empty and the query has to cope
    // with the null definition.
    monitor.setPlatformDefinition(nullptr);
    EXPECT_TRUE(monitor.badRedundancyConnections().empty());
    EXPECT_FALSE(monitor.hasVQError(0));
}

} // namespace

} // namespace RedundancyErrorMonitorTestCases
