/*
 * Runs the manager against a test database, a host that records its calls and loads set by hand,
 * and checks the parameter writes and commits that come out. A panel change is stored first and
 * then handed to the manager, whose fixtures, link states and writes appear later from the event
 * loop, so the tests wait for them with processEventsUntil. Configured fixtures are the second
 * input, and discoverAndConfigure feeds both in the order the manager needs. Where a test does not
 * want to wait for a timer it calls the sendPending methods itself. Several tests clear host.sent
 * after the setup, so that the assertions that follow see just the writes of the step under test.
 */
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/quib/quib_manager.h>

#include "../topology_database_test.h"

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/notifier.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/typed_object_iterator.h>

#include <process_events_until.h>

#include <QVariant>

#include <load_calculator_double.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using Writes = QuibManagerHost::ParameterWrites;

// Two units on KV70 output C4 (trunk 2, outputs 20 to 29), at ports 1 and 2.
constexpr unsigned int outputC4 = 23;
// Output numbers run on across the trunks: 23 / 10 gives trunk 2 and the remainder 3 is the
// instance that stands for this output in PIDs 1108 and 1109.
constexpr unsigned int trunkC = 2;
constexpr unsigned int unitPanel = 50;
constexpr unsigned int secondUnitPanel = 51;
// The shift leaves the low 16 bits of the address zero. The two units differ in the last byte
// above them.
constexpr NodeAddress unitAddress = NodeAddress(0x0A0B0C0D0E01) << 16;
constexpr NodeAddress secondUnitAddress = NodeAddress(0x0A0B0C0D0E02) << 16;
constexpr unsigned int unitTemplateId = 9;
constexpr unsigned int outputsPerTrunk = 10;

// A one-byte parameter. The raw data the tests store for these ids is therefore a single byte made
// by bytes().
Parameter byteParameter(quint16 id, quint16 instance = 0)
{
    return Parameter(PID(id, instance), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                     Parameter::Cacheable | Parameter::Persistent, ScopeType::All);
}

// The unit's template: its settings and the link state of each port of its trunk.
FixtureTemplate makeUnitTemplate()
{
    FixtureTemplate unit;
    unit.setKey(FixTemplateKey::quibKey);
    unit.setFixtureClass(FixtureClass::DistributionUnit);
    for (quint16 id = 1101; id <= 1104; ++id)
        unit.addParameter(byteParameter(id), false);
    // One instance per output of the trunk, counted from 0, so instance 3 on trunk 2 belongs to
    // output 23.
    for (quint16 port = 0; port < outputsPerTrunk; ++port)
        unit.addParameter(byteParameter(1109, port), false);
    return unit;
}

