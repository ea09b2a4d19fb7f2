/*
 * Checks how PanelTopology joins panels into strings and keeps them true while panels come, move
 * and go. Panels are linked by segment ids: one panel's downstream id equal to another's upstream
 * id puts the second behind the first, and a string carries the id of its head panel. Tests change
 * panels through the fixture and read the strings back, and signal spies show which changes are
 * announced. Opening and closing a project, swapping the fixture library and changed project
 * properties are covered too.
 */
#include <appengine/topology/panel_topology.h>

#include "topology_database_test.h"
#include "../../shared/components/fixture_library/test_fixture_library.h"

#include <halcyte_objects/project/project_properties.h>

#include <archive/object_change_signal.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace PanelTopologyTestCases {

namespace {

using Ids = std::vector<unsigned int>;

FixTemplateKey const tile{0x0100, 1, 1};
FixTemplateKey const other{0x0100, 1, 2};

// Leaves the low 16 bits zero, so panel 2 has address 0x20000 and no two panels share one.
NodeAddress addressOf(unsigned int panelId)
{
    return NodeAddress(panelId) << 16;
}

// linked(1, 100, 101) and linked(2, 101, 102) meet at segment 101, which places panel 2 behind
// panel 1.
Panel* linked(unsigned int panelId, quint64 upstream, quint64 downstream, FixTemplateKey const& key = tile)
{
    return TopologyDatabaseTest::makePanel(addressOf(panelId), key, upstream, downstream);
}

class PanelTopologyTest : public PanelTopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelTopologyDatabaseTest::SetUp());
        addTemplate(0, tile);
        addTemplate(1, other);
    }
};

TEST_F(PanelTopologyTest, ChainFormsOneStringWhateverTheOrderOfArrival)
{
    struct Case {
        char const* name;
        std::array<unsigned int, 3> order;
    };
    Case const cases[] = {{"head first", {1, 2, 3}}, {"tail first", {3, 2, 1}}, {"middle first", {2, 3, 1}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one topology, so each has to start from an empty one.
        topology.clear();
        std::vector<std::pair<unsigned int, Panel*>> panels;
        for (unsigned int id : c.order)
            panels.emplace_back(id, linked(id, 100 + id, 101 + id));
        // Each arrives in a change of its own.
        for (auto const& panel : panels)
            insert({panel});
        // The string is named after its head, panel 1, even when panel 3 or 2 arrived first.
        EXPECT_EQ(panelsOf(1), (Ids{1, 2, 3}));
        EXPECT_EQ(stringOf(3), 1u);
        EXPECT_EQ(topology.allStringCount(), 1u);
        EXPECT_EQ(topology.allPanelCount(), 3u);
        remove({1, 2, 3});
        // Segments have to go with the last panel that uses them, or they would pile up.
        EXPECT_EQ(topology.segmentCount(), 0u);
        EXPECT_FALSE(topology.hasStrings());
    }
}

TEST_F(PanelTopologyTest, BranchSplitsAndTheLastFedDeviceRejoins)
{
    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 102)}, {3, linked(3, 102, 103)}});
    // Segment 101 now feeds both 2 and 4. A string cannot go past a branch, so 1 ends alone while
    // 2 keeps 3 behind it.
    insert({{4, linked(4, 101, 104)}});
    EXPECT_EQ(panelsOf(1), (Ids{1}));
    EXPECT_EQ(panelsOf(2), (Ids{2, 3}));
    EXPECT_EQ(panelsOf(4), (Ids{4}));
    EXPECT_EQ(topology.allStringCount(), 3u);

    // With 2 the only device left on segment 101, the chain joins up again under panel 1.
    remove({4});
    EXPECT_EQ(panelsOf(1), (Ids{1, 2, 3}));
    EXPECT_EQ(stringOf(3), 1u);
    EXPECT_EQ(topology.allStringCount(), 1u);
}

TEST_F(PanelTopologyTest, MoveUnderABranchHeadsItsOwnString)
{
    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 102)}, {3, linked(3, 101, 103)}});
    insert({{5, linked(5, 200, 201)}, {6, linked(6, 201, 202)}});
    // Segment 101 already feeds 2 and 3, so 5 arrives as a third branch. It heads its own string
    // and keeps 6, which hangs on the unchanged segment 201.
    relink(5, 101, 201);
    EXPECT_EQ(panelsOf(5), (Ids{5, 6}));
    EXPECT_EQ(panelsOf(2), (Ids{2}));
    EXPECT_EQ(panelsOf(3), (Ids{3}));
    EXPECT_EQ(panelsOf(1), (Ids{1}));
    EXPECT_EQ(topology.allStringCount(), 4u);
}