// Turns each number into one byte, so values have to lie in 0 to 255; 255 becomes the byte 0xFF.
QByteArray bytes(std::vector<int> const& values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// Latin-1 text with its terminating zero as part of the data. QByteArray(text) does not count the
// terminator in its size, so it is appended: "Main Stage" gives 11 bytes, not 10.
QByteArray latin1z(char const* text)
{
    QByteArray out(text);
    out.append('\0');
    return out;
}

// Keeps what the manager asks of its host, in call order, without carrying it out. One entry of
// sent is one call and maps unit addresses to their ordered write lists.
class RecordingHost : public QuibManagerHost
{
public:
    void setPanelParameters(ParameterWritesByPanel const& writes, bool persistent) override
    {
        // Checked on every call, so a single persistent write fails whichever test caused it.
        EXPECT_FALSE(persistent);
        sent.push_back(writes);
    }
    void setPanelParameter(std::set<NodeAddress> const&, PID const&, QByteArray const&, bool) override
    {
        // This overload gives one value to many panels. A call to it fails the test, as its writes
        // would otherwise be missing from sent without a trace.
        ADD_FAILURE() << "the unit manager writes each device's own list";
    }
    // The expected value of PID 1105 is taken from this path: the directory and the suffix are
    // dropped and "Main Stage" is left.
    QString currentProjectPath() const override { return QStringLiteral("/shows/Main Stage.qvp"); }
    void setQuibInUse(NodeAddress const& address, bool inUse) override { inUseCalls.emplace_back(address, inUse); }

    std::vector<ParameterWritesByPanel> sent;
    std::vector<std::pair<NodeAddress, bool>> inUseCalls;
};

using LoadsDouble = LoadCalculatorDouble;

// The manager with the test's unit template in place of the fixture library's.
class TestQuibManager : public QuibManager
{
public:
    using QuibManager::QuibManager;
    // Members are built after the base class, so the template exists only once the QuibManager
    // constructor has finished. It lives as long as the manager, which makes the pointer handed
    // out below valid for that time.
    FixtureTemplate unit = makeUnitTemplate();

protected:
    FixtureTemplate const* unitTemplate() const override { return &unit; }
};

// Sets up the records the manager reads and plays the part of the topology's change signals. Each
// helper edits the database first and then calls the manager with a matching change.
class QuibManagerTest : public PanelTopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        // Without this check a failed base SetUp would go on into the lines below with no usable
        // database.
        ASSERT_NO_FATAL_FAILURE(PanelTopologyDatabaseTest::SetUp());
        addTemplate(unitTemplateId, FixTemplateKey::quibKey, FixtureClass::DistributionUnit);
        addObject(Halcyte::panelNetworkStateTag, new PanelNetworkState(4));
        addObject(Halcyte::quibConfigurationTag, new QuibConfiguration);
        addObject(Halcyte::fixtureErrorsTag, new FixtureErrors);
        std::shared_ptr<PlatformDefinition const> const kv70 = createPlatformDefinition(Platform::KV70);
        topology.setPlatformDefinition(kv70);
        manager.setPlatformDefinition(kv70);
        // Loads are fractions of the full load, and the writes carry whole percent cut off, not
        // rounded: 0.379 becomes 37. Outputs that are not listed, such as 23, are expected as 0.
        loads.loads = {{20, 0.9}, {21, 0.379}, {22, 0.0}, {25, 1.0}};
        // Overload outranks the load: output 20 has 0.9 but is expected as 255, not 90. Output 29
        // has no load entry and still reports 255.
        loads.overloaded = {20, 29};
        // Installed after the records above are committed, so their commits are not counted. The
        // notifier calls onCommit from inside the commit, which lets a test act while the manager
        // is still committing.
        Archive::Notifier notifier;
        notifier.edited = [this](unsigned int) {
            ++commits;
            if (onCommit)
                onCommit();
        };
        m_db->setNotifier(notifier);
    }

    void addObject(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        m_db->createContext();
        unsigned int id = tag.getObjId();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
        m_db->commitContext();
    }

    // A discovered unit on output C4 whose port links are set as given.
    static Panel* makeUnit(NodeAddress address, quint8 port, std::map<quint16, int> const& links = {})
    {
        // The keys of links are places on the trunk, not output numbers: {3, 1} sets the link of
        // output 23. Ports that are not named get the parameter but no raw data from here.
        auto* panel = new Panel(address, FixTemplateKey::quibKey);
        panel->setInterface(PanelInterface(outputC4, port));
        for (quint16 id = 1101; id <= 1104; ++id)
            panel->addParameter(byteParameter(id));
        for (quint16 i = 0; i < outputsPerTrunk; ++i)
            panel->addParameter(byteParameter(1109, i));
        for (auto const& [instance, value] : links)
            panel->setRawParameterData(PID(1109, instance), bytes({value}));
        return panel;
    }

    // The panel change goes to the topology (as insert does) and to the manager.
    void discover(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        // The insert has to come first, because the change is filled with the stored objects and
        // not with the pointers passed in.
        insert(panels);
        Archive::ArrayChange<Panel> change;
        for (auto const& entry : panels)
            change.added.push_back(stored(entry.first));
        manager.onPanelArrayChange(change);
    }

    void modifyUnit(unsigned int panelId, std::function<void(Panel&)> const& edit)
    {
        // The old version must be fetched before the edit; afterwards stored() would return the
        // new one and the change would show no difference.
        Archive::ConstObjectPtr<Panel> const before = stored(panelId);
        modify(panelId, edit);
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(before, stored(panelId));
        manager.onPanelArrayChange(change);
    }

    void removeUnit(unsigned int panelId)
    {
        // Fetched while the panel is still in the database, since the change has to carry the
        // removed object.
        Archive::ConstObjectPtr<Panel> const before = stored(panelId);
        remove({panelId});
        Archive::ArrayChange<Panel> change;
        change.removed.push_back(before);
        manager.onPanelArrayChange(change);
    }

    // Ids in the order of the array's iterator. The tests count on the first id belonging to the
    // unit discovered first.
    std::vector<unsigned int> quibFixtures() const
    {
        std::vector<unsigned int> ids;
        Archive::TypedObjectIterator<QuibFixture> it =
            Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            ids.push_back(it->getObjectId());
        return ids;
    }

    // Both units share output C4, so the port is what tells their positions apart.
    static ConfiguredFixtures::FixtureData configured(unsigned int panelId, quint8 port)
    {
        ConfiguredFixtures::FixtureData data;
        data.fixtureClass = FixtureClass::DistributionUnit;
        data.panelId = panelId;
        data.interface = PanelInterface(outputC4, port);
        return data;
    }

    // Discovers both units, lets the manager place their fixtures and then
    // configures them, as the processor reports the fixtures placed.
    void discoverAndConfigure()
    {
        discover({{unitPanel, makeUnit(unitAddress, 1)}, {secondUnitPanel, makeUnit(secondUnitAddress, 2)}});
        // The manager places the fixtures from the event loop. Both must exist before their ids
        // are indexed below.
        ASSERT_TRUE(QvTest::processEventsUntil([this] { return quibFixtures().size() == 2; }));
        std::vector<unsigned int> const fixtures = quibFixtures();
        // An empty old map makes both fixtures count as newly configured. The after map stays in
        // the fixture, so a later test can pass it as the old side.
        before = {};
        after = {{fixtures[0], configured(unitPanel, 1)}, {fixtures[1], configured(secondUnitPanel, 2)}};
        manager.onConfiguredFixturesChange(QuibManager::ConfiguredFixtureChanges(before, after));
    }

    // Reads the record afresh on each call, so a wait condition that uses it sees commits made
    // since its last check.
    Archive::ConstObjectPtr<PanelNetworkState> network() const { return Archive::get(Halcyte::panelNetworkStateTag); }

    // The manager takes the loads and the host in its constructor, so both are declared before it.
    // They are then built earlier and destroyed later than the manager.
    RecordingHost host;
    LoadsDouble loads;
    TestQuibManager manager{topology, loads, host};
    ConfiguredFixtures::FixtureMap before;
    ConfiguredFixtures::FixtureMap after;
    int commits = 0;
    std::function<void()> onCommit;
};

// Follows one unit from discovery to the complete list of writes, with no settings stored for its
// position.
TEST_F(QuibManagerTest, ConfiguredUnitReceivesItsWholeSetupInOneList)
{
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    ASSERT_EQ(host.sent.size(), 1u) << "all writes of a pass go out in one call";
    ASSERT_EQ(host.sent[0].count(unitAddress), 1u);

    // The vectors are compared element by element, so the order of the writes is part of what is
    // checked: trunk, loads, position, project name, then the unit's settings.
    Writes expected;
    expected.emplace_back(PID(1106, 0), bytes({int(trunkC)}));
    // Outputs 20 to 29: 20 and 29 overloaded, 21 at 37.9 %, 25 full, the rest idle.
    int const expectedLoads[outputsPerTrunk] = {255, 37, 0, 0, 0, 100, 0, 0, 0, 255};
    // Instance i stands for output 20 + i, so the 37 at index 1 is the load of output 21.
    for (quint16 i = 0; i < outputsPerTrunk; ++i)
        expected.emplace_back(PID(1108, i), bytes({expectedLoads[i]}));
    // The unit sits at port 1 and two units share the trunk.
    expected.emplace_back(PID(1107, 0), bytes({1, 2}));
    expected.emplace_back(PID(1105, 0), latin1z("Main Stage"));
    expected.emplace_back(PID(1100, 0), latin1z(""));
    // The configuration holds nothing for this position, so this and the next three values are the
    // defaults: brightness 100, show id timeout 1, blackout timeout 0 and LEDs not linked.
    expected.emplace_back(PID(1101, 0), bytes({100}));
    expected.emplace_back(PID(1102, 0), bytes({1}));
    expected.emplace_back(PID(1103, 0), bytes({0}));
    expected.emplace_back(PID(1104, 0), bytes({0}));
    EXPECT_EQ(host.sent[0].at(unitAddress), expected);
    // The second unit's values differ, for example in its port, so just the length of its list is
    // compared.
    EXPECT_EQ(host.sent[0].at(secondUnitAddress).size(), expected.size());

    manager.sendPendingParameterWrites();
    EXPECT_EQ(host.sent.size(), 1u) << "every pending write was sent";
}