TEST_F(PanelTopologyTest, EqualSegmentIdsLeaveTheLinksAlone)
{
    // Both ids are equal, so they give no link, and the panel forms a string of its own.
    insert({{9, makePanel(addressOf(9), tile, 0, 0)}});
    EXPECT_EQ(panelsOf(9), (Ids{9}));

    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 102)}});
    QSignalSpy changed(&topology, &PanelTopology::changed);
    // Only the port states change; the segment ids, and with them the links, stay as they were.
    modify(2, [](Panel& panel) {
        panel.setPortStates(quint8(TopologyDatabaseTest::output), quint8(TopologyDatabaseTest::output));
    });
    EXPECT_EQ(panelsOf(1), (Ids{1, 2}));
    EXPECT_EQ(changed.count(), 0) << "nothing the topology keeps changed";
}

TEST_F(PanelTopologyTest, LaterDownstreamLinkWins)
{
    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 102)}});
    insert({{7, linked(7, 300, 101)}});
    // Panels 1 and 7 both claim segment 101 as downstream. The one added last takes it over,
    // together with panel 2.
    EXPECT_EQ(panelsOf(7), (Ids{7, 2}));
    EXPECT_EQ(panelsOf(1), (Ids{1}));
    // The loser points to a shared placeholder segment, not to null, so code that tests for an end
    // has to compare with it.
    EXPECT_EQ(topology.device(1)->downstream, &PanelTopology::orphanSegment);
}

TEST_F(PanelTopologyTest, CyclicSegmentsEnd)
{
    // The two panels feed each other, so neither is a natural head. The checks leave the exact
    // split open and ask that the walk ends and that no panel is lost from the count.
    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 100)}});
    Ids const panels = panelsOf(stringOf(1));
    EXPECT_LE(panels.size(), 2u);
    EXPECT_GE(panels.size(), 1u);
    EXPECT_EQ(topology.allPanelCount(), 2u);
    // Moving the downstream end to 105 opens the ring, which makes panel 1 the head.
    relink(2, 101, 105);
    EXPECT_EQ(panelsOf(stringOf(2)), (Ids{1, 2}));
    remove({1, 2});
    EXPECT_EQ(topology.segmentCount(), 0u);
}

TEST_F(PanelTopologyTest, DistributionUnitsCountOnlyPerOutputAndPort)
{
    QSignalSpy changed(&topology, &PanelTopology::changed);
    insert({{20, makePanel(0xAA0000, FixTemplateKey::quibKey, 0, 0, PanelInterface(2, 1))},
            {21, makePanel(0xAB0000, FixTemplateKey::quibKey, 0, 0, PanelInterface(2, 3))}});
    // Both units arrive in one change, so there is one signal and not one per unit.
    EXPECT_EQ(changed.count(), 1);
    // The count is the highest port seen on the output, not the number of units: ports 1 and 3
    // give 3.
    EXPECT_EQ(topology.getQuibCountOnInterface(2), 3u);
    // An output without any unit answers 1, not 0.
    EXPECT_EQ(topology.getQuibCountOnInterface(4), 1u);
    EXPECT_EQ(topology.device(20), nullptr);
    EXPECT_FALSE(topology.anyOnline(FixTemplateKey::quibKey));
    EXPECT_EQ(topology.allPanelCount(), 0u);

    remove({21});
    EXPECT_EQ(changed.count(), 2);
    // Without port 3 the highest is port 1 again, so the maximum has to be worked out anew on
    // removal.
    EXPECT_EQ(topology.getQuibCountOnInterface(2), 1u);
    modify(20, [](Panel& panel) { panel.setInterface(PanelInterface(2, 5)); });
    EXPECT_EQ(topology.getQuibCountOnInterface(2), 5u);
}

TEST_F(PanelTopologyTest, OnlineTypesChangeOnceForTheFirstAndLastOfAKey)
{
    QSignalSpy types(&topology, &PanelTopology::onlineTypesChanged);
    insert({{1, linked(1, 0, 0)}, {2, linked(2, 0, 0)}});
    EXPECT_EQ(types.count(), 1);
    EXPECT_TRUE(topology.anyOnline(tile));
    // Panel 2 still has this type, so the set of online types is the same and no signal follows.
    remove({1});
    EXPECT_EQ(types.count(), 1);
    modify(2, [](Panel& panel) { panel.setTemplateKey(other); });
    EXPECT_EQ(types.count(), 3) << "the old key left, the new one came";
    remove({2});
    EXPECT_EQ(types.count(), 4);
    EXPECT_FALSE(topology.anyOnline(other));
}