// The settings are stored before the units appear, so the first list sent must already carry them
// in place of the defaults.
TEST_F(QuibManagerTest, ConfiguredSettingsAreWrittenAsStored)
{
    QuibProperties properties;
    properties.name = QStringLiteral("Left wing");
    properties.screenBrightness = 40;
    properties.showIdTimeout = 5;
    properties.blackoutTimeout = 9;
    properties.ledBlackoutLinked = true;
    {
        m_db->createContext();
        Archive::ObjectPtr<QuibConfiguration> const configuration = Archive::getMod(Halcyte::quibConfigurationTag);
        // Settings belong to a position, trunk and port, and not to a unit address. Port 1 on
        // trunk 2 is where the first unit is discovered.
        configuration->setQuibProperties(QuibPosition{trunkC, 1}, properties);
        m_db->commitContext();
    }
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    Writes const& list = host.sent[0].at(unitAddress);
    // The settings are the last five writes of the list. The 13 before them are the trunk, ten
    // loads, the position and the project name.
    Writes const tail(std::prev(list.end(), 5), list.end());
    Writes expected;
    expected.emplace_back(PID(1100, 0), latin1z("Left wing"));
    expected.emplace_back(PID(1101, 0), bytes({40}));
    expected.emplace_back(PID(1102, 0), bytes({5}));
    expected.emplace_back(PID(1103, 0), bytes({9}));
    expected.emplace_back(PID(1104, 0), bytes({1}));
    EXPECT_EQ(tail, expected);
}

// Uses discovery alone: no fixture is reported as configured, yet the fixture and the link states
// must appear.
TEST_F(QuibManagerTest, NewUnitsGetFixturesAndTheirLinkStates)
{
    discover({{unitPanel, makeUnit(unitAddress, 1, {{3, 1}, {4, 0}})}});
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return quibFixtures().size() == 1; }));
    Archive::ConstObjectPtr<QuibFixture> const fixture =
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, quibFixtures()[0], Archive::CurrentDatabase);
    EXPECT_EQ(fixture->address(), unitAddress);
    EXPECT_EQ(fixture->templateId(), unitTemplateId);

    // All ten ports get an entry, linked or not, so the number of entries shows that the whole
    // trunk was taken over.
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return network()->links().size() == outputsPerTrunk; }));
    EXPECT_TRUE(network()->hasLink(PanelInterface(trunkC * outputsPerTrunk + 3, 1)));
    EXPECT_FALSE(network()->hasLink(PanelInterface(trunkC * outputsPerTrunk + 4, 1)));

    // A later report changes only the port whose stored bytes changed.
    modifyUnit(unitPanel, [](Panel& panel) { panel.setRawParameterData(PID(1109, 4), bytes({1})); });
    // Instance 4 on trunk 2 is output 24, the link that was false above.
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return network()->hasLink(PanelInterface(24, 1)); }));
    EXPECT_TRUE(network()->hasLink(PanelInterface(23, 1)));
}

// Covers both directions: a setting edited on the unit goes into the project, and one edited in
// the project goes to the unit. The manager has to tell its own commit from a foreign change, or
// the two would feed each other.
TEST_F(QuibManagerTest, SettingsChangedOnTheUnitReachTheConfigurationInOneCommit)
{
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    host.sent.clear();

    // The configuration change that the commit sends back arrives while the
    // commit runs and must not write the settings back to the unit.
    auto* unchanged = new QuibConfiguration;
    auto* changed = new QuibConfiguration;
    // Storing default properties is enough to make a difference, because the other object has no
    // entry for this position at all.
    changed->setQuibProperties(QuibPosition{trunkC, 1}, QuibProperties());
    Archive::ObjectChangeSignal const echo(m_db->getId(), Halcyte::quibConfigurationTag.getArrayId(),
                                           Halcyte::quibConfigurationTag.getObjId(), Archive::PointerBase(changed),
                                           Archive::PointerBase(unchanged));
    // Two settings change in one edit, so a manager that committed per setting would show up in
    // the count below.
    modifyUnit(unitPanel, [](Panel& panel) {
        panel.setRawParameterData(PID(1101, 0), bytes({60}));
        panel.setRawParameterData(PID(1104, 0), bytes({1}));
    });
    onCommit = [&] { manager.onQuibConfigurationChange(echo); };
    // Reset after modifyUnit, whose own edit of the panel was counted as well.
    commits = 0;
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return commits > 0; }));
    // The callback refers to the local echo by reference and must be gone before this test's scope
    // ends.
    onCommit = nullptr;
    // Gives a surplus second commit the chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(commits, 1);

    Archive::ConstObjectPtr<QuibConfiguration> const configuration = Archive::get(Halcyte::quibConfigurationTag);
    std::optional<QuibProperties> const read = configuration->getQuibProperties(QuibPosition{trunkC, 1});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->screenBrightness, 60);
    EXPECT_TRUE(read->ledBlackoutLinked);
    EXPECT_EQ(read->showIdTimeout, 1) << "unchanged fields keep their defaults";

    manager.sendPendingParameterWrites();
    EXPECT_TRUE(host.sent.empty()) << "the echo of the manager's own commit was ignored";

    // A change made in the project is written to the unit.
    manager.onQuibConfigurationChange(echo);
    // The same change that was ignored during the commit now counts, as it arrives outside one. It
    // yields the five settings, PIDs 1100 to 1104.
    manager.sendPendingParameterWrites();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].at(unitAddress).size(), 5u);
}