TEST_F(PanelTopologyTest, OpeningIsSilentClosingIsNot)
{
    // Both panels are stored before the project is opened, so the open itself has to find and link
    // them.
    addPanel(1, linked(1, 100, 101));
    addPanel(2, linked(2, 101, 102));
    QSignalSpy changed(&topology, &PanelTopology::changed);
    topology.onProjectOpened();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(panelsOf(1), (Ids{1, 2}));
    EXPECT_EQ(topology.panelForNodeAddress(addressOf(2)), 2u);

    // The flag makes panel 2 unsupported: it stays in the topology, but the count falls from 2 to
    // 1.
    modify(2, [](Panel& panel) { panel.setFlags(0x40); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(topology.allPanelCount(), 1u) << "an unsupported panel stops counting";

    topology.setEnabledRedundantLoops(3);
    topology.onProjectClosed();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(topology.enabledRedundantLoops(), 0u);
    EXPECT_EQ(topology.panelForNodeAddress(addressOf(2)), PanelTopology::none);
    EXPECT_FALSE(topology.hasStrings());
}

// A library given while a project is open is followed at once: a forced
// refresh of its packs rebuilds the topology; after the close nothing does.
TEST_F(PanelTopologyTest, ALibraryGivenWhileAProjectIsOpenIsFollowed)
{
    addPanel(1, linked(1, 100, 101));
    TestFixtureLibrary first;
    TestFixtureLibrary second;
    topology.setFixtureLibrary(&first);
    topology.onProjectOpened();
    topology.setFixtureLibrary(&second);
    EXPECT_EQ(topology.fixtureLibrary(), &second);
    QSignalSpy changed(&topology, &PanelTopology::changed);
    // The replaced library must no longer be listened to.
    emit first.endChangeFixtures(true);
    EXPECT_EQ(changed.count(), 0);
    emit second.endChangeFixtures(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panelsOf(1), (Ids{1}));

    topology.onProjectClosed();
    // Closing signals a change of its own, which must not be mistaken for an answer to the
    // library.
    changed.clear();
    emit second.endChangeFixtures(true);
    EXPECT_EQ(changed.count(), 0);
    // The libraries are local and die before the fixture's topology does, so the pointer is taken
    // back first.
    topology.setFixtureLibrary(nullptr);
}

TEST_F(PanelTopologyTest, TheProjectPropertiesGiveTheEnabledLoopsSilently)
{
    auto* stored = new ProjectProperties;
    stored->redundantNetworkLoops = 0x5;
    m_db->createContext();
    Archive::ObjectId id = Halcyte::projectPropertiesTag.getObjId();
    m_db->addObject(Halcyte::projectPropertiesTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(stored));
    m_db->commitContext();
    QSignalSpy changed(&topology, &PanelTopology::changed);
    topology.onProjectOpened();
    EXPECT_EQ(topology.enabledRedundantLoops(), 0x5u);

    auto* edited = new ProjectProperties;
    edited->redundantNetworkLoops = 0x2;
    // The signal is built by hand and the database still holds 0x5, so the value 0x2 can come only
    // from the object in the signal.
    topology.onProjectPropertiesChange(Archive::ObjectChangeSignal(
        1, Halcyte::projectPropertiesTag.getArrayId(), id, Archive::ObjectPtr<ProjectProperties>(edited), {}));
    EXPECT_EQ(topology.enabledRedundantLoops(), 0x2u);
    // A change without properties after it keeps the loops.
    topology.onProjectPropertiesChange(
        Archive::ObjectChangeSignal(1, Halcyte::projectPropertiesTag.getArrayId(), id, {}, {}));
    EXPECT_EQ(topology.enabledRedundantLoops(), 0x2u);
    // Covers the open and both property changes: the loops are taken over without a signal.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PanelTopologyTest, UnknownStringIdAnswersAnEmptyString)
{
    PanelString const string = topology.discoveredString(999);
    // The answer keeps the id asked for, so an unknown string shows by its missing output and
    // panels.
    EXPECT_EQ(string.id(), 999u);
    EXPECT_EQ(string.output(), PanelTopology::none);
    EXPECT_EQ(string.port(), 0);
    EXPECT_TRUE(string.panels().isEmpty());
    EXPECT_EQ(topology.panelForNodeAddress(0x123450000ull), PanelTopology::none);
}

TEST_F(PanelTopologyTest, StringItemsCarryTheFixtureAtTheirAddress)
{
    // Only panel 2 has a fixture at its address, so its item carries id 40 and the first item
    // carries none.
    addFixture(40, 0, addressOf(2));
    insert({{1, linked(1, 100, 101)}, {2, linked(2, 101, 102)}});
    PanelString const string = topology.discoveredString(1);
    ASSERT_EQ(string.panels().size(), 2);
    EXPECT_EQ(string.panels()[0].fixtureId(), PanelTopology::none);
    EXPECT_EQ(string.panels()[1].fixtureId(), 40u);
    EXPECT_EQ(string.output(), 0u);
    // One of the two panels has no fixture, which is enough to leave the whole string
    // unassociated.
    EXPECT_FALSE(string.isAssociated());
}

} // namespace

} // namespace PanelTopologyTestCases