TEST_F(QuibManagerTest, LoadChangesAreCollectedAndSentTogether)
{
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    host.sent.clear();

    bitvector changedOutputs(40);
    // Output 21 is on trunk 2 and becomes instance 1. Output 5 is on trunk 0, where no unit sits,
    // so it must lead to no write.
    changedOutputs.set(21);
    changedOutputs.set(5);
    emit loads.loadsChanged(changedOutputs);
    // The second signal names output 29 alone. Output 21 can still be sent below only if the
    // manager adds up the changes of both signals.
    changedOutputs.reset();
    changedOutputs.set(29);
    emit loads.loadsChanged(changedOutputs);
    EXPECT_TRUE(host.sent.empty()) << "loads wait for their timer";
    manager.sendPendingLoadsWrites();
    ASSERT_EQ(host.sent.size(), 1u);
    Writes expected;
    expected.emplace_back(PID(1108, 1), bytes({37}));
    expected.emplace_back(PID(1108, 9), bytes({255}));
    EXPECT_EQ(host.sent[0].at(unitAddress), expected);

    // Sending empties the collected set, so a second call makes no host call.
    manager.sendPendingLoadsWrites();
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(QuibManagerTest, RemovedUnitLosesItsLinksAndItsFixture)
{
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    host.sent.clear();
    // The first id is the fixture of the unit that is removed below.
    unsigned int const fixtureId = quibFixtures()[0];
    {
        m_db->createContext();
        Archive::ObjectPtr<PanelNetworkState> const state = Archive::getMod(Halcyte::panelNetworkStateTag);
        for (unsigned int output = 20; output < 30; ++output) {
            // The units were discovered without link data, so the links are set here for both
            // ports. That way a removal that cleared the wrong port would be seen.
            state->setHasLink(PanelInterface(output, 1), true);
            state->setHasLink(PanelInterface(output, 2), true);
        }
        Archive::ObjectPtr<FixtureErrors> const errors = Archive::getMod(Halcyte::fixtureErrorsTag);
        // The error has to be there first, so that its absence at the end shows it was cleared
        // along with the fixture.
        errors->addError(FixtureError{fixtureId, FixtureErrorType::IncorrectRedundancyCabling}, QVariant());
        m_db->commitContext();
    }

    removeUnit(unitPanel);
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !network()->hasLink(PanelInterface(20, 1)); }));
    for (unsigned int output = 20; output < 30; ++output) {
        // Looks for the entry itself, because hasLink is also false for a port that is listed as
        // not linked.
        EXPECT_FALSE(network()->links().count(PanelInterface(output, 1))) << output;
        EXPECT_TRUE(network()->hasLink(PanelInterface(output, 2))) << "the other unit's port stays";
    }
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    Writes recount;
    // At this point just the panel is gone. Both fixtures stay configured until the change
    // reported further down.
    recount.emplace_back(PID(1107, 0), bytes({2, 2}));
    EXPECT_EQ(host.sent[0].at(secondUnitAddress), recount) << "the unit left on the trunk is recounted";
    EXPECT_EQ(host.sent[0].count(unitAddress), 0u);

    // Passing after as the old side and an empty new side unconfigures both fixtures, so the wait
    // runs until neither is left.
    manager.onConfiguredFixturesChange(QuibManager::ConfiguredFixtureChanges(after, {}));
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return quibFixtures().empty(); }));
    Archive::ConstObjectPtr<FixtureErrors> const errors = Archive::get(Halcyte::fixtureErrorsTag);
    EXPECT_FALSE(errors->hasError(fixtureId));
}

TEST_F(QuibManagerTest, TrunkChangeAndProjectClose)
{
    ASSERT_NO_FATAL_FAILURE(discoverAndConfigure());
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return !host.sent.empty(); }));
    host.sent.clear();

    bitvector trunks(4);
    trunks.set(1);
    // Bit 1 is a trunk without units, so there is nothing to update.
    EXPECT_FALSE(manager.onTrunkChange(trunks));
    trunks.set(trunkC);
    // Bit 1 is still set; trunk 2 in addition makes the answer true and queues the position write
    // of its units.
    EXPECT_TRUE(manager.onTrunkChange(trunks));
    manager.sendPendingParameterWrites();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].at(unitAddress).front().first, PID(1107, 0));

    manager.onProjectClosed();
    EXPECT_EQ(host.inUseCalls,
              (std::vector<std::pair<NodeAddress, bool>>{{unitAddress, false}, {secondUnitAddress, false}}));
    EXPECT_TRUE(manager.entries().empty());
    // The low 32 bits are set, which takes in outputs 20 to 29. Loads of the former units are
    // reported as changed, but with no entries left they lead to no write.
    emit loads.loadsChanged(bitvector(40, 0xFFFFFFFFul));
    manager.sendPendingLoadsWrites();
    EXPECT_EQ(host.sent.size(), 1u) << "nothing is left to write";
}

} // namespace
